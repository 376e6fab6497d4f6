// SPDX-License-Identifier: GPL-3.0-or-later
// The hill's profile lookups: which segment holds a position, the line through it, and the
// whole-metre lengths of the landing segments that the distance is counted in.
#include <cmath>

#include "game/jump/jump.h"

int32_t landingSegmentLength[11]{};
int currentHillEntry = 0;

void LoadHill(int index) {
    // Only two entries exist; an index beyond them would read past the catalogue.
    if (index != 0 && index != 1) return;
    // Coming from training on a hill of a file: the jumper starts on this hill's in-run.
    const bool otherHill = currentHillEntry != 0;
    currentHillEntry = 0;
    const HillProfile& source = hillCatalogue[index];
    for (int i = 0; i < 13; ++i) {
        currentHill.inrunY[i] = source.inrunY[i];
        currentHill.inrunZ[i] = source.inrunZ[i];
    }
    for (int i = 0; i < 12; ++i) {
        currentHill.landingY[i] = source.landingY[i];
        currentHill.landingZ[i] = source.landingZ[i];
        currentHill.landingHalfWidth[i] = source.landingHalfWidth[i];
    }
    if (otherHill) PlaceJumperAtStart();
}

static void SetLineThrough(float za, float ya, float zb, float yb) {
    jump.profileSlope = (yb - ya) / (zb - za);
    jump.profileIntercept = ya + (-jump.profileSlope) * za;
}

void SetInrunSegmentLine(int k) {
    SetLineThrough(currentHill.inrunZ[k], currentHill.inrunY[k], currentHill.inrunZ[k + 1],
                   currentHill.inrunY[k + 1]);
}

void SetLandingSegmentLine(int i) {
    SetLineThrough(currentHill.landingZ[i], currentHill.landingY[i], currentHill.landingZ[i + 1],
                   currentHill.landingY[i + 1]);
}

void ComputeLandingSegmentLengths() {
    for (int i = 0; i < 11; ++i) {
        const float dz = currentHill.landingZ[i + 1] - currentHill.landingZ[i];
        const float dy = currentHill.landingY[i] - currentHill.landingY[i + 1];
        const float squares = dz * dz + dy * dy;
        const float length = std::sqrt(squares);
        landingSegmentLength[i] = static_cast<int32_t>(length);
    }
}

const HillEntry& CurrentHillEntry() {
    static const HillEntry builtIn = BuiltInHill();
    if (currentHillEntry <= 0 || currentHillEntry >= static_cast<int>(installedHills.size()))
        return installedHills.empty() ? builtIn : installedHills[0];
    return installedHills[currentHillEntry];
}

void ChooseHill(int index) {
    if (index < 0 || index >= static_cast<int>(installedHills.size())) index = 0;
    if (index == currentHillEntry) return;
    currentHillEntry = index;
    currentHill = CurrentHillEntry().profile;
    ResetJump();
}
