// SPDX-License-Identifier: GPL-3.0-or-later
// Computer opponents in the World Cup: with the switch on, the first competitor is the
// player and every other one jumps by itself. The computer clicks and moves the mouse
// through the window procedure like the player does, so its jump runs on the same controls,
// physics, wind and marks. Its timing comes from a skill fixed by the competitor's place
// and name, with a little chance per jump drawn from the game's random numbers.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/competition/competition.h"
#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"
#include "platform/events.h"

void (*computerInputSink)(unsigned message, uintptr_t wParam, intptr_t lParam) = nullptr;
ComputerJumpPlan computerPlan;
bool computerInputSending = false;
bool computerSkipRequested = false;

namespace {

constexpr int kStepsBetweenStartClicks = 25;
constexpr int kSkipStepLimit = 20000;  // far more than any jump takes; the loop must end

bool OnTheGroundAfterTheJump(const JumpState& state) {
    const bool ended = state.twoFootLanding || state.telemarkLanding || state.fallen;
    return ended && state.groundY >= state.posY;
}

// A number in [0, 1) from the game's generator.
float Chance() {
    return static_cast<float>(GameRandom()) / 32768.0f;
}

void Dispatch(const WindowMessage& message) {
    if (computerInputSink != nullptr) {
        computerInputSink(message.message, message.wParam, message.lParam);
    }
}

void Send(unsigned message, int dy = 0) {
    computerInputSending = true;
    if (message == WM_MOUSEMOVE) {
        int y = mouseY + dy;
        if (y < 0) y = 0;
        const uintptr_t position =
            (static_cast<uintptr_t>(y) << 16) | (static_cast<uintptr_t>(mouseX) & 0xFFFF);
        Dispatch({message, 0, static_cast<intptr_t>(position)});
    } else {
        Dispatch({message, 0, 0});
    }
    computerInputSending = false;
}

// A field: the take-off close before the edge for everyone, the landing chosen low over the
// snow once the flight is past the knoll.
void PlanFieldJump(float skill) {
    // Never planned past the edge: a step there lands the click beyond it.
    computerPlan.takeoffLead = 0.25f + (1 - skill) * 0.25f + (Chance() - 0.5f) * 0.3f;
    computerPlan.leanTarget = 14 + skill * 14 + (Chance() - 0.5f) * 6;
    computerPlan.landingHeight = 0.4f + (1 - skill) * 0.3f + Chance() * 0.2f;
    computerPlan.telemark = Chance() < 0.5f + skill * 0.45f;
    computerPlan.wait = kStepsBetweenStartClicks;
}

void PlanJump(int competitor) {
    const float skill = CompetitorSkill(competitor);
    computerPlan = ComputerJumpPlan{};
    computerPlan.competitor = competitor;
    computerPlan.planned = true;
    if (gameOptions.fieldOpponents) {
        PlanFieldJump(skill);
        return;
    }
    // Good jumpers take off close before the edge; weak ones early, now and then late.
    computerPlan.takeoffLead = 0.05f + (1 - skill) * 1.2f + (Chance() - 0.5f) * 0.8f;
    if (computerPlan.takeoffLead < -0.45f) computerPlan.takeoffLead = -0.45f;
    computerPlan.leanTarget = 12 + skill * 16 + (Chance() - 0.5f) * 6;
    computerPlan.landingHeight = 0.6f + (1 - skill) * 1.5f + Chance() * 0.6f;
    computerPlan.telemark = Chance() < 0.3f + skill * 0.6f;
    computerPlan.wait = kStepsBetweenStartClicks;
}

// Past the knoll at the planned height; anywhere just before the skis would touch, since a
// touch without a landing chosen is a fall.
constexpr float kFieldKnollEnd = 60;  // metres down the hill axis
constexpr float kLastMomentHeight = 0.3f;
bool FieldLandingDue(float height) {
    if (height < kLastMomentHeight) return true;
    return jump.posZ > kFieldKnollEnd && height < computerPlan.landingHeight;
}

bool CanChooseLanding() {
    return jump.airborne && !jump.takeoffRamping && jump.posY != jump.groundY && !jump.fallen &&
           jump.posZ > currentHill.landingZ[0];
}

}  // namespace

float CompetitorSkill(int competitor) {
    // FNV-1a over the place and the name: the same competitor is as good in every run.
    uint32_t hash = 2166136261u;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (int shift = 0; shift < 32; shift += 8)
        mix(static_cast<unsigned char>(competitor >> shift));
    if (competitor >= 0 && competitor < kRosterSize) {
        const CompetitorRecord& record = roster[competitor];
        for (size_t k = 0; k < sizeof record.firstName && record.firstName[k]; ++k)
            mix(static_cast<unsigned char>(record.firstName[k]));
        for (size_t k = 0; k < sizeof record.surname && record.surname[k]; ++k)
            mix(static_cast<unsigned char>(record.surname[k]));
    }
    return static_cast<float>(hash % 10000) / 10000.0f;
}

