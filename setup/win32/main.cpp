// SPDX-License-Identifier: GPL-3.0-or-later
// The settings program: shows the settings dialog once and ends when it closes.
#include <cstring>

#include "game/settings/atomic_file.h"
#include "setup/win32/win32_setup.h"

namespace {

// "--help" and "--version" are answered in a message box, as a program without a console
// can; the texts are those of the Linux program.
bool AnsweredInABox(const char* commandLine) {
    const char* text = nullptr;
    if (std::strcmp(commandLine, "--help") == 0) {
        text =
            "usage: setup.exe\n"
            "Chooses Valtrand's game speed, language and level of detail; the game takes "
            "them at its next start. The files are written to data\\ beside the program.\n"
            "  --help     this text\n"
            "  --version  the version and the licence";
    } else if (std::strcmp(commandLine, "--version") == 0) {
        text = "Valtrand settings " VALTRAND_VERSION
               "\n"
               "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.";
    }
    if (!text) return false;
    MessageBoxA(nullptr, text, "SETUP", MB_OK | MB_ICONINFORMATION);
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (AnsweredInABox(commandLine)) return 0;
    RemoveStaleTemporaryFiles("data");  // left by a save that was cut short
    // OK has written the files already; a cancel writes nothing.
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, SettingsDialogProc, 0);
    return 0;
}
