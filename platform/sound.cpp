#include "platform/sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>

namespace {

bool deviceOpen = false;

// Decoded once, kept by file name; a file that would not load is remembered as null so it
// is not tried again on every call.
std::map<std::string, Mix_Chunk*> chunks;

Mix_Chunk* ChunkFor(const char* file) {
    auto found = chunks.find(file);
    if (found != chunks.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file);
    chunks.emplace(file, chunk);
    return chunk;
}

void Play(const char* file, bool looped) {
    if (!deviceOpen) return;
    Mix_Chunk* chunk = ChunkFor(file);
    if (!chunk) return;
    if (Mix_PlayChannel(-1, chunk, looped ? -1 : 0) == -1) {
        // Every channel busy: add more, so a sound is always heard on top of the others.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        Mix_PlayChannel(-1, chunk, looped ? -1 : 0);
    }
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

SoundEngine mixerEngine = {Play, StopByName, StopAll, Release};

}  // namespace

SoundEngine* CreateMixerSoundEngine() {
    if (!deviceOpen && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
            deviceOpen = true;
            Mix_AllocateChannels(32);
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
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
