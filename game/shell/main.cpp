// Valtrand: a ski-jumping game. Start-up, then the window and its main loop.
#include "game/shell/shell.h"

// `game --replay FILE` starts straight into a kept replay; `--frames N` ends after N frames.
int main(int argc, char** argv) {
    if (!ReadCommandLine(argc, argv)) return 2;
    InitProgramState();
    return WinMain();
}
