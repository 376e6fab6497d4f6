// SPDX-License-Identifier: GPL-3.0-or-later
// The five judges' style marks, rolled afresh on every call while a landing or a fall ramps;
// the marks that stay are those of the last roll.
#include "game/core/core.h"
#include "game/jump/jump.h"

float judgeMarks[5]{};

namespace {

// Each judge gives base + (spread * r) / 32768 for a fresh r in 0..32767, whole numbers
// base .. base + spread - 1.
void RollMarks(int base, int spread) {
    for (float& mark : judgeMarks) {
        mark = static_cast<float>(base + (spread * GameRandom()) / 32768);
    }
}

}  // namespace

void RollTelemarkMarks() {
    RollMarks(18, 2);
}
void RollTwoFootMarks() {
    RollMarks(14, 4);
}
void RollFallMarks() {
    RollMarks(4, 5);
}
