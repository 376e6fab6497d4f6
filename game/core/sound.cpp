// SPDX-License-Identifier: GPL-3.0-or-later
// The game's four sound operations, through whichever engine is installed.
#include "game/core/core.h"

SoundEngine* soundEngine = nullptr;

namespace {
void PlayNothing(const char*, bool) {}
void StopNothing(const char*) {}
void DoNothing() {}
}  // namespace

SoundEngine silentSoundEngine = {PlayNothing, StopNothing, DoNothing, DoNothing};

void PlaySoundFile(const char* file, bool looped) {
    if (soundEngine) soundEngine->play(file, looped);
}

void StopSound(const char* file) {
    if (soundEngine) soundEngine->stopByName(file);
}

void StopAllSounds() {
    if (soundEngine) soundEngine->stopAll();
}

void ReleaseSoundEngine() {
    if (soundEngine) soundEngine->release();
}
