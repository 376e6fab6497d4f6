// SPDX-License-Identifier: GPL-3.0-or-later
// Valtrand: a ski-jumping game. Start-up, then the window and its main loop.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/replay/replay.h"
#include "game/settings/atomic_file.h"
#include "game/shell/shell.h"
#include "platform/window.h"

namespace {

bool IsOnlyOption(int argc, char** argv, const char* option) {
    return argc == 2 && std::strcmp(argv[1], option) == 0;
}

// On the terminal; the Windows program has none, so there it is a message box.
void Tell(const std::string& text) {
#ifdef _WIN32
    PlatformMessageBox(text.c_str(), "Valtrand", MessageBoxKind::Information);
#else
    std::fputs(text.c_str(), stdout);
#endif
}

}  // namespace

// `game --replay FILE` starts straight into a kept replay; `--frames N` ends after N frames.
// `--help` and `--version` answer and end before the window opens.
int main(int argc, char** argv) {
    if (IsOnlyOption(argc, argv, "--help")) {
        Tell(CommandLineHelp(argv[0]));
        return 0;
    }
    if (IsOnlyOption(argc, argv, "--version")) {
        Tell("Valtrand " VALTRAND_VERSION
             "\n"
             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n");
        return 0;
    }
    if (!ReadCommandLine(argc, argv)) return 2;
    // Saves cut short by a killed game leave their temporary files behind.
    RemoveStaleTemporaryFiles("data");
    RemoveStaleTemporaryFiles(kReplayFolder);
    RemoveStaleTemporaryFiles(kRecordReplayFolder);
    InitProgramState();
    return WinMain();
}
