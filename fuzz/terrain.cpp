// SPDX-License-Identifier: GPL-3.0-or-later
// The snow picture the terrain's heights are sampled from.
#include "fuzz/fuzz_target.h"
#include "game/scene/scene.h"

FUZZ_TARGET(terrain) {
    WriteFuzzFile("textures/snow.bmp", data, size);
    BuildTerrainGrid();
}
