// SPDX-License-Identifier: GPL-3.0-or-later
// A texture file: the RGB reading and the RGBA conversion every texture goes through.
#include "fuzz/fuzz_target.h"
#include "game/assets/assets.h"

FUZZ_TARGET(bmp) {
    WriteFuzzFile("textures/fuzz.bmp", data, size);
    BitmapInfo info{};
    uint8_t* rgba = LoadBitmapRGBA("textures/fuzz.bmp", info);
    if (!rgba) return;
    // Touch every byte the buffer is said to hold, so a short allocation shows.
    unsigned sum = 0;
    const size_t bytes = static_cast<size_t>(info.imageSize) / 3 * 4;
    for (size_t i = 0; i < bytes; ++i) sum += rgba[i];
    delete[] rgba;
    static volatile unsigned sink = 0;
    sink = sink + sum;
}
