// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include "game/settings/settings_file.h"
#include "setup/win32/win32_setup.h"

const std::array<SettingsList, 3> kSettingsLists = {{
    {IDC_SPEED, kSpeedFile, {"Slow", "Normal", "Fast"}},
    {IDC_LANGUAGE, kLanguageFile, {"Polski", "English", "Deutsch"}},
    {IDC_DETAIL, kDetailFile, {"Low", "Normal", "High"}},
}};

namespace {

// The place (0 to 2) of the item spelt exactly as the text, -1 for none.
int PlaceOf(const SettingsList& list, const std::string& text) {
    for (int place = 0; place < 3; ++place) {
        if (text == list.items[place]) return place;
    }
    return -1;
}

}  // namespace

std::vector<std::string> WriteChosenSettings(const std::array<std::string, 3>& chosen) {
    std::vector<std::string> failures;
    for (size_t i = 0; i < kSettingsLists.size(); ++i) {
        const SettingsList& list = kSettingsLists[i];
        const int place = PlaceOf(list, chosen[i]);
        if (place < 0) continue;
        // A failure here shows up as a failed write just below.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(list.file).parent_path(),
                                            ignored);
        const char digit[] = {static_cast<char>('1' + place), '\0'};
        if (!WriteTextFile(list.file, digit)) failures.emplace_back(list.file);
    }
    return failures;
}
