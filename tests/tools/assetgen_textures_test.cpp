// SPDX-License-Identifier: GPL-3.0-or-later
// The painted textures in the run folder, read with the game's own loader: every file of the
// catalogue at its intended size, the transparency policy, the font's cells, the terrain
// heights hidden in the snow, the spectators' cards and the sky's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/assets/assets.h"
#include "game/settings/letters.h"
#include "tests/support/test_files.h"
#include "tests/tools/assetgen_run.h"

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

std::string BaseName(const std::string& file) {
    return file.substr(file.rfind('/') + 1);
}

bool IsSpectator(const std::string& name) {
    return name.size() >= 6 && name[0] >= 'A' && name[0] <= 'G' && name[1] >= '1' &&
           name[1] <= '4' && (name[2] == '.' || name[2] == 'b');
}

bool IsFlag(const std::string& name) {
    for (const char* code : kFlagCodes) {
        if (name == std::string(code) + ".bmp") return true;
    }
    return false;
}

// Pictures that must be see-through somewhere: the font's background, the trees' branch
// cards, the spectators' backgrounds, the button corners, the panel's middle and the
// surround of the title.
bool IsCutout(const std::string& name) {
    return name == "czcionka2.bmp" || name == "tree.bmp" || name == "menu2.bmp" ||
           name == "title2.bmp" || IsSpectator(name) || name.find("button_") != std::string::npos;
}

struct Size {
    int width, height;
};

// The stored size chosen for each picture: powers of two near the aspect it is shown at.
Size IntendedSize(const std::string& name) {
    if (IsFlag(name)) return {128, 64};
    if (IsSpectator(name)) return {128, 256};
    if (name.find("button_") != std::string::npos) return {512, 128};
    if (StartsWith(name, "menuBG") || name == "logo.bmp") return {1024, 512};
    if (name == "sky65.bmp") return {2048, 1024};  // seen from inside, greatly enlarged
    if (StartsWith(name, "wind") && name != "windStat.bmp") return {256, 64};
    if (StartsWith(name, "kask") || name == "wit2.bmp") return {256, 128};
    if (name.find("Sled") != std::string::npos) return {64, 256};
    const struct {
        const char* name;
        Size size;
    } others[] = {{"metal.bmp", {64, 128}},         {"tree.bmp", {256, 256}},
                  {"Kpointsnow.bmp", {256, 256}},   {"snow.bmp", {256, 256}},
                  {"hill1.bmp", {512, 256}},        {"euromap.bmp", {256, 256}},
                  {"austriamap.bmp", {256, 256}},   {"windStat.bmp", {128, 128}},
                  {"stat.bmp", {512, 32}},          {"playerstat.bmp", {256, 32}},
                  {"rozbieg.bmp", {128, 256}},      {"boknajazdu1.bmp", {128, 128}},
                  {"boknajazdu1t.bmp", {128, 128}}, {"ads.bmp", {512, 128}},
                  {"gogle.bmp", {256, 32}},         {"neck.bmp", {128, 64}},
                  {"czcionka2.bmp", {256, 256}},    {"menu2.bmp", {1024, 1024}},
                  {"title2.bmp", {512, 256}},       {"trybuna.bmp", {128, 128}}};
    for (const auto& o : others) {
        if (name == o.name) return o.size;
    }
    if (StartsWith(name, "orangeCS") ||
        (name.size() > 5 && name.compare(name.size() - 5, 5, "C.bmp") == 0)) {
        return {128, 128};
    }
    return {0, 0};
}

struct Picture {
    BitmapInfo info{};
    std::unique_ptr<uint8_t[]> rgba;  // bottom row first
    int Width() const { return info.width; }
    int Height() const { return info.height; }
    const uint8_t* At(int x, int yFromBottom) const {
        return rgba.get() + (static_cast<size_t>(yFromBottom) * info.width + x) * 4;
    }
    bool Clear(int x, int yFromBottom) const { return At(x, yFromBottom)[3] == 0; }
};

