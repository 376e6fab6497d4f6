// The desktop icons: every hicolor size for the game and the settings program, cut to a
// rounded square (clear corners, a solid middle), and the settings icon told apart by its gear.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/assetgen_run.h"

namespace {

struct Icon {
    int size = 0;
    std::vector<uint8_t> rgba;

    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * size + x) * 4 + 3]; }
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
    for (const int size : {16, 32, 48, 64, 128, 256}) {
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
            EXPECT_EQ(icon->Alpha(middle, size / 16), 255) << "the square reaches close to the edge";
        }
        EXPECT_NE(game.rgba, settings.rgba);
    }
}

}  // namespace
