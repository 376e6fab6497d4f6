// SPDX-License-Identifier: GPL-3.0-or-later
// The state a jump starts from, taken and put back whole, and compared bit for bit.
#include <bit>
#include <cstring>

#include "game/core/core.h"
#include "game/jump/jump.h"
#include "game/replay/replay.h"

// Each of the three macros fills a row with the member's spelled name and one member pointer,
// leaving the other two null. SameJumpState picks its comparison by which pointer is set, so a row
// must go through the macro that matches the member's type.
#define REAL(name) \
    { #name, &JumpState::name, nullptr, nullptr }
#define FLAG(name) \
    { #name, nullptr, &JumpState::name, nullptr }
#define WHOLE(name) \
    { #name, nullptr, nullptr, &JumpState::name }

// Row order decides which field is reported when several differ. With four-byte numbers and
// one-byte flags laid out in this order, 37 numbers take 148 bytes, the lone flag pads to 4 and
// the run of 18 flags to 20, which gives the 172 asserted below.
const JumpStateField kJumpStateFields[] = {
    REAL(posZ),
    REAL(posY),
    REAL(posX),
    REAL(groundY),
    REAL(groundZ),
    REAL(jumpClock),
    REAL(inrunSpeed),
    REAL(inrunAcceleration),
    REAL(flightSpeed),
    REAL(takeoffZ),
    REAL(takeoffY),
    REAL(profileSlope),
    REAL(profileIntercept),
    REAL(gravity),
    FLAG(moving),
    REAL(bodyAngle),
    REAL(bodyFactor),
    REAL(postureSink),
    REAL(landingSink),
    REAL(angleStepUp),
    REAL(angleStepDown),
    FLAG(readyToStart),
    FLAG(windStarted),
    FLAG(runStarted),
    FLAG(inrunActive),
    FLAG(crouchRamping),
    FLAG(airborne),
    FLAG(takeoffRamping),
    FLAG(inFlight),
    FLAG(twoFootLanding),
    FLAG(twoFootRamping),
    FLAG(telemarkLanding),
    FLAG(telemarkRamping),
    FLAG(fallen),
    FLAG(fallRamping),
    FLAG(landingDone),
    FLAG(armSwingReturning),
    FLAG(armSwingPending),
    FLAG(landSoundPending),
    REAL(crouchPose),
    REAL(takeoffPose),
    REAL(landingPose),
    REAL(armSwing),
    REAL(telemarkPose),
    REAL(telemarkArms),
    REAL(fallPose),
    REAL(landSlope),
    REAL(landingBodyPitch),
    REAL(shadowPitch),
    REAL(inrunLean),
    REAL(inrunRaise),
    REAL(flightRaise),
    REAL(fallSink),
    REAL(cameraOrbitAngle),
    WHOLE(distanceSum),
    REAL(jumpPoints),
};
const int kJumpStateFieldCount = sizeof kJumpStateFields / sizeof kJumpStateFields[0];

#undef REAL
#undef FLAG
#undef WHOLE

// A field added to the jump state must join the table above, or replays would miss it.
static_assert(sizeof(JumpState) == 172, "the replay's field table lists every field");

JumpSnapshot CaptureJumpSnapshot() {
    JumpSnapshot snapshot;
    // The struct is copied whole, so the table plays no part in taking or restoring a snapshot,
    // only in comparing two.
    snapshot.jump = jump;
    snapshot.windEffect = windEffect;
    snapshot.wind[0] = wind1;
    snapshot.wind[1] = wind2;
    snapshot.wind[2] = wind3;
    snapshot.windStep[0] = windStep1;
    snapshot.windStep[1] = windStep2;
    snapshot.windStep[2] = windStep3;
    snapshot.windClicks = windClicks;
    // The size comes from the global array here and in the restore, so the snapshot's array must
    // be at least as large.
    std::memcpy(snapshot.judgeMarks, judgeMarks, sizeof judgeMarks);
    snapshot.randomState = GameRandomState();
    return snapshot;
}

// Mirrors CaptureJumpSnapshot: a value added to one must be added to the other and to
// SameJumpSnapshot.
void RestoreJumpSnapshot(const JumpSnapshot& snapshot) {
    jump = snapshot.jump;
    windEffect = snapshot.windEffect;
    wind1 = snapshot.wind[0];
    wind2 = snapshot.wind[1];
    wind3 = snapshot.wind[2];
    windStep1 = snapshot.windStep[0];
    windStep2 = snapshot.windStep[1];
    windStep3 = snapshot.windStep[2];
    windClicks = snapshot.windClicks;
    std::memcpy(judgeMarks, snapshot.judgeMarks, sizeof judgeMarks);
    // The captured state goes back in as the seed, so that later draws carry on from the moment of
    // capture.
    SeedGameRandom(snapshot.randomState);
}

namespace {

// Stricter than == for zeros, since 0.0f and -0.0f differ here, yet a NaN matches a NaN with the
// same bits.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Writes the name only on a mismatch, so the caller's string stays untouched when all is equal; a
// null pointer skips the report.
bool Differs(bool same, const std::string& name, std::string* difference) {
    if (!same && difference != nullptr) *difference = name;
    return !same;
}

bool SameJumpState(const JumpState& a, const JumpState& b, std::string* difference) {
    for (const JumpStateField& field : kJumpStateFields) {
        bool same = true;
        if (field.real) same = SameBits(a.*field.real, b.*field.real);
        if (field.flag) same = a.*field.flag == b.*field.flag;
        if (field.whole) same = a.*field.whole == b.*field.whole;
        if (Differs(same, field.name, difference)) return false;
    }
    return true;
}

}  // namespace

bool SameJumpSnapshot(const JumpSnapshot& a, const JumpSnapshot& b, std::string* difference) {
    if (!SameJumpState(a.jump, b.jump, difference)) return false;
    if (Differs(SameBits(a.windEffect, b.windEffect), "windEffect", difference)) return false;
    for (int i = 0; i < 3; ++i) {
        // The three entries share one name, so the report doesn't tell which index differed.
        if (Differs(SameBits(a.wind[i], b.wind[i]), "wind", difference)) return false;
        if (Differs(a.windStep[i] == b.windStep[i], "windStep", difference)) return false;
    }
    if (Differs(a.windClicks == b.windClicks, "windClicks", difference)) return false;
    for (int i = 0; i < 5; ++i) {
        if (Differs(SameBits(a.judgeMarks[i], b.judgeMarks[i]), "judgeMarks", difference)) {
            return false;
        }
    }
    return !Differs(a.randomState == b.randomState, "random generator", difference);
}
