// SPDX-License-Identifier: GPL-3.0-or-later
// The three settings read at start, and the texts in the player's language.
#include "game/settings/settings.h"

// Holds the three start settings as floats and picks texts by one of them. Before ReadSettings
// runs, or when a file gives no usable number, the values set here stand: full speed, and English,
// because language 0 matches neither test in InLanguage.
float speedFactor = 1.0f;
float language = 0;
float detailLevel = 0;

const char* InLanguage(const Words& words) {
    // Exact comparison works because ReadSettings stores these same whole-number constants.
    if (language == 1.0f) return words.polish;
    if (language == 3.0f) return words.german;
    return words.english;
}

const char* SaveFailureText(int error) {
    static constexpr Words kDiskFull = {"Nie zapisano: dysk jest pełny",
                                        "Not saved: the disk is full",
                                        "Nicht gespeichert: der Datenträger ist voll"};
    static constexpr Words kFolderNotWritable = {
        "Nie zapisano: w folderze nie można zapisywać", "Not saved: the folder cannot be written",
        "Nicht gespeichert: der Ordner ist nicht beschreibbar"};
    return InLanguage(SaveFailureOf(error) == SaveFailure::DiskFull ? kDiskFull
                                                                    : kFolderNotWritable);
}

namespace {

// A setting holds 1, 2 or 3; anything else leaves the variable as it was.
void ApplySetting(const char* file, float& variable, float one, float two, float three) {
    // Up to three characters are read so that a longer number is not mistaken for its first digit:
    // "12" gives 12 and changes nothing. A missing file gives 0, with the same result.
    switch (ReadLeadingIntFile(file, 3)) {
        case 1:
            variable = one;
            break;
        case 2:
            variable = two;
            break;
        case 3:
            variable = three;
            break;
        default:
            break;
    }
}

}  // namespace

void ReadSettings() {
    ApplySetting(kSpeedFile, speedFactor, 0.1f, 0.5f, 1.0f);
    ApplySetting(kLanguageFile, language, 1.0f, 2.0f, 3.0f);
    ApplySetting(kDetailFile, detailLevel, 1.0f, 2.0f, 3.0f);
}
