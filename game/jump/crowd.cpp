// SPDX-License-Identifier: GPL-3.0-or-later
// The crowd's ripple: one phase shared by every spectator of the stands, moved on by each
// spectator in drawing order, and the five flags shown after the landing.
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"

CrowdRipple crowd;
float overlayFlags[5]{};

namespace {

// How far one spectator of a kind moves the shared phase at speed 1, times 10.
constexpr double kKindStep[kSpectatorKinds] = {0.005, 0.009, 0.0001, 0.009, 0.003, 0.003, 0.003};

// Kinds from left to right in each group of seven, for row types 1..3.
constexpr int kRowKinds[3][7] = {
    {5, 6, 1, 3, 2, 7, 4},
    {2, 5, 4, 6, 7, 1, 3},
    {7, 1, 3, 4, 5, 6, 2},
};

}  // namespace

int SpectatorRowType(int row) {
    if (row % 2 == 0) return 1;
    if (row % 3 == 0) return 3;
    return 2;
}

int SpectatorKindOfType(int type, int place) {
    return kRowKinds[type - 1][place];
}

int SpectatorKind(int row, int place) {
    return SpectatorKindOfType(SpectatorRowType(row), place);
}

void StepCrowdRipple(CrowdRipple& ripple, int kind) {
    if (kind < 1 || kind > kSpectatorKinds) return;
    const double step = speedFactor * kKindStep[kind - 1] * 0.1;
    // Up from 0 to 4, down to below 0, and up again. The call that reaches 4 turns the phase
    // and takes its own step back at once; the call that finds it below 0 only turns it.
    bool falling = ripple.falling;
    if (!falling) ripple.phase = static_cast<float>(ripple.phase + step);
    if (ripple.phase >= 4) {
        ripple.falling = true;
        falling = true;
    }
    if (ripple.phase < 0) {
        ripple.falling = false;
    } else if (falling) {
        ripple.phase = static_cast<float>(ripple.phase - step);
    }
}

void StepStandBlockCrowd(CrowdRipple& ripple) {
    for (int row = 1; row <= kStandRows; ++row) {
        for (int group = 0; group < 3; ++group) {
            for (int place = 0; place < 7; ++place)
                StepCrowdRipple(ripple, SpectatorKind(row, place));
        }
    }
}

void StepCrowdOfStands(CrowdRipple& ripple) {
    for (int block = 0; block < kStandBlocks; ++block) StepStandBlockCrowd(ripple);
}

void ChooseOverlayFlags() {
    for (int k = 0; k < 5; ++k) {
        const int r = GameRandom() * 4 / 32768;  // 0..3, each equally likely
        overlayFlags[k] = static_cast<float>(4 * k + r);
    }
}
