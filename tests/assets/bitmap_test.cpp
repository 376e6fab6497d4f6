// SPDX-License-Identifier: GPL-3.0-or-later
// BMP reading: transparency, row order, sizes, and files that must yield no pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/assets/assets.h"
#include "tests/support/test_files.h"

namespace {

// Only builds the path and creates nothing; callers write the file and remove it again.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("valtrand-bmp-" + name)).string();
}

// Holds the result of one load. An empty pixels pointer means the loader refused the file, so
// tests check it before indexing. The array form of unique_ptr frees with delete[].
struct Loaded {
    std::unique_ptr<uint8_t[]> pixels;
    BitmapInfo info{};
};

// Runs bytes built in memory through the real file path of the loader. The file is removed before
// returning, so a failing check in the caller leaves nothing behind.
Loaded LoadRgba(const std::vector<uint8_t>& file, const std::string& name) {
    const std::string path = TempFile(name);
    WriteBinaryFile(path, file);
    Loaded loaded;
    // The loader hands over a raw array, or null on failure; reset takes ownership either way.
    loaded.pixels.reset(LoadBitmapRGBA(path.c_str(), loaded.info));
    std::filesystem::remove(path);
    return loaded;
}

TEST(BitmapTest, OnlyPureBlackIsTransparent) {
    // Top row: pure black, then (0,0,1); bottom row: white, then (1,0,0).
    const std::vector<uint8_t> pixels = {0,   0,   0,   0, 0, 1, 0,   0,   0,   0, 0, 1,
                                         255, 255, 255, 1, 0, 0, 255, 255, 255, 1, 0, 0};
    const Loaded loaded = LoadRgba(MakeBitmap(4, 2, pixels), "alpha.bmp");
    ASSERT_TRUE(loaded.pixels);
    // Bottom row first: t = 0 is the bottom of the picture.
    const uint8_t* bottom = loaded.pixels.get();
    // A row is 4 pixels of 4 bytes, so the second row in memory starts at byte 16.
    const uint8_t* top = loaded.pixels.get() + 4 * 4;
    EXPECT_EQ(bottom[0], 255);
    EXPECT_EQ(bottom[3], 255);
    EXPECT_EQ(bottom[4 + 0], 1);
    EXPECT_EQ(bottom[4 + 3], 255);
    EXPECT_EQ(top[3], 0) << "(0,0,0) is transparent";
    // Index 4 + 2 is the blue of the second pixel. A single step of blue is enough to keep it
    // opaque.
    EXPECT_EQ(top[4 + 2], 1);
    EXPECT_EQ(top[4 + 3], 255) << "(0,0,1) stays opaque";
}

TEST(BitmapTest, A64By64PictureHasItsBottomRowFirst) {
    std::vector<uint8_t> pixels(64 * 64 * 3, 200);
    // The pixels are given top row first, so row 63 is the lowest. Only the red byte changes,
    // which leaves green at 200 and lets the checks below tell the channels apart.
    for (int x = 0; x < 64; ++x) pixels[(63 * 64 + x) * 3] = 10;  // bottom row: red 10
    const std::string path = TempFile("64.bmp");
    WriteBinaryFile(path, MakeBitmap(64, 64, pixels));
    BitmapInfo info{};
    std::unique_ptr<uint8_t[]> rgb(LoadBitmapRGB(path.c_str(), info));
    ASSERT_TRUE(rgb);
    // A row is 64 * 3 = 192 bytes, already a multiple of 4, so there is no padding: 192 * 64 =
    // 12288.
    EXPECT_EQ(info.imageSize, 12288u);
    EXPECT_EQ(rgb[0], 10);
    EXPECT_EQ(rgb[1], 200);
    // Byte 192 starts the second row from the bottom. Its red is 200, so the marked row really
    // came first and alone.
    EXPECT_EQ(rgb[64 * 3], 200);
    std::unique_ptr<uint8_t[]> rgba(LoadBitmapRGBA(path.c_str(), info));
    ASSERT_TRUE(rgba);
    // The last byte is the alpha of the last pixel, so this also shows that the conversion reached
    // the end of the picture.
    EXPECT_EQ(rgba[16383], 255);  // 16384 bytes
    std::filesystem::remove(path);
}

TEST(BitmapTest, ASizeFieldOfZeroIsWorkedOutFromWidthAndHeight) {
    std::vector<uint8_t> file = MakeSolidBitmap(8, 4, {9, 8, 7});
    // Bytes 34 to 37 are the image size field of the BMP header. The format allows zero there for
    // uncompressed pictures.
    std::fill(file.begin() + 34, file.begin() + 38, 0);
    const Loaded loaded = LoadRgba(file, "zero-size.bmp");
    ASSERT_TRUE(loaded.pixels);
    EXPECT_EQ(loaded.info.imageSize, 8u * 4 * 3);
    // BMP stores blue first, so getting 9 here and 7 at index 2 shows the channels were swapped
    // into RGB order.
    EXPECT_EQ(loaded.pixels[0], 9);
    EXPECT_EQ(loaded.pixels[2], 7);
}

