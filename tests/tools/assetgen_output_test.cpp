// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's runs: byte-identical every time, the run folder up to date, existing data
// files kept, and the default data, roster and sounds as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/settings/settings_file.h"
#include "tests/support/test_files.h"
#include "tests/tools/assetgen_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the asset generator and checks what it leaves on disk. The run test compares two full runs
// with each other and with the build's run folder, passing over data/ there because those files
// may hold a player's own choices. The DefaultData tests each generate the data files into a
// scratch folder and read them through the fixture. The sound tests generate nothing: they parse
// the WAV files already in the run folder, so the build must have filled it first.
bool IsDataFile(const std::string& file) {
    return file.rfind("data/", 0) == 0;
}

// Two full runs, one into an empty folder and one into a folder that already holds a
// player's settings, equipment and roster. (Each test runs in a process of its own, so the
// costly runs are kept to this one test.)
TEST(AssetgenRuns, RunsAreByteIdenticalMatchTheRunFolderAndKeepExistingData) {
    const std::string fresh = NewScratchFolder("assetgen-fresh");
    const std::string kept = NewScratchFolder("assetgen-kept");
    fs::create_directories(kept + "/data");
    // The default speed is 2, so a 1 that survives the run shows the file was left alone; seeding
    // the default would prove nothing.
    WriteBinaryFile(kept + "/data/speed.zqd", {'1'});
    WriteBinaryFile(kept + "/data/helm.zqd", {'4'});
    WriteBinaryFile(kept + "/data/imiona.zqd", {'A', 'n', 'n', 'a'});
    ASSERT_TRUE(RunAssetgen(fresh));
    ASSERT_TRUE(RunAssetgen(kept));

    const std::vector<std::string> files = FilesUnder(fresh);
    // The loop walks only the fresh folder's names, so a file extra in the other folder would go
    // unnoticed without this.
    ASSERT_EQ(files, FilesUnder(kept));
    for (const std::string& file : files) {
        if (IsDataFile(file)) continue;
        const std::string painted = ReadWholeFile(fresh + "/" + file);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a
        // mismatch.
        EXPECT_TRUE(painted == ReadWholeFile(kept + "/" + file)) << file << " differs between runs";
        EXPECT_TRUE(painted == ReadWholeFile(RunFolder() + "/" + file))
            << file << " is stale or missing in the run folder";
    }

    EXPECT_EQ(ReadWholeFile(kept + "/data/speed.zqd"), "1");
    EXPECT_EQ(ReadWholeFile(kept + "/data/helm.zqd"), "4");
    EXPECT_EQ(ReadWholeFile(kept + "/data/imiona.zqd"), "Anna");
    // The seeded folder lacked these two, so the run must add missing files beside existing ones.
    EXPECT_EQ(ReadWholeFile(kept + "/data/lang.zqd"), ReadWholeFile(fresh + "/data/lang.zqd"));
    EXPECT_EQ(ReadWholeFile(kept + "/data/narty.zqd"), ReadWholeFile(fresh + "/data/narty.zqd"));

    // With an error code, a failed clean-up neither throws nor fails the test.
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
    fs::remove_all(kept, ignored);
}