Picture Load(const std::string& name) {
    Picture p;
    const std::string path = RunFolder() + "/textures/" + name;
    p.rgba.reset(LoadBitmapRGBA(path.c_str(), p.info));
    return p;
}

int ClearCount(const Picture& p) {
    int clear = 0;
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) clear += p.Clear(x, y);
    }
    return clear;
}

TEST(AssetgenTextures, EveryCatalogueFileLoadsAtItsIntendedSize) {
    for (const std::string& file : CatalogueFiles()) {
        const std::string name = BaseName(file);
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        ASSERT_NE(p.rgba, nullptr) << "the game's loader cannot read it";
        const Size intended = IntendedSize(name);
        ASSERT_GT(intended.width, 0) << "no intended size known for it";
        EXPECT_EQ(p.Width(), intended.width);
        EXPECT_EQ(p.Height(), intended.height);
        EXPECT_EQ(p.Width() & (p.Width() - 1), 0) << "width not a power of two";
        EXPECT_EQ(p.Height() & (p.Height() - 1), 0) << "height not a power of two";
        EXPECT_EQ(p.info.imageSize, static_cast<uint32_t>(p.Width() * p.Height() * 3));
    }
}

TEST(AssetgenTextures, OpaquePicturesHaveNoPureBlackAndCutoutsAreClearAroundTheirShapes) {
    for (const std::string& file : CatalogueFiles()) {
        const std::string name = BaseName(file);
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        ASSERT_NE(p.rgba, nullptr);
        const int clear = ClearCount(p);
        if (!IsCutout(name)) {
            EXPECT_EQ(clear, 0) << "pure black would be see-through in the game";
            continue;
        }
        // A cut-out stands on a clear background (the panel is a frame round a clear
        // middle), and is clear in a good part of its area, but not all of it.
        if (name == "menu2.bmp") {
            EXPECT_TRUE(p.Clear(p.Width() / 2, p.Height() / 2))
                << "the middle should be see-through";
        } else {
            const int corners = p.Clear(0, 0) + p.Clear(p.Width() - 1, 0) +
                                p.Clear(0, p.Height() - 1) + p.Clear(p.Width() - 1, p.Height() - 1);
            EXPECT_GE(corners, 2) << "its background should be see-through";
        }
        const int total = p.Width() * p.Height();
        EXPECT_GT(clear, total / 50);
        EXPECT_LT(clear, total);
    }
}

// --- The font -------------------------------------------------------------------------------

class FontCells : public ::testing::Test {
   protected:
    void SetUp() override {
        font = Load("czcionka2.bmp");
        ASSERT_NE(font.rgba, nullptr);
    }
    // Ink of glyph g at (x, y) of its cell, y from the top of the cell.
    bool Ink(int g, int x, int y) const {
        const int px = (g % 16) * 16 + x, pyFromTop = (g / 16) * 16 + y;
        return !font.Clear(px, font.Height() - 1 - pyFromTop);
    }
    int LowestInkRow(int g) const {
        for (int y = 15; y >= 0; --y) {
            for (int x = 0; x < 16; ++x) {
                if (Ink(g, x, y)) return y;
            }
        }
        return -1;
    }
    int HighestInkRow(int g) const {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (Ink(g, x, y)) return y;
            }
        }
        return -1;
    }
    Picture font;
};

TEST_F(FontCells, EveryGlyphKeepsToTheLeftTenPixelsOfItsCell) {
    // The pen moves 5 of the cell's 8 units: anything right of 10 pixels would overlap the
    // next letter.
    for (int g = 0; g < 256; ++g) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 10; x < 16; ++x)
                EXPECT_FALSE(Ink(g, x, y)) << "glyph " << g << " at " << x << "," << y;
        }
    }
}

