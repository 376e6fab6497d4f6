// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icons of the game and of its settings program, at the sizes of the hicolor
// theme: a jumper flying over the landing hill against the sky, on a rounded square; the
// settings program's icon adds a gear. The two smallest sizes are drawn bolder and plainer,
// since a sun or a far ridge would only blur into the sky there.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

// Painted at this many times the icon's size, then shrunk: smooth edges on every size.
constexpr int kOversample = 4;
// The SVG icon's own units: its view box is this many across.
constexpr float kSvgSize = 256;

// Draws each shape on the canvas, or writes it into the SVG document, or both: the bitmaps
// and the vector icon come from the same shapes.
struct IconPainter {
    Canvas* canvas;    // may be null
    std::string* svg;  // may be null
    float size;        // of the working canvas, pixels (or SVG units)
    bool small;

    Vec2 At(float u, float v) const { return {u * size, v * size}; }
    float Span(float u) const { return u * size; }

    void Circle(Vec2 centre, float radius, Colour colour, float opacity = 1) const;
    void Polygon(const std::vector<Vec2>& points, Colour colour) const;
    void Polyline(const std::vector<Vec2>& points, float width, Colour colour) const;
    void Line(Vec2 a, Vec2 b, float width, Colour colour) const;
};

std::string SvgNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string SvgColour(Colour c) {
    char text[8];
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string SvgPoints(const std::vector<Vec2>& points) {
    std::string s;
    for (const Vec2& p : points) {
        if (!s.empty()) s += ' ';
        s += SvgNumber(p.x) + "," + SvgNumber(p.y);
    }
    return s;
}

void IconPainter::Circle(Vec2 centre, float radius, Colour colour, float opacity) const {
    if (canvas) FillCircle(*canvas, centre, radius, colour, opacity);
    if (!svg) return;
    *svg += "  <circle cx=\"" + SvgNumber(centre.x) + "\" cy=\"" + SvgNumber(centre.y) + "\" r=\"" +
            SvgNumber(radius) + "\" fill=\"" + SvgColour(colour) + "\"";
    if (opacity < 1) *svg += " fill-opacity=\"" + SvgNumber(opacity) + "\"";
    *svg += "/>\n";
}

void IconPainter::Polygon(const std::vector<Vec2>& points, Colour colour) const {
    if (canvas) FillPolygon(*canvas, points, colour);
    if (svg) {
        *svg += "  <polygon points=\"" + SvgPoints(points) + "\" fill=\"" + SvgColour(colour) +
                "\"/>\n";
    }
}

void IconPainter::Polyline(const std::vector<Vec2>& points, float width, Colour colour) const {
    if (canvas) DrawPolyline(*canvas, points, width, colour);
    if (svg) {
        *svg += "  <polyline points=\"" + SvgPoints(points) + "\" fill=\"none\" stroke=\"" +
                SvgColour(colour) + "\" stroke-width=\"" + SvgNumber(width) +
                "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    }
}

void IconPainter::Line(Vec2 a, Vec2 b, float width, Colour colour) const {
    if (canvas) DrawLine(*canvas, a, b, width, colour);
    if (svg) Polyline({a, b}, width, colour);
}

const std::vector<Stop>& IconSky() {
    static const std::vector<Stop> sky = {{0, kNavy}, {0.55f, kIce}, {1, kSkyBlue}};
    return sky;
}

void PaintIconSky(const IconPainter& p) {
    if (p.canvas) PaintAll(*p.canvas, [&](float, float y) { return Ramp(IconSky(), y / p.size); });
    if (p.svg) *p.svg += "  <rect width=\"100%\" height=\"100%\" fill=\"url(#sky)\"/>\n";
    if (p.small) return;
    p.Circle(p.At(0.76f, 0.24f), p.Span(0.085f), kGold);
    p.Circle(p.At(0.76f, 0.24f), p.Span(0.13f), kGold, 0.25f);
    const std::vector<Vec2> ridge = {p.At(0, 0.62f),     p.At(0.14f, 0.47f), p.At(0.27f, 0.55f),
                                     p.At(0.43f, 0.41f), p.At(0.6f, 0.53f),  p.At(0.78f, 0.44f),
                                     p.At(1, 0.56f),     p.At(1, 1),         p.At(0, 1)};
    p.Polygon(ridge, Mix(kFrost, kIce, 0.35f));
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
    p.Polygon(landing, kSnow);
    p.Polyline({landing.begin() + 1, landing.end() - 2}, p.Span(0.02f), kFrost);

    const float width = p.Span(p.small ? 0.07f : 0.05f);
    std::vector<Vec2> inrun;
    for (int i = 0; i <= 10; ++i) {
        const float t = i / 10.0f;
        inrun.push_back(p.At(0.06f + 0.26f * t, 0.12f + 0.44f * std::sqrt(t)));
    }
    p.Polyline(inrun, width + p.Span(0.03f), kMidnight);
    p.Polyline(inrun, width, kSnow);
}

// Placed so that the whole jumper, rim and helmet included, stays inside the rounded square
// at every size.
std::vector<JumperStroke> IconJumperStrokes(const IconPainter& p) {
    JumperLook look{kOrange, kRed, kMidnight};
    look.outline = p.Span(p.small ? 0.022f : 0.012f);
    look.outlineColour = kSnow;
    const float skiLength = p.Span(p.small ? 0.7f : 0.58f);
    return FlyingJumperStrokes(p.At(p.small ? 0.48f : 0.54f, p.small ? 0.47f : 0.43f), skiLength,
                               0.18f, look);
}

void PaintIconJumper(const IconPainter& p) {
    for (const JumperStroke& s : IconJumperStrokes(p)) p.Line(s.a, s.b, s.width, s.colour);
}

// A gear on a white disc in the lower right corner: the settings program.
void PaintGearBadge(const IconPainter& p) {
    const Vec2 centre = p.At(0.72f, 0.72f);
    p.Circle(centre, p.Span(0.25f), kSnow);
    const int teeth = 8;
    std::vector<Vec2> gear;
    for (int i = 0; i < teeth * 4; ++i) {
        const float angle = (i + 0.5f) * 3.14159265f * 2 / (teeth * 4);
        const float radius = p.Span((i / 2) % 2 == 0 ? 0.2f : 0.145f);
        gear.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    p.Polygon(gear, kNavy);
    p.Circle(centre, p.Span(p.small ? 0.055f : 0.065f), kSnow);
}

void PaintIconScene(const IconPainter& p, bool settings) {
    PaintIconSky(p);
    PaintIconHill(p);
    PaintIconJumper(p);
    if (settings) PaintGearBadge(p);
}

// The rounded square that leaves the theme's usual margin around the icon.
Box IconSquare(float size) {
    const float margin = size / 32;
    return {margin, margin, size - margin, size - margin};
}
float IconCornerRadius(float size) {
    return size * 0.19f;
}

// The scene cut to a rounded square that leaves the theme's usual margin around it.
Canvas CutToRoundedSquare(const Canvas& scene, float size) {
    Canvas shape = MakeCanvas(scene.width, scene.height);
    FillRoundRect(shape, IconSquare(size), IconCornerRadius(size), kSnow);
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
    PaintIconScene({&scene, nullptr, static_cast<float>(work), size <= 32}, settings);
    return Resample(CutToRoundedSquare(scene, static_cast<float>(work)), size, size);
}

std::string IconSvg(bool settings) {
    const Box square = IconSquare(kSvgSize);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <title>" +
        std::string(settings ? "Valtrand Settings" : "Valtrand") +
        "</title>\n"
        "  <defs>\n"
        "   <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    for (const Stop& stop : IconSky()) {
        svg += "    <stop offset=\"" + SvgNumber(stop.at) + "\" stop-color=\"" +
               SvgColour(stop.colour) + "\"/>\n";
    }
    svg +=
        "   </linearGradient>\n"
        "   <clipPath id=\"square\">\n"
        "    <rect x=\"" +
        SvgNumber(square.x0) + "\" y=\"" + SvgNumber(square.y0) + "\" width=\"" +
        SvgNumber(square.x1 - square.x0) + "\" height=\"" + SvgNumber(square.y1 - square.y0) +
        "\" rx=\"" + SvgNumber(IconCornerRadius(kSvgSize)) +
        "\"/>\n"
        "   </clipPath>\n"
        "  </defs>\n"
        " <g clip-path=\"url(#square)\">\n";
    PaintIconScene({nullptr, &svg, kSvgSize, false}, settings);
    svg += " </g>\n</svg>\n";
    return svg;
}

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

bool ReadBytes(const std::string& path, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    size_t got;
    bytes.clear();
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 255);
}

// A Windows icon file holding the PNG of every size as it is (Windows Vista and later read
// PNG entries at any size).
std::string IcoFromPngs(const std::vector<std::pair<int, std::string>>& pngs) {
    std::string ico;
    PutLittleEndian(ico, 0, 2);  // reserved
    PutLittleEndian(ico, 1, 2);  // an icon, not a cursor
    PutLittleEndian(ico, static_cast<uint32_t>(pngs.size()), 2);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * pngs.size());
    for (const auto& [size, png] : pngs) {
        ico += static_cast<char>(size >= 256 ? 0 : size);  // 0 stands for 256
        ico += static_cast<char>(size >= 256 ? 0 : size);
        PutLittleEndian(ico, 0, 2);   // no palette, reserved
        PutLittleEndian(ico, 1, 2);   // colour planes
        PutLittleEndian(ico, 32, 2);  // bits per pixel
        PutLittleEndian(ico, static_cast<uint32_t>(png.size()), 4);
        PutLittleEndian(ico, offset, 4);
        offset += static_cast<uint32_t>(png.size());
    }
    for (const auto& entry : pngs) ico += entry.second;
    return ico;
}

}  // namespace

bool WriteIcons(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = !error;
    for (const bool settings : {false, true}) {
        const std::string name = folder + (settings ? "/setup" : "/game");
        std::vector<std::pair<int, std::string>> pngs;
        for (const int size : kIconSizes) {
            const std::string path = name + "-" + std::to_string(size) + ".png";
            const Canvas icon = PaintIcon(size, settings);
            std::string bytes;
            if (!WritePngWithAlpha(path, size, size, RgbaPixels(icon)) || !ReadBytes(path, bytes)) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
                ok = false;
            }
            pngs.emplace_back(size, bytes);
        }
        for (const auto& [path, text] : {std::pair{name + ".svg", IconSvg(settings)},
                                         std::pair{name + ".ico", IcoFromPngs(pngs)}}) {
            if (!WriteText(path, text)) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
                ok = false;
            }
        }
    }
    return ok;
}
