// SPDX-License-Identifier: GPL-3.0-or-later
// The contact sheet: every texture at the aspect the game shows it, labelled, with pure
// black (the game's transparency) as a checkerboard, followed by mock-ups of two screens
// composed the way the game composes them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "tools/assetgen/assetgen.h"

namespace {

// Turns texture entries into PNG images for viewing, and can fill such a list from bitmaps on
// disk. Each entry first becomes a Texels holding the bytes that BitmapPixels gives for it, so
// drawing works from those and not from the painted canvas. From there DrawTile lays it flat on a
// sheet, while DrawQuad and DrawText place it in a Screen that a mock-up builds up step by step.
// The order of those steps matters, because depth and blending depend on what is already in the
// frame. The writers finish alike: a float canvas is rounded to bytes and passed to WritePng,
// whose result they return.
constexpr int kSheetWidth = 2048;
constexpr int kTileHeight = 150;
constexpr int kTileMaxWidth = 620;
constexpr int kGap = 14;
constexpr int kLabelHeight = 34;
const Colour kSheetBackground = Hex(0x3A3F4B);

// Pixels of a texture as the game sees them: colour plus alpha 0 for pure black.
struct Texels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top row first
    // Only an exact 0, 0, 0 counts as see-through; a texel of 1, 0, 0 is opaque. There is no
    // bounds check, so x and y must lie inside the texture.
    bool Transparent(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
    Colour At(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

// BitmapPixels delivers blue-green-red triples with the bottom row first. This flips the rows and
// swaps red and blue, so that the rest of the code can count rows from the top.
Texels TexelsOf(const TextureEntry& t) {
    Texels out{t.picture.width, t.picture.height, {}};
    const std::vector<uint8_t> bgr = BitmapPixels(t.picture, t.mode);
    out.rgb.resize(bgr.size());
    for (int y = 0; y < out.height; ++y) {
        // Output row y comes from input row height - 1 - y: in a picture 64 high, row 0 is read
        // from row 63. Rows are taken as width * 3 bytes with no padding between them.
        const uint8_t* in = bgr.data() + static_cast<size_t>(out.height - 1 - y) * out.width * 3;
        uint8_t* o = out.rgb.data() + static_cast<size_t>(y) * out.width * 3;
        for (int x = 0; x < out.width; ++x) {
            o[x * 3] = in[x * 3 + 2];
            o[x * 3 + 1] = in[x * 3 + 1];
            o[x * 3 + 2] = in[x * 3];
        }
    }
    return out;
}

// Bilinear lookup with the texture's wrap-around, returning colour and opacity (0 or 1,
// blended between the four neighbours).
void Sample(const Texels& t, float s, float tc, Colour& colour, float& alpha) {
    // Texel centres sit at half positions, hence the - 0.5. tc runs upwards from the bottom edge
    // while rows are stored from the top, hence 1 - tc. With width 4 and s = 0, fx is -0.5, so x0
    // is -1 and ax is 0.5: texels 3 and 0 are blended equally.
    const float fx = s * t.width - 0.5f, fy = (1 - tc) * t.height - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - x0, ay = fy - y0;
    colour = {};
    alpha = 0;
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the right-hand neighbour and bit 1 the lower one. The remainder of a
        // negative number is negative in C++, so the width is added and the remainder taken again:
        // -1 in a width of 256 gives 255.
        const int x = ((x0 + (k & 1)) % t.width + t.width) % t.width;
        const int y = ((y0 + (k >> 1)) % t.height + t.height) % t.height;
        const float w = ((k & 1) ? ax : 1 - ax) * ((k >> 1) ? ay : 1 - ay);
        // See-through neighbours add neither colour nor weight. The colour returned is therefore
        // already scaled by alpha, and a caller that wants the plain colour has to divide by it.
        if (t.Transparent(x, y)) continue;
        colour = Add(colour, Scale(t.At(x, y), w));
        alpha += w;
    }
}

// x and y are the point where the text starts, not the corner of its box. The mask is drawn with a
// margin of 2 to the left and 1.4 * size above that point, and ox and oy take the same amounts off
// again. Parts that fall outside the sheet are dropped.
void DrawLabel(Canvas& sheet, const std::string& text, float x, float y, float size,
               Colour colour) {
    // Rendered on a small mask of its own and laid onto the sheet, which is large.
    const TextStyle style{kFontSans, size, 1, 0, true};
    const int w = static_cast<int>(TextWidth(style, text)) + 8, h = static_cast<int>(size * 2);
    Mask m = MakeMask(w, h);
    RenderText(m, style, text, 2, size * 1.4f);
    const int ox = static_cast<int>(x) - 2, oy = static_cast<int>(y - size * 1.4f);
    for (int my = 0; my < h; ++my) {
        for (int mx = 0; mx < w; ++mx) {
            const float v = m.value[static_cast<size_t>(my) * w + mx];
            const int sx = ox + mx, sy = oy + my;
            if (v > 0 && sx >= 0 && sy >= 0 && sx < sheet.width && sy < sheet.height) {
                Blend(sheet, sx, sy, colour, v);
            }
        }
    }
}

// Paints t over a checkerboard at w x h pixels, shrinking or enlarging as needed. Only the right
// and bottom edges are clipped, so x and y must not be negative. square is the side of one checker
// field in sheet pixels.
void DrawTile(Canvas& sheet, const Texels& t, int x, int y, int w, int h, int square = 8,
              Colour light = Hex(0xA8A8A8), Colour dark = Hex(0x707070)) {
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            Colour c = ((px / square) + (py / square)) % 2 == 0 ? light : dark;
            // Area average of the texels under the tile pixel, so big textures stay sharp.
            const int sx0 = px * t.width / w, sx1 = std::max(sx0 + 1, (px + 1) * t.width / w);
            // The max keeps at least one texel in the range when the tile is larger than the
            // texture. With 64 rows shown on 150, pixel row 1 gives 0 for both ends, and the range
            // becomes row 0 alone. The end never passes the last texel.
            const int sy0 = py * t.height / h, sy1 = std::max(sy0 + 1, (py + 1) * t.height / h);
            Colour sum;
            float opaque = 0;
            int count = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    ++count;
                    if (t.Transparent(sx, sy)) continue;
                    sum = Add(sum, t.At(sx, sy));
                    opaque += 1;
                }
            }
            // The average is taken over the opaque texels alone, so black ones do not darken the
            // edges; their share then sets how much of the checkerboard stays. With 1 opaque texel
            // of 4, a quarter of the result is texture and the rest checkerboard.
            if (opaque > 0) c = Mix(c, Scale(sum, 1 / opaque), opaque / count);
            const size_t i = static_cast<size_t>(y + py) * sheet.width + x + px;
            if (y + py < sheet.height && x + px < sheet.width) {
                sheet.colour[i] = c;
                sheet.alpha[i] = 1;
            }
        }
    }
}

