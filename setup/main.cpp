// SPDX-License-Identifier: GPL-3.0-or-later
// The settings program: shows the settings dialog once and ends when it closes.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "game/settings/atomic_file.h"
#include "setup/setup.h"

namespace {

// Answered before Qt starts, so they need no display.
bool AnsweredOnTheTerminal(int argc, char** argv) {
    if (argc != 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "usage: %s\n"
            "Chooses Valtrand's game speed, language and level of detail; the game takes\n"
            "them at its next start. The files are written to data/ in the working folder.\n"
            "  --help     this text\n"
            "  --version  the version and the licence\n",
            argv[0]);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf(
            "Valtrand settings %s\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n",
            VALTRAND_VERSION);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnsweredOnTheTerminal(argc, argv)) return 0;
    QApplication application(argc, argv);
    RemoveStaleTemporaryFiles("data");  // left by a save that was cut short
    QApplication::setWindowIcon(AppIcon());

    SettingsDialog dialog;
    dialog.exec();  // OK has written the files already; a cancel writes nothing
    return 0;
}
