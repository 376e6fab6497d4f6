// SPDX-License-Identifier: GPL-3.0-or-later
// valtrand-verify: flies kept replays again with the game's own simulation, with no window,
// no OpenGL and no sound, and says for each what it came to. A replay whose end differs
// from what its file says, or a file that cannot be read as a replay, makes the exit code 1
// and is named with the first value that differs or the reason.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/sim/sim.h"

namespace {

constexpr const char* kUsage =
    "usage: valtrand-verify FILE.replay...\n"
    "       valtrand-verify --help | --version\n"
    "Flies each kept replay again and checks that it ends as its file says.\n"
    "  --help      this text\n"
    "  --version   the version and the licence\n";

constexpr const char* kVersion =
    "valtrand-verify (Valtrand) " VALTRAND_VERSION
    "\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

const char* SpeedName(float speed) {
    if (speed == 0.1f) return "1 (slow)";
    if (speed == 0.5f) return "2 (normal)";
    if (speed == 1.0f) return "3 (fast)";
    return "?";
}

void PrintFlight(const char* path, const ReplayFile& replay, const ReflownJump& flown) {
    const JumpRecording& recording = replay.recording;
    std::printf("%s: %s, speed %s, %s", path, replay.header.hill.c_str(),
                SpeedName(recording.speed), recording.worldCup ? "World Cup" : "training");
    if (recording.worldCup) std::printf(" (competitor %d)", recording.competitor + 1);
    std::printf(", %d m, %s points, marks", flown.distance, FloatText(flown.points).c_str());
    for (float mark : flown.marks) std::printf(" %s", FloatText(mark).c_str());
    std::printf("\n");
}

// True when the file flies to the end it claims.
bool VerifyFile(const char* path) {
    ReplayFile replay;
    std::string problem;
    if (!LoadReplayFile(path, replay, problem)) {
        std::fprintf(stderr, "%s: cannot be read as a replay: %s\n", path, problem.c_str());
        return false;
    }
    ReflownJump flown;
    const bool good = VerifyReplay(replay, flown, problem);
    PrintFlight(path, replay, flown);
    if (!good)
        std::fprintf(stderr, "%s: does not end as the file says: %s\n", path, problem.c_str());
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs(kVersion, stdout);
        return 0;
    }
    // Replays of hills from files fly on the hills of the folder it is run in.
    ReadInstalledHills(kHillFolder);
    int failed = 0;
    for (int i = 1; i < argc; ++i) failed += VerifyFile(argv[i]) ? 0 : 1;
    return failed == 0 ? 0 : 1;
}
