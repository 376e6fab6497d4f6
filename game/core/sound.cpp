// SPDX-License-Identifier: GPL-3.0-or-later
// The game's four sound operations, through whichever engine is installed.
#include <initializer_list>

#include "game/core/core.h"

// Passes each sound request to the engine soundEngine points at; while that pointer is null,
// requests are dropped, so callers need no check of their own.
SoundEngine* soundEngine = nullptr;

namespace {
void PlayNothing(const char*, bool) {}
void StopNothing(const char*) {}
void DoNothing() {}
}  // namespace

// Empty functions rather than nulls, because play, stopByName, stopAll and release are called
// untested; only setVolume is checked for null first.
SoundEngine silentSoundEngine = {PlayNothing, StopNothing, DoNothing, DoNothing, nullptr};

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

namespace {

void SetFileVolume(const char* file, int level, int levelSteps) {
    // Rejecting levelSteps of zero or less also protects the division below.
    if (!soundEngine || !soundEngine->setVolume || levelSteps <= 0) return;
    // Level 3 of 4 steps gives 0.75; dividing the integers would give 0.
    soundEngine->setVolume(file, static_cast<float>(level) / static_cast<float>(levelSteps));
}

}  // namespace

void ApplySoundVolumes(int music, int effects, int loops, int levelSteps) {
    SetFileVolume("m2.wav", music, levelSteps);
    for (const char* effect : {"start.wav", "jump.wav", "land.wav"})
        SetFileVolume(effect, effects, levelSteps);
    for (const char* loop : {"wind.wav", "najazd.wav"}) SetFileVolume(loop, loops, levelSteps);
}
