// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings/settings_file.h"

#include <cstdio>
#include <cstring>

#include "game/settings/atomic_file.h"
#include "game/settings/player_file.h"

// Reads a small decimal number from the start of a file and replaces a file's text; a missing
// file, an empty one and a written 0 all read as 0.
int ParseLeadingInt(const char* text) {
    unsigned value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<unsigned>(*text - '0');
    return static_cast<int>(value);
}

int ReadLeadingIntFile(const char* path, int maxChars) {
    char line[64] = {};
    if (maxChars < 0) maxChars = 0;
    // One byte stays free for the terminator, so at most 63 characters are read.
    if (maxChars > static_cast<int>(sizeof line) - 1) maxChars = sizeof line - 1;
    FILE* file = OpenPlayerFile(path, "r");
    if (!file) return 0;
    if (!std::fgets(line, maxChars + 1, file)) line[0] = '\0';
    std::fclose(file);
    return ParseLeadingInt(line);
}

bool WriteTextFile(const char* path, const char* text) {
    return WriteFileAtomically(path, text, std::strlen(text));
}
