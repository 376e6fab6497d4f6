// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/recording_sound.h"

namespace {

// Stands in for the sound engine with functions that log calls instead of playing. Play, stop and
// release calls go into one list in order, while volume levels go into a map by file, where the
// latest wins.
std::vector<SoundCall> calls;
std::map<std::string, float> volumes;

void Play(const char* file, bool looped) {
    calls.push_back({"play", file, looped});
}
void Stop(const char* file) {
    calls.push_back({"stop", file, false});
}
void StopAll() {
    calls.push_back({"stopAll", "", false});
}
void Release() {
    calls.push_back({"release", "", false});
}

void SetVolume(const char* file, float level) {
    volumes[file] = level;
}

SoundEngine recordingEngine = {Play, Stop, StopAll, Release, SetVolume};

}  // namespace

SoundEngine* RecordingSoundEngine() {
    return &recordingEngine;
}
const std::vector<SoundCall>& RecordedSounds() {
    return calls;
}
// Empties the call list only; recorded volumes carry over to the next test.
void ClearRecordedSounds() {
    calls.clear();
}

// Looped and single plays both count.
int CountPlays(const std::string& file) {
    int count = 0;
    for (const SoundCall& call : calls) count += call.operation == "play" && call.file == file;
    return count;
}

float RecordedVolume(const std::string& file) {
    auto found = volumes.find(file);
    return found == volumes.end() ? -1 : found->second;
}