// The default data files alone, written into a scratch folder.
class DefaultData : public ::testing::Test {
   protected:
    void SetUp() override {
        folder = NewScratchFolder("assetgen-data");
        // A fatal failure here skips the test body, but TearDown still runs and removes the
        // folder.
        ASSERT_TRUE(RunAssetgen(folder, "--data-only"));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string Read(const std::string& file) const {
        return ReadWholeFile(folder + "/data/" + file);
    }
    std::string folder;
};

TEST_F(DefaultData, SettingsAndEquipmentAreSingleDigitsInRange) {
    EXPECT_EQ(Read("speed.zqd"), "2");
    EXPECT_EQ(Read("lang.zqd"), "2");
    EXPECT_EQ(Read("detal.zqd"), "3");
    const struct {
        const char* file;
        int highest;
    } equipment[] = {{"helm", 6},    {"rekawy", 6}, {"rekawice", 6},
                     {"spodnie", 6}, {"buty", 6},   {"narty", 4}};
    for (const auto& e : equipment) {
        const std::string text = Read(std::string(e.file) + ".zqd");
        // Exactly one byte, so a trailing line break fails even when the number before it is in
        // range.
        ASSERT_EQ(text.size(), 1u) << e.file;
        const int value = ParseLeadingInt(text.c_str());
        EXPECT_GE(value, 1) << e.file;
        EXPECT_LE(value, e.highest) << e.file;
    }
}

// Keeps empty pieces, so n line breaks give n + 1 lines: "a\nb" gives two, "a\n" gives "a" and an
// empty line, and empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST_F(DefaultData, TheRosterFitsTheReadersOfTheGame) {
    const std::string names = Read("imiona.zqd");
    const std::string surnames = Read("nazwiska.zqd");
    const std::string flags = Read("flagi.zqd");
    for (const std::string* text : {&names, &surnames, &flags}) {
        // Must stop here when empty, as back() needs at least one character.
        ASSERT_FALSE(text->empty());
        EXPECT_NE(text->back(), '\n') << "a last line break reads as one more, empty competitor";
        for (char ch : *text)
            EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << "not plain ASCII";
    }
    const auto first = SplitLines(names), last = SplitLines(surnames), nation = SplitLines(flags);
    // Line i of the three files together makes one competitor, and the loop indexes all three with
    // the same i, so the counts must agree first.
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(last.size(), 20u);
    ASSERT_EQ(nation.size(), 20u);
    std::set<int> nations;
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i] + " " + last[i]);
        EXPECT_FALSE(first[i].empty());
        EXPECT_FALSE(last[i].empty());
        EXPECT_LE(first[i].size(), 11u) << "longer first names spill into the next competitor";
        EXPECT_LE(last[i].size(), 15u);
        EXPECT_LE(nation[i].size(), 3u);
        const int flag = ParseLeadingInt(nation[i].c_str());
        // The round trip refuses anything but the bare number: "07" would come back as "7".
        EXPECT_EQ(std::to_string(flag), nation[i]);
        EXPECT_LE(flag, 21);
        nations.insert(flag);
    }
    EXPECT_GE(nations.size(), 12u);
    const std::string count = Read("LiczbaZawodnikow.zqd");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_TRUE(count[0] >= '0' && count[0] <= '9');
}

// --- Sounds ---------------------------------------------------------------------------------

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Builds the value from the highest byte down: 0x22 0x56 gives 0x5622, which is 22050. The cast
// stops bytes from 0x80 up from sign-extending over the rest. The caller must make sure that at +
// bytes stays inside s.
uint32_t Little(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(s[at + k]);
    return v;
}