// --- Screen mock-ups --------------------------------------------------------------------------

// A 1024 x 768 frame with a depth buffer; quads lie in planes of constant z, facing a camera
// at (1.95, 0, 4.6) with a 45-degree view, as every menu screen of the game is set up.
struct Screen {
    Canvas image;
    // Holds the z of the plane last written at each pixel, not a distance. The camera looks
    // towards smaller z, so the larger value is the nearer one.
    std::vector<float> depth;
};

// Replace mixes by opacity, so it overwrites fully only at opacity 1. Multiply ignores opacity.
// Additive scales the added colour by it and stops at 1.
enum class QuadMode { Replace, Multiply, Additive };

// x, y is the lower left corner in world units, and z must stay below the camera's 4.6. Without a
// texture the quad is filled with tint alone.
void DrawQuad(Screen& s, const Texels* tex, float x, float y, float z, float w, float h,
              Colour tint, float opacity, QuadMode mode, bool depthTest = true) {
    const float camera = 4.6f, half = std::tan(22.5f * 3.14159265f / 180);
    // All of the quad has the same distance d, so one scale serves for the whole of it, and u and
    // v can run linearly across the screen without perspective correction. For z = 2, d is 2.6 and
    // d * half about 1.077, so a quad from y = 0.3 to 0.8 covers rows of about 99 to 277.
    const float d = camera - z;
    auto sx = [&](float wx) { return ((wx - 1.95f) / (d * half * 4.0f / 3.0f) + 1) / 2 * 1024; };
    auto sy = [&](float wy) { return (1 - wy / (d * half)) / 2 * 768; };
    const float left = sx(x), right = sx(x + w), top = sy(y + h), bottom = sy(y);
    for (int py = std::max(0, static_cast<int>(top)); py < std::min(768.0f, bottom); ++py) {
        for (int px = std::max(0, static_cast<int>(left)); px < std::min(1024.0f, right); ++px) {
            const float u = (px + 0.5f - left) / (right - left);
            const float v = (bottom - (py + 0.5f)) / (bottom - top);
            Colour c = tint;
            float a = 1;
            if (tex) {
                Sample(*tex, u, v, c, a);
                c = {c.r * tint.r, c.g * tint.g, c.b * tint.b};
                // Sample's colour is weighted by alpha; dividing restores full brightness where
                // some neighbours were see-through, which would otherwise leave a dark rim.
                if (a > 0) c = Scale(c, 1 / a);
                // This has to come before the depth write below, or a see-through pixel would hide
                // whatever is drawn behind it later.
                if (a < 0.5f) continue;  // the alpha test
            }
            const size_t i = static_cast<size_t>(py) * 1024 + px;
            // The comparison is strict, so of two quads at the same z the one drawn first stays.
            // With depthTest off the quad neither checks nor records depth, and later quads are
            // compared as if it were not there.
            if (depthTest && !(z > s.depth[i])) continue;
            if (depthTest) s.depth[i] = z;
            Colour& dst = s.image.colour[i];
            if (mode == QuadMode::Multiply) {
                dst = {dst.r * c.r, dst.g * c.g, dst.b * c.b};
            } else if (mode == QuadMode::Additive) {
                dst = {std::min(1.0f, dst.r + c.r * opacity), std::min(1.0f, dst.g + c.g * opacity),
                       std::min(1.0f, dst.b + c.b * opacity)};
            } else {
                dst = Mix(dst, c, opacity);
            }
        }
    }
}

