// SPDX-License-Identifier: GPL-3.0-or-later
// Sound over SDL2_mixer: the four operations the game asks of its sound engine.
//
// Implemented: WAV files decoded once and kept by name; play from the start at once, looped
// or not, a file heard again on top of itself (but a loop already going is not started
// twice); up to 64 sounds at once, past which the oldest one-off sound makes room; stop
// every instance of a file; stop all; release; a level per file (the player's volumes), taken
// at once by the instances playing and kept for those to come. With no audio device, or a
// file that will not load, everything stays silent. Missing: panning, positional sound.
#pragma once

#include <vector>

// The operations the game calls through; a test can hand the game its own table.
struct SoundEngine {
    void (*play)(const char* file, bool looped);
    void (*stopByName)(const char* file);
    void (*stopAll)();
    void (*release)();
    // The level the file plays at from now on, 0 (silent) to 1 (as recorded, the default),
    // the instances playing now included. May be null in an engine that has no levels.
    void (*setVolume)(const char* file, float level);
};

// Called once at program start: opens the audio device and returns the mixer's table.
// Without a device the table still works and plays nothing.
SoundEngine* CreateMixerSoundEngine();

// How many instances of the file are playing now, and how many channels the mixer has
// (tests and diagnostics).
int MixerPlayingCount(const char* file);
int MixerChannelCount();
// The mixer's volume (0 to 128) of each channel playing the file now, and the level a new
// instance of it would start at (tests).
std::vector<int> MixerPlayingVolumes(const char* file);
int MixerVolumeFor(const char* file);
