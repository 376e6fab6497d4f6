// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in hill, "AUSTRIA K 190". Pure data, so the asset generator can draw its
// picture from the same profile the physics runs on.
#include "game/jump/jump.h"

namespace {

constexpr HillProfile kAustria190 = {
    // inrunY: platform back, start, ... take-off edge, and a repeat of the edge
    {69, 69, 60, 55, 50, 45, 40, 35, 30, 27, 25.5f, 24, 24},
    // inrunZ
    {-69, -65, -57.5f, -53, -48, -43, -37, -30, -22, -15, -10, 0, 0},
    // landingY: knoll at the edge ... the flat outrun
    {24, 20, 18, 15, 11, 6, -1, -28, -42, -52, -60, -60},
    // landingZ
    {0, 20, 30, 40, 50, 60, 70, 100, 120, 140, 165, 260},
    // landingHalfWidth
    {6, 8, 9, 10, 11, 12, 14, 17, 19, 21, 23, 23},
};

}  // namespace

const HillProfile hillCatalogue[2] = {kAustria190, kAustria190};
const float inrunLeanTable[10] = {0, -3, -6, -8, -10, -15, -20, -30, -35, -40};
HillProfile currentHill = kAustria190;