TEST_F(FontCells, BothSetsHoldThePrintableCharactersAndNothingElse) {
    for (int set : {0, 128}) {
        for (int code = 33; code < 127; ++code) {
            const int g = set + code - 32;
            EXPECT_GE(LowestInkRow(g), 0)
                << "character " << static_cast<char>(code) << " of set " << set / 128;
        }
        EXPECT_EQ(LowestInkRow(set), -1) << "space is blank";
    }
    // After '~' come the extra letters, then blank cells.
    for (int set : {0, 128}) {
        for (int k = 0; k < 32; ++k) {
            const int g = set + kFirstLetterByte - 32 + k;
            if (k < kFontLetterCount) {
                EXPECT_GE(LowestInkRow(g), 0) << "letter " << k << " of set " << set / 128;
            } else {
                EXPECT_EQ(LowestInkRow(g), -1) << "cell " << k << " after the letters";
            }
        }
    }
}

// A capital with its accent is drawn smaller to fit the cell: its foot stays on the base
// letter's baseline, and its top rows carry the mark, so they differ from the plain letter's.
TEST_F(FontCells, AccentedCapitalsKeepTheirBaseLettersFootAndShowTheirMark) {
    for (const auto& [accented, plain] :
         {std::pair{0x00D3u, 'O'}, {0x017Bu, 'Z'}, {0x00DCu, 'U'}}) {
        for (int set : {0, 128}) {
            const int glyph = set + static_cast<unsigned char>(FontByteForCodepoint(accented)) - 32;
            const int base = set + plain - 32;
            EXPECT_NEAR(LowestInkRow(glyph), LowestInkRow(base), 1) << plain;
            EXPECT_EQ(HighestInkRow(glyph), 0) << plain;
            bool differs = false;
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 10; ++x) differs |= Ink(glyph, x, y) != Ink(base, x, y);
            }
            EXPECT_TRUE(differs) << plain;
        }
    }
}

TEST_F(FontCells, LettersStandOnOneBaselineInBothSets) {
    const int baseline = LowestInkRow('H' - 32);
    // Flat-bottomed letters sit exactly on it; round ones may overshoot it by a pixel.
    for (char c : std::string("AEHMXZhmnxz1247")) {
        EXPECT_EQ(LowestInkRow(c - 32), baseline) << c;
        EXPECT_EQ(LowestInkRow(128 + c - 32), baseline) << c << " in set 1";
    }
    for (char c : std::string("OSaeos035689")) {
        for (int set : {0, 128}) {
            EXPECT_GE(LowestInkRow(set + c - 32), baseline) << c;
            EXPECT_LE(LowestInkRow(set + c - 32), baseline + 1) << c;
        }
    }
    EXPECT_GT(LowestInkRow('g' - 32), baseline + 1) << "descenders go below it";
}

// --- Terrain, spectators, sky ---------------------------------------------------------------

// A hovered button grows past the window's right edge until only the left 0.885 of it
// shows; right of that every button is the same bare plate, whatever its label (give or take
// a level where the faint tail of a label's soft shadow reaches).
bool SamePlate(const uint8_t* a, const uint8_t* b) {
    for (int k = 0; k < 4; ++k) {
        if (std::abs(a[k] - b[k]) > 8) return false;
    }
    return true;
}

TEST(AssetgenTextures, EveryButtonsLabelStaysOnThePartOfThePlateAHoveredButtonShows) {
    std::vector<std::string> buttons;
    for (const std::string& file : CatalogueFiles()) {
        if (BaseName(file).find("button_") != std::string::npos) buttons.push_back(BaseName(file));
    }
    ASSERT_GT(buttons.size(), 20u);
    const Picture first = Load(buttons.front());
    ASSERT_NE(first.rgba, nullptr);
    const int from = static_cast<int>(std::ceil(first.Width() * 0.885));
    const int to = first.Width() * 49 / 50;  // short of the rounded end
    for (const std::string& name : buttons) {
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        ASSERT_NE(p.rgba, nullptr);
        int differing = 0;
        for (int y = 0; y < p.Height(); ++y) {
            for (int x = from; x < to; ++x) {
                differing += !SamePlate(p.At(x, y), first.At(x, y));
            }
        }
        EXPECT_EQ(differing, 0) << "the label reaches past x = " << from;
    }
}

