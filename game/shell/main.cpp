// Valtrand: a ski-jumping game. Start-up, then the window and its main loop.
#include "game/shell/shell.h"

int main(int argc, char** argv) {
    if (!ReadCommandLine(argc, argv)) return 2;
    InitProgramState();
    return WinMain();
}
