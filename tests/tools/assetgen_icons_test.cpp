// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icons: every hicolor size for the game and the settings program, cut to a
// rounded square (clear corners, a solid middle), and the settings icon told apart by its gear.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/assetgen_run.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Icon {
    int size = 0;
    std::vector<uint8_t> rgba;

    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * size + x) * 4 + 3]; }
    // The jumper's suit, helmet and goggles are the only warm colours near the right edge.
    bool Warm(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
        return p[3] > 0 && p[0] > p[2] + 80;
    }
};

bool ReadIcon(const std::string& path, Icon& icon) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    if (image.width != image.height) {
        png_image_free(&image);
        return false;
    }
    icon.size = static_cast<int>(image.width);
    icon.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr) != 0;
}

TEST(AssetgenIcons, EverySizeIsARoundedSquareAndTheSettingsIconDiffers) {
    const std::string folder = NewScratchFolder("assetgen-icons");
    ASSERT_TRUE(RunAssetgen(folder, "--icons"));
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        Icon game, settings;
        ASSERT_TRUE(ReadIcon(folder + "/game-" + std::to_string(size) + ".png", game));
        ASSERT_TRUE(ReadIcon(folder + "/setup-" + std::to_string(size) + ".png", settings));
        EXPECT_EQ(game.size, size);
        EXPECT_EQ(settings.size, size);
        for (const Icon* icon : {&game, &settings}) {
            const int last = size - 1, middle = size / 2;
            EXPECT_EQ(icon->Alpha(0, 0), 0);
            EXPECT_EQ(icon->Alpha(last, 0), 0);
            EXPECT_EQ(icon->Alpha(0, last), 0);
            EXPECT_EQ(icon->Alpha(last, last), 0);
            EXPECT_EQ(icon->Alpha(middle, middle), 255);
            EXPECT_EQ(icon->Alpha(middle, size / 16), 255)
                << "the square reaches close to the edge";
        }
        EXPECT_NE(game.rgba, settings.rgba);
    }
}

// The jumper flies to the right: cut by the square's edge, the helmet would show its colour
// in the strip along that edge.
TEST(AssetgenIcons, TheJumperStaysWholeInsideTheSquare) {
    const std::string folder = NewScratchFolder("assetgen-icons-jumper");
    ASSERT_TRUE(RunAssetgen(folder, "--icons"));
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        Icon game;
        ASSERT_TRUE(ReadIcon(folder + "/game-" + std::to_string(size) + ".png", game));
        const int strip = size - size / 16 - 1;
        int warm = 0;
        for (int y = 0; y < size; ++y)
            for (int x = strip; x < size; ++x) warm += game.Warm(x, y);
        EXPECT_EQ(warm, 0) << "warm pixels in the strip from x " << strip;
    }
}

// The vector icon is a whole SVG document with the same shapes, and the Windows icon holds
// every size.
TEST(AssetgenIcons, TheScalableAndTheWindowsIconsAreWritten) {
    const std::string folder = NewScratchFolder("assetgen-icons-formats");
    ASSERT_TRUE(RunAssetgen(folder, "--icons"));
    for (const char* name : {"game", "setup"}) {
        SCOPED_TRACE(name);
        const std::string svg = ReadWholeFile(folder + "/" + name + ".svg");
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
        EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        const std::string ico = ReadWholeFile(folder + "/" + name + ".ico");
        ASSERT_GE(ico.size(), 6u);
        EXPECT_EQ(ico.substr(0, 4), std::string("\0\0\1\0", 4)) << "an icon file";
        EXPECT_EQ(static_cast<unsigned char>(ico[4]), std::size(kSizes));
    }
}

}  // namespace
