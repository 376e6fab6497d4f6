// SPDX-License-Identifier: GPL-3.0-or-later
// A sound engine that plays nothing and remembers every call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sound.h"

struct SoundCall {
    std::string operation;  // "play", "stop", "stopAll", "release"
    std::string file;
    bool looped = false;
};

SoundEngine* RecordingSoundEngine();
const std::vector<SoundCall>& RecordedSounds();
void ClearRecordedSounds();
int CountPlays(const std::string& file);
// The last level set for the file (kept apart from the calls), -1 when none was.
float RecordedVolume(const std::string& file);
