// SPDX-License-Identifier: GPL-3.0-or-later
// The asset generator: paints every texture, synthesises every sound and writes the default
// data files the game reads from its run folder. Everything is drawn here from code, with a
// seeded generator of our own, so the output is the same byte for byte on every run.
//
// Pictures are painted on a Canvas in square pixels at the aspect the game shows them, then
// resampled to the stored power-of-two size. A canvas keeps premultiplied colour and
// coverage, so cut-out pictures (font, trees, spectators, button corners, the menu frame) can
// be turned into this game's transparency: pure black wherever nothing was painted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/jump/jump.h"
#include "tools/harness/png_file.h"

// --- Colour and canvas ----------------------------------------------------------------------

struct Colour {
    float r = 0, g = 0, b = 0;
};

constexpr Colour Hex(uint32_t rgb) {  // 0xRRGGBB
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}
Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float k);
Colour Add(Colour a, Colour b);
float Clamp01(float v);
float Smooth(float edge0, float edge1, float v);  // smoothstep
float Lerp(float a, float b, float t);

// The game's look: deep navy and ice blue, snow white, with warm orange and gold accents.
inline constexpr Colour kNavy = Hex(0x0E2A47);
inline constexpr Colour kMidnight = Hex(0x071526);
inline constexpr Colour kIce = Hex(0x3FA9F5);
inline constexpr Colour kSkyBlue = Hex(0x8ECFFF);
inline constexpr Colour kSnow = Hex(0xF4F8FC);
inline constexpr Colour kFrost = Hex(0xD6E9F8);
inline constexpr Colour kOrange = Hex(0xFF8A1F);
inline constexpr Colour kRed = Hex(0xE5383B);
inline constexpr Colour kGold = Hex(0xFFC93C);
inline constexpr Colour kGreen = Hex(0x35C46A);

// Colour stops for gradients: position 0..1 and colour, in ascending order.
struct Stop {
    float at;
    Colour colour;
};
Colour Ramp(const std::vector<Stop>& stops, float t);

// Premultiplied colour and coverage per pixel; y grows downwards, row 0 is the top of the
// picture (the stored file puts it last).
struct Canvas {
    int width = 0, height = 0;
    std::vector<Colour> colour;
    std::vector<float> alpha;
};

Canvas MakeCanvas(int width, int height);
Canvas MakeCanvas(int width, int height, Colour fill);

// Lays paint over the pixel with the given coverage (0..1): the usual "over".
inline void Blend(Canvas& c, int x, int y, Colour paint, float cover) {
    const size_t i = static_cast<size_t>(y) * c.width + x;
    Colour& d = c.colour[i];
    d.r = d.r * (1 - cover) + paint.r * cover;
    d.g = d.g * (1 - cover) + paint.g * cover;
    d.b = d.b * (1 - cover) + paint.b * cover;
    c.alpha[i] = c.alpha[i] * (1 - cover) + cover;
}
Colour PixelColour(const Canvas& c, int x, int y);  // un-premultiplied

// Stretches or shrinks a canvas with a separable tent filter (area-averaging on shrink).
Canvas Resample(const Canvas& source, int width, int height);
// Copies source onto target at (x, y), "over".
void Paste(Canvas& target, const Canvas& source, int x, int y);

// --- Shapes -----------------------------------------------------------------------------------

struct Vec2 {
    float x = 0, y = 0;
};

// Length of (x, y): plain square root, much quicker than std::hypot in the inner loops.
inline float Length(float x, float y) {
    return __builtin_sqrtf(x * x + y * y);
}

struct Box {
    float x0, y0, x1, y1;
};

// Signed distances in pixels, negative inside.
float CircleDistance(Vec2 p, Vec2 centre, float radius);
float EllipseDistance(Vec2 p, Vec2 centre, float rx, float ry);
float RoundRectDistance(Vec2 p, Box box, float radius);
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float PolygonDistance(Vec2 p, const std::vector<Vec2>& points);
Box PolygonBounds(const std::vector<Vec2>& points);

// Paints every pixel of box whose shape distance is below half a pixel, with antialiased
// edges. paint(x, y) gives the colour at a pixel centre.
template <typename Distance, typename Paint>
void FillShape(Canvas& c, Box box, Distance distance, Paint paint, float opacity = 1) {
    const int x0 = box.x0 < 0 ? 0 : static_cast<int>(box.x0) - 1;
    const int y0 = box.y0 < 0 ? 0 : static_cast<int>(box.y0) - 1;
    const int x1 = box.x1 + 2 > c.width ? c.width : static_cast<int>(box.x1) + 2;
    const int y1 = box.y1 + 2 > c.height ? c.height : static_cast<int>(box.y1) + 2;
    for (int y = y0 < 0 ? 0 : y0; y < y1; ++y) {
        for (int x = x0 < 0 ? 0 : x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cover = Clamp01(0.5f - distance(p)) * opacity;
            if (cover > 0) Blend(c, x, y, paint(p.x, p.y), cover);
        }
    }
}

