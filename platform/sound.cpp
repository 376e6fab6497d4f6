// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/sdl_start_up.h"

namespace {

bool deviceOpen = false;

// Channels grow by doubling from the start count up to this ceiling; past it the oldest
// sound that plays once makes room, so nothing piles up without limit.
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 64;

// Per channel: whether its last sound was started looped, and when (a running count), so a
// full mixer knows which one-off sound is the oldest.
bool channelLooped[kMaxChannels] = {};
unsigned long channelStarted[kMaxChannels] = {};
unsigned long playsStarted = 0;

// Decoded once, kept by file name; a file that would not load is remembered as null so it
// is not tried again on every call.
std::map<std::string, Mix_Chunk*> chunks;

// The player's level for a file, in the mixer's units; files not named play at full level.
std::map<std::string, int> fileVolumes;

int VolumeFor(const std::string& file) {
    auto found = fileVolumes.find(file);
    return found == fileVolumes.end() ? MIX_MAX_VOLUME : found->second;
}

// A player may put a file of their own in a sound's place; a named pipe or a device there
// would stop the game in the open or the read. Read as the game's own file reader does
// (game/settings/player_file.h, which this floor cannot use): opened without waiting, only a
// regular file, else no sound.
SDL_RWops* OpenSoundFile(const char* file) {
#ifdef _WIN32
    return SDL_RWFromFile(file, "rb");
#else
    const int fd = open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    const int flags = fcntl(fd, F_GETFL);
    FILE* stream = nullptr;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && flags >= 0 &&
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        stream = fdopen(fd, "rb");
    }
    if (stream == nullptr) {
        close(fd);
        return nullptr;
    }
    SDL_RWops* opened = SDL_RWFromFP(stream, SDL_TRUE);
    if (opened == nullptr) std::fclose(stream);
    return opened;
#endif
}

Mix_Chunk* ChunkFor(const char* file) {
    auto found = chunks.find(file);
    if (found != chunks.end()) return found->second;
    SDL_RWops* opened = OpenSoundFile(file);
    Mix_Chunk* chunk = opened ? Mix_LoadWAV_RW(opened, 1) : nullptr;
    chunks.emplace(file, chunk);
    return chunk;
}

bool IsLoopingOn(int channel, const Mix_Chunk* chunk) {
    return Mix_Playing(channel) && channelLooped[channel] && Mix_GetChunk(channel) == chunk;
}

bool AlreadyLooping(const Mix_Chunk* chunk) {
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (IsLoopingOn(channel, chunk)) return true;
    }
    return false;
}

// The channel of the sound playing once that started first, or -1 when every one loops.
int OldestOneOffChannel() {
    int oldest = -1;
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (channelLooped[channel]) continue;
        if (oldest < 0 || channelStarted[channel] < channelStarted[oldest]) oldest = channel;
    }
    return oldest;
}

// A free channel, growing the mixer up to its ceiling, or past it the oldest one-off
// sound's channel, halted; -1 when every channel holds a loop.
int ChannelToPlayOn() {
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    if (channels < kMaxChannels) {
        Mix_AllocateChannels(channels * 2 < kMaxChannels ? channels * 2 : kMaxChannels);
        return channels;
    }
    const int oldest = OldestOneOffChannel();
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

// A sound is heard on top of the others, even of itself; only a loop that is already going
// is left to go on, so the wind started by every jump plays once.
void Play(const char* file, bool looped) {
    if (!deviceOpen) return;
    Mix_Chunk* chunk = ChunkFor(file);
    if (!chunk) return;
    if (looped && AlreadyLooping(chunk)) return;
    const int channel = ChannelToPlayOn();
    if (channel < 0) return;
    Mix_Volume(channel, VolumeFor(file));  // before it starts, so no loud first moment
    if (Mix_PlayChannel(channel, chunk, looped ? -1 : 0) != channel) return;
    channelLooped[channel] = looped;
    channelStarted[channel] = ++playsStarted;
}

void StopByName(const char* file) {
    if (!deviceOpen) return;
    auto found = chunks.find(file);
    if (found == chunks.end() || !found->second) return;
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
        }
    }
}

void StopAll() {
    if (deviceOpen) Mix_HaltChannel(-1);
}

void Release() {
    if (!deviceOpen) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

// Taken at once by every instance of the file playing now (a looping wind is heard softer
// as soon as the player lowers it) and by every one started later.
void SetVolume(const char* file, float level) {
    const float clamped = level < 0 ? 0 : level > 1 ? 1 : level;
    const int volume = static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
    fileVolumes[file] = volume;
    if (!deviceOpen) return;
    auto found = chunks.find(file);
    if (found == chunks.end() || !found->second) return;
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second)
            Mix_Volume(channel, volume);
    }
}

SoundEngine mixerEngine = {Play, StopByName, StopAll, Release, SetVolume};

}  // namespace

SoundEngine* CreateMixerSoundEngine() {
    BeginSdlStartUp();
    if (!deviceOpen && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
            deviceOpen = true;
            Mix_AllocateChannels(kStartChannels);
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    EndSdlStartUp();
    return &mixerEngine;
}

int MixerPlayingCount(const char* file) {
    if (!deviceOpen) return 0;
    auto found = chunks.find(file);
    if (found == chunks.end() || !found->second) return 0;
    int count = 0;
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) ++count;
    }
    return count;
}

std::vector<int> MixerPlayingVolumes(const char* file) {
    std::vector<int> volumes;
    if (!deviceOpen) return volumes;
    auto found = chunks.find(file);
    if (found == chunks.end() || !found->second) return volumes;
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second)
            volumes.push_back(Mix_Volume(channel, -1));
    }
    return volumes;
}

int MixerVolumeFor(const char* file) {
    return VolumeFor(file);
}

int MixerChannelCount() {
    return deviceOpen ? Mix_AllocateChannels(-1) : 0;
}
