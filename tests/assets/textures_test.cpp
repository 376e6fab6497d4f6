// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue loader against the one-picture loader: the same texels in every mipmap level,
// the same sampling parameters, the names in the order asked for.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/assets/assets.h"
#include "tests/support/game_fixture.h"

namespace {

// Texels that make every kind of average: odd sums, black (transparent) pixels, extremes.
std::vector<uint8_t> Pattern(int width, int height, int seed) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    uint32_t state = 12345u + static_cast<uint32_t>(seed);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        state = state * 1103515245u + 12345u;
        const bool black = (state >> 28) == 0;
        for (int c = 0; c < 3; ++c) {
            state = state * 1103515245u + 12345u;
            rgb[i + c] = black ? 0 : static_cast<uint8_t>(state >> 24);
        }
    }
    return rgb;
}

struct Level {
    int width = 0, height = 0;
    std::vector<uint8_t> texels;
};

std::vector<Level> LevelsOf(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    std::vector<Level> levels;
    for (int level = 0; level < 16; ++level) {
        Level l;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
        if (l.width == 0) break;
        l.texels.resize(static_cast<size_t>(l.width) * l.height * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, l.texels.data());
        levels.push_back(l);
    }
    return levels;
}

GLint Parameter(GLuint name, GLenum parameter) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

TEST_F(GameWindowTest, PicturesLoadedTogetherHaveTheTexelsOfEveryLevelThatOneByOneGives) {
    struct Size {
        int width, height;
    };
    // Square, wide, tall, a single column, and sides that are not powers of two.
    const Size sizes[] = {{16, 16}, {64, 8}, {4, 32}, {1, 8}, {24, 10}};
    std::vector<std::string> files;
    for (const Size& size : sizes) {
        const std::string file = "textures/pattern" + std::to_string(files.size()) + ".bmp";
        WriteBinaryFile(
            file, MakeBitmap(size.width, size.height,
                             Pattern(size.width, size.height, static_cast<int>(files.size()))));
        files.push_back(file);
    }
    files.push_back("textures/not-there.bmp");

    std::vector<GLuint> together(files.size());
    std::vector<TextureFile> batch;
    for (size_t i = 0; i < files.size(); ++i) batch.push_back({files[i], &together[i]});
    LoadTextures(batch);

    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        GLuint alone = 0;
        LoadTexture(files[i].c_str(), alone);
        if (i > 0) {
            EXPECT_GT(together[i], together[i - 1]) << "names in the order asked for";
        }
        const std::vector<Level> expected = LevelsOf(alone);
        const std::vector<Level> got = LevelsOf(together[i]);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t level = 0; level < got.size(); ++level) {
            EXPECT_EQ(got[level].width, expected[level].width) << "level " << level;
            EXPECT_EQ(got[level].height, expected[level].height) << "level " << level;
            EXPECT_TRUE(got[level].texels == expected[level].texels) << "level " << level;
        }
        for (GLenum parameter :
             {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER}) {
            EXPECT_EQ(Parameter(together[i], parameter), Parameter(alone, parameter));
        }
        glDeleteTextures(1, &alone);
        glDeleteTextures(1, &together[i]);
    }
}

// What a filter reads around (s, t) on a level: the two texels either side of the sample
// point along each side, repeated past the edges. Whether any of their alphas is one asked for.
bool AnyAlphaAround(const Level& level, double s, double t, bool (*asked)(uint8_t alpha)) {
    const int x = static_cast<int>(std::floor(s * level.width - 0.5));
    const int y = static_cast<int>(std::floor(t * level.height - 0.5));
    for (int dy = 0; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
            const int tx = ((x + dx) % level.width + level.width) % level.width;
            const int ty = ((y + dy) % level.height + level.height) % level.height;
            if (asked(level.texels[(static_cast<size_t>(ty) * level.width + tx) * 4 + 3]))
                return true;
        }
    }
    return false;
}

bool NotClear(uint8_t alpha) {
    return alpha != 0;
}

bool NotOpaque(uint8_t alpha) {
    return alpha != 255;
}

// Every region the judge calls so, for 1 to 3 levels, against the texels the driver holds:
// none reads a texel of an alpha asked for. The count of regions called so.
int RegionsCheckedAgainstTheDriver(GLuint name,
                                   bool (*judge)(GLuint, double, double, double, double, int),
                                   bool (*asked)(uint8_t alpha)) {
    const std::vector<Level> levels = LevelsOf(name);
    int regions = 0;
    for (int levelCount = 1; levelCount <= 3; ++levelCount) {
        for (double s0 = -0.05; s0 < 1; s0 += 0.07) {
            for (double t0 = -0.05; t0 < 1; t0 += 0.07) {
                const double s1 = s0 + 0.09, t1 = t0 + 0.13;
                if (!judge(name, s0, t0, s1, t1, levelCount)) continue;
                ++regions;
                for (int l = 0; l < levelCount; ++l) {
                    for (double s = s0; s <= s1; s += 0.25 / levels[l].width) {
                        for (double t = t0; t <= t1; t += 0.25 / levels[l].height) {
                            EXPECT_FALSE(AnyAlphaAround(levels[l], s, t, asked))
                                << "level " << l << " at (" << s << ", " << t << ")";
                            if (AnyAlphaAround(levels[l], s, t, asked)) return regions;
                        }
                    }
                }
            }
        }
    }
    return regions;
}