// Coverage of the pixels of row y by a polygon (even-odd rule), for x0 <= x < x1.
std::vector<float> PolygonCoverage(const std::vector<Vec2>& points, int y, int width, int& x0,
                                   int& x1);

// Fills a polygon by scanlines, paint(x, y) giving the colour: quick even for big outlines.
template <typename Paint>
void FillPolygonWith(Canvas& c, const std::vector<Vec2>& points, Paint paint, float opacity = 1) {
    const Box b = PolygonBounds(points);
    const int y0 = b.y0 < 0 ? 0 : static_cast<int>(b.y0);
    const int y1 = b.y1 + 1 > c.height ? c.height : static_cast<int>(b.y1) + 1;
    for (int y = y0; y < y1; ++y) {
        int x0, x1;
        const std::vector<float> cover = PolygonCoverage(points, y, c.width, x0, x1);
        for (int x = x0; x < x1; ++x) {
            const float k = Clamp01(cover[x - x0]) * opacity;
            if (k > 0) Blend(c, x, y, paint(x + 0.5f, y + 0.5f), k);
        }
    }
}

// Solid-colour conveniences over FillShape.
void FillRect(Canvas& c, Box box, Colour colour, float opacity = 1);
void FillCircle(Canvas& c, Vec2 centre, float radius, Colour colour, float opacity = 1);
void FillEllipse(Canvas& c, Vec2 centre, float rx, float ry, Colour colour, float opacity = 1);
void FillRoundRect(Canvas& c, Box box, float radius, Colour colour, float opacity = 1);
void FillPolygon(Canvas& c, const std::vector<Vec2>& points, Colour colour, float opacity = 1);
void DrawLine(Canvas& c, Vec2 a, Vec2 b, float width, Colour colour, float opacity = 1);
void DrawPolyline(Canvas& c, const std::vector<Vec2>& points, float width, Colour colour,
                  float opacity = 1);

// Paints every pixel of the canvas with paint(x, y), fully covering it.
template <typename Paint>
void PaintAll(Canvas& c, Paint paint) {
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) Blend(c, x, y, paint(x + 0.5f, y + 0.5f), 1);
    }
}

// --- Masks (coverage maps the size of a canvas) -------------------------------------------

struct Mask {
    int width = 0, height = 0;
    std::vector<float> value;
};

Mask MakeMask(int width, int height);
Mask MaskOf(const Canvas& c);              // the canvas's coverage
Mask Dilate(const Mask& m, float radius);  // grows the shape by radius pixels
Mask Blur(const Mask& m, float radius);    // box blur, three passes: nearly Gaussian
Mask Shifted(const Mask& m, int dx, int dy);

template <typename Paint>
void PaintMask(Canvas& c, const Mask& m, Paint paint, float opacity = 1) {
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const float cover = m.value[static_cast<size_t>(y) * m.width + x] * opacity;
            if (cover > 0) Blend(c, x, y, paint(x + 0.5f, y + 0.5f), cover > 1 ? 1 : cover);
        }
    }
}
void PaintMask(Canvas& c, const Mask& m, Colour colour, float opacity = 1);

// --- Lettering (FreeType, DejaVu fonts) --------------------------------------------------------

extern const char* const kFontSans;
extern const char* const kFontSansBold;
extern const char* const kFontCondensed;
extern const char* const kFontCondensedBold;
extern const char* const kFontSerifBold;

// False (with a message) when a font file is missing or FreeType cannot open it.
bool OpenFonts();

struct TextStyle {
    const char* font = nullptr;
    float size = 16;         // pixels per em
    float stretchX = 1;      // horizontal scale of the glyphs
    float tracking = 0;      // extra pixels between letters
    bool hinted = false;     // grid-fitted outlines, for small sizes
    bool hintFully = false;  // snap stems in both directions, not only vertically
    float embolden = 0;      // pixels added to every stroke
    float slant = 0;         // italic shear: x moves by slant times the height above the baseline
};

float TextWidth(const TextStyle& style, const std::string& utf8);
float CapHeight(const TextStyle& style);  // height of "H" in pixels
// Adds the text's coverage to the mask with its baseline at y, starting at x.
void RenderText(Mask& m, const TextStyle& style, const std::string& utf8, float x, float y);
// The largest size (at most style.size) at which the text fits in maxWidth.
TextStyle FitText(TextStyle style, const std::string& utf8, float maxWidth);

