// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue loader against the one-picture loader: the same texels in every mipmap level,
// the same sampling parameters, the names in the order asked for.
#include <GL/gl.h>

#include <cstdint>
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

}  // namespace