// Text as PrintText draws it: 8 x 8 unit glyphs, 5 units apart, in a 640 x 480 space.
void DrawText(Screen& s, const Texels& font, int x, int y, const std::string& text, int set,
              Colour colour) {
    // 1.6 is 1024 / 640 and also 768 / 480, so a glyph of 8 units covers 12.8 pixels, which is why
    // the loops run to 13.
    const float unit = 1.6f;
    for (size_t k = 0; k < text.size(); ++k) {
        // The font is a grid of 16 x 16 cells, each 16 texels square, starting at the space
        // character, with set 1 in the lower half. 'A' in set 1 is 65 - 32 + 128 = 161, which is
        // column 1, row 10, so its cell starts at texel 16, 160. The texture must be at least 256
        // x 256.
        const int g = static_cast<uint8_t>(text[k]) - 32 + 128 * set;
        if (g < 0 || g > 255) continue;
        const int cx = (g % 16) * 16, cy = (g / 16) * 16;
        const float gx = (x + 5.0f * k) * unit, gy = 768 - (y + 8.0f) * unit;
        for (int py = 0; py < 13; ++py) {
            for (int px = 0; px < 13; ++px) {
                const int tx = cx + std::min(15, static_cast<int>(px / 12.8f * 16));
                const int ty = cy + std::min(15, static_cast<int>(py / 12.8f * 16));
                const Colour c = font.At(tx, ty);
                const int ox = static_cast<int>(gx) + px, oy = static_cast<int>(gy) + py;
                if (ox < 0 || oy < 0 || ox >= 1024 || oy >= 768) continue;
                Colour& dst = s.image.colour[static_cast<size_t>(oy) * 1024 + ox];
                // Adding makes the black of a cell vanish without a transparency test. It also
                // lets neighbours overlap, since glyphs are about 13 pixels wide but only 8 pixels
                // apart.
                dst = {std::min(1.0f, dst.r + c.r * colour.r),
                       std::min(1.0f, dst.g + c.g * colour.g),
                       std::min(1.0f, dst.b + c.b * colour.b)};
            }
        }
    }
}

