// SPDX-License-Identifier: GPL-3.0-or-later
// Sound over SDL2_mixer: the four operations the game asks of its sound engine.
//
// Implemented: WAV files decoded once and kept by name; play from the start at once, looped
// or not, a file heard again on top of itself (but a loop already going is not started
// twice); up to 64 sounds at once, past which the oldest one-off sound makes room; stop
// every instance of a file; stop all; release. With no audio device, or a file that will not load,
// everything stays silent. Missing: volume, panning, positional sound; the game uses none.
#pragma once

// The operations the game calls through; a test can hand the game its own table.
struct SoundEngine {
    void (*play)(const char* file, bool looped);
    void (*stopByName)(const char* file);
    void (*stopAll)();
    void (*release)();
};

// Called once at program start: opens the audio device and returns the mixer's table.
// Without a device the table still works and plays nothing.
SoundEngine* CreateMixerSoundEngine();

// How many instances of the file are playing now, and how many channels the mixer has
// (tests and diagnostics).
int MixerPlayingCount(const char* file);
int MixerChannelCount();
