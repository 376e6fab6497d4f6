// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of the real game over a whole World Cup and over twenty training jumps at
// the highest detail, every frame drawn full size as the main loop draws it (limiter off).
// The peak over the World Cup counts from the start of the program, as a player's would; the
// training jumps then start a new peak, and the resident memory after each jump shows whether
// anything keeps growing.
//
//   cd build && SDL_VIDEODRIVER=offscreen ./bench/bench_memory [--jumps N] [--cup 0|1]
//       [--cores N]
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/run_folder.h"
#include "game/competition/competition.h"
#include "game/jump/jump.h"
#include "game/settings/settings.h"
#include "game/shell/shell.h"
#include "platform/window.h"
#include "tools/harness/input.h"

namespace {

int trainingJumps = 20;
bool worldCup = true;
int cores = 0;

struct Memory {
    double resident = 0, peak = 0;       // MB
    double heapInUse = 0, heapFree = 0;  // MB the heap holds for the program and keeps free
};

Memory MemoryNow() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) memory.resident = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) memory.peak = std::atof(line.c_str() + 6) / 1024;
    }
    const struct mallinfo2 heap = mallinfo2();
    memory.heapInUse = static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    memory.heapFree = static_cast<double>(heap.fordblks) / (1 << 20);
    return memory;
}

void PrintMemory(const std::string& when, const Memory& memory) {
    std::printf("%-34s %8.0f %8.0f %12.0f %10.0f\n", when.c_str(), memory.resident, memory.peak,
                memory.heapInUse, memory.heapFree);
}

// The kernel's peak starts again from what is resident now.
void StartNewPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) RunFrame();
}

// A player's jump: the wind and the in-run, the take-off near the edge, a lean forward, a
// telemark, the marks settled and the click that ends it.
void PlayJump() {
    RunFrames(30);
    SendLeftClick();
    RunFrame();
    SendLeftClick();
    FramesUntil([] { return jump.posZ > -0.5f; });
    SendLeftClick();
    FramesUntil([] { return jump.jumpClock > 1; });
    for (int y = 120; y <= 140; y += 10) SendMouseMove(500, y);
    FramesUntil([] { return jump.jumpClock > 4 || jump.landingDone; });
    SendRightClick();
    FramesUntil([] { return !jump.landSoundPending; });
    FramesUntil([] { return !ResultStillRolling(jump); });
    RunFrames(30);
    SendLeftClick();
    RunFrames(2);
}

void PlayWorldCup() {
    ReadRosterForWorldCup();
    GameState = WorldCupJump;
    currentCompetitor = 0;
    worldCupFinished = false;
    ResetJump();
    int jumps = 0;
    while (!worldCupFinished && jumps < kRosterSize) {
        const float before = currentCompetitor;
        PlayJump();
        ++jumps;
        // A jump the click did not end (a fall far up the outrun) is ended by further clicks.
        for (int i = 0; i < 20 && currentCompetitor == before && !worldCupFinished; ++i) {
            RunFrames(30);
            SendLeftClick();
            RunFrame();
        }
    }
    const Memory memory = MemoryNow();
    std::printf(
        "whole World Cup, %d jumps at detail 3: peak %.0f MB (resident %.0f MB at the "
        "end, heap in use %.0f MB)\n",
        jumps, memory.peak, memory.resident, memory.heapInUse);
    std::fflush(stdout);
}

void PlayTrainingJumps() {
    StartNewPeak();
    GameState = TrainingJump;
    ResetJump();
    std::printf("\ntraining jumps at detail 3 (MB)    resident     peak  heap in use  heap free\n");
    PrintMemory("before", MemoryNow());
    for (int n = 1; n <= trainingJumps; ++n) {
        PlayJump();
        PrintMemory("after jump " + std::to_string(n), MemoryNow());
        std::fflush(stdout);
    }
}

void ReadArguments(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--jumps") == 0) trainingJumps = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--cup") == 0) worldCup = std::atoi(argv[i + 1]) != 0;
        if (std::strcmp(argv[i], "--cores") == 0) cores = std::max(1, std::atoi(argv[i + 1]));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ReadArguments(argc, argv);
    const std::filesystem::path scratch = StartInScratchRunFolder(VALTRAND_RUN_DIR, cores);
    if (scratch.empty()) return 1;
    if (!CreateGameWindow("Valtrand", 1024, 768, 32, false)) {
        std::filesystem::remove_all(scratch);
        return 1;
    }
    PlatformSetFrameLimit(false);
    RunFrame();
    speedFactor = 1;
    detailLevel = 3;
    const Memory start = MemoryNow();
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("load average %.2f; at the first intro frame: resident %.0f MB\n", load[0],
                start.resident);
    if (worldCup) PlayWorldCup();
    if (trainingJumps > 0) PlayTrainingJumps();
    DestroyGameWindow();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);
    return 0;
}
