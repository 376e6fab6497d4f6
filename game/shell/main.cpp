// Valtrand: a ski-jumping game. Start-up, then the window and its main loop.
#include "game/assets/atomic_file.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"

// `game --replay FILE` starts straight into a kept replay; `--frames N` ends after N frames.
int main(int argc, char** argv) {
    if (!ReadCommandLine(argc, argv)) return 2;
    // Saves cut short by a killed game leave their temporary files behind.
    RemoveStaleTemporaryFiles("data");
    RemoveStaleTemporaryFiles(kReplayFolder);
    InitProgramState();
    return WinMain();
}
