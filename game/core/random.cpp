// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one random generator: a linear congruential generator over 0..32767, the same
// on every platform so a seeded run repeats exactly.
#include <ctime>

#include "game/core/core.h"

bool useFixedRandomSeed = false;
unsigned fixedRandomSeed = 1;

namespace {
uint32_t randomState = 1;
}

int GameRandom() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

void SeedGameRandom(unsigned seed) {
    randomState = seed;
}

uint32_t GameRandomState() {
    return randomState;
}

void SeedGameRandomFromClock() {
    SeedGameRandom(useFixedRandomSeed ? fixedRandomSeed
                                      : static_cast<unsigned>(std::time(nullptr)));
}
