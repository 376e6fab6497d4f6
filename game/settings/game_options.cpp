// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings/game_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/settings/atomic_file.h"
#include "game/settings/player_file.h"

// Saves a record of options as "name value" lines and reads it back, both ways from the same
// tables, so a field added to a table is read and written with no further code. Reading starts
// from the record's defaults and offers each line to three parsers, which ignore names they don't
// know. Writing builds the whole text in memory and hands it over in one call. The functions work
// on the record they return or are given, not on the global one.
GameOptionsRecord gameOptions;

namespace {

struct OptionField {
    const char* name;
    bool GameOptionsRecord::*value;
};

// The names are the keys in saved files: after a rename the old line is skipped and the default
// comes back.
constexpr OptionField kOptionFields[] = {
    {"hints", &GameOptionsRecord::hints},
    {"ghost", &GameOptionsRecord::ghost},
    {"opponents", &GameOptionsRecord::opponents},
    {"steadypace", &GameOptionsRecord::steadyPace},
    {"settledresults", &GameOptionsRecord::settledResults},
    {"ownrecords", &GameOptionsRecord::ownRecords},
    {"fieldopponents", &GameOptionsRecord::fieldOpponents},
    {"keys", &GameOptionsRecord::keyControls},
    {"mousecapture", &GameOptionsRecord::mouseCaptured},
    {"records", &GameOptionsRecord::records},
    {"season", &GameOptionsRecord::season},
};

struct VolumeField {
    const char* name;
    int GameOptionsRecord::*value;
};

constexpr VolumeField kVolumeFields[] = {
    {"musicvolume", &GameOptionsRecord::musicVolume},
    {"effectsvolume", &GameOptionsRecord::effectsVolume},
    {"windvolume", &GameOptionsRecord::loopsVolume},
};

constexpr const char* kDisplayKey = "display";
// Indexed by the number of the DisplayChoice in both directions, so the order must match the enum:
// Window is 2 and is written as "window".
constexpr const char* kDisplayWords[] = {"fullscreen", "desktop", "window"};

// The text after "name " when the line starts with it, else null.
const char* ValueAfter(const char* line, const char* name) {
    const size_t length = std::strlen(name);
    // The space keeps a name from matching a longer one, as "ghost" would in "ghosts 1".
    if (std::strncmp(line, name, length) != 0 || line[length] != ' ') return nullptr;
    return line + length + 1;
}

// The value ends the line: a line break, or the end of a file without one.
bool EndsLine(const char* text) {
    return *text == '\0' || *text == '\n' || *text == '\r';
}

// "musicvolume 7": a whole number from 0 to the full level, else the line is ignored.
void ApplyVolumeLine(GameOptionsRecord& options, const char* line) {
    for (const VolumeField& field : kVolumeFields) {
        const char* text = ValueAfter(line, field.name);
        if (!text || *text < '0' || *text > '9') continue;
        int level = 0;
        // Stopping once the level passes 10 keeps a long run of digits from overflowing: "999"
        // stops at 99 with a digit left, so EndsLine refuses it.
        while (*text >= '0' && *text <= '9' && level <= kFullVolume)
            level = level * 10 + (*text++ - '0');
        // The range needs its own check: "100" goes 1, 10, 100 and does end the line.
        if (EndsLine(text) && level <= kFullVolume) options.*field.value = level;
    }
}

void ApplyDisplayLine(GameOptionsRecord& options, const char* line) {
    const char* text = ValueAfter(line, kDisplayKey);
    if (!text) return;
    for (int choice = 0; choice < 3; ++choice) {
        const size_t length = std::strlen(kDisplayWords[choice]);
        if (std::strncmp(text, kDisplayWords[choice], length) == 0 && EndsLine(text + length))
            options.display = static_cast<DisplayChoice>(choice);
    }
}

// "name 0" or "name 1" sets the field of that name; anything else leaves the record alone.
void ApplyOptionLine(GameOptionsRecord& options, const char* line) {
    for (const OptionField& field : kOptionFields) {
        const size_t length = std::strlen(field.name);
        if (std::strncmp(line, field.name, length) != 0 || line[length] != ' ') continue;
        const char digit = line[length + 1];
        if (digit == '0' || digit == '1') options.*field.value = digit == '1';
    }
}

}  // namespace

GameOptionsRecord ReadGameOptions(const char* path) {
    GameOptionsRecord options;
    FILE* file = OpenPlayerFile(path, "r");
    if (!file) return options;
    char line[128];
    // When a name comes twice, the later valid line wins.
    while (std::fgets(line, sizeof line, file)) {
        ApplyOptionLine(options, line);
        ApplyVolumeLine(options, line);
        ApplyDisplayLine(options, line);
    }
    std::fclose(file);
    return options;
}

bool WriteGameOptions(const GameOptionsRecord& options, const char* path) {
    std::string text;
    for (const OptionField& field : kOptionFields)
        text += std::string(field.name) + (options.*field.value ? " 1\n" : " 0\n");
    for (const VolumeField& field : kVolumeFields)
        text += std::string(field.name) + " " + std::to_string(options.*field.value) + "\n";
    text +=
        std::string(kDisplayKey) + " " + kDisplayWords[static_cast<int>(options.display)] + "\n";
    return WriteFileAtomically(path, text.data(), text.size());
}
