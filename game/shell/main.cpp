// Valtrand: a ski-jumping game. Start-up, then the window and its main loop.
#include <cstdio>
#include <cstring>

#include "game/shell/shell.h"

namespace {

bool IsOnlyOption(int argc, char** argv, const char* option) {
    return argc == 2 && std::strcmp(argv[1], option) == 0;
}

}  // namespace

// `game --replay FILE` starts straight into a kept replay; `--frames N` ends after N frames.
// `--help` and `--version` print and end before the window opens.
int main(int argc, char** argv) {
    if (IsOnlyOption(argc, argv, "--help")) {
        PrintCommandLineHelp(stdout, argv[0]);
        return 0;
    }
    if (IsOnlyOption(argc, argv, "--version")) {
        std::printf(
            "Valtrand %s\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n",
            VALTRAND_VERSION);
        return 0;
    }
    if (!ReadCommandLine(argc, argv)) return 2;
    InitProgramState();
    return WinMain();
}
