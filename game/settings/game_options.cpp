// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings/game_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/settings/atomic_file.h"
#include "game/settings/player_file.h"

GameOptionsRecord gameOptions;

namespace {

struct OptionField {
    const char* name;
    bool GameOptionsRecord::*value;
};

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
    while (std::fgets(line, sizeof line, file)) ApplyOptionLine(options, line);
    std::fclose(file);
    return options;
}

bool WriteGameOptions(const GameOptionsRecord& options, const char* path) {
    std::string text;
    for (const OptionField& field : kOptionFields)
        text += std::string(field.name) + (options.*field.value ? " 1\n" : " 0\n");
    return WriteFileAtomically(path, text.data(), text.size());
}
