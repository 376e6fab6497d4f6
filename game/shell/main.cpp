// Valtrand: a ski-jumping game. Start-up, then the window and its main loop.
#include "game/shell/shell.h"

int main() {
    InitProgramState();
    return WinMain();
}
