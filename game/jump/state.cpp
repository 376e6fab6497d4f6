// SPDX-License-Identifier: GPL-3.0-or-later
// The jump state's reset and the wind that walks on from one jump to the next.
#include "game/core/core.h"
#include "game/jump/jump.h"

JumpState jump;
float windEffect = 0;
float wind1 = 0, wind2 = 0, wind3 = 0;
int32_t windStep1 = 0, windStep2 = 0, windStep3 = 0;
uint32_t jumpResets = 0;
void (*afterJumpReset)() = nullptr;

int WindStepFromRandom(int r) {
    return static_cast<int>(r * 4 / 32768.0f - 2);
}

int InitialWindStepFromRandom(int r) {
    return static_cast<int>(r * 10 / 32768.0f - 5);
}

float SoftLimitedWind(float wind, int32_t step) {
    wind += step;
    // A pull of one unit per jump back towards the range, never a hard clamp.
    if (wind > 50) wind -= 1;
    if (wind < -50) wind += 1;
    return wind;
}

void PlaceJumperAtStart() {
    jump.posY = currentHill.inrunY[1];
    jump.posZ = currentHill.inrunZ[1];
}

void ResetJump() {
    jumpResets += 1;
    const JumpEnding ending = EndingOf(jump, jumpOutcome);
    if (ending != JumpEnding::None) previousJumpEnding = ending;
    jumpOutcome = JumpOutcome{};
    jump = JumpState{};
    touchdownZ = -1;
    PlaceJumperAtStart();

    AdvanceWind();
    wind1 = SoftLimitedWind(wind1, windStep1);
    wind2 = SoftLimitedWind(wind2, windStep2);
    wind3 = SoftLimitedWind(wind3, windStep3);
    if (afterJumpReset != nullptr) afterJumpReset();
}

void AdvanceWind() {
    windStep1 = WindStepFromRandom(GameRandom());
    windStep2 = WindStepFromRandom(GameRandom());
    windStep3 = WindStepFromRandom(GameRandom());
}

void InitWind() {
    const int r1 = GameRandom();
    const int r2 = GameRandom();
    const int r3 = GameRandom();
    const int r4 = GameRandom();
    wind1 = static_cast<float>((r1 * 60) / 32768 - 20);
    windStep1 = InitialWindStepFromRandom(r2);
    windStep2 = InitialWindStepFromRandom(r3);
    windStep3 = InitialWindStepFromRandom(r4);
    // The three sections start close together; from here each wanders on its own.
    wind2 = wind1 + windStep1;
    wind3 = wind1 + windStep2;
}