// The frame starts white, so a Multiply onto an untouched pixel gives the quad's own colour. The
// depth starts far behind everything, so that the first tested quad passes.
Screen NewScreen() {
    Screen s{MakeCanvas(1024, 768, Hex(0xFFFFFF)), std::vector<float>(1024 * 768, -1e9f)};
    return s;
}

// Textures are fetched with at(), which throws std::out_of_range if a name is not in the map.
Screen MainMenuMock(const std::map<std::string, Texels>& t, const char* background) {
    Screen s = NewScreen();
    const Colour white{1, 1, 1}, dim{0.9f, 0.9f, 0.9f};
    DrawQuad(s, &t.at("menu2.bmp"), 0.49f, -1.08f, 1.99f, 2.9f, 2.2f, white, 1, QuadMode::Replace);
    // Drawn after menu2, so that it multiplies that picture, and before the background, which lies
    // behind both and fills only the pixels they left open.
    DrawQuad(s, &t.at("title2.bmp"), 0.5f, 0.3f, 2, 1, 0.5f, white, 1, QuadMode::Multiply);
    DrawQuad(s, &t.at(background), -1.6f, -2.1f, -0.2f, 7, 4, white, 1, QuadMode::Replace);
    const char* buttons[] = {"ENG_button_Puchar_Swiata.bmp", "ENG_button_Tryb_ONLINE.bmp",
                             "ENG_button_Trening.bmp", "ENG_button_Opcje.bmp",
                             "ENG_button_Wyjscie.bmp"};
    // The one raised button stands for the selected entry. Its z becomes 2.1, in front of menu2 at
    // 1.99, while the others at 1.7 lie behind it and show only through its see-through parts. The
    // lift also shifts it: x is 2.5 - 0.4 / 3, about 2.37, and y is -0.12.
    const float lift[] = {0, 0, 0.4f, 0, 0};
    for (int slot = 0; slot < 5; ++slot) {
        const float L = lift[slot];
        const float ys[] = {0.3f - L / 6, 0.1f - L / 8, -0.1f - L / 20, -0.3f, L / 20 - 0.5f};
        DrawQuad(s, &t.at(buttons[slot]), 2.5f - L / 3, ys[slot], 1.7f + L, 1.07f, 0.2f,
                 L > 0 ? white : dim, 1, QuadMode::Replace);
    }
    return s;
}