// Parses a canonical PCM file, walking its chunks; false when anything is off.
bool ParseWav(const std::string& bytes, Wav& out) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    // The RIFF size leaves out its own first eight bytes: a 1044-byte file states 1036. A cut-off
    // file or stray bytes at the end fail here.
    if (Little(bytes, 4, 4) + 8 != bytes.size()) return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Little(bytes, at + 4, 4);
        if (at + 8 + size > bytes.size()) return false;
        if (id == "fmt ") {
            // The fields below reach up to at + 24, which is the 8-byte chunk header plus 16 bytes
            // of body.
            if (size < 16 || Little(bytes, at + 8, 2) != 1) return false;  // PCM
            out.channels = static_cast<int>(Little(bytes, at + 10, 2));
            out.rate = static_cast<int>(Little(bytes, at + 12, 4));
            out.bits = static_cast<int>(Little(bytes, at + 22, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // Taken as 16-bit samples whatever the bits field says, so callers check that
            // themselves. The plain copy relies on a little-endian machine.
            out.samples.resize(size / 2);
            std::memcpy(out.samples.data(), bytes.data() + at + 8, size / 2 * 2);
            return true;
        }
        // Chunks start on even offsets, and the pad byte is not counted in size: a 5-byte body
        // moves on by 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

Wav LoadWav(const std::string& name) {
    Wav w;
    // ASSERT needs a void function, so a bad file is only reported and w still returned, possibly
    // with zero channels and no samples. Callers must check before dividing or indexing.
    EXPECT_TRUE(ParseWav(ReadWholeFile(RunFolder() + "/" + name), w)) << name;
    return w;
}

TEST(AssetgenSounds, EverySoundIsSixteenBitPcmTheMixerPlays) {
    const struct {
        const char* file;
        float shortest, longest;  // seconds
    } sounds[] = {{"najazd.wav", 1, 10}, {"jump.wav", 0.3f, 3}, {"start.wav", 0.3f, 3},
                  {"wind.wav", 2, 15},   {"land.wav", 1, 6},    {"m2.wav", 18, 23}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.file);
        const Wav w = LoadWav(s.file);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        ASSERT_GT(w.channels * w.rate, 0);
        // samples counts both sides: 1,764,000 values / 2 / 44100 is 20 seconds.
        const float seconds = static_cast<float>(w.samples.size()) / w.channels / w.rate;
        EXPECT_GE(seconds, s.shortest);
        EXPECT_LE(seconds, s.longest);
        int peak = 0;
        // Widened to int first, since 32768, the size of the lowest sample, does not fit in 16
        // bits.
        for (int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << "too quiet to hear";
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

// The intro starts the title tune in two frames running, so two copies play over each other,
// one frame or a little more apart (or at once, should both starts fall into one mix).
TEST(AssetgenSounds, TwoOverlappingCopiesOfTheTitleTuneStayBelowFullScale) {
    const Wav w = LoadWav("m2.wav");
    ASSERT_EQ(w.channels, 2);
    const size_t n = w.samples.size();
    ASSERT_GT(n, 44100u);
    int peak = 0;
    double squares = 0;
    for (int16_t v : w.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        squares += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 16384) << "one copy peaks above half of full scale";
    // Loud all the same: levelled by compression, not only turned down.
    const double rms = std::sqrt(squares / static_cast<double>(n));
    // With a peak of 16000 the RMS must exceed 4000.
    EXPECT_GT(rms / peak, 0.25) << "the peaks stand far above the body of the tune";
    for (int frames : {0, 1, 2, 3}) {
        SCOPED_TRACE(frames);
        // One frame at 44100 Hz is 735 * 2 = 1470 values. Doubling after the division keeps the
        // offset even, so left is added to left.
        const size_t offset = static_cast<size_t>(frames) * w.rate / 60 * 2;  // two sides
        int sumPeak = 0;
        // Only the overlap is summed; where one copy plays alone, the peak check above covers it.
        for (size_t i = offset; i < n; ++i) {
            sumPeak = std::max(sumPeak, std::abs(w.samples[i] + w.samples[i - offset]));
        }
        EXPECT_LT(sumPeak, 32767);
    }
}

TEST(AssetgenSounds, LoopsJoinTheirEndToTheirStartWithoutAJump) {
    for (const char* file : {"najazd.wav", "wind.wav"}) {
        SCOPED_TRACE(file);
        const Wav w = LoadWav(file);
        ASSERT_GT(w.samples.size(), 1000u);
        for (int ch = 0; ch < w.channels; ++ch) {
            std::vector<int> steps;
            // Starts at the second sample of this side, so the one before it exists; neighbours on
            // one side lie w.channels apart.
            for (size_t i = ch + w.channels; i < w.samples.size(); i += w.channels) {
                steps.push_back(std::abs(w.samples[i] - w.samples[i - w.channels]));
            }
            std::sort(steps.begin(), steps.end());
            // The 99th percentile, so a few rare large steps cannot excuse a bad join: of 88,200
            // steps it takes the one at index 87,318.
            const int usual = steps[steps.size() * 99 / 100];
            const int join =
                std::abs(w.samples[ch] - w.samples[w.samples.size() - w.channels + ch]);
            EXPECT_LE(join, usual) << "the join clicks";
        }
    }
}

}  // namespace
