// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_files.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/assets/assets.h"

namespace {

// Builds the files a test run needs in memory and writes them to a folder: bitmaps, settings and a
// WAV tone. WriteTestFolder takes the texture list from CatalogueFiles, gives each a flat colour
// derived from its path and adds the small settings files. PutLittle stores the lowest count bytes
// of a value, low byte first, into a buffer that must already be large enough; the bitmap header
// is written with it. FileSizeLimit is separate: while it lives, it caps how large a file the
// process may write.
void PutLittle(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

#ifndef _WIN32
FileSizeLimit::FileSizeLimit(unsigned long maxBytes) {
    // By default this signal ends the process; ignored, a write past the limit just fails and the
    // code under test can react.
    savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    savedSoft = limit.rlim_cur;
    // Only the soft limit is lowered, since an ordinary process may raise it again up to the hard
    // limit.
    limit.rlim_cur = maxBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = savedSoft;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back last, once the old limit is in force again.
    std::signal(SIGXFSZ, savedHandler);
}
#endif

std::vector<uint8_t> MakeBitmap(int width, int height, const std::vector<uint8_t>& rgbTopFirst) {
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 2 gives 6 bytes of colour, 6 + 3
    // = 9, rounded down to 8. The padding stays zero from the buffer's initial fill.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> bytes(54 + imageSize, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 10, 54, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, static_cast<uint32_t>(width), 4);
    // A positive height marks the rows as stored bottom-up, which the copy loop below relies on.
    PutLittle(bytes, 22, static_cast<uint32_t>(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, 24, 2);
    PutLittle(bytes, 34, imageSize, 4);
    for (int row = 0; row < height; ++row) {
        const int sourceRow = height - 1 - row;  // the file stores the bottom row first
        for (int x = 0; x < width; ++x) {
            // rgbTopFirst must hold width * height * 3 bytes. Pixels arrive as red, green, blue
            // and are stored as blue, green, red.
            const uint8_t* in = &rgbTopFirst[(static_cast<size_t>(sourceRow) * width + x) * 3];
            uint8_t* out = &bytes[54 + row * rowBytes + x * 3];
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return bytes;
}

std::vector<uint8_t> MakeSolidBitmap(int width, int height, std::array<uint8_t, 3> rgb) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgb.begin(), rgb.end());
    return MakeBitmap(width, height, pixels);
}

void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as an empty string, just like an empty file.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> CatalogueFiles() {
    std::vector<std::string> names = {"metal",      "alanSled",     "atomixSled",
                                      "fishenSled", "rosigmolSled", "tree",
                                      "Kpointsnow", "hill1",        "euromap",
                                      "austriamap", "windStat",     "stat",
                                      "playerstat", "snow",         "sky65",
                                      "rozbieg",    "boknajazdu1",  "boknajazdu1t",
                                      "ads",        "kaskBlue",     "kaskRed",
                                      "kaskGreen",  "kaskYellow",   "kaskOrange",
                                      "kaskWhite",  "wit2",         "gogle",
                                      "neck",       "blueC",        "redC",
                                      "yellowC",    "whiteC",       "greenC",
                                      "orangeC",    "orangeCS",     "czcionka2",
                                      "menu2",      "button_Start", "button_Tryb_Online_Dolacz",
                                      "logo",       "title2",       "trybuna"};
    for (const char* code : kFlagCodes) names.push_back(code);
    // Gives wind1G, wind1B, wind1N and so on up to wind3N.
    for (int section = 1; section <= 3; ++section) {
        for (const char* sign : {"G", "B", "N"})
            names.push_back("wind" + std::to_string(section) + sign);
    }
    for (int i = 1; i <= 17; ++i) names.push_back("menuBG" + std::to_string(i));
    // The empty prefix yields the plain button names, next to the ENG_ and GER_ sets.
    for (const char* prefix : {"", "ENG_", "GER_"}) {
        for (const char* button :
             {"button_Opcje", "button_Puchar_Swiata", "button_Tryb_ONLINE", "button_Trening",
              "button_Wyjscie", "button_Skocznie", "button_Zawodnicy", "button_Powrot"}) {
            names.push_back(std::string(prefix) + button);
        }
    }
    // Picture 1 gives A1b and then B1 to G1; only the A name carries the trailing b.
    for (int picture = 1; picture <= 4; ++picture) {
        names.push_back("A" + std::to_string(picture) + "b");
        for (char kind = 'B'; kind <= 'G'; ++kind) names.push_back(kind + std::to_string(picture));
    }
    // Done once at the end, so names added above must be bare, without folder or extension.
    for (std::string& name : names) name = "textures/" + name + ".bmp";
    return names;
}

// Hashes the path with FNV-1a, so a file has the same colour in every run. Pass the path as
// CatalogueFiles spells it, such as textures/metal.bmp; another spelling gives another hash.
std::array<uint8_t, 3> TestTextureColour(const char* file) {
    uint32_t hash = 2166136261u;
    for (const char* c = file; *c; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
    // Components from 40 to 231: never black, never saturated, so blending stays readable.
    return {static_cast<uint8_t>(40 + (hash & 0xFF) * 3 / 4),
            static_cast<uint8_t>(40 + ((hash >> 8) & 0xFF) * 3 / 4),
            static_cast<uint8_t>(40 + ((hash >> 16) & 0xFF) * 3 / 4)};
}

void WriteTestFolder(const std::string& folder) {
    for (const std::string& file : CatalogueFiles()) {
        WriteBinaryFile(folder + "/" + file,
                        MakeSolidBitmap(64, 64, TestTextureColour(file.c_str())));
    }
    // Made before the loop below writes the first settings file into it.
    std::filesystem::create_directories(folder + "/data");
    const char* settings[][2] = {
        {kSpeedFile, "3"},         {kLanguageFile, "2"},     {kDetailFile, "1"},
        {"data/helm.zqd", "1"},    {"data/rekawy.zqd", "1"}, {"data/rekawice.zqd", "1"},
        {"data/spodnie.zqd", "1"}, {"data/buty.zqd", "1"},   {"data/narty.zqd", "1"}};
    for (const auto& [file, text] : settings) WriteTextFile((folder + "/" + file).c_str(), text);
}

// A mono 16-bit tone of the given length.
std::vector<uint8_t> MakeToneWav(double seconds) {
    const uint32_t rate = 22050;
    // Fractions of a sample are dropped: 0.5 seconds gives 11025 samples, so 22050 data bytes and
    // a file of 22094. Zero seconds leaves just the 44-byte header.
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::vector<uint8_t> wav(44 + samples * 2);
    auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes, 22086 in that example.
    put(4, static_cast<uint32_t>(wav.size() - 8), 4);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, rate, 4);
    put(28, rate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(&wav[36], "data", 4);
    put(40, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        // Going through int16_t keeps the two's complement bits of negative samples: -8000 becomes
        // 0xE0C0, stored as C0 E0. A step of 0.05 radians at 22050 samples a second makes a tone
        // of about 175 Hz.
        put(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))), 2);
    }
    return wav;
}