Screen ListMock(const std::map<std::string, Texels>& t, const char* background) {
    Screen s = NewScreen();
    const Colour white{1, 1, 1};
    // The background and the half-opaque blue over it skip the depth buffer, so they are layered
    // purely by drawing order. The z of 1.8 only sets the size of the blue quad on screen.
    DrawQuad(s, &t.at(background), -1.6f, -2.1f, -0.5f, 7, 4, white, 1, QuadMode::Replace, false);
    DrawQuad(s, nullptr, -1.6f, -2.1f, 1.8f, 7, 4, {0, 0, 1}, 0.5f, QuadMode::Replace, false);
    DrawQuad(s, &t.at("menu2.bmp"), 0.49f, -1.08f, 1.99f, 2.9f, 2.2f, white, 1, QuadMode::Replace);
    const char* names[][3] = {
        {"Tobias", "Almhofer", "AUT.bmp"},   {"Kacper", "Wierzbowski", "POL.bmp"},
        {"Eirik", "Fjellvang", "NOR.bmp"},   {"Haruto", "Yukimura", "JPN.bmp"},
        {"Jonas", "Brandhuber", "GER.bmp"},  {"Luka", "Zupanec", "SVN.bmp"},
        {"Aleksi", "Kuusisaari", "FIN.bmp"}, {"Reto", "Walserberg", "SUI.bmp"}};
    // Flags at 1.995 lie just in front of menu2, the bars at 1.89 behind it. Their different row
    // steps allow for the different distances: on screen they come to about 33 and 32 pixels,
    // close to the 20 units, or 32 pixels, between the text rows below. Changing one of them
    // shifts the rows against each other.
    for (int i = 0; i < 8; ++i) {
        DrawQuad(s, &t.at(names[i][2]), 1.7f, 0.716f - i / 10.8f, 1.995f, 0.1f, 0.045f, white, 1,
                 QuadMode::Replace);
        DrawQuad(s, &t.at("stat.bmp"), 0.8f, 0.715f - i / 10.6f, 1.89f, 2.2f, 0.1f, white, 1,
                 QuadMode::Replace);
    }
    DrawQuad(s, &t.at("ENG_button_Powrot.bmp"), 2.5f, -0.9f, 1.9f, 0.9f, 0.2f, {0.9f, 0.9f, 0.9f},
             1, QuadMode::Replace, false);
    const Texels& font = t.at("czcionka2.bmp");
    const Colour yellow{1, 1, 0};
    DrawText(s, font, 90, 420, "No:", 1, yellow);
    DrawText(s, font, 130, 420, "Name:", 1, yellow);
    DrawText(s, font, 180, 420, "Surname:", 1, yellow);
    DrawText(s, font, 260, 420, "Nation:", 1, yellow);
    for (int i = 0; i < 8; ++i) {
        const int y = 400 - 20 * i;
        DrawText(s, font, 90, y, std::to_string(i + 1), 1, yellow);
        DrawText(s, font, 130, y, names[i][0], 1, yellow);
        DrawText(s, font, 180, y, names[i][1], 1, yellow);
        DrawText(s, font, 320, y, std::to_string(180 - 7 * i), 1, yellow);
        DrawText(s, font, 336, y, "m", 1, yellow);
        DrawText(s, font, 375, y, std::to_string(140 - 9 * i), 1, yellow);
        DrawText(s, font, 396, y, "p.", 1, yellow);
    }
    DrawText(s, font, 90, 200, "HUD set 0: Distance 123.5 m  Points 118.4", 0, {1, 1, 1});
    DrawText(s, font, 90, 180, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", 0, {1, 1, 1});
    DrawText(s, font, 90, 160, "abcdefghijklmnopqrstuvwxyz !\"#$%&'()*+,-./:;<=>?@[]^_{|}~", 0,
             {1, 1, 1});
    DrawText(s, font, 90, 140, "Set 1: ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", 1,
             {1, 0.6f, 0.2f});
    return s;
}

}  // namespace