// A 64 x 64 picture of one grey but for two texels of another: one at (40, 10) counted from
// the bottom row, one on the left edge at (0, 50). Black is clear.
GLuint TwoTexelPicture(const std::string& file, uint8_t ground, uint8_t marked) {
    constexpr int kSide = 64;
    std::vector<uint8_t> rgb(kSide * kSide * 3, ground);
    auto mark = [&rgb, marked](int x, int yFromBottom) {
        const size_t at = (static_cast<size_t>(kSide - 1 - yFromBottom) * kSide + x) * 3;
        rgb[at] = rgb[at + 1] = rgb[at + 2] = marked;
    };
    mark(40, 10);
    mark(0, 50);
    WriteBinaryFile(file, MakeBitmap(kSide, kSide, rgb));
    GLuint name = 0;
    LoadTextures({{file, &name}});
    return name;
}

// Clear but for the two texels.
GLuint SparsePicture() {
    return TwoTexelPicture("textures/sparse.bmp", 0, 200);
}

// A region of texture coordinates on so many levels, and what the judge should say of it.
struct RegionCase {
    const char* what;
    double s0, t0, s1, t1;
    int levels;
    bool expected;
};

void ExpectJudged(GLuint name, bool (*judge)(GLuint, double, double, double, double, int),
                  std::initializer_list<RegionCase> cases) {
    for (const RegionCase& c : cases) {
        EXPECT_EQ(judge(name, c.s0, c.t0, c.s1, c.t1, c.levels), c.expected) << c.what;
    }
}

TEST_F(GameWindowTest, AClearRegionIsOneWhereTheFilterReadsOnlyClearTexels) {
    const GLuint name = SparsePicture();
    // Texel 40 of 64 is read by a sample point from s = 39.5 / 64 to 41.5 / 64.
    ExpectJudged(name, TextureClearOver,
                 {
                     {"far from both texels", 0.1, 0.1, 0.5, 0.5, 1, true},
                     {"up to just short of the texel", 0.5, 0.1, 39.4 / 64, 0.2, 1, true},
                     {"reaching the texel's filter footprint", 0.5, 0.1, 39.6 / 64, 0.2, 1, false},
                     {"on the right edge, repeated from the left", 63.6 / 64, 50.0 / 64, 0.999,
                      51.0 / 64, 1, false},
                     {"coarser levels spread the texel", 0.5, 0.1, 37.0 / 64, 0.2, 4, false},
                     {"no level at all", 0.1, 0.1, 0.2, 0.2, 0, false},
                 });

    // Against the texels the driver holds: every region called clear reads none with alpha.
    EXPECT_GT(RegionsCheckedAgainstTheDriver(name, TextureClearOver, NotClear), 100);
}

TEST_F(GameWindowTest, AnOpaqueRegionIsOneWhereTheFilterReadsOnlyOpaqueTexels) {
    // The same picture the other way round: opaque but for the two texels, which are black.
    const GLuint name = TwoTexelPicture("textures/holes.bmp", 200, 0);
    ExpectJudged(name, TextureOpaqueOver,
                 {
                     {"far from both holes", 0.1, 0.3, 0.4, 0.6, 1, true},
                     {"reaching the hole's filter footprint", 0.5, 0.1, 39.6 / 64, 0.2, 1, false},
                     // The reduced levels' cells are as fine as their texels allow: a region
                     // the hole's spread does not reach on any of them stays opaque.
                     {"beside the hole on three levels", 0.5, 0.3, 0.55, 0.4, 3, true},
                     {"coarser levels spread the hole", 0.5, 0.1, 37.0 / 64, 0.2, 4, false},
                 });
    EXPECT_GT(RegionsCheckedAgainstTheDriver(name, TextureOpaqueOver, NotOpaque), 100);
}

TEST_F(GameWindowTest, NoRegionIsCalledClearWithoutTheLevelsKnown) {
    WriteBinaryFile("textures/opaque.bmp", MakeSolidBitmap(32, 32, {10, 20, 30}));
    WriteBinaryFile("textures/odd.bmp", MakeBitmap(24, 10, std::vector<uint8_t>(24 * 10 * 3, 0)));
    GLuint opaque = 0, odd = 0, single = 0;
    LoadTextures({{"textures/opaque.bmp", &opaque}, {"textures/odd.bmp", &odd}});
    LoadTexture("textures/sparse.bmp", single);
    for (const GLuint name : {opaque, odd, single, GLuint{0}, GLuint{100000}}) {
        EXPECT_FALSE(TextureClearOver(name, 0.1, 0.1, 0.2, 0.2, 1)) << "texture " << name;
    }
}

}  // namespace
