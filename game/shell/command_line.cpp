// SPDX-License-Identifier: GPL-3.0-or-later
// `game --replay FILE`: the file is remembered at start and played once the window is open.
#include <cstring>

#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "platform/window.h"

namespace {
std::string commandLineReplay;
}

void RememberCommandLineReplay(const char* path) {
    commandLineReplay = path;
}

void StartCommandLineReplay() {
    if (commandLineReplay.empty()) return;
    ReplayFile replay;
    std::string error;
    const std::string path = commandLineReplay;
    commandLineReplay.clear();
    if (!LoadReplayFile(path.c_str(), replay, error)) {
        // The game goes on as if started without the file.
        const std::string message = "The replay " + path + " cannot be played: " + error + ".";
        PlatformMessageBox(message.c_str(), "REPLAY", MessageBoxKind::Exclamation);
        return;
    }
    StartSavedReplay(replay);
}