// Sets the textures side by side at a whole-number zoom. Each texel becomes a block of zoom x zoom
// pixels, because the tile is an exact multiple of the picture and no averaging takes place. A
// zoom below 1 is raised to 1.
bool WritePreview(const std::string& png, const std::vector<TextureEntry>& textures, int zoom) {
    zoom = std::max(1, zoom);
    int width = 0, height = 0;
    for (const TextureEntry& t : textures) {
        width += t.picture.width * zoom + 8;
        height = std::max(height, t.picture.height * zoom);
    }
    // The loop adds a gap of 8 after each picture, and the last one is taken off here. Two
    // pictures 64 wide at zoom 2 need 272 - 8 = 264. With an empty list the max calls still give a
    // canvas of 8 x 1.
    Canvas c = MakeCanvas(std::max(8, width - 8), std::max(1, height), kSheetBackground);
    int x = 0;
    for (const TextureEntry& t : textures) {
        DrawTile(c, TexelsOf(t), x, 0, t.picture.width * zoom, t.picture.height * zoom, 4 * zoom,
                 Hex(0x1C1C24), Hex(0x30303A));
        x += t.picture.width * zoom + 8;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(c.width) * c.height * 3);
    for (size_t i = 0; i < c.colour.size(); ++i) {
        // The conversion cuts off decimals, so adding 0.5 rounds to the nearest value: 0.5 becomes
        // 128. Clamping first keeps the result within a byte.
        rgb[i * 3] = static_cast<uint8_t>(Clamp01(c.colour[i].r) * 255 + 0.5f);
        rgb[i * 3 + 1] = static_cast<uint8_t>(Clamp01(c.colour[i].g) * 255 + 0.5f);
        rgb[i * 3 + 2] = static_cast<uint8_t>(Clamp01(c.colour[i].b) * 255 + 0.5f);
    }
    return WritePng(png, c.width, c.height, rgb);
}

// Writes the two mock-ups at full size with 16 pixels between them. It does not look for the
// textures first, so textures has to hold all the pictures that both screens use.
bool WriteMockups(const std::string& png, const std::vector<TextureEntry>& textures) {
    std::map<std::string, Texels> byName;
    for (const TextureEntry& t : textures) byName[t.file] = TexelsOf(t);
    Canvas c = MakeCanvas(2048 + 16, 768, kSheetBackground);
    Paste(c, MainMenuMock(byName, "menuBG3.bmp").image, 0, 0);
    Paste(c, ListMock(byName, "menuBG9.bmp").image, 1024 + 16, 0);
    std::vector<uint8_t> rgb(static_cast<size_t>(c.width) * c.height * 3);
    for (size_t i = 0; i < c.colour.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(Clamp01(c.colour[i].r) * 255 + 0.5f);
        rgb[i * 3 + 1] = static_cast<uint8_t>(Clamp01(c.colour[i].g) * 255 + 0.5f);
        rgb[i * 3 + 2] = static_cast<uint8_t>(Clamp01(c.colour[i].b) * 255 + 0.5f);
    }
    return WritePng(png, c.width, c.height, rgb);
}

// Takes either the folder with the bitmaps or its parent, and adds to textures without clearing
// it. An unreadable or empty folder returns false; a single file that ReadBitmap rejects is
// reported and left out.
bool ReadTexturesFrom(const std::string& folder, std::vector<TextureEntry>& textures) {
    std::filesystem::path dir = folder;
    if (std::filesystem::is_directory(dir / "textures")) dir /= "textures";
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(dir, error)) {
        if (item.path().extension() == ".bmp") files.push_back(item.path().filename().string());
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "assetgen: no bitmaps in %s\n", dir.c_str());
        return false;
    }
    // Directory order is unspecified, so sorting gives the same sequence on each run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        int w, h;
        std::vector<uint8_t> rgb;
        if (!ReadBitmap((dir / file).string(), w, h, rgb)) {
            std::fprintf(stderr, "assetgen: %s is not a 24-bit bitmap\n", file.c_str());
            continue;
        }
        Canvas c = MakeCanvas(w, h);
        for (size_t i = 0; i < c.colour.size(); ++i) {
            c.colour[i] = {rgb[i * 3] / 255.0f, rgb[i * 3 + 1] / 255.0f, rgb[i * 3 + 2] / 255.0f};
            c.alpha[i] = 1;
        }
        // A bitmap holds only its stored size, so the shown aspect is worked out again from the
        // file name; a name that matches no rule gets 1.
        textures.push_back({file, w, h, ShownAspectOf(file), Transparency::CutoutSoft, c});
    }
    return true;
}

