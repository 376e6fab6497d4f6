// SPDX-License-Identifier: GPL-3.0-or-later
// The texture catalogue: every picture the game binds, loaded once at start.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "game/assets/assets.h"

GLuint texMetal;
GLuint texAlanSled, texAtomixSled, texFishenSled, texRosigmolSled;
GLuint texTree, texKpointSnow, texHill1, texEuroMap, texAustriaMap;
GLuint texFlag[22];
GLuint texWind1G, texWind1B, texWind1N, texWind2G, texWind2B, texWind2N, texWind3G, texWind3B,
    texWind3N;
GLuint texWindStat, texStat, texPlayerStat;
GLuint texSnow, texSky65;
GLuint texRozbieg, texBokNajazdu1, texBokNajazdu1T, texAds;
GLuint texKaskBlue, texKaskRed, texKaskGreen, texKaskYellow, texKaskOrange, texKaskWhite;
GLuint texWit2, texGogle, texNeck;
GLuint texBlueC, texRedC, texYellowC, texWhiteC, texGreenC, texOrangeC, texOrangeCS;
GLuint texFont, texMenu2;
GLuint texMenuBG[17];
GLuint texButtonOpcje, texButtonPucharSwiata, texButtonTrybOnline, texButtonTrening,
    texButtonWyjscie, texButtonStart, texButtonSkocznie, texButtonZawodnicy, texButtonPowrot;
GLuint texButtonTrybOnlineDolacz;
GLuint texLogo, texTitle2;
GLuint texCrowd[7][4];
GLuint texTrybuna;

const char* const kFlagCodes[22] = {"AUT", "BLR", "CAN", "CZE", "EST", "FIN", "FRA", "GER",
                                    "ITA", "JPN", "KAZ", "KOR", "NED", "NOR", "POL", "ROM",
                                    "RUS", "SLO", "SUI", "SVN", "SWE", "USA"};

namespace {

// The catalogue as it is named, in loading order; LoadAllTextures loads it in one go.
std::vector<TextureFile> catalogue;

// Indexed by texture name, set whenever a loader fills (or empties) one.
std::vector<bool> opaqueTextures;

// Mipmap levels average the level above, so full alpha in the picture is full alpha in all.
bool EveryAlphaFull(const uint8_t* rgba, size_t pixels) {
    for (size_t p = 0; p < pixels; ++p) {
        if (rgba[4 * p + 3] != 255) return false;
    }
    return true;
}

void RecordOpacity(GLuint name, bool opaque) {
    if (name >= opaqueTextures.size()) opaqueTextures.resize(name + 1, false);
    opaqueTextures[name] = opaque;
}

// Where a texture's texels may have alpha above 0, per mipmap level: one flag per cell of
// kAlphaCell x kAlphaCell texels on the first level, half as many each way on each level
// after (down to one texel, and fewer on a level narrower than that), so that every level's
// cells span the same part of the picture until they are single texels. Indexed by texture
// name; empty where the loader did not keep every level (GLU built them) or for an opaque
// picture, which TextureOpaque answers.
constexpr int kAlphaCell = 8;

struct AlphaCellLevel {
    int width = 0, height = 0;  // texels
    int cellWidth = 0, cellHeight = 0;
    int cellsAcross = 0, cellsDown = 0;
    std::vector<uint8_t> filled;  // some texel of the cell has alpha above 0
    std::vector<uint8_t> full;    // every texel of the cell has alpha 255
};
using AlphaCells = std::vector<AlphaCellLevel>;
std::vector<AlphaCells> alphaCells;

AlphaCellLevel MapAlphaCells(const std::vector<uint8_t>& rgba, int width, int height,
                             int cellSide) {
    AlphaCellLevel level;
    level.width = width;
    level.height = height;
    level.cellWidth = std::min(cellSide, width);
    level.cellHeight = std::min(cellSide, height);
    level.cellsAcross = (width + level.cellWidth - 1) / level.cellWidth;
    level.cellsDown = (height + level.cellHeight - 1) / level.cellHeight;
    level.filled.assign(static_cast<size_t>(level.cellsAcross) * level.cellsDown, 0);
    level.full.assign(level.filled.size(), 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t alpha = rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
            const size_t cell =
                static_cast<size_t>(y / level.cellHeight) * level.cellsAcross + x / level.cellWidth;
            if (alpha != 0) level.filled[cell] = 1;
            if (alpha != 255) level.full[cell] = 0;
        }
    }
    return level;
}

unsigned alphaCellsRecorded = 0;