TEST(AssetgenTextures, SnowCarriesRollingTerrainHeightsInItsFirstBytes) {
    BitmapInfo info;
    std::unique_ptr<uint8_t[]> rgb(
        LoadBitmapRGB((RunFolder() + "/textures/snow.bmp").c_str(), info));
    ASSERT_NE(rgb, nullptr);
    int low = 255, high = 0;
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 16; ++i) {
            const int b = rgb[30 * j + 5 * i];
            EXPECT_GE(b, 150) << "grid vertex " << i << "," << j << " sinks towards -210";
            low = std::min(low, b);
            high = std::max(high, b);
        }
    }
    EXPECT_GE(high - low, 20) << "a flat terrain";
}

// Heights in metres: byte b lies at 5.7 (b - 210) - 175. The snow plane lies at -60.5 m over
// x and z from -700 to 700, the outrun 0.5 m above it from z = 165 to 260 and x = -23 to 23;
// grid vertex (i, j) stands at x = 195 i - 575, z = 1530 - 97.5 j.
TEST(AssetgenTextures, NoTerrainSinksBelowTheSnowPlaneNorRisesThroughTheHill) {
    BitmapInfo info;
    std::unique_ptr<uint8_t[]> rgb(
        LoadBitmapRGB((RunFolder() + "/textures/snow.bmp").c_str(), info));
    ASSERT_NE(rgb, nullptr);
    auto height = [&](int i, int j) { return 5.7f * (rgb[30 * j + 5 * i] - 210) - 175; };
    constexpr float kPlane = -60.5f, kOutrun = -60;
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 16; ++i) {
            const float x = 195.0f * i - 575, z = 1530 - 97.5f * j;
            // Every vertex of a cell that reaches over the plane.
            if (x - 195 > 700 || x + 195 < -700 || z - 97.5f > 700 || z + 97.5f < -700) continue;
            SCOPED_TRACE(testing::Message() << "vertex " << i << "," << j);
            const bool underOutrun = i == 3 && z >= 165 && z <= 165 + 97.5f;
            if (underOutrun) {
                // No byte lies between plane and outrun: the one just below, hidden by the outrun.
                EXPECT_LE(height(i, j), kOutrun);
                EXPECT_GE(height(i, j), kPlane - 1);
            } else {
                EXPECT_GE(height(i, j), kPlane) << "the bright plane shows through";
            }
        }
    }
    // Under the landing hill and the in-run (column 3, rows 12 to 17) the ground stays low.
    for (int j = 12; j <= 17; ++j) EXPECT_LE(height(3, j), -55) << "row " << j;
}

TEST(AssetgenTextures, SpectatorsStayInsideThePartOfTheCardThatIsShown) {
    // The figure card shows s from 0 to 0.9 only.
    for (const std::string& file : CatalogueFiles()) {
        const std::string name = BaseName(file);
        if (!IsSpectator(name)) continue;
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        ASSERT_NE(p.rgba, nullptr);
        const int shownWidth = p.Width() * 9 / 10;
        int inkShown = 0, inkHidden = 0;
        for (int y = 0; y < p.Height(); ++y) {
            for (int x = 0; x < p.Width(); ++x)
                (x < shownWidth ? inkShown : inkHidden) += !p.Clear(x, y);
        }
        EXPECT_EQ(inkHidden, 0);
        EXPECT_GT(inkShown, p.Width() * p.Height() / 8);
    }
}

