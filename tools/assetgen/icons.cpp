// The desktop icons of the game and of its settings program, at the sizes of the hicolor
// theme: a jumper flying over the landing hill against the sky, on a rounded square; the
// settings program's icon adds a gear. The two smallest sizes are drawn bolder and plainer,
// since a sun or a far ridge would only blur into the sky there.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

// Painted at this many times the icon's size, then shrunk: smooth edges on every size.
constexpr int kOversample = 4;

struct IconPainter {
    Canvas& canvas;
    float size;  // of the working canvas, pixels
    bool small;

    Vec2 At(float u, float v) const { return {u * size, v * size}; }
    float Span(float u) const { return u * size; }
};

void PaintIconSky(const IconPainter& p) {
    const std::vector<Stop> sky = {{0, kNavy}, {0.55f, kIce}, {1, kSkyBlue}};
    PaintAll(p.canvas, [&](float, float y) { return Ramp(sky, y / p.size); });
    if (p.small) return;
    FillCircle(p.canvas, p.At(0.76f, 0.24f), p.Span(0.085f), kGold);
    FillCircle(p.canvas, p.At(0.76f, 0.24f), p.Span(0.13f), kGold, 0.25f);
    const std::vector<Vec2> ridge = {p.At(0, 0.62f),     p.At(0.14f, 0.47f), p.At(0.27f, 0.55f),
                                     p.At(0.43f, 0.41f), p.At(0.6f, 0.53f),  p.At(0.78f, 0.44f),
                                     p.At(1, 0.56f),     p.At(1, 1),         p.At(0, 1)};
    FillPolygon(p.canvas, ridge, Mix(kFrost, kIce, 0.35f));
}

// The in-run comes down from the upper left to the take-off edge; the landing hill falls
// away from below the edge and flattens out towards the lower right.
void PaintIconHill(const IconPainter& p) {
    std::vector<Vec2> landing = {p.At(0, 0.66f), p.At(0.3f, 0.64f)};
    for (int i = 1; i <= 12; ++i) {
        const float t = i / 12.0f;
        landing.push_back(p.At(0.3f + 0.7f * t, 0.64f + 0.3f * std::sin(t * 1.5f)));
    }
    landing.push_back(p.At(1, 1));
    landing.push_back(p.At(0, 1));
    FillPolygon(p.canvas, landing, kSnow);
    DrawPolyline(p.canvas, {landing.begin() + 1, landing.end() - 2}, p.Span(0.02f), kFrost);

    const float width = p.Span(p.small ? 0.07f : 0.05f);
    std::vector<Vec2> inrun;
    for (int i = 0; i <= 10; ++i) {
        const float t = i / 10.0f;
        inrun.push_back(p.At(0.06f + 0.26f * t, 0.12f + 0.44f * std::sqrt(t)));
    }
    DrawPolyline(p.canvas, inrun, width + p.Span(0.03f), kMidnight);
    DrawPolyline(p.canvas, inrun, width, kSnow);
}

void PaintIconJumper(const IconPainter& p) {
    JumperLook look{kOrange, kRed, kMidnight};
    look.outline = p.Span(p.small ? 0.022f : 0.012f);
    look.outlineColour = kSnow;
    const float skiLength = p.Span(p.small ? 0.78f : 0.6f);
    DrawFlyingJumper(p.canvas, p.At(p.small ? 0.56f : 0.6f, p.small ? 0.46f : 0.42f), skiLength,
                     0.18f, look);
}

// A gear on a white disc in the lower right corner: the settings program.
void PaintGearBadge(const IconPainter& p) {
    const Vec2 centre = p.At(0.72f, 0.72f);
    FillCircle(p.canvas, centre, p.Span(0.25f), kSnow);
    const int teeth = 8;
    std::vector<Vec2> gear;
    for (int i = 0; i < teeth * 4; ++i) {
        const float angle = (i + 0.5f) * 3.14159265f * 2 / (teeth * 4);
        const float radius = p.Span((i / 2) % 2 == 0 ? 0.2f : 0.145f);
        gear.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    FillPolygon(p.canvas, gear, kNavy);
    FillCircle(p.canvas, centre, p.Span(p.small ? 0.055f : 0.065f), kSnow);
}

// The scene cut to a rounded square that leaves the theme's usual margin around it.
Canvas CutToRoundedSquare(const Canvas& scene, float size) {
    const float margin = size / 32;
    const Box box{margin, margin, size - margin, size - margin};
    Canvas shape = MakeCanvas(scene.width, scene.height);
    FillRoundRect(shape, box, size * 0.19f, kSnow);
    Canvas cut = MakeCanvas(scene.width, scene.height);
    for (size_t i = 0; i < cut.colour.size(); ++i) {
        const float k = shape.alpha[i];
        cut.colour[i] = Scale(scene.colour[i], k);
        cut.alpha[i] = scene.alpha[i] * k;
    }
    return cut;
}

std::vector<uint8_t> RgbaPixels(const Canvas& c) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(c.width) * c.height * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const Colour colour = PixelColour(c, x, y);
            rgba.insert(rgba.end(), {byte(colour.r), byte(colour.g), byte(colour.b),
                                     byte(c.alpha[static_cast<size_t>(y) * c.width + x])});
        }
    }
    return rgba;
}

}  // namespace

Canvas PaintIcon(int size, bool settings) {
    const int work = size * kOversample;
    Canvas scene = MakeCanvas(work, work);
    const IconPainter painter{scene, static_cast<float>(work), size <= 32};
    PaintIconSky(painter);
    PaintIconHill(painter);
    PaintIconJumper(painter);
    if (settings) PaintGearBadge(painter);
    return Resample(CutToRoundedSquare(scene, static_cast<float>(work)), size, size);
}

bool WriteIcons(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = !error;
    for (const int size : kIconSizes) {
        for (const bool settings : {false, true}) {
            const std::string path =
                folder + (settings ? "/setup-" : "/game-") + std::to_string(size) + ".png";
            const Canvas icon = PaintIcon(size, settings);
            if (!WritePngWithAlpha(path, size, size, RgbaPixels(icon))) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
                ok = false;
            }
        }
    }
    return ok;
}
