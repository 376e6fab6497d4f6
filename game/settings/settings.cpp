// SPDX-License-Identifier: GPL-3.0-or-later
// The three settings read at start, and the texts in the player's language.
#include "game/settings/settings.h"

float speedFactor = 1.0f;
float language = 0;
float detailLevel = 0;

const char* InLanguage(const Words& words) {
    if (language == 1.0f) return words.polish;
    if (language == 3.0f) return words.german;
    return words.english;
}

namespace {

// A setting holds 1, 2 or 3; anything else leaves the variable as it was.
void ApplySetting(const char* file, float& variable, float one, float two, float three) {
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