void RecordAlphaCells(GLuint name, AlphaCells cells) {
    ++alphaCellsRecorded;
    if (name >= alphaCells.size()) alphaCells.resize(name + 1);
    alphaCells[name] = std::move(cells);
}

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int Wrapped(int a, int n) {
    const int m = a % n;
    return m < 0 ? m + n : m;
}

// The cells a filter reads for coordinates from low to high along one side of a level: the
// two texels around each sample point, repeated past the edges, and the edge texels a
// clamped picture reads instead.
std::vector<int> CellsAlong(double low, double high, int texels, int cellSide, int cells) {
    std::vector<int> out;
    const int first = static_cast<int>(std::floor(low * texels - 0.5));
    const int last = static_cast<int>(std::floor(high * texels - 0.5)) + 1;
    if (last - first + 1 >= texels) {
        for (int c = 0; c < cells; ++c) out.push_back(c);
        return out;
    }
    for (int c = FloorDiv(first, cellSide); c <= FloorDiv(last, cellSide); ++c)
        out.push_back(Wrapped(c, cells));
    out.push_back(std::clamp(first, 0, texels - 1) / cellSide);
    out.push_back(std::clamp(last, 0, texels - 1) / cellSide);
    return out;
}

void Load(const std::string& file, GLuint& name) {
    catalogue.push_back({file, &name});
}

// OpenGL 1.2's edge clamp, which every driver the game meets takes; a driver without it
// refuses the value and the picture goes on repeating.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

bool wholePictureEdgesHeld = false;

void ApplyWholePictureEdges() {
    GLuint* const pictures[] = {
        &texButtonOpcje,   &texButtonPucharSwiata,    &texButtonTrybOnline, &texButtonTrening,
        &texButtonWyjscie, &texButtonStart,           &texButtonSkocznie,   &texButtonZawodnicy,
        &texButtonPowrot,  &texButtonTrybOnlineDolacz};
    const GLint wrap = wholePictureEdgesHeld ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    auto apply = [wrap](GLuint name) {
        // Binding a name no texture holds (a window made again) would make one.
        if (name == 0 || !glIsTexture(name)) return;
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    };
    for (GLuint* name : pictures) apply(*name);
    for (GLuint name : texFlag) apply(name);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void SetTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

bool PowerOfTwo(int32_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// A picture read and reduced off the main thread: RGBA pixels of every mipmap level, each
// made from the one above by averaging 2 x 2 texels with rounding (pairs, once one side is
// down to 1), as GLU builds them. Pictures whose sides are not powers of two keep only the
// pixels; GLU rescales those itself.
struct PreparedPicture {
    std::vector<std::vector<uint8_t>> levels;
    std::vector<std::pair<int, int>> sizes;
    bool read = false;
    bool reduced = false;
    AlphaCells alphaCells;  // of every level, for a reduced picture with alpha below 255
};

std::vector<uint8_t> HalvedLevel(const std::vector<uint8_t>& above, int width, int height) {
    const int newWidth = std::max(1, width / 2), newHeight = std::max(1, height / 2);
    std::vector<uint8_t> level(static_cast<size_t>(newWidth) * newHeight * 4);
    auto texel = [&](int x, int y, int c) {
        return static_cast<int>(above[(static_cast<size_t>(y) * width + x) * 4 + c]);
    };
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            for (int c = 0; c < 4; ++c) {
                int value;
                if (width == 1) {
                    value = (texel(0, 2 * y, c) + texel(0, 2 * y + 1, c)) / 2;
                } else if (height == 1) {
                    value = (texel(2 * x, 0, c) + texel(2 * x + 1, 0, c)) / 2;
                } else {
                    value = (texel(2 * x, 2 * y, c) + texel(2 * x + 1, 2 * y, c) +
                             texel(2 * x, 2 * y + 1, c) + texel(2 * x + 1, 2 * y + 1, c) + 2) /
                            4;
                }
                level[(static_cast<size_t>(y) * newWidth + x) * 4 + c] =
                    static_cast<uint8_t>(value);
            }
        }
    }
    return level;
}

