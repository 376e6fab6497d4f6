// SPDX-License-Identifier: GPL-3.0-or-later
// Assets and renderer set-up: bitmaps and the texture catalogue, the bitmap font, the
// settings read at start and the OpenGL state every screen starts from.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/settings/settings.h"

// --- Settings --------------------------------------------------------------------------------

// Sets the OpenGL hints and smoothing that follow detailLevel (at start and whenever the
// Options screen changes it).
void ApplyDetailLevel();

// --- Bitmaps and textures -----------------------------------------------------------------------

// The 40-byte info header of a BMP file, as stored.
#pragma pack(push, 1)
struct BitmapInfo {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t imageSize;
    int32_t xPixelsPerMetre;
    int32_t yPixelsPerMetre;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfo) == 40);

// No picture the game loads may be wider or taller than this, nor make more RGBA bytes than
// that: a larger file yields no pixels, as a broken one does, before anything is allocated.
inline constexpr int32_t kMaxBitmapSide = 8192;
inline constexpr uint64_t kMaxBitmapBytes = uint64_t{256} << 20;

// Reads an uncompressed 24-bit BMP: returns its pixel data as red, green, blue bytes,
// bottom row first (imageSize bytes, caller frees with delete[]), or null when the file is
// missing, not a BMP, its sizes disagree, or it is wider or taller than maxSide (which
// cannot raise kMaxBitmapSide). Fills info.
uint8_t* LoadBitmapRGB(const char* file, BitmapInfo& info, int32_t maxSide = kMaxBitmapSide);

// As LoadBitmapRGB, with an alpha byte per pixel: 0 for pure black, 255 otherwise.
uint8_t* LoadBitmapRGBA(const char* file, BitmapInfo& info, int32_t maxSide = kMaxBitmapSide);
// The same into a vector (resized to the RGBA bytes); false where null would come back.
bool LoadBitmapRGBA(const char* file, BitmapInfo& info, int32_t maxSide,
                    std::vector<uint8_t>& rgba);

// Creates a texture object into name and fills it with the file's pixels and mipmaps; a
// file that yields no pixels, or is larger than the driver's maximum texture size, leaves an
// empty texture object.
void LoadTexture(const char* file, GLuint& name);

// Loads several pictures as LoadTexture would, texel for texel and in the order given (so
// the names come out the same), with the files read and the mipmaps built on worker
// threads.
struct TextureFile {
    std::string file;
    GLuint* name;
};
void LoadTextures(const std::vector<TextureFile>& files);

// Whether the texture was filled with a picture without one pure black pixel, so every
// texel of every mipmap level has full alpha: drawn with it, nothing is cut out or blended.
// False for an empty texture and for names the loaders did not fill.
bool TextureOpaque(GLuint name);

// Whether every texel that nearest or linear filtering on mipmap levels 0 to levels - 1 reads
// for a texture coordinate inside [s0, s1] x [t0, t1] has alpha 0, repeated or clamped at the
// edges: a fragment there is cut away by an alpha test for alpha above 0. False whenever
// that is not known (a texture whose levels GLU built, an opaque or empty one, a name no
// loader filled).
bool TextureClearOver(GLuint name, double s0, double t0, double s1, double t1, int levels);

// The same for texels of alpha 255: every texel read there is opaque (true everywhere for an
// opaque texture).
bool TextureOpaqueOver(GLuint name, double s0, double t0, double s1, double t1, int levels);

// Counts the textures filled (or emptied) by the loaders: what was judged of a texture
// before holds while it has not changed.
unsigned TexturesFilled();

// Loads the whole catalogue once, after the settings (the buttons depend on the language).
bool LoadAllTextures();

// Loads the button pictures of the current language again, in place of the old ones.
void ReloadButtonTextures();

// The pictures always drawn whole, edge to edge (the flags and the buttons), repeat like
// every texture, so the filter blends a row of the far edge into each edge. In a scaled
// picture that shows (a pink line over the white of a flag); held, their edges take their
// own texels instead. The 1024 x 768 picture leaves them as they have always been drawn.
// Kept for pictures loaded later.
void HoldWholePictureEdges(bool hold);

extern GLuint texMetal;
extern GLuint texAlanSled, texAtomixSled, texFishenSled, texRosigmolSled;
extern GLuint texTree, texKpointSnow, texHill1, texEuroMap, texAustriaMap;
extern GLuint texFlag[22];
extern GLuint texWind1G, texWind1B, texWind1N, texWind2G, texWind2B, texWind2N, texWind3G,
    texWind3B, texWind3N;
extern GLuint texWindStat, texStat, texPlayerStat;
extern GLuint texSnow, texSky65;
extern GLuint texRozbieg, texBokNajazdu1, texBokNajazdu1T, texAds;
extern GLuint texKaskBlue, texKaskRed, texKaskGreen, texKaskYellow, texKaskOrange, texKaskWhite;
extern GLuint texWit2, texGogle, texNeck;
extern GLuint texBlueC, texRedC, texYellowC, texWhiteC, texGreenC, texOrangeC, texOrangeCS;
extern GLuint texFont, texMenu2;
extern GLuint texMenuBG[17];
extern GLuint texButtonOpcje, texButtonPucharSwiata, texButtonTrybOnline, texButtonTrening,
    texButtonWyjscie, texButtonStart, texButtonSkocznie, texButtonZawodnicy, texButtonPowrot;
extern GLuint texButtonTrybOnlineDolacz;
extern GLuint texLogo, texTitle2;
extern GLuint texCrowd[7][4];
extern GLuint texTrybuna;

// Flag file codes in flag-index order (AUT = 0 ... USA = 21).
extern const char* const kFlagCodes[22];

// --- Font ---------------------------------------------------------------------------------------

extern GLuint fontBase;  // first of 512 display lists; the first 256 hold the glyphs

// Compiles the 256 glyph lists; called once before the textures are loaded.
void BuildFont();

// Draws text at (x, y) of a 640 x 480 text space (origin bottom left) with glyph set 0 or
// 1. Bytes without a glyph in the set draw nothing.
void PrintText(int x, int y, const char* text, int set);

// The same in yellow (255 clamps to 1), added onto the picture: the HUD's and the records'
// texts.
void PrintYellowText(int x, int y, const char* text, int set);

// How wide PrintText draws the text (its bytes, as FontText gives them), in text-space units.
int PrintedTextWidth(const std::string& text);

// Set by tests only: text goes through the glyph lists one call per character, as they
// were compiled, so a frame drawn with it can be compared with the usual one-batch text.
extern bool plainTextDrawing;

// --- Renderer set-up
// ------------------------------------------------------------------------------

extern int menuBackgroundPick[17];  // each screen's background, fixed for the run
extern GLUquadric* sphereQuadric;
extern GLUquadric* cylinderQuadric;

// Runs once right after the context is current: settings, GL state, font, textures,
// quadrics. Always true.
bool InitRenderer();