// The dome shows each texel three to four pixels wide: from the snow below the horizon up to
// the clouds, neighbouring texels differ little, so nothing shows as hard blocks.
TEST(AssetgenTextures, TheSkyIsSmoothAtTheScaleItIsDrawn) {
    const Picture sky = Load("sky65.bmp");
    ASSERT_NE(sky.rgba, nullptr);
    auto luma = [&](int x, int y) {
        const uint8_t* p = sky.At(x, y);
        return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
    };
    std::vector<float> steps;
    for (int y = 0; y + 1 < sky.Height(); ++y) {
        const float elevation = (y + 0.5f) / sky.Height() * 180 - 90;  // bottom row first
        if (elevation < -8 || elevation > 50) continue;
        for (int x = 0; x < sky.Width(); x += 2) {
            steps.push_back(std::fabs(luma(x, y) - luma((x + 1) % sky.Width(), y)));
            steps.push_back(std::fabs(luma(x, y) - luma(x, y + 1)));
        }
    }
    std::sort(steps.begin(), steps.end());
    EXPECT_LT(steps[steps.size() * 999 / 1000], 20) << "hard edges between texels";
    EXPECT_LT(steps.back(), 40);
}

TEST(AssetgenTextures, TheKLineIsOneCrispRedBandAcrossTheHill) {
    const Picture k = Load("Kpointsnow.bmp");
    ASSERT_NE(k.rgba, nullptr);
    std::vector<int> redRows;
    for (int y = 0; y < k.Height(); ++y) {
        int red = 0;
        for (int x = 0; x < k.Width(); ++x) {
            const uint8_t* p = k.At(x, y);
            red += p[0] > 150 && p[1] < 80 && p[2] < 80;
        }
        EXPECT_TRUE(red == 0 || red == k.Width()) << "row " << y << " is partly red: frayed";
        if (red == k.Width()) redRows.push_back(y);
    }
    ASSERT_FALSE(redRows.empty());
    const int first = redRows.front(), width = static_cast<int>(redRows.size());
    EXPECT_EQ(redRows.back() - first + 1, width) << "one band";
    EXPECT_LE(width, 16) << "wider than a painted line (16 texels are 1.25 m)";
    // Aligned to the mipmap levels' blocks, so it stays red in the smaller levels.
    EXPECT_EQ(first % width, 0);
    EXPECT_EQ(width & (width - 1), 0);
}

// The ski box draws its running surface with texel (0, 0) alone, which the filter blends with
// the other three corners: all four are the ski's base colour, its most common one.
TEST(AssetgenTextures, SkisSeenFromBelowShowTheirBaseColour) {
    for (const char* name :
         {"alanSled.bmp", "atomixSled.bmp", "fishenSled.bmp", "rosigmolSled.bmp"}) {
        SCOPED_TRACE(name);
        const Picture ski = Load(name);
        ASSERT_NE(ski.rgba, nullptr);
        std::map<uint32_t, int> counts;
        auto colour = [&](int x, int y) {
            const uint8_t* p = ski.At(x, y);
            return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        };
        for (int y = 0; y < ski.Height(); ++y) {
            for (int x = 0; x < ski.Width(); ++x) ++counts[colour(x, y)];
        }
        uint32_t base = 0;
        int most = 0;
        for (const auto& [value, count] : counts) {
            if (count > most) base = value, most = count;
        }
        const int right = ski.Width() - 1, top = ski.Height() - 1;
        const int corners[4][2] = {{0, 0}, {right, 0}, {0, top}, {right, top}};
        for (const auto& corner : corners) {
            EXPECT_EQ(colour(corner[0], corner[1]), base)
                << std::hex << "corner " << std::dec << corner[0] << "," << corner[1];
        }
    }
}

TEST(AssetgenTextures, TheSkyHasNoSeamWhereItsEdgesMeet) {
    const Picture sky = Load("sky65.bmp");
    ASSERT_NE(sky.rgba, nullptr);
    // The first and last columns meet on the dome; they should differ no more than
    // neighbouring columns do.
    auto columnStep = [&](int a, int b) {
        long sum = 0;
        for (int y = 0; y < sky.Height(); ++y) {
            for (int k = 0; k < 3; ++k) sum += std::abs(sky.At(a, y)[k] - sky.At(b, y)[k]);
        }
        return sum;
    };
    long typical = 0;
    for (int x = 0; x + 1 < sky.Width(); x += 64) typical = std::max(typical, columnStep(x, x + 1));
    EXPECT_LE(columnStep(sky.Width() - 1, 0), typical + sky.Height());
}

}  // namespace
