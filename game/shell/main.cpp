// Valtrand: a ski-jumping game. Start-up, then the window and its main loop.
#include "game/replay/replay.h"
#include "game/shell/shell.h"

// `game --replay FILE` starts straight into a kept replay.
int main(int argc, char** argv) {
    InitProgramState();
    ReadCommandLine(argc, argv);
    return WinMain();
}