TEST(BitmapTest, RowPaddingNeverWritesPastTheBuffer) {
    // Width 1: each 3-byte row is padded to 4, so the data is not a whole number of pixels.
    const Loaded loaded = LoadRgba(MakeSolidBitmap(1, 3, {5, 6, 7}), "padded.bmp");
    ASSERT_TRUE(loaded.pixels);
    // The size counts padding: 3 rows of 4 bytes. Taking 12 / 3 = 4 pixels from it would be one
    // too many, as the picture has 3 pixels, or 12 bytes of RGBA.
    EXPECT_EQ(loaded.info.imageSize, 12u);
    EXPECT_EQ(loaded.pixels[0], 5);
}

// Some painting programs store a size field larger than the rows, with or without the
// extra bytes after them; the rows are read and nothing else.
TEST(BitmapTest, APaddedSizeFieldLoadsTheRowsTheFileHolds) {
    // A 4 x 4 picture has 12-byte rows and 48 bytes of data, so each size field below claims more
    // than the rows need.
    const struct {
        const char* name;
        uint32_t sizeField;
        size_t extraBytes;
    } cases[] = {{"two bytes more, held", 50, 2},
                 {"two bytes more, not held", 50, 0},
                 {"far more", 65536, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = MakeSolidBitmap(4, 4, {50, 60, 70});
        // The field is little-endian, lowest byte first: 65536 becomes 0, 0, 1, 0.
        for (int k = 0; k < 4; ++k) file[34 + k] = static_cast<uint8_t>(c.sizeField >> (8 * k));
        file.resize(file.size() + c.extraBytes, 0);
        const Loaded loaded = LoadRgba(file, "padded-size.bmp");
        ASSERT_TRUE(loaded.pixels);
        EXPECT_EQ(loaded.info.imageSize, 48u) << "exactly the padded rows";
        for (int pixel = 0; pixel < 16; ++pixel) {
            // ASSERT stops at the first wrong pixel instead of reporting all sixteen.
            ASSERT_EQ(loaded.pixels[pixel * 4], 50) << pixel;
            ASSERT_EQ(loaded.pixels[pixel * 4 + 2], 70) << pixel;
        }
    }
    // A padded field does not excuse missing rows.
    std::vector<uint8_t> truncated = MakeSolidBitmap(4, 4, {50, 60, 70});
    truncated[34] = 50;
    // Leaves 45 of the 48 bytes the rows need.
    truncated.resize(truncated.size() - 3);
    EXPECT_FALSE(LoadRgba(truncated, "padded-truncated.bmp").pixels);
}

// The name becomes part of both the test name and the temporary file name, so it may hold only
// letters, digits and underscores. make is a plain function pointer, so the lambdas given for it
// cannot capture anything.
struct BrokenFile {
    const char* name;
    std::vector<uint8_t> (*make)();
};

// The sound 4 x 4 file that each broken case spoils in one respect, so a refusal can be traced to
// that one change.
std::vector<uint8_t> Good() {
    return MakeSolidBitmap(4, 4, {50, 60, 70});
}

// Overwrites bytes in place and keeps the file length; at plus the number of bytes must stay
// within the file.
std::vector<uint8_t> Patched(size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> file = Good();
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(at));
    return file;
}

class BrokenBitmapTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenBitmapTest, YieldsNoPixels) {
    const Loaded loaded = LoadRgba(GetParam().make(), std::string(GetParam().name) + ".bmp");
    EXPECT_FALSE(loaded.pixels);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenBitmapTest,
                         ::testing::Values(BrokenFile{"signature",
                                                      [] {
                                                          return Patched(0, {'P', 'K'});
                                                      }},
                                           BrokenFile{"truncated",
                                                      [] {
                                                          std::vector<uint8_t> file = Good();
                                                          // 43 of the 48 pixel bytes remain, so the last row
                                                          // is incomplete.
                                                          file.resize(file.size() - 5);
                                                          return file;
                                                      }},
                                           BrokenFile{"header_only",
                                                      [] {
                                                          std::vector<uint8_t> file = Good();
                                                          // Cuts inside the 54-byte header, before the size
                                                          // field at 34.
                                                          file.resize(30);
                                                          return file;
                                                      }},
                                           BrokenFile{"size_disagrees",
                                                      [] {
                                                          // A size of 40 is less than the 48 bytes the rows
                                                          // need. Too small is refused, while too large is
                                                          // accepted, as the padded cases above show.
                                                          return Patched(34, {40, 0, 0, 0});
                                                      }},
                                           BrokenFile{"height_disagrees",
                                                      [] {
                                                          // Nine rows of 12 bytes need 108 bytes, but the file
                                                          // holds 48.
                                                          return Patched(22, {9, 0, 0, 0});
                                                      }},
                                           BrokenFile{
                                               "negative_width",
                                               [] {
                                                   // These bytes are -4 in two's complement: the right
                                                   // width with the wrong sign.
                                                   return Patched(18, {0xFC, 0xFF, 0xFF, 0xFF});
                                               }},
                                           BrokenFile{"eight_bit",
                                                      [] {
                                                          // Offset 28 is the bits per pixel, here 8 in place
                                                          // of 24.
                                                          return Patched(28, {8, 0});
                                                      }},
                                           BrokenFile{"compressed",
                                                      [] {
                                                          // Offset 30 is the compression field, where 0 means
                                                          // plain rows and 1 run-length coding.
                                                          return Patched(30, {1, 0, 0, 0});
                                                      }},
                                           BrokenFile{"offset_past_end",
                                                      [] {
                                                          // Little-endian 256 as the start of the pixels,
                                                          // beyond the end of this 102-byte file.
                                                          return Patched(10, {0, 1, 0, 0});
                                                      }}),
                         [](const auto& param) { return std::string(param.param.name); });