bool ComputerJumpsFor(const JumpState& state) {
    return gameOptions.opponents && GameState == WorldCupJump && !worldCupFinished &&
           static_cast<int>(currentCompetitor) >= 1 && !OnTheGroundAfterTheJump(state);
}

bool ComputerJumpsNow() {
    return ComputerJumpsFor(jump);
}

bool PlanComputerJumpIfDue() {
    if (!ComputerJumpsNow()) return false;
    const int competitor = static_cast<int>(currentCompetitor);
    if (computerPlan.planned && computerPlan.competitor == competitor) return false;
    // The skill comes from the name, which the World Cup's frame reads first.
    ReadRosterForWorldCup();
    PlanJump(competitor);
    return true;
}

void PlanComputerJump(int competitor) {
    PlanJump(competitor);
}

void DriveComputerJumper() {
    if (!ComputerJumpsNow()) return;
    PlanComputerJumpIfDue();

    if (jump.readyToStart) {
        // The wind, then the start, with a pause before each click as a player would take.
        if (--computerPlan.wait <= 0) {
            computerPlan.wait = kStepsBetweenStartClicks;
            Send(WM_LBUTTONDOWN);
        }
        return;
    }
    if (jump.inrunActive) {
        // A step near the edge covers most of a metre: the click goes in the step that
        // comes nearest the planned point, and never later than the last one that counts.
        const float step = jump.posZ - computerPlan.lastPosZ;
        computerPlan.lastPosZ = jump.posZ;
        const float edge = currentHill.inrunZ[11];
        const bool nearest = jump.posZ + step / 2 >= edge - computerPlan.takeoffLead;
        const bool lastChance = jump.posZ + step > edge + 0.5f;
        if (!jump.crouchRamping && (nearest || lastChance)) Send(WM_LBUTTONDOWN);
        return;
    }
    if (!CanChooseLanding()) return;
    const float height = jump.posY - jump.groundY;
    if (gameOptions.fieldOpponents && FieldLandingDue(height)) {
        Send(computerPlan.telemark ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
        return;
    }
    // Just after the take-off the jumper is low over the knoll too: the landing comes once
    // the flight has risen clear and sinks again.
    if (height > computerPlan.peakHeight) computerPlan.peakHeight = height;
    if (computerPlan.peakHeight > computerPlan.landingHeight + 1 &&
        height < computerPlan.landingHeight) {
        Send(computerPlan.telemark ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
        return;
    }
    // Lean towards the planned angle, one mouse move per step.
    if (jump.bodyAngle < computerPlan.leanTarget) {
        Send(WM_MOUSEMOVE, 1);
    } else if (jump.bodyAngle > computerPlan.leanTarget + 5) {
        Send(WM_MOUSEMOVE, -1);
    }
}

float ComputerStartPace(float skill, float upperWind, float middleWind, float lowerWind) {
    // The upper section's wind blows twice as hard over the knoll, where a flight that is too
    // slow meets the snow. Below this pace (measured on this hill at every game speed's
    // steps) the flight does not clear the knoll; a little above it lands near the K point.
    const float wind = (2 * upperWind + middleWind + lowerWind) / 4;
    const float clearing = wind <= 0 ? 0.99f - 0.0108f * wind : 0.99f - 0.0075f * wind;
    // A tail wind also carries the flight further once it is clear.
    const float tail = wind > 0 ? 0.0015f * wind : 0.0f;
    float pace = clearing + 0.055f + 0.01f * skill - tail;
    if (pace < clearing + 0.01f) pace = clearing + 0.01f;
    if (pace < 0.5f) pace = 0.5f;
    if (pace > 1.8f) pace = 1.8f;
    return pace;
}

void ChooseComputerStart() {
    if (!gameOptions.fieldOpponents || !ComputerJumpsNow() || !jump.readyToStart) return;
    // The pace above was measured on the built-in hill; the hills from files are shaped for
    // the in-run's own pace, at which the field lands between K and the hill size.
    if (!CurrentHillEntry().builtIn) return;
    const float skill = CompetitorSkill(static_cast<int>(currentCompetitor));
    jump.inrunAcceleration = ComputerStartPace(skill, wind1, wind2, wind3);
}

void SkipComputerJump() {
    computerSkipRequested = false;
    // The rest of the jump, step by step with the computer's input, and nothing shown: the
    // next frame draws the jumper where it has come to rest, with its result.
    // With settled results on it goes on until the result stands, so the standings never
    // show a touch of the snow that the flight lifts off again.
    const auto stillGoing = [] {
        return ComputerJumpsNow() || (gameOptions.settledResults && ResultStillRolling(jump) &&
                                      GameState == WorldCupJump && !worldCupFinished);
    };
    for (int step = 0; step < kSkipStepLimit && stillGoing(); ++step) {
        DriveComputerJumper();
        StepJump();
    }
    StopAllSounds();
}