PreparedPicture PreparePicture(const std::string& file, int32_t maxSide) {
    PreparedPicture picture;
    BitmapInfo info{};
    std::vector<uint8_t> pixels;
    if (!LoadBitmapRGBA(file.c_str(), info, maxSide, pixels)) return picture;
    picture.read = true;
    int width = info.width, height = info.height;
    // The RGBA bytes are whole rows of whole pixels; padding bytes would make a partial one.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    picture.levels.push_back(std::move(pixels));
    picture.sizes.emplace_back(width, height);
    if (!PowerOfTwo(width) || !PowerOfTwo(height)) return picture;
    picture.reduced = true;
    while (width > 1 || height > 1) {
        picture.levels.push_back(HalvedLevel(picture.levels.back(), width, height));
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        picture.sizes.emplace_back(width, height);
    }
    if (!EveryAlphaFull(picture.levels[0].data(), picture.levels[0].size() / 4)) {
        for (size_t level = 0; level < picture.levels.size(); ++level) {
            const int cellSide = std::max(1, kAlphaCell >> std::min<size_t>(level, 8));
            picture.alphaCells.push_back(MapAlphaCells(picture.levels[level],
                                                       picture.sizes[level].first,
                                                       picture.sizes[level].second, cellSide));
        }
    }
    return picture;
}

void UploadPicture(const PreparedPicture& picture, GLuint& name) {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetTextureParameters();
    RecordOpacity(name, false);
    RecordAlphaCells(name, picture.alphaCells);
    if (!picture.read) return;
    const auto [width, height] = picture.sizes[0];
    RecordOpacity(name, EveryAlphaFull(picture.levels[0].data(),
                                       static_cast<size_t>(width) * static_cast<size_t>(height)));
    if (!picture.reduced) {
        glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.levels[0].data());
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                          picture.levels[0].data());
        return;
    }
    for (size_t level = 0; level < picture.levels.size(); ++level) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 4, picture.sizes[level].first,
                     picture.sizes[level].second, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.levels[level].data());
    }
}

// Button pictures carry their label, so each language has its own files.
const char* ButtonPrefix() {
    if (language == 1.0f) return "";
    if (language == 2.0f) return "ENG_";
    if (language == 3.0f) return "GER_";
    return nullptr;
}

void LoadButtons() {
    const char* prefix = ButtonPrefix();
    if (!prefix) return;  // no language: the menus show plain quads
    const std::string base = std::string("textures/") + prefix;
    Load(base + "button_Opcje.bmp", texButtonOpcje);
    Load(base + "button_Puchar_Swiata.bmp", texButtonPucharSwiata);
    Load(base + "button_Tryb_ONLINE.bmp", texButtonTrybOnline);
    Load(base + "button_Trening.bmp", texButtonTrening);
    Load(base + "button_Wyjscie.bmp", texButtonWyjscie);
    Load("textures/button_Start.bmp", texButtonStart);
    Load(base + "button_Skocznie.bmp", texButtonSkocznie);
    Load(base + "button_Zawodnicy.bmp", texButtonZawodnicy);
    Load(base + "button_Powrot.bmp", texButtonPowrot);
    Load("textures/button_Tryb_Online_Dolacz.bmp", texButtonTrybOnlineDolacz);
}

}  // namespace

