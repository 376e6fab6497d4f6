// SPDX-License-Identifier: GPL-3.0-or-later
// The frame pace on displays of every common refresh rate, with a clock the test drives:
// vsync only where it gives 60 frames a second, the limiter everywhere else, and a late
// frame made up for by at most one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/window.h"

namespace {

double clockNow = 0;
double NowMilliseconds() {
    return clockNow;
}
// Sleeps overshoot a little, as SDL_Delay's whole milliseconds do.
void Sleep(double milliseconds) {
    clockNow += milliseconds + 0.4;
}
const PlatformClock kDrivenClock{NowMilliseconds, Sleep};

class FramePaceTest : public ::testing::Test {
   protected:
    void SetUp() override {
        clockNow = 1000;
        PlatformSetClock(&kDrivenClock);
        PlatformSetFrameLimit(true);
    }
    void TearDown() override {
        PlatformSimulateDisplay(0);
        PlatformSetClock(nullptr);
        PlatformSetFrameLimit(false);
    }

    // Frames drawn in `seconds` of clock time, each taking drawMilliseconds to draw, the
    // frame numbered `lateFrame` taking lateMilliseconds more. The swap times are kept.
    int FramesIn(double seconds, double drawMilliseconds, int lateFrame = -1,
                 double lateMilliseconds = 0) {
        swaps.clear();
        const double end = clockNow + seconds * 1000;
        int frames = 0;
        while (true) {
            clockNow += drawMilliseconds + (frames == lateFrame ? lateMilliseconds : 0);
            PlatformSwapBuffers();
            if (clockNow > end) return frames;
            swaps.push_back(clockNow);
            ++frames;
        }
    }
    std::vector<double> swaps;
};

TEST(VsyncChoice, OnlyRefreshRatesThatAreMultiplesOfSixtyWaitForTheDisplay) {
    const struct {
        double hz;
        int interval;
    } cases[] = {{60, 1},  {59.94, 1},  {60.3, 1}, {59.6, 0}, {50, 0},  {75, 0}, {100, 0},
                 {120, 2}, {119.88, 2}, {144, 0},  {165, 0},  {240, 4}, {30, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(VsyncIntervalFor(c.hz), c.interval) << c.hz << " Hz";
}

TEST_F(FramePaceTest, EveryDisplayShowsSixtyFramesASecond) {
    for (double hz : {50.0, 60.0, 75.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        PlatformSimulateDisplay(hz);
        EXPECT_EQ(PlatformSwapInterval(), VsyncIntervalFor(hz));
        const int frames = FramesIn(10, 4);
        EXPECT_GE(frames, 599);
        EXPECT_LE(frames, 601);
        // Evenly: no frame comes much sooner or later than a sixtieth of a second.
        for (size_t i = 1; i < swaps.size(); ++i) {
            ASSERT_NEAR(swaps[i] - swaps[i - 1], 1000.0 / 60, 1.5) << "frame " << i;
        }
    }
}

TEST_F(FramePaceTest, ALateFrameIsMadeUpForByOneFrameAtMost) {
    for (double hz : {50.0, 60.0, 144.0}) {
        SCOPED_TRACE(hz);
        PlatformSimulateDisplay(hz);
        // One frame takes a tenth of a second: six frames' time lost, at most one won back.
        const int frames = FramesIn(10, 4, 300, 100);
        EXPECT_GE(frames, 600 - 6);
        EXPECT_LE(frames, 600 - 5 + 1);
        int quick = 0;
        for (size_t i = 1; i < swaps.size(); ++i) quick += swaps[i] - swaps[i - 1] < 10;
        EXPECT_LE(quick, 1) << "frames raced to catch up";
    }
}

// A driver that takes the interval but never waits: after a few quick frames the limiter
// paces, also where drawing takes most of a frame.
TEST_F(FramePaceTest, TheLimiterTakesOverWhereVsyncDoesNotWait) {
    for (double drawMilliseconds : {4.0, 11.0}) {
        SCOPED_TRACE(drawMilliseconds);
        PlatformSimulateDisplay(60, false);
        ASSERT_EQ(PlatformSwapInterval(), 1);
        const int frames = FramesIn(10, drawMilliseconds);
        EXPECT_EQ(PlatformSwapInterval(), 0);
        EXPECT_GE(frames, 599);
        EXPECT_LE(frames, 612);
    }
}

}  // namespace
