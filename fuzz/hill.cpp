// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a hill file: reading never crashes, a hill it accepts writes back to a text
// that reads to the same hill, and the folder reader offers it or reports it.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/jump/jump.h"

FUZZ_TARGET(hill) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    HillEntry hill;
    hill.name = "fuzzed";
    int line = 0;
    std::string reason;
    const bool accepted = ReadHillText(text, hill, line, reason);
    if (!accepted && reason.empty()) std::abort();
    if (accepted) {
        HillEntry again;
        again.name = "fuzzed";
        const std::string written = HillText(hill);
        if (!ReadHillText(written, again, line, reason) || HillText(again) != written) std::abort();
    }
    EnterFuzzScratchFolder();
    std::filesystem::create_directories(kHillFolder);
    WriteFuzzFile("hills/fuzzed.hill", data, size);
    ReadInstalledHills(kHillFolder);
    const bool offered = accepted && hill.label != BuiltInHill().label;
    const size_t expected = offered ? 2 : 1;
    if (installedHills.size() != expected || hillProblems.size() != 2 - expected) std::abort();
}
