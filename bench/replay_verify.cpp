// SPDX-License-Identifier: GPL-3.0-or-later
// How fast kept replays are flown again by the simulation alone: the game's own jumps (a
// training jump and a World Cup jump at each speed, jumped by a script through the recorder
// and kept as files) verified over and over on one thread, with no window and no sound.
//
//   bench_replay_verify [--seconds S]
//
// Prints, per replay, its frames and steps, the jumps verified per second and the frames per
// second, then the whole batch's jumps per second.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scripted_jump.h"
#include "game/core/core.h"
#include "game/settings/settings.h"
#include "game/sim/sim.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
    double jumpsPerSecond;
    double framesPerSecond;
};

Measured Measure(const ReplayFile& replay, double seconds) {
    ReflownJump flown;
    std::string problem;
    long jumps = 0;
    const Clock::time_point start = Clock::now();
    double elapsed = 0;
    do {
        for (int k = 0; k < 20; ++k, ++jumps) {
            if (!VerifyReplay(replay, flown, problem)) {
                std::fprintf(stderr, "a kept replay did not verify: %s\n", problem.c_str());
                std::exit(1);
            }
        }
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds);
    const double rate = static_cast<double>(jumps) / elapsed;
    return {rate, rate * replay.recording.frames};
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    }
    const fs::path folder =
        fs::temp_directory_path() / ("valtrand-bench-" + std::to_string(getpid()));
    fs::create_directories(folder / "replays");
    fs::current_path(folder);
    soundEngine = &silentSoundEngine;
    jumpScenePicturesTaken = false;

    std::vector<ReplayFile> replays;
    for (const bool worldCup : {false, true}) {
        for (const float speed : {0.1f, 0.5f, 1.0f})
            replays.push_back(JumpAndKeep({worldCup, speed}));
    }
    std::printf("%-10s %5s %7s %6s %12s %14s\n", "mode", "speed", "frames", "metres", "jumps/s",
                "frames/s");
    double totalSeconds = 0;
    for (const ReplayFile& replay : replays) {
        const Measured m = Measure(replay, seconds);
        totalSeconds += 1 / m.jumpsPerSecond;
        std::printf("%-10s %5g %7d %6d %12.0f %14.0f\n",
                    replay.recording.worldCup ? "world cup" : "training", replay.recording.speed,
                    replay.recording.frames, replay.header.distance, m.jumpsPerSecond,
                    m.framesPerSecond);
    }
    std::printf("the batch of %zu: %.0f jumps a second on one thread\n", replays.size(),
                static_cast<double>(replays.size()) / totalSeconds);
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder, ignored);
    return 0;
}
