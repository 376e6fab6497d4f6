// SPDX-License-Identifier: GPL-3.0-or-later
// Menu buttons: a glossy ice-blue plate with an icon and its label, for Polish (no prefix),
// English ("ENG_") and German ("GER_"), plus the Start and online Join buttons that every
// language shares. The menus show them at about 5:1; their rounded corners are see-through.
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace {

constexpr int kPaintW = 640, kPaintH = 128;

// The menus set the buttons against the window's right edge, and a hovered button comes
// towards the viewer and grows past it: at its highest lift only the plate left of about
// x = 567 still shows. The label, outline and shadow included, keeps to the left of that.
constexpr float kLabelLeft = 130, kLabelRight = 555;
constexpr float kPi = 3.14159265f;
const Colour kIconInk = Hex(0xFFFFFF);

enum class Icon { Trophy, Globe, Jumper, Gear, Door, Play, Hill, People, Back, Join };

void DrawIcon(Canvas& c, Icon icon, Vec2 o) {
    // In a circle on the left of the plate; o is its centre, 36 pixels of room each way.
    const Colour ink = kIconInk;
    switch (icon) {
        case Icon::Trophy:
            FillPolygon(c,
                        {{o.x - 18, o.y - 22},
                         {o.x + 18, o.y - 22},
                         {o.x + 14, o.y - 2},
                         {o.x + 4, o.y + 6},
                         {o.x - 4, o.y + 6},
                         {o.x - 14, o.y - 2}},
                        Hex(0xFFC93C));
            for (float side : {-1.0f, 1.0f}) {
                DrawPolyline(c,
                             {{o.x + side * 17, o.y - 18},
                              {o.x + side * 26, o.y - 16},
                              {o.x + side * 22, o.y - 5},
                              {o.x + side * 12, o.y - 2}},
                             4, Hex(0xFFC93C));
            }
            FillRect(c, {o.x - 3, o.y + 5, o.x + 3, o.y + 15}, Hex(0xFFC93C));
            FillRoundRect(c, {o.x - 14, o.y + 14, o.x + 14, o.y + 22}, 2, Hex(0xFFC93C));
            break;
        case Icon::Globe:
        case Icon::Join: {
            const float r = 22;
            FillCircle(c, o, r + 1.5f, ink);
            FillCircle(c, o, r - 2, Hex(0x2D7FD6));
            FillEllipse(c, o, 8, r - 2, ink);
            FillEllipse(c, o, 5, r - 5, Hex(0x2D7FD6));
            FillRect(c, {o.x - r + 2, o.y - 1.5f, o.x + r - 2, o.y + 1.5f}, ink);
            FillRect(c, {o.x - r + 5, o.y - 11, o.x + r - 5, o.y - 8.5f}, ink);
            FillRect(c, {o.x - r + 5, o.y + 8.5f, o.x + r - 5, o.y + 11}, ink);
            if (icon == Icon::Join) {
                FillCircle(c, {o.x + 18, o.y + 16}, 11, Hex(0x35C46A));
                FillRect(c, {o.x + 12, o.y + 14.5f, o.x + 24, o.y + 17.5f}, ink);
                FillRect(c, {o.x + 16.5f, o.y + 10, o.x + 19.5f, o.y + 22}, ink);
            }
            break;
        }
        case Icon::Jumper:
            DrawFlyingJumper(c, {o.x, o.y + 4}, 62, -0.35f, {ink, ink, Hex(0xFFC93C)});
            break;
        case Icon::Gear: {
            std::vector<Vec2> teeth;
            for (int i = 0; i < 32; ++i) {
                const float a = i * kPi / 16;
                const float r = (i / 2) % 2 ? 16.0f : 22.0f;
                teeth.push_back({o.x + r * std::cos(a), o.y + r * std::sin(a)});
            }
            FillPolygon(c, teeth, ink);
            FillCircle(c, o, 7, Hex(0x2D7FD6));
            break;
        }
        case Icon::Door:
            FillRoundRect(c, {o.x - 16, o.y - 22, o.x + 6, o.y + 22}, 3, ink);
            FillRect(c, {o.x - 11, o.y - 17, o.x + 1, o.y + 22}, Hex(0x2D7FD6));
            DrawLine(c, {o.x - 4, o.y}, {o.x + 22, o.y}, 5, ink);
            FillPolygon(c, {{o.x + 28, o.y}, {o.x + 17, o.y - 10}, {o.x + 17, o.y + 10}}, ink);
            break;
        case Icon::Play:
            FillPolygon(c, {{o.x - 12, o.y - 20}, {o.x + 20, o.y}, {o.x - 12, o.y + 20}}, ink);
            break;
        case Icon::Hill:
            FillPolygon(c, {{o.x - 26, o.y + 20}, {o.x - 6, o.y - 18}, {o.x + 26, o.y + 20}}, ink);
            DrawPolyline(c, {{o.x - 20, o.y - 22}, {o.x - 6, o.y - 6}, {o.x + 2, o.y - 4}}, 4,
                         Hex(0xFFC93C));
            DrawPolyline(c, {{o.x, o.y - 2}, {o.x + 10, o.y + 10}, {o.x + 24, o.y + 18}}, 3,
                         Hex(0x2D7FD6));
            break;
        case Icon::People:
            for (float dx : {-12.0f, 12.0f}) {
                FillCircle(c, {o.x + dx, o.y - 10}, 8, ink);
                FillRoundRect(c, {o.x + dx - 11, o.y + 1, o.x + dx + 11, o.y + 22}, 8, ink);
            }
            FillCircle(c, {o.x, o.y - 6}, 9.5f, Hex(0xFFC93C));
            FillRoundRect(c, {o.x - 12, o.y + 5, o.x + 12, o.y + 24}, 9, Hex(0xFFC93C));
            break;
        case Icon::Back:
            DrawLine(c, {o.x - 8, o.y}, {o.x + 20, o.y}, 8, ink);
            FillPolygon(c, {{o.x - 22, o.y}, {o.x - 4, o.y - 18}, {o.x - 4, o.y + 18}}, ink);
            break;
    }
}

Canvas Button(const std::string& label, Icon icon) {
    Canvas c = MakeCanvas(kPaintW, kPaintH);
    const Box outer{3, 3, kPaintW - 3.0f, kPaintH - 3.0f};
    FillRoundRect(c, outer, 46, Hex(0x0B2545));
    DrawPlate(c, {7, 7, kPaintW - 7.0f, kPaintH - 7.0f}, 42, Hex(0x4FB3FF), Hex(0x1553A8),
              Hex(0xDDF1FF), 4);
    // The icon's round badge.
    const Vec2 badge{70, 64};
    FillCircle(c, badge, 44, Hex(0x0B2545), 0.55f);
    FillCircle(c, badge, 40, Hex(0x2D7FD6));
    FillEllipse(c, {badge.x, badge.y - 16}, 30, 16, Hex(0xFFFFFF), 0.18f);
    DrawIcon(c, icon, badge);
    Lettering text{FitText({kFontSansBold, 58}, label, kLabelRight - kLabelLeft)};
    text.fill = Hex(0xFFFFFF);
    text.fillBottom = Hex(0xDDF1FF);
    text.outline = 3.5f;
    text.outlineColour = Hex(0x0B2545);
    text.shadowOffset = 3;
    text.shadowOpacity = 0.45f;
    const float cap = CapHeight(text.style);
    DrawLettering(c, text, label, (kLabelLeft + kLabelRight) / 2, 64 + cap / 2);
    return c;
}

struct ButtonText {
    const char* base;  // file name after the language prefix
    Icon icon;
    const char* polish;
    const char* english;
    const char* german;
};

const ButtonText kButtons[] = {
    {"button_Opcje.bmp", Icon::Gear, "Opcje", "Options", "Optionen"},
    {"button_Puchar_Swiata.bmp", Icon::Trophy, "Puchar Świata", "World Cup", "Weltcup"},
    {"button_Tryb_ONLINE.bmp", Icon::Globe, "Tryb online", "Online mode", "Online-Modus"},
    {"button_Trening.bmp", Icon::Jumper, "Trening", "Training", "Training"},
    {"button_Wyjscie.bmp", Icon::Door, "Wyjście", "Exit", "Beenden"},
    {"button_Skocznie.bmp", Icon::Hill, "Skocznie", "Hills", "Schanzen"},
    {"button_Zawodnicy.bmp", Icon::People, "Zawodnicy", "Competitors", "Springer"},
    {"button_Powrot.bmp", Icon::Back, "Powrót", "Back", "Zurück"},
};

}  // namespace

void PaintButtons(std::vector<TextureEntry>& out) {
    struct Job {
        std::string file, label;
        Icon icon;
    };
    std::vector<Job> jobs;
    for (const ButtonText& b : kButtons) {
        jobs.push_back({b.base, b.polish, b.icon});
        jobs.push_back({std::string("ENG_") + b.base, b.english, b.icon});
        jobs.push_back({std::string("GER_") + b.base, b.german, b.icon});
    }
    // The same in every language: "Start", and joining a game online, which reads as the
    // word all three languages share.
    jobs.push_back({"button_Start.bmp", "Start", Icon::Play});
    jobs.push_back({"button_Tryb_Online_Dolacz.bmp", "Online", Icon::Join});
    std::vector<TextureEntry> painted(jobs.size());
    ParallelFor(static_cast<int>(jobs.size()), [&](int i) {
        painted[i] = MakeEntry(jobs[i].file, Button(jobs[i].label, jobs[i].icon), 512, 128,
                               Transparency::CutoutHard);
    });
    for (TextureEntry& e : painted) out.push_back(std::move(e));
}