// A header stating a picture of this size, with the file really that long (sparse, so no
// disk space is used): only the size limits can turn it away.
std::string WriteHugeHeader(const std::string& name, uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = MakeSolidBitmap(1, 1, {1, 2, 3});
    // Rounds the row up to a multiple of 4: width 65 gives 195 bytes, stored as 196. The
    // arithmetic is in 64 bits so that the product with the height cannot wrap.
    const uint64_t rowBytes = (uint64_t{width} * 3 + 3) & ~uint64_t{3};
    const uint64_t imageSize = rowBytes * height;
    const auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(18, width);
    put(22, height);
    // The largest case, 32768 x 32768, needs 3221225472 bytes, which still fits the unsigned
    // 32-bit field, so the cast loses nothing.
    put(34, static_cast<uint32_t>(imageSize));
    // Drops the pixel of the 1 x 1 picture and keeps only the header; resize_file below then
    // extends the file with zeros.
    file.resize(54);
    const std::string path = TempFile(name);
    WriteBinaryFile(path, file);
    std::filesystem::resize_file(path, 54 + imageSize);
    return path;
}

struct SizeCase {
    const char* name;
    uint32_t width;
    uint32_t height;
    // The limit passed to the loaders. It can tighten the built-in limit but not widen it, as the
    // last case checks.
    int32_t maxSide;
    bool loads;
};

class BitmapSizeLimitTest : public ::testing::TestWithParam<SizeCase> {};

// 32768 x 32768 states 3 GiB, whose RGBA size wraps to 0 in 32 bits; 16384 x 32769 is a
// valid file the mipmap builder cannot take. Both are refused from the header alone.
TEST_P(BitmapSizeLimitTest, PicturesOverTheLimitsYieldNoPixels) {
    const SizeCase c = GetParam();
    const std::string path = WriteHugeHeader(std::string(c.name) + ".bmp", c.width, c.height);
    BitmapInfo info{};
    // Both loaders read the same file, since each must apply the limits.
    std::unique_ptr<uint8_t[]> rgb(LoadBitmapRGB(path.c_str(), info, c.maxSide));
    std::unique_ptr<uint8_t[]> rgba(LoadBitmapRGBA(path.c_str(), info, c.maxSide));
    std::filesystem::remove(path);
    EXPECT_EQ(rgb != nullptr, c.loads);
    EXPECT_EQ(rgba != nullptr, c.loads);
}

// Sizes one step either side of each limit: 8192 loads and 8193 does not; with a limit of 64, 64
// loads and 65 does not. Most have one side of 1, which keeps the data small even where the
// picture loads.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BitmapSizeLimitTest,
    ::testing::Values(SizeCase{"wraps_32_bits", 32768, 32768, kMaxBitmapSide, false},
                      SizeCase{"beyond_the_mipmap_builder", 16384, 32769, kMaxBitmapSide, false},
                      SizeCase{"one_too_wide", 8193, 1, kMaxBitmapSide, false},
                      SizeCase{"one_too_tall", 1, 8193, kMaxBitmapSide, false},
                      SizeCase{"widest", 8192, 1, kMaxBitmapSide, true},
                      SizeCase{"over_the_drivers_limit", 65, 1, 64, false},
                      SizeCase{"at_the_drivers_limit", 64, 64, 64, true},
                      SizeCase{"a_driver_cannot_raise_the_limit", 8193, 1, 16384, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BitmapTest, AMissingFileYieldsNoPixels) {
    BitmapInfo info{};
    EXPECT_EQ(LoadBitmapRGB("textures/does-not-exist.bmp", info), nullptr);
    EXPECT_EQ(LoadBitmapRGBA("textures/does-not-exist.bmp", info), nullptr);
}

}  // namespace
