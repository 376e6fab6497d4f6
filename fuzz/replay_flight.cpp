// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a kept replay, its checksum made right so that the mutations reach the reader's
// every stage, and whatever the reader accepts flown to its end by the simulation alone, as
// valtrand-verify flies it: no crash, no hang, and the game's state put back afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/sim/sim.h"

namespace {

// Long recordings are valid but slow to fly; the fuzzer learns nothing more from them.
constexpr int32_t kMostFramesFlown = 20000;

uint32_t Fnv(const std::string& text, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<uint8_t>(text[i])) * 16777619u;
    return hash;
}

// The last "check " line recomputed over everything before it, as the game writes it.
std::string WithRightChecksum(std::string text) {
    const size_t check = text.rfind("check ");
    if (check == std::string::npos || (check > 0 && text[check - 1] != '\n')) return text;
    char line[32];
    std::snprintf(line, sizeof line, "check %08x\n", Fnv(text, check));
    return text.substr(0, check) + line;
}

}  // namespace

FUZZ_TARGET(replay_flight) {
    const std::string text =
        WithRightChecksum(std::string(reinterpret_cast<const char*>(data), size));
    ReplayFile replay;
    std::string error;
    if (!ParseReplay(text.data(), text.size(), replay, error)) return;
    if (replay.recording.frames > kMostFramesFlown) return;
    const JumpSnapshot before = CaptureJumpSnapshot();
    ReflownJump flown;
    VerifyReplay(replay, flown, error);
    if (!SameJumpSnapshot(CaptureJumpSnapshot(), before)) std::abort();
    if (ReplayRunning()) std::abort();
}
