// SPDX-License-Identifier: GPL-3.0-or-later
// The pose ramps, the fall detection, the landing pitches and the style marks, driven through
// AdvanceJumperPose without drawing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "game/assets/assets.h"
#include "game/jump/jump.h"
#include "game/jumper/jumper.h"

namespace {

// AdvanceJumperPose works on the globals jump, speedFactor and currentHill. The fixture saves the
// last two and puts them back, and gives each test a fresh jump state, so a test sets flags and
// positions, calls the function and reads the result.
class JumperPoseTest : public ::testing::Test {
   protected:
    void SetUp() override {
        savedSpeed = speedFactor;
        savedHill = currentHill;
        // The expected positions and pitches below belong to catalogue entry 0, so the tests must
        // not depend on whichever hill was loaded before.
        LoadCatalogueHill();
        jump = JumpState{};
        // High above the ground at the start of the in-run: nothing ramps by itself.
        jump.posZ = -65;
        jump.posY = 69;
        speedFactor = 1;
    }
    void TearDown() override {
        speedFactor = savedSpeed;
        currentHill = savedHill;
        jump = JumpState{};
    }

    static void LoadCatalogueHill() { currentHill = hillCatalogue[0]; }

    // Calls AdvanceJumperPose until the flag clears; the number of the call that cleared it,
    // or 0 if it stayed set for the whole budget.
    static int CallsUntilCleared(const bool& flag, int budget = 1000) {
        // The flag is a reference to a field of jump, so it shows the new value after each call.
        // Counting from 1 keeps 0 free to mean that it did not clear, and the budget stops a ramp
        // that would run for ever.
        for (int call = 1; call <= budget; ++call) {
            AdvanceJumperPose();
            if (!flag) return call;
        }
        return 0;
    }

