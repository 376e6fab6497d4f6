// Frames per second of the main loop's draw-and-swap, with the 60 Hz limiter and without,
// in the training jump scene (the heaviest picture: terrain, forest, stands, sky, figure).
//
//   cd build && SDL_VIDEODRIVER=offscreen ./bench/bench_frame_rate
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/shell/shell.h"
#include "platform/window.h"
#include "tools/harness/input.h"

namespace {

void OpenWindowOnce() {
    static bool open = false;
    if (open) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(VALTRAND_RUN_DIR);
    useFixedRandomSeed = true;
    InitProgramState();
    if (!CreateGameWindow("Valtrand", 1024, 768, 32, false)) std::abort();
    open = true;
}

void Frames(benchmark::State& state, int gameState, bool limited) {
    OpenWindowOnce();
    PlatformSetFrameLimit(limited);
    GameState = gameState;
    RunFrame();  // the limiter's first tick
    for (auto _ : state) {
        GameState = gameState;
        RunFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TrainingJumpUnlimited(benchmark::State& state) {
    Frames(state, TrainingJump, false);
}
void BM_TrainingJumpLimited(benchmark::State& state) {
    Frames(state, TrainingJump, true);
}

BENCHMARK(BM_TrainingJumpUnlimited)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TrainingJumpLimited)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
