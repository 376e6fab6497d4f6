// SPDX-License-Identifier: GPL-3.0-or-later
// The designed pace on a slow machine: with "Steady pace" on, a picture that comes late is
// preceded by the frame steps it is late for (at most four), so a jump takes the same clock
// time and ends in the same state whether 60 or 20 pictures a second are drawn. Off, every
// picture is one step, as the game has always run. Driven by the platform's clock.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/jump/jump.h"
#include "game/replay/replay.h"
#include "game/settings/settings.h"
#include "game/shell/shell.h"
#include "game/sim/sim.h"
#include "platform/window.h"
#include "tests/support/game_fixture.h"
#include "tools/harness/input.h"

namespace {

TEST(FrameStepsDue, APictureStandsForTheStepsItIsLateForAndNeverFewerThanOne) {
    const double t = kFrameStepMilliseconds;
    const struct {
        const char* name;
        std::vector<double> gaps;  // between pictures
        std::vector<int> steps;    // from the second picture on
    } cases[] = {
        {"sixty a second", {t, t, t, t}, {1, 1, 1, 1}},
        {"sixty with wobbling sleeps", {t + 0.4, t - 0.4, t + 0.9, t - 0.9}, {1, 1, 1, 1}},
        {"twenty a second", {3 * t, 3 * t, 3 * t}, {3, 3, 3}},
        {"faster than sixty earns nothing", {t / 4, t / 4, t}, {1, 1, 1}},
        {"a long stall is four steps, then the pace again", {30 * t, t, t}, {4, 1, 1}},
        {"one late picture is made up once", {2.5 * t, t / 2, t}, {2, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FramePace pace;
        double now = 1000;
        EXPECT_EQ(FrameStepsDue(pace, now), 1);
        std::vector<int> steps;
        for (double gap : c.gaps) steps.push_back(FrameStepsDue(pace, now += gap));
        EXPECT_EQ(steps, c.steps);
    }
}

double clockNow = 0;
double drawMilliseconds = 0;  // what a picture costs on the pretended machine
double Now() {
    return clockNow;
}
void Sleep(double milliseconds) {
    clockNow += milliseconds;
}
const PlatformClock kDrivenClock{Now, Sleep};

// What a run came to: the state at the end, the messages as the recording kept them, and
// the step the jumper first lay on the snow.
struct JumpRun {
    JumpSnapshot end;
    std::vector<JumpInput> inputs;
    int32_t stepsTaken = 0;
    int32_t landedBy = -1;    // the steps taken when the landing was first seen
    int32_t landedFrom = -1;  // the steps taken in the picture before that
    double takeoffClock = 0;  // the clock when the take-off was first seen
    double nearTheEdgeClock = 0;
    int pictures = 0;
    double endClock = 0;
    double lastPictureClock = 0;
};

class PaceTest : public GameWindowTest {
   protected:
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        PlatformSetFrameLimit(false);
        PlatformSetClock(nullptr);
        gameOptions.steadyPace = true;
        speedFactor = 1;
        ResetJump();
    }

    // The time the last picture took to draw, on the machine pretended (the first takes
    // none, so that both machines start at 1000 ms); the messages of that time come in it.
    static void DrawingTime(bool first) {
        if (!first) clockNow += drawMilliseconds;
    }

    // The clock time of a slot of a twentieth of a second. Both machines draw their first
    // picture at 1000 ms; the slow one's pictures then come at 1066.7 ms + 50 ms x k, each
    // standing for the three steps before it, the fast one's every sixtieth. A message sent
    // 25 ms into a slot reaches both in the first step of the slow one's next picture.
    static double SlotTime(int slot) { return 1000 + 3 * kFrameStepMilliseconds * slot + 25; }

    // A whole jump at pictures of the given cost: into the hill's scene through the menus,
    // the start click, the take-off in the given slot (none when negative), two moves of the
    // mouse down, a telemark two seconds later while still aloft, and seven seconds on.
    static JumpRun Jump(double pictureMilliseconds, bool steadyPace, int takeoffSlot) {
        ResetGameForTest();
        ForgetJumpRecording();
        speedFactor = 0.5f;
        gameOptions.steadyPace = steadyPace;
        wind1 = wind2 = wind3 = 0;
        clockNow = 1000;
        drawMilliseconds = pictureMilliseconds;
        framePace = FramePace{};
        PlatformSetClock(&kDrivenClock);
        PlatformSetFrameLimit(true);
        // No pixel is looked at: the pictures go into one pixel, which changes nothing else.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        SendMouseMove(10, 10);
        SendLeftClick();  // the intro
        for (const int y : {400, 250}) {
            SendMouseMove(700, y);  // Training, Hills
            SendLeftClick();
        }
        SendMouseMove(500, 110);
        SendLeftClick();  // the hill's name: the wind

        struct Action {
            double time;
            void (*send)();
        };
        std::vector<Action> actions = {{SlotTime(10), [] { SendLeftClick(); }}};
        if (takeoffSlot >= 0) {
            actions.push_back({SlotTime(takeoffSlot), [] { SendLeftClick(); }});
            actions.push_back({SlotTime(takeoffSlot + 8), [] { SendMouseMove(500, 420); }});
            actions.push_back({SlotTime(takeoffSlot + 10), [] { SendMouseMove(500, 440); }});
            actions.push_back({SlotTime(takeoffSlot + 40), [] { SendRightClick(); }});
        }
        JumpRun run;
        size_t next = 0;
        int32_t before = 0;
        // Both machines stop at the same step: the slow one's pictures end on steps 2, 5, 8...
        const int32_t lastStep = takeoffSlot < 0 ? 602 : 3 * (takeoffSlot + 140) + 2;
        const double lastClock = SlotTime(takeoffSlot < 0 ? 200 : takeoffSlot + 140) + 25;
        while (liveRecording.frames < lastStep && clockNow < lastClock) {
            DrawingTime(run.pictures++ == 0);
            while (next < actions.size() && clockNow >= actions[next].time - 0.01) {
                actions[next++].send();
            }
            const double pictureClock = clockNow;
            RunFrame();  // the steps, the picture, and the limiter's wait where it came early
            const int32_t steps = liveRecording.frames;
            if (run.nearTheEdgeClock == 0 && jump.posZ > -1.0f) run.nearTheEdgeClock = clockNow;
            if (run.takeoffClock == 0 && jump.inFlight) run.takeoffClock = pictureClock;
            if (run.landedBy < 0 && jump.inFlight && jump.posY <= jump.groundY) {
                run.landedBy = steps;
                run.landedFrom = before;
            }
            before = steps;
            run.lastPictureClock = pictureClock;
        }
        run.endClock = run.lastPictureClock;
        run.end = CaptureJumpSnapshot();
        run.inputs = liveRecording.inputs;
        run.stepsTaken = liveRecording.frames;
        return run;
    }

    // The first slot whose message reaches the jumper within a metre of the edge, from a run
    // at sixty pictures a second without the take-off.
    static int TakeoffSlot() {
        const JumpRun probe = Jump(0, true, -1);
        int slot = 0;
        while (SlotTime(slot) < probe.nearTheEdgeClock) ++slot;
        return slot;
    }
};

TEST_F(PaceTest, TwentyPicturesASecondJumpAsSixtyDoInTimeAndState) {
    const int takeoff = TakeoffSlot();
    const JumpRun sixty = Jump(0, true, takeoff);
    const JumpRun twenty = Jump(3 * kFrameStepMilliseconds, true, takeoff);
    ASSERT_TRUE(sixty.end.jump.inFlight) << "the take-off came in time";
    ASSERT_TRUE(sixty.end.jump.telemarkLanding) << "the landing was chosen in the air";
    ASSERT_GT(sixty.landedBy, 0);
    // The in-run takes its designed five and a half seconds on both machines.
    EXPECT_NEAR(sixty.takeoffClock - SlotTime(10), 5400, 150);
    EXPECT_NEAR(twenty.takeoffClock, sixty.takeoffClock, 3 * kFrameStepMilliseconds);
    EXPECT_EQ(twenty.stepsTaken, sixty.stepsTaken);
    EXPECT_NEAR(twenty.endClock, sixty.endClock, 0.5) << "the same step at the same time";
    EXPECT_GT(sixty.landedBy, twenty.landedFrom);
    EXPECT_LE(sixty.landedBy, twenty.landedBy);
    ASSERT_EQ(twenty.inputs.size(), sixty.inputs.size());
    for (size_t k = 0; k < sixty.inputs.size(); ++k) {
        EXPECT_EQ(twenty.inputs[k].frame, sixty.inputs[k].frame) << "message " << k;
        EXPECT_EQ(twenty.inputs[k].kind, sixty.inputs[k].kind) << "message " << k;
    }
    std::string difference;
    EXPECT_TRUE(SameJumpSnapshot(twenty.end, sixty.end, &difference)) << difference;
}

TEST_F(PaceTest, WithoutSteadyPaceEveryPictureIsOneStepAsEver) {
    const JumpRun twenty = Jump(3 * kFrameStepMilliseconds, false, -1);
    const JumpRun sixty = Jump(0, false, -1);
    EXPECT_EQ(sixty.stepsTaken, 602);
    EXPECT_LT(twenty.stepsTaken * 2, sixty.stepsTaken) << "the slow machine slows the jump";
}

}  // namespace