    float savedSpeed = 1;
    HillProfile savedHill{};
};

float Edge() {
    // In-run point 11 is the take-off edge; the tests measure distances from it instead of writing
    // z values out.
    return currentHill.inrunZ[11];
}

// --- Ramps ----------------------------------------------------------------------------------

struct RampCase {
    // The step scales with the speed factor, so half speed needs twice the calls. At speed 1 the
    // crouch gains 80 / 40 = 2 per call and the take-off 50 / 10 = 5.
    float speed;
    int crouchCalls;
    int takeoffCalls;
};

TEST_F(JumperPoseTest, CrouchAndTakeoffStopAtTheirLimitsAfterFixedCallCounts) {
    for (const RampCase c : {RampCase{1, 40, 10}, RampCase{0.5f, 80, 20}}) {
        SCOPED_TRACE(c.speed);
        jump = JumpState{};
        jump.posZ = -65;
        jump.posY = 69;
        speedFactor = c.speed;

        // Both flags are needed for the crouch to move. The call that reaches the limit also
        // clears the ramp flag.
        jump.inrunActive = jump.crouchRamping = true;
        EXPECT_EQ(CallsUntilCleared(jump.crouchRamping), c.crouchCalls);
        EXPECT_FLOAT_EQ(jump.crouchPose, 80);
        AdvanceJumperPose();
        EXPECT_FLOAT_EQ(jump.crouchPose, 80) << "the crouch holds once it has stopped";

        // Moves on to the take-off in the same jump state, so the finished crouch is still there
        // to be checked.
        jump.inrunActive = false;
        jump.airborne = jump.takeoffRamping = true;
        EXPECT_EQ(CallsUntilCleared(jump.takeoffRamping), c.takeoffCalls);
        EXPECT_FLOAT_EQ(jump.takeoffPose, 50);
        EXPECT_FLOAT_EQ(jump.crouchPose, 80) << "the crouch ramps only on the in-run";
    }
}

TEST_F(JumperPoseTest, CrouchNeedsTheInrunAndTheRamp) {
    jump.crouchRamping = true;
    AdvanceJumperPose();
    EXPECT_EQ(jump.crouchPose, 0) << "ramp set but not on the in-run";
    jump.crouchRamping = false;
    jump.inrunActive = true;
    AdvanceJumperPose();
    EXPECT_EQ(jump.crouchPose, 0) << "on the in-run but the ramp has ended";
}

TEST_F(JumperPoseTest, TakeoffOpensByItselfOnlyMoreThanFiveUnitsPastTheEdge) {
    jump.posY = 500;  // far above the hill: no fall
    // No ramp flag is set here, so the position alone has to open the pose. Exactly 5 past the
    // edge is still too near.
    jump.posZ = Edge() + 5;
    AdvanceJumperPose();
    EXPECT_EQ(jump.takeoffPose, 0);
    jump.posZ = Edge() + 5.5f;
    AdvanceJumperPose();
    EXPECT_FLOAT_EQ(jump.takeoffPose, 5);
    // Twenty more steps of 5 would bring the pose to 105, so 50 shows that the limit also holds
    // when the position drives the ramp.
    for (int i = 0; i < 20; ++i) AdvanceJumperPose();
    EXPECT_FLOAT_EQ(jump.takeoffPose, 50);
}

TEST_F(JumperPoseTest, FallReachesFiftyOnTheFifthCallAndStopsRampingOnTheSixth) {
    // Height equal to the ground, 12 units past the edge and no landing chosen: the detection has
    // to set fallen and fallRamping itself.
    jump.posZ = Edge() + 12;
    jump.posY = 0;
    jump.groundY = 0;
    for (int call = 1; call <= 5; ++call) {
        AdvanceJumperPose();
        EXPECT_FLOAT_EQ(jump.fallPose, 10.0f * call);
        // The pose is already 50 after the fifth call, yet the flag is still set. Unlike the
        // crouch, the fall clears its ramp one call after reaching the limit.
        EXPECT_TRUE(jump.fallRamping) << "call " << call;
    }
    // Still on the ground: the detection sets the ramp again, the limit test clears it.
    AdvanceJumperPose();
    EXPECT_FALSE(jump.fallRamping);
    EXPECT_FLOAT_EQ(jump.fallPose, 50);
    EXPECT_TRUE(jump.fallen);
}

TEST_F(JumperPoseTest, FallAtHalfSpeedTakesTwiceAsManyCalls) {
    speedFactor = 0.5f;
    jump.fallen = jump.fallRamping = true;
    // Keeps the jumper off the ground, so the flags set above drive the ramp and not the
    // detection. Ten steps of 5 reach 50 and the eleventh call clears the flag.
    jump.posY = 10;
    EXPECT_EQ(CallsUntilCleared(jump.fallRamping), 11);
    EXPECT_FLOAT_EQ(jump.fallPose, 50);
}

struct LimitCase {
    float bodyAngle;
    float limit;
};

TEST_F(JumperPoseTest, TwoFootedKneeBendEndsByBodyAngle) {
    // The limit changes in bands: 50 down to and including -10, 20 from -10.5 to -20, and 10 at
    // -25. A positive angle such as 30 counts with the first band.
    const LimitCase cases[] = {{0, 50},   {-10, 50}, {-10.5f, 20}, {-15, 20},
                               {-20, 20}, {-25, 10}, {30, 50}};
    for (const LimitCase c : cases) {
        SCOPED_TRACE(c.bodyAngle);
        jump = JumpState{};
        jump.posZ = -65;
        jump.posY = 69;
        jump.bodyAngle = c.bodyAngle;
        jump.twoFootLanding = jump.twoFootRamping = true;
        // The number of calls depends on the limit, so the test asks just that the ramp ends
        // within the budget.
        EXPECT_NE(CallsUntilCleared(jump.twoFootRamping), 0);
        EXPECT_FLOAT_EQ(jump.landingPose, c.limit);
        AdvanceJumperPose();
        EXPECT_FLOAT_EQ(jump.landingPose, c.limit);
    }
}

TEST_F(JumperPoseTest, TelemarkStepEndsByBodyAngle) {
    // The angles fall into the same bands as for the two-footed landing, with limits of 100, 50
    // and 10.
    const LimitCase cases[] = {{0, 100}, {-10, 100}, {-15, 50}, {-20, 50}, {-25, 10}};
    for (const LimitCase c : cases) {
        SCOPED_TRACE(c.bodyAngle);
        jump = JumpState{};
        jump.posZ = -65;
        jump.posY = 69;
        jump.bodyAngle = c.bodyAngle;
        jump.telemarkLanding = jump.telemarkRamping = true;
        EXPECT_NE(CallsUntilCleared(jump.telemarkRamping), 0);
        EXPECT_FLOAT_EQ(jump.telemarkPose, c.limit);
    }
}

TEST_F(JumperPoseTest, ArmSwingRisesToTenAndFallsBackOnce) {
    for (const float speed : {1.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        jump = JumpState{};
        jump.posZ = -65;
        jump.posY = 69;
        speedFactor = speed;
        jump.twoFootLanding = true;

        float previous = 0;
        float peak = 0;
        // Latches at the first step that does not rise. From then on a rising step fails the test,
        // which catches a second swing.
        bool falling = false;
        int calls = 0;
        // Relies on a fresh JumpState having armSwingPending set; otherwise the loop would not run
        // and the peak check would fail. The cap ends a swing that does not finish.
        while (jump.armSwingPending && calls < 1000) {
            AdvanceJumperPose();
            ++calls;
            const float step = jump.armSwing - previous;
            if (step <= 0) falling = true;  // the call that reaches 10 turns back at once
            if (falling) {
                EXPECT_LE(step, 0) << "the arms swing out only once, call " << calls;
            } else {
                EXPECT_FLOAT_EQ(step, 0.5f * speed) << "call " << calls;
            }
            peak = std::max(peak, jump.armSwing);
            previous = jump.armSwing;
        }
        EXPECT_FALSE(jump.armSwingPending);
        EXPECT_FALSE(jump.armSwingReturning);
        // The value is read after a call, so the highest one seen may be a step short of 10: at
        // least 9.5 at full speed and 9.75 at half speed.
        EXPECT_GE(peak, 10 - 0.5f * speed);
        EXPECT_LE(peak, 10);
        EXPECT_LT(jump.armSwing, 0);
        // The swing ends once it has dropped below 0, so it comes to rest at most one step under
        // it and not at exactly 0.
        EXPECT_GE(jump.armSwing, -0.5f * speed);

        const float rest = jump.armSwing;
        // twoFootLanding is still set during these calls, so it is the cleared pending flag that
        // keeps the arms still.
        for (int i = 0; i < 50; ++i) AdvanceJumperPose();
        EXPECT_EQ(jump.armSwing, rest) << "the swing does not start again within the jump";
    }
    // At full speed: up in 20 calls, down in 20, and the call after it drops below 0.
    jump = JumpState{};
    jump.posZ = -65;
    jump.posY = 69;
    speedFactor = 1;
    jump.twoFootLanding = true;
    EXPECT_EQ(CallsUntilCleared(jump.armSwingPending), 41);
}

TEST_F(JumperPoseTest, ArmsMoveOnlyAfterTheirLanding) {
    // No landing flag is set, so neither arm movement may begin.
    for (int i = 0; i < 10; ++i) AdvanceJumperPose();
    EXPECT_EQ(jump.armSwing, 0);
    EXPECT_EQ(jump.telemarkArms, 0);
}

TEST_F(JumperPoseTest, TelemarkArmsStopAtExactlyFifteen) {
    jump.telemarkLanding = true;
    // The arms gain 0.5 per call: 29 calls give 14.5 and the thirtieth gives 15. Multiples of 0.5
    // are exact in a float, so the limit can be compared without tolerance.
    for (int call = 1; call <= 29; ++call) AdvanceJumperPose();
    EXPECT_FLOAT_EQ(jump.telemarkArms, 14.5f);
    AdvanceJumperPose();
    EXPECT_EQ(jump.telemarkArms, 15);
    AdvanceJumperPose();
    EXPECT_EQ(jump.telemarkArms, 15);
}

// --- Fall detection -------------------------------------------------------------------------

struct FallCase {
    const char* what;
    float pastEdge;
    bool onGround;
    bool landingChosen;
    bool falls;
};

TEST_F(JumperPoseTest, TouchingTheHillWithoutALandingIsAFallOutsideTheKnoll) {
    // Ground contact from 0 to 10 units past the edge is let through, both ends included. Before
    // the edge or beyond 10 it is a fall, unless a landing was chosen.
    const FallCase cases[] = {
        {"8 units past the edge", 8, true, false, false},
        {"exactly 10 past the edge", 10, true, false, false},
        {"12 units past the edge", 12, true, false, true},
        {"before the edge", -1, true, false, true},
        {"at the edge", 0, true, false, false},
        {"12 past, landing chosen", 12, true, true, false},
        {"12 past, still in the air", 12, false, false, false},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.what);
        jump = JumpState{};
        jump.posZ = Edge() + c.pastEdge;
        jump.groundY = 20;
        // Contact means a height equal to the ground; 0.01 above it already counts as in the air.
        jump.posY = c.onGround ? 20 : 20.01f;
        jump.landingDone = c.landingChosen;
        AdvanceJumperPose();
        EXPECT_EQ(jump.fallen, c.falls);
        // The call that detects the fall also makes the first step of 10, so detection has to run
        // before the ramp within a call.
        EXPECT_EQ(jump.fallPose, c.falls ? 10 : 0);
    }
}

// --- Marks ----------------------------------------------------------------------------------

struct MarkRoll {
    const char* name;
    void (*roll)();
    int lowest;
    int highest;
};

TEST_F(JumperPoseTest, EachRollGivesWholeMarksCoveringItsRange) {
    const MarkRoll rolls[] = {{"telemark", RollTelemarkMarks, 18, 19},
                              {"two-footed", RollTwoFootMarks, 14, 17},
                              {"fall", RollFallMarks, 4, 8}};
    for (const MarkRoll& r : rolls) {
        SCOPED_TRACE(r.name);
        std::set<int> seen;
        // 400 rolls of five marks give 2000 samples for a range of at most five values, so a value
        // that can occur is practically certain to turn up.
        for (int i = 0; i < 400; ++i) {
            r.roll();
            for (const float mark : judgeMarks) {
                ASSERT_EQ(mark, static_cast<int>(mark));
                ASSERT_GE(mark, r.lowest);
                ASSERT_LE(mark, r.highest);
                seen.insert(static_cast<int>(mark));
            }
        }
        // With the bounds and whole numbers checked above, a set of this size means that every
        // value of the range occurred: 18 and 19 make 2, 4 to 8 make 5.
        EXPECT_EQ(static_cast<int>(seen.size()), r.highest - r.lowest + 1);
    }
}

TEST_F(JumperPoseTest, LandingsRollMarksWhileTheyRamp) {
    // Zero lies outside both landing ranges, so marks left over from an earlier test cannot pass
    // for new ones.
    judgeMarks[0] = judgeMarks[1] = judgeMarks[2] = judgeMarks[3] = judgeMarks[4] = 0;
    jump.telemarkLanding = jump.telemarkRamping = true;
    AdvanceJumperPose();
    for (const float mark : judgeMarks) EXPECT_GE(mark, 18);

    jump = JumpState{};
    // Back at the start and above the ground, so no fall is detected that could roll its own lower
    // marks.
    jump.posZ = -65;
    jump.posY = 69;
    jump.twoFootLanding = jump.twoFootRamping = true;
    judgeMarks[0] = judgeMarks[1] = judgeMarks[2] = judgeMarks[3] = judgeMarks[4] = 0;
    AdvanceJumperPose();
    for (const float mark : judgeMarks) {
        EXPECT_GE(mark, 14);
        EXPECT_LE(mark, 17);
    }
}

// A fall rolls on its first four calls only: from 40 on the marks stay.
TEST_F(JumperPoseTest, FallMarksStopChangingOnceThePoseIsPastForty) {
    jump.fallen = jump.fallRamping = true;
    jump.posY = 10;
    for (int call = 1; call <= 4; ++call) {
        // No roll gives -1, so a valid mark afterwards proves that this very call rolled again.
        judgeMarks[0] = -1;
        AdvanceJumperPose();
        EXPECT_GE(judgeMarks[0], 4) << "call " << call;
    }
    float kept[5];
    std::copy(std::begin(judgeMarks), std::end(judgeMarks), kept);
    // Covers the fifth call, which brings the pose to 50, the sixth, which ends the ramp, and some
    // idle calls after that.
    for (int call = 5; call <= 10; ++call) {
        AdvanceJumperPose();
        for (int j = 0; j < 5; ++j) EXPECT_EQ(judgeMarks[j], kept[j]) << "call " << call;
    }
}

// --- Landing pitches along the landing hill ------------------------------------------------

struct SegmentPitch {
    // The ski columns work differently: twoFootStep is added to landSlope on each call, while
    // telemarkSki is assigned to it. Both body columns are assigned.
    float shadow, twoFootStep, twoFootBody, telemarkSki, telemarkBody;
};

// The row number is the landing segment. The two landing styles share their values up to segment 7
// and part from segment 8 on. Segment 6 has the largest shadow and ski pitches.
constexpr SegmentPitch kSegmentPitches[11] = {
    {10, -20, 0, -20, 0}, {15, -15, 0, -15, 0}, {20, -10, 0, -10, 0},  {25, -5, 0, -5, 0},
    {30, 5, 0, 5, 0},     {35, 10, 0, 10, 0},   {40, 23, 0, 23, 0},    {35, 10, 0, 10, 0},
    {20, 5, 0, 10, -5},   {10, -5, -5, 5, -10}, {0, -10, -10, 0, -20},
};

// Puts the jumper well above the hill at z, so only the lookup acts.
void PlaceAbove(float z) {
    // Replaces the whole state, so a test has to set its landing flags and starting values after
    // this call.
    jump = JumpState{};
    jump.posZ = z;
    jump.posY = 500;
    jump.groundY = 0;
}

TEST_F(JumperPoseTest, LandingSegmentsSetThePitchesAtTheirStartAndJustBeforeTheirEnd) {
    for (int i = 0; i < 11; ++i) {
        const SegmentPitch& want = kSegmentPitches[i];
        // A segment includes its start but not its end, so the second position stays 0.01 short of
        // the next point. Eleven segments use twelve points, which keeps i + 1 in range.
        const float ends[] = {currentHill.landingZ[i], currentHill.landingZ[i + 1] - 0.01f};
        for (const float z : ends) {
            SCOPED_TRACE(testing::Message() << "segment " << i << " at z " << z);

            PlaceAbove(z);
            // -99 is in no row of the table, so a lookup that writes nothing is noticed.
            jump.shadowPitch = -99;
            AdvanceJumperPose();
            EXPECT_EQ(jump.shadowPitch, want.shadow);
            EXPECT_EQ(jump.landSlope, 0) << "no landing chosen";

            PlaceAbove(z);
            jump.telemarkLanding = true;
            // A starting slope of 3 and two calls tell assignment from adding: an assigned slope
            // ends at the table value whatever was there before.
            jump.landSlope = 3;
            AdvanceJumperPose();
            AdvanceJumperPose();
            EXPECT_EQ(jump.landSlope, want.telemarkSki) << "telemark: assigned";
            EXPECT_EQ(jump.landingBodyPitch, want.telemarkBody);

            PlaceAbove(z);
            jump.twoFootLanding = true;
            jump.landSlope = 3;
            jump.landingBodyPitch = 7;
            AdvanceJumperPose();
            AdvanceJumperPose();
            // In segment 0 this is 3 + 2 * -20 = -37. The body pitch starts at 7 and must still
            // end at the table value, even where that is 0.
            EXPECT_EQ(jump.landSlope, 3 + 2 * want.twoFootStep) << "two-footed: added per call";
            EXPECT_EQ(jump.landingBodyPitch, want.twoFootBody);
        }
    }
}

TEST_F(JumperPoseTest, OutsideTheLandingProfileThePitchesKeepTheirValues) {
    // Just before the edge, exactly on the last point, which belongs to no segment, and well
    // beyond it.
    for (const float z : {-0.01f, currentHill.landingZ[11], currentHill.landingZ[11] + 40}) {
        SCOPED_TRACE(z);
        PlaceAbove(z);
        // With a two-footed landing chosen, a wrongly matched segment would also add its step to
        // the slope, so all three values must stay as they are set here.
        jump.twoFootLanding = true;
        jump.shadowPitch = 33;
        jump.landSlope = 4;
        jump.landingBodyPitch = 6;
        AdvanceJumperPose();
        EXPECT_EQ(jump.shadowPitch, 33);
        EXPECT_EQ(jump.landSlope, 4);
        EXPECT_EQ(jump.landingBodyPitch, 6);
    }
}

}  // namespace
