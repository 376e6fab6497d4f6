// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/run_folder.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/core.h"
#include "game/shell/shell.h"

// Copies a run folder to a scratch one and starts the game's state inside it.
// StartInScratchRunFolder gives the order: cores first, then the SDL drivers, the copy, the
// working folder and the seed flag, with InitProgramState last so that it runs with all of these
// in place. When the cores can't be had it returns before anything is copied.
std::filesystem::path MakeScratchRunFolder(const std::filesystem::path& run) {
    namespace fs = std::filesystem;
    const fs::path scratch =
        fs::temp_directory_path() / ("valtrand-bench-" + std::to_string(::getpid()));
    // Process ids come round again, so a folder left under the same number is cleared first.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "replays");
    for (const fs::directory_entry& entry : fs::directory_iterator(run)) {
        const std::string name = entry.path().filename().string();
        if (name == "replays") continue;
        if (name == "textures") {
            // A relative link target would be resolved from the scratch folder, so the path is
            // made absolute.
            fs::create_directory_symlink(fs::absolute(entry.path()), scratch / name);
        } else {
            fs::copy(entry.path(), scratch / name, fs::copy_options::recursive);
        }
    }
    fs::remove(scratch / "data" / "records.zqd");
    fs::remove(scratch / "data" / "options.zqd");
    return scratch;
}

bool KeepToCores(int n) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < n; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, &chosen);
        ++taken;
    }
    if (taken < n) {
        std::fprintf(stderr, "only %d cores to run on\n", taken);
        return false;
    }
    // Pid 0 is the calling thread; threads inherit the mask when they are created, so ones already
    // running are not moved.
    if (sched_setaffinity(0, sizeof chosen, &chosen) != 0) return false;
    setenv("LP_NUM_THREADS", std::to_string(n).c_str(), 0);
    return true;
}

std::filesystem::path StartInScratchRunFolder(const std::filesystem::path& run, int cores) {
    if (cores > 0 && !KeepToCores(cores)) return {};
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path scratch = MakeScratchRunFolder(run);
    std::filesystem::current_path(scratch);
    useFixedRandomSeed = true;
    InitProgramState();
    return scratch;
}
