// SPDX-License-Identifier: GPL-3.0-or-later
// The three settings files, the game's options file and the competitor-count file: the same
// bytes in each.
#include "fuzz/fuzz_target.h"
#include "game/assets/assets.h"
#include "game/settings/game_options.h"
#include "game/settings/settings_file.h"

FUZZ_TARGET(settings) {
    for (const char* path : {kSpeedFile, kLanguageFile, kDetailFile})
        WriteFuzzFile(path, data, size);
    ReadSettings();
    WriteFuzzFile("data/options.zqd", data, size);
    (void)ReadGameOptions("data/options.zqd");
    for (const int chars : {0, 1, 3, 100}) (void)ReadLeadingIntFile(kSpeedFile, chars);
}