// One glyph as a coverage bitmap with its offsets from the pen position (y up positive).
struct GlyphBitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<float> value;
};
GlyphBitmap RenderGlyph(const TextStyle& style, uint32_t codepoint);

// --- Noise and random numbers -------------------------------------------------------------

struct Rng {
    uint64_t state;
};
uint32_t NextU32(Rng& rng);
float Uniform(Rng& rng, float low = 0, float high = 1);
int UniformInt(Rng& rng, int low, int high);  // low..high inclusive

uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// Gradient noise in about -1..1; a period (in lattice cells, 0 = none) makes it tile.
float Noise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
// Sum of octaves, each twice the frequency and half the weight of the last.
float Fbm(float x, float y, int octaves, uint32_t seed, int periodX = 0, int periodY = 0);
float Noise1(float x, uint32_t seed, int period = 0);
float Fbm1(float x, int octaves, uint32_t seed, int period = 0);

// --- Stored files -------------------------------------------------------------------------

enum class Transparency {
    Opaque,      // never pure black
    CutoutHard,  // black where coverage is below half, clean colour elsewhere
    CutoutSoft,  // composited over black: faint edges fade to black (the font)
};

// The 24-bit BGR pixel data, bottom row first.
std::vector<uint8_t> BitmapPixels(const Canvas& c, Transparency mode);
bool WriteBitmap(const std::string& path, const Canvas& c, Transparency mode);
// Reads one of our own bitmaps back (for the contact sheet); false when it is not one.
bool ReadBitmap(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb);

// --- The catalogue ------------------------------------------------------------------------------

struct TextureEntry {
    std::string file;   // under textures/
    int width, height;  // stored size
    float shownAspect;  // width / height as the game draws it, for the contact sheet
    Transparency mode;
    Canvas picture;  // at the stored size
};

// Paints every texture of the catalogue, in catalogue order.
std::vector<TextureEntry> PaintAllTextures();
// Width / height of the texture as the game shows it (1 for files it does not know).
float ShownAspectOf(const std::string& file);
// A catalogue entry from a picture painted at any size: resampled to the stored size.
TextureEntry MakeEntry(const std::string& file, const Canvas& painted, int width, int height,
                       Transparency mode);

// Painters, one per group; each appends its entries.
void PaintFont(std::vector<TextureEntry>& out);
void PaintButtons(std::vector<TextureEntry>& out);
void PaintTitles(std::vector<TextureEntry>& out);
void PaintMenuBackgrounds(std::vector<TextureEntry>& out);
void PaintFlags(std::vector<TextureEntry>& out);
void PaintSpectators(std::vector<TextureEntry>& out);
void PaintHillSurfaces(std::vector<TextureEntry>& out);
void PaintSky(std::vector<TextureEntry>& out);
void PaintJumperTextures(std::vector<TextureEntry>& out);
void PaintOverlay(std::vector<TextureEntry>& out);
void PaintMaps(std::vector<TextureEntry>& out);
// A picture of every shipped hill but the built-in one (hill-NAME.bmp), from its own profile,
// and a map of every country the hill selection knows (map-CODE.bmp).
void PaintHillPictures(std::vector<TextureEntry>& out);
void PaintCountryMaps(std::vector<TextureEntry>& out);
// The map of Europe's land and seas through a projection from (longitude, latitude) in
// degrees to pixels, and Austria's border in the same degrees.
void PaintEuropeLand(Canvas& c, const std::function<Vec2(Vec2)>& project, float shadow);
std::vector<Vec2> AustriaOutline();

// Shared pieces of art.

// Lettering with an optional outline and a soft drop shadow.
struct Lettering {
    TextStyle style;
    Colour fill{1, 1, 1};
    Colour fillBottom{1, 1, 1};  // the fill fades to this at the baseline
    float outline = 0;           // width in pixels; 0 for none
    Colour outlineColour{};
    float shadowOffset = 0;  // down and right, pixels
    float shadowBlur = 2;
    float shadowOpacity = 0;
};
// Draws the text centred on cx (or starting at cx when centred is false); returns its width.
float DrawLettering(Canvas& c, const Lettering& l, const std::string& utf8, float cx,
                    float baseline, bool centred = true);

// A glossy plate: vertical gradient, a light rim and a sheen over its upper half.
void DrawPlate(Canvas& c, Box box, float radius, Colour top, Colour bottom, Colour rim,
               float rimWidth);