void LoadTexture(const char* file, GLuint& name) {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The driver cannot take a larger picture, and the mipmap builder would crash trying.
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    BitmapInfo info{};
    uint8_t* pixels = LoadBitmapRGBA(file, info, driverMax > 0 ? driverMax : kMaxBitmapSide);
    SetTextureParameters();
    RecordOpacity(name, false);
    RecordAlphaCells(name, {});
    // A missing or broken picture leaves an empty texture; the game goes on without it.
    if (!pixels) return;
    RecordOpacity(name, EveryAlphaFull(pixels, static_cast<size_t>(info.width) *
                                                   static_cast<size_t>(info.height)));
    glTexImage2D(GL_TEXTURE_2D, 0, 4, info.width, info.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, info.width, info.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    delete[] pixels;
    if (wholePictureEdgesHeld) ApplyWholePictureEdges();
}

namespace {

// Most of uploading to a software renderer is its first touch of the heap memory it takes
// for each texture, one page fault at a time on the main thread. With glibc that memory can
// be faulted in by all workers at once beforehand: blocks as large as every texture are
// touched in parallel and freed into the heap, where the driver's allocations then find
// them; afterwards the heap gives back what is left. A graphics card keeps its textures
// elsewhere, so there this is left out.
bool SoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr &&
           (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
            std::strstr(renderer, "Software Rasterizer"));
}

#ifdef __GLIBC__
constexpr size_t kPrefaultBlock = size_t{16} << 20;
constexpr int kMaxMmapThreshold = 32 << 20;  // the highest glibc takes on 64-bit systems

size_t TextureBytes(const std::vector<PreparedPicture>& pictures) {
    size_t bytes = 0;
    for (const PreparedPicture& picture : pictures) {
        for (const auto& level : picture.levels) bytes += level.size();
    }
    return bytes;
}

void PrefaultTextureMemory(const std::vector<PreparedPicture>& pictures, unsigned workers) {
    // Blocks under the mmap threshold come from the heap, and freed they stay there.
    mallopt(M_MMAP_THRESHOLD, kMaxMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::vector<char*> blocks;
    for (size_t bytes = 0; bytes < TextureBytes(pictures) + kPrefaultBlock;
         bytes += kPrefaultBlock) {
        auto* block = static_cast<char*>(std::malloc(kPrefaultBlock));
        if (!block) break;
        blocks.push_back(block);
    }
    std::atomic<size_t> next{0};
    auto touch = [&] {
        for (size_t b = next++; b < blocks.size(); b = next++) {
            volatile char* block = blocks[b];
            for (size_t at = 0; at < kPrefaultBlock; at += 4096) block[at] = 0;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) threads.emplace_back(touch);
    for (std::thread& thread : threads) thread.join();
    for (char* block : blocks) std::free(block);
}

// Setting a threshold ends glibc's own raising of them, which would by now have lifted them
// past the pictures' sizes; so they stay where it would take them (a frame's passing
// allocations from the heap, not mapped and unmapped each time), and what is left of the
// blocks goes back.
void EndPrefaultedTextureMemory() {
    mallopt(M_MMAP_THRESHOLD, kMaxMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, 2 * kMaxMmapThreshold);
    malloc_trim(0);
}
#else
void PrefaultTextureMemory(const std::vector<PreparedPicture>&, unsigned) {}
void EndPrefaultedTextureMemory() {}
#endif

}  // namespace

// Reading and reducing the pictures is most of the start-up and needs no OpenGL, so worker
// threads do it; the main thread, which owns the context, then creates the textures in
// catalogue order, so every picture gets the name it always had.
void LoadTextures(const std::vector<TextureFile>& files) {
    // The driver cannot take a larger picture, and the mipmap builder would crash trying;
    // asked here, as only the main thread may talk to OpenGL.
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    const int32_t maxSide = driverMax > 0 ? driverMax : kMaxBitmapSide;
    std::vector<PreparedPicture> pictures(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++)
            pictures[i] = PreparePicture(files[i].file, maxSide);
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    const bool prefault = SoftwareRenderer();
    if (prefault) PrefaultTextureMemory(pictures, workers);
    for (size_t i = 0; i < files.size(); ++i) {
        UploadPicture(pictures[i], *files[i].name);
        pictures[i] = {};
    }
    if (prefault) EndPrefaultedTextureMemory();
    if (wholePictureEdgesHeld) ApplyWholePictureEdges();
}

void HoldWholePictureEdges(bool hold) {
    if (hold == wholePictureEdgesHeld) return;
    wholePictureEdgesHeld = hold;
    ApplyWholePictureEdges();
}

void ReloadButtonTextures() {
    GLuint* const buttons[] = {
        &texButtonOpcje,   &texButtonPucharSwiata,    &texButtonTrybOnline, &texButtonTrening,
        &texButtonWyjscie, &texButtonStart,           &texButtonSkocznie,   &texButtonZawodnicy,
        &texButtonPowrot,  &texButtonTrybOnlineDolacz};
    for (GLuint* name : buttons) {
        if (*name != 0) glDeleteTextures(1, name);
        *name = 0;
    }
    catalogue.clear();
    LoadButtons();
    LoadTextures(catalogue);
    catalogue.clear();
}

bool TextureOpaque(GLuint name) {
    return name < opaqueTextures.size() && opaqueTextures[name];
}

unsigned TexturesFilled() {
    return alphaCellsRecorded;
}

namespace {

// Whether every cell the filter reads over the region, on levels 0 to levels - 1, passes.
bool EveryCellOver(GLuint name, double s0, double t0, double s1, double t1, int levels,
                   bool (*passes)(const AlphaCellLevel& level, size_t cell)) {
    if (name >= alphaCells.size() || alphaCells[name].empty() || levels <= 0) return false;
    const AlphaCells& cells = alphaCells[name];
    const int shown = std::min(levels, static_cast<int>(cells.size()));
    for (int l = 0; l < shown; ++l) {
        const AlphaCellLevel& level = cells[static_cast<size_t>(l)];
        const std::vector<int> across = CellsAlong(std::min(s0, s1), std::max(s0, s1), level.width,
                                                   level.cellWidth, level.cellsAcross);
        const std::vector<int> down = CellsAlong(std::min(t0, t1), std::max(t0, t1), level.height,
                                                 level.cellHeight, level.cellsDown);
        for (const int y : down) {
            for (const int x : across) {
                if (!passes(level, static_cast<size_t>(y) * level.cellsAcross + x)) return false;
            }
        }
    }
    return true;
}

}  // namespace

bool TextureClearOver(GLuint name, double s0, double t0, double s1, double t1, int levels) {
    return EveryCellOver(
        name, s0, t0, s1, t1, levels,
        [](const AlphaCellLevel& level, size_t cell) { return !level.filled[cell]; });
}

bool TextureOpaqueOver(GLuint name, double s0, double t0, double s1, double t1, int levels) {
    if (TextureOpaque(name)) return true;
    return EveryCellOver(
        name, s0, t0, s1, t1, levels,
        [](const AlphaCellLevel& level, size_t cell) { return level.full[cell] != 0; });
}

bool LoadAllTextures() {
    catalogue.clear();
    Load("textures/metal.bmp", texMetal);
    Load("textures/alanSled.bmp", texAlanSled);
    Load("textures/atomixSled.bmp", texAtomixSled);
    Load("textures/fishenSled.bmp", texFishenSled);
    Load("textures/rosigmolSled.bmp", texRosigmolSled);
    Load("textures/tree.bmp", texTree);
    Load("textures/Kpointsnow.bmp", texKpointSnow);
    Load("textures/hill1.bmp", texHill1);
    Load("textures/euromap.bmp", texEuroMap);
    Load("textures/austriamap.bmp", texAustriaMap);
    for (int i = 0; i < 22; ++i)
        Load(std::string("textures/") + kFlagCodes[i] + ".bmp", texFlag[i]);
    Load("textures/wind1G.bmp", texWind1G);
    Load("textures/wind1B.bmp", texWind1B);
    Load("textures/wind1N.bmp", texWind1N);
    Load("textures/wind2G.bmp", texWind2G);
    Load("textures/wind2B.bmp", texWind2B);
    Load("textures/wind2N.bmp", texWind2N);
    Load("textures/wind3G.bmp", texWind3G);
    Load("textures/wind3B.bmp", texWind3B);
    Load("textures/wind3N.bmp", texWind3N);
    Load("textures/windStat.bmp", texWindStat);
    Load("textures/stat.bmp", texStat);
    Load("textures/playerstat.bmp", texPlayerStat);
    Load("textures/snow.bmp", texSnow);
    Load("textures/sky65.bmp", texSky65);
    Load("textures/rozbieg.bmp", texRozbieg);
    Load("textures/boknajazdu1.bmp", texBokNajazdu1);
    Load("textures/boknajazdu1t.bmp", texBokNajazdu1T);
    Load("textures/ads.bmp", texAds);
    Load("textures/kaskBlue.bmp", texKaskBlue);
    Load("textures/kaskRed.bmp", texKaskRed);
    Load("textures/kaskGreen.bmp", texKaskGreen);
    Load("textures/kaskYellow.bmp", texKaskYellow);
    Load("textures/kaskOrange.bmp", texKaskOrange);
    Load("textures/kaskWhite.bmp", texKaskWhite);
    Load("textures/wit2.bmp", texWit2);
    Load("textures/gogle.bmp", texGogle);
    Load("textures/neck.bmp", texNeck);
    Load("textures/blueC.bmp", texBlueC);
    Load("textures/redC.bmp", texRedC);
    Load("textures/yellowC.bmp", texYellowC);
    Load("textures/whiteC.bmp", texWhiteC);
    Load("textures/greenC.bmp", texGreenC);
    Load("textures/orangeC.bmp", texOrangeC);
    Load("textures/orangeCS.bmp", texOrangeCS);
    Load("textures/czcionka2.bmp", texFont);
    Load("textures/menu2.bmp", texMenu2);
    for (int i = 0; i < 17; ++i) {
        Load("textures/menuBG" + std::to_string(i + 1) + ".bmp", texMenuBG[i]);
    }
    LoadButtons();
    Load("textures/logo.bmp", texLogo);
    Load("textures/title2.bmp", texTitle2);
    const std::string crowdFiles[7] = {"A%b", "B%", "C%", "D%", "E%", "F%", "G%"};
    for (int kind = 0; kind < 7; ++kind) {
        for (int picture = 0; picture < 4; ++picture) {
            std::string file = crowdFiles[kind];
            file.replace(file.find('%'), 1, std::to_string(picture + 1));
            Load("textures/" + file + ".bmp", texCrowd[kind][picture]);
        }
    }
    Load("textures/trybuna.bmp", texTrybuna);
    LoadTextures(catalogue);
    catalogue.clear();
    return true;
}
