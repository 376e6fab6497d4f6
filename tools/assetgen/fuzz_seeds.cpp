// SPDX-License-Identifier: GPL-3.0-or-later
// Seed inputs for the fuzz targets: small pictures painted like the game's own, and the
// default data files with the variations their readers must take.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

namespace fs = std::filesystem;

bool WriteSeed(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ReadSeed(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Snow-like noise with some pure black texels, so transparency shows up in the seeds.
Canvas NoisePicture(int width, int height, uint32_t seed) {
    Canvas c = MakeCanvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float n = 0.5f + 0.5f * Fbm(x * 0.3f, y * 0.3f, 3, seed);
            c.colour[static_cast<size_t>(y) * width + x] = {n, n * 0.9f, 1.0f - n * 0.5f};
            c.alpha[static_cast<size_t>(y) * width + x] = n > 0.8f ? 0.0f : 1.0f;
        }
    }
    return c;
}

bool WritePictureSeeds(const fs::path& folder, const char* prefix,
                       const std::vector<std::pair<int, int>>& sizes) {
    bool ok = true;
    uint32_t seed = 1;
    for (const auto& [width, height] : sizes) {
        const fs::path path = folder / (std::string(prefix) + std::to_string(width) + "x" +
                                        std::to_string(height) + ".bmp");
        ok = WriteBitmap(path.string(), NoisePicture(width, height, seed++),
                         Transparency::CutoutHard) &&
             ok;
    }
    return ok;
}

// Variations on a stored picture: the size field left 0 (as BMP allows) and a header alone.
bool WriteHeaderVariations(const fs::path& folder, const fs::path& picture) {
    std::string bytes = ReadSeed(picture);
    if (bytes.size() < 54) return false;
    std::string zeroSize = bytes;
    for (int i = 34; i < 38; ++i) zeroSize[i] = 0;
    return WriteSeed(folder / "size-field-zero.bmp", zeroSize) &&
           WriteSeed(folder / "header-only.bmp", bytes.substr(0, 54));
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\0';
        out += parts[i];
    }
    return out;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool WriteTextSeeds(const fs::path& folder, const std::vector<std::string>& texts) {
    bool ok = true;
    for (size_t i = 0; i < texts.size(); ++i)
        ok = WriteSeed(folder / ("seed" + std::to_string(i)), texts[i]) && ok;
    return ok;
}

}  // namespace

bool WriteFuzzSeeds(const std::string& outdir) {
    const fs::path root(outdir);
    for (const char* target : {"bmp", "terrain", "settings", "equipment", "roster", "replay",
                               "records", "replay_flight", "server_request", "hill"}) {
        std::error_code error;
        fs::create_directories(root / target, error);
        if (error) {
            std::fprintf(stderr, "assetgen: cannot create %s\n", (root / target).c_str());
            return false;
        }
    }
    bool ok = WritePictureSeeds(root / "bmp", "noise", {{4, 1}, {4, 4}, {8, 8}, {16, 8}});
    ok = WriteHeaderVariations(root / "bmp", root / "bmp" / "noise8x8.bmp") && ok;
    // The terrain samples bytes up to 1005: big enough pictures and one just too small.
    ok = WritePictureSeeds(root / "terrain", "snow", {{32, 16}, {24, 14}, {8, 8}}) && ok;

    ok = WriteTextSeeds(root / "settings", {"1", "2", "3", "2\n", "10", "03", " 2", "",
                                            "hints 0\nghost 1\nopponents 1\n"}) &&
         ok;
    ok = WriteTextSeeds(root / "equipment", {"1", "4", "6", "4567", "x4", ""}) && ok;

    const std::string names = DefaultDataText("imiona.zqd");
    const std::string surnames = DefaultDataText("nazwiska.zqd");
    const std::string flags = DefaultDataText("flagi.zqd");
    ok = WriteTextSeeds(root / "roster",
                        {Joined({names, surnames, flags}),
                         Joined({WithCrLf(names + "\n"), WithCrLf(surnames), flags + "\n"}),
                         Joined({"Maximilianusz\nAl", "Sz", "x7\n07\n255"})}) &&
         ok;

    // A replay cut down to a single state line (its checksum made up) and the records file,
    // shaped like the game's own. The real kept jumps the replay target mostly starts from
    // come from fuzz/seeds/replay/: only the game can fly them.
    ok = WriteTextSeeds(root / "replay",
                        {"valtrand-replay 1\ndate 2026-12-18 20:01:33\nhill AUSTRIA K 190\n"
                         "mode training\nspeed 0.5\ncompetitor 0 Training\ndistance 183\n"
                         "points 301.2\nmarks 18 18 19 18 18\nend 183.25 117432\n"
                         "equipment 1 1 1 1 1 1\nrandom 1234567\nwind 12 11 13\n"
                         "windsteps 0 -1 1\nwindeffect 0.0125\nwindclicks 0\n"
                         "judges 14 15 15 16 14\nstate posZ -65\nframes 520\nrunstart 31\n"
                         "inputs 2\n3 L\n40 V 6\ncheck 1a2b3c4d\n",
                         "valtrand-replay 2\n", ""}) &&
         ok;
    ok = WriteTextSeeds(root / "records",
                        {"valtrand-records 1\nrecord training 0.5 183 301.2 301.2 183 "
                         "replays/2026-12-18_203751_training_183m.replay AUSTRIA K 190\n"
                         "record worldcup 1 91 -4.8 -2.4 93 - AUSTRIA K 190\n",
                         "valtrand-records 1\r\nrecord training x\r\n", ""}) &&
         ok;
    std::vector<std::string> hills;
    for (const HillEntry& hill : ShippedHills()) hills.push_back(HillText(hill));
    hills.push_back("valtrand-hill 1\r\nlabel X\r\n");
    hills.push_back("valtrand-hill 2\n");
    ok = WriteTextSeeds(root / "hill", hills) && ok;
    // A join's body, a zero byte, a submitted replay.
    const std::string join = R"({"name": "Łucja Größe", "key": ")" + std::string(64, 'a') + "\"}";
    ok = WriteTextSeeds(root / "server_request",
                        {join + std::string(1, '\0') + "valtrand-replay 1\nhill AUSTRIA K 190\n",
                         R"({"name": "<b>", "key": 5})" + std::string(1, '\0'), ""}) &&
         ok;
    // The flight starts from the same replays as the reader.
    std::error_code error;
    fs::copy(root / "replay", root / "replay_flight",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
    return ok && !error;
}