// A ski jumper in flight in the V style, seen from the side and facing right: centred on
// centre, skis size pixels long, turned nose-down by angle (radians). With an outline, every
// part gets a rim of that width first.
struct JumperLook {
    Colour suit, helmet, skis;
    float outline = 0;
    Colour outlineColour{};
};
void DrawFlyingJumper(Canvas& c, Vec2 centre, float size, float angle, const JumperLook& look);
// The same jumper as round-capped strokes in drawing order, for the vector icon and its bounds.
struct JumperStroke {
    Vec2 a, b;
    float width;
    Colour colour;
};
std::vector<JumperStroke> FlyingJumperStrokes(Vec2 centre, float size, float angle,
                                              const JumperLook& look);
// The word "Valtrand" as the game's logo lettering, centred on (cx, baseline); the soft
// shadow is left out on cut-out pictures, where it could only be hard-edged.
void DrawLogoLettering(Canvas& c, float cx, float baseline, float size, bool withShadow);

// A winter landscape: sky and light, mountain ranges, forest, a ski jump, a village, a lake
// and weather. The menu backgrounds are seventeen of them; the intro logo stands on one.
struct MountainRange {
    float base, height;  // ridge above the horizon, as fractions of the picture's height
    Colour rock, snow;
    float haze;  // 0 clear .. 1 lost in the distance
};

struct Landscape {
    uint32_t seed = 1;
    std::vector<Stop> sky;  // from the top (0) to the horizon (1)
    Colour haze;            // the air near the horizon
    float horizon = 0.6f;   // fraction of the height
    Vec2 sun{-1, -1};       // fractions; negative for none
    float sunSize = 0.03f;
    Colour sunColour{1, 1, 0.9f};
    float glow = 0.5f;
    bool moon = false;
    float stars = 0, aurora = 0;
    float clouds = 0;
    Colour cloudLit{1, 1, 1}, cloudShade{0.7f, 0.76f, 0.85f};
    std::vector<MountainRange> ranges;  // far to near
    float lightSide = -1;               // where the light comes from: -1 left, 1 right
    Colour snowLit{0.97f, 0.98f, 1}, snowShade{0.72f, 0.8f, 0.9f};
    Colour forest{0.1f, 0.27f, 0.17f};
    float forestDensity = 1;  // 0 for none
    float jumpAt = -1;        // x of the ski jump as a fraction; negative for none
    float jumpScale = 1;
    float village = -1;   // x of the cabins; negative for none
    bool lights = false;  // lit windows and floodlights
    bool lake = false;
    float snowfall = 0, fog = 0;
};
void PaintLandscape(Canvas& c, const Landscape& scene);

// Runs work(0) .. work(count - 1) on a few threads; each call must touch only its own data,
// so the result does not depend on the order they run in.
void ParallelFor(int count, const std::function<void(int)>& work);

// --- Sounds and data ----------------------------------------------------------------------------

struct Sound {
    std::string file;
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1
};

std::vector<Sound> SynthesiseAllSounds();
bool WriteWav(const std::string& path, const Sound& s);

// Writes the default data files that do not exist yet; returns false on a write failure.
bool WriteDefaultData(const std::string& dataDir);
// The default content of one data file ("imiona.zqd", ...); empty for an unknown name.
std::string DefaultDataText(const std::string& name);
// The hills the game ships, the built-in one first, and their files written into folder
// (replaced on every run: they are generated, a player's own hills beside them stay).
std::vector<HillEntry> ShippedHills();
bool WriteHillFiles(const std::string& folder);
// Seed inputs for the fuzz targets, one folder per target under outdir.
bool WriteFuzzSeeds(const std::string& outdir);

// --- Contact sheet ------------------------------------------------------------------------------

// Draws every texture, labelled, at the aspect the game shows it, black as a checkerboard.
bool WriteContactSheet(const std::string& png, const std::vector<TextureEntry>& textures);
// Textures side by side, enlarged zoom times (at least 1), black as a checkerboard.
bool WritePreview(const std::string& png, const std::vector<TextureEntry>& textures, int zoom);
// The main menu and the standings composed as the game composes them, side by side.
bool WriteMockups(const std::string& png, const std::vector<TextureEntry>& textures);
// Reads the textures of the catalogue back from a folder (its textures/ or itself).
bool ReadTexturesFrom(const std::string& folder, std::vector<TextureEntry>& textures);

// --- Desktop icons ------------------------------------------------------------------------------

// The sizes of the hicolor theme the icons are drawn at.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// The game's icon, or the settings program's (the same with a gear), size by size pixels.
Canvas PaintIcon(int size, bool settings);
// The same icon as an SVG document, drawn as the large sizes are.
std::string IconSvg(bool settings);
// Writes game-N.png and setup-N.png for every size, game.svg and setup.svg, and game.ico and
// setup.ico (every size, for the Windows programs) into folder.
bool WriteIcons(const std::string& folder);
