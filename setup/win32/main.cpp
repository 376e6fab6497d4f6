// The settings program: shows the settings dialog once and ends when it closes.
#include "game/assets/atomic_file.h"
#include "setup/win32/win32_setup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    RemoveStaleTemporaryFiles("data");  // left by a save that was cut short
    // OK has written the files already; a cancel writes nothing.
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, SettingsDialogProc, 0);
    return 0;
}