bool WriteContactSheet(const std::string& png, const std::vector<TextureEntry>& textures) {
    // Lay the tiles out in rows first, to know the height of the sheet.
    struct Placed {
        const TextureEntry* entry;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap + 40, rowHeight = 0;
    for (const TextureEntry& t : textures) {
        // The height is fixed and the width follows the aspect, until the width reaches its limit
        // and the height gives way instead. An aspect of 8 would be 1200 wide, so it becomes 620 x
        // 78.
        int w = static_cast<int>(std::lround(kTileHeight * t.shownAspect));
        int h = kTileHeight;
        if (w > kTileMaxWidth) {
            w = kTileMaxWidth;
            h = std::max(24, static_cast<int>(std::lround(w / t.shownAspect)));
        }
        // Narrow tiles still take up 150 pixels, to leave room for the label beneath. An aspect of
        // 0.25 gives a tile 38 wide in a cell of 150.
        const int cell = std::max(w, 150);
        if (x + cell > kSheetWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({&t, x, y, w, h});
        x += cell + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    // The loop moves y down only when a row is full, so the last row is closed here.
    y += rowHeight + kLabelHeight + kGap;

    std::map<std::string, Texels> byName;
    for (const TextureEntry& t : textures) byName[t.file] = TexelsOf(t);
    const bool mockable = byName.count("menu2.bmp") && byName.count("title2.bmp") &&
                          byName.count("menuBG3.bmp") && byName.count("czcionka2.bmp") &&
                          byName.count("ENG_button_Powrot.bmp") && byName.count("stat.bmp") &&
                          byName.count("AUT.bmp");
    const int mockTop = y + 30;
    // The list screen is pasted with its full 768 rows and sets the height, while the main menu
    // beside it is reduced to 384.
    const int height = mockable ? mockTop + 768 / 2 * 2 + 40 : y;

    Canvas sheet = MakeCanvas(kSheetWidth, height, kSheetBackground);
    DrawLabel(sheet,
              "Valtrand textures: shown at the aspect the game draws them; black = see-through",
              kGap, 32, 22, Hex(0xFFFFFF));
    for (const Placed& p : placed) {
        // The map was filled from the same list, so the name is found. If two entries share a file
        // name, both tiles show the later one's texels.
        DrawTile(sheet, byName[p.entry->file], p.x, p.y, p.w, p.h);
        DrawLabel(sheet, p.entry->file, p.x, p.y + p.h + 14, 12, Hex(0xF0F0F0));
        DrawLabel(sheet,
                  std::to_string(p.entry->picture.width) + " x " +
                      std::to_string(p.entry->picture.height),
                  p.x, p.y + p.h + 28, 11, Hex(0xB0B8C8));
    }
    if (mockable) {
        DrawLabel(sheet, "Main menu and standings as the game composes them (half size)", kGap,
                  mockTop - 8, 18, Hex(0xFFFFFF));
        const Screen menu = MainMenuMock(byName, "menuBG3.bmp");
        const Screen list =
            ListMock(byName, byName.count("menuBG9.bmp") ? "menuBG9.bmp" : "menuBG3.bmp");
        Paste(sheet, Resample(menu.image, 512, 384), kGap, mockTop);
        Paste(sheet, Resample(list.image, 1024, 768), kGap + 512 + kGap, mockTop);
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(sheet.width) * sheet.height * 3);
    for (size_t i = 0; i < sheet.colour.size(); ++i) {
        const Colour c = sheet.colour[i];
        rgb[i * 3] = static_cast<uint8_t>(Clamp01(c.r) * 255 + 0.5f);
        rgb[i * 3 + 1] = static_cast<uint8_t>(Clamp01(c.g) * 255 + 0.5f);
        rgb[i * 3 + 2] = static_cast<uint8_t>(Clamp01(c.b) * 255 + 0.5f);
    }
    return WritePng(png, sheet.width, sheet.height, rgb);
}
