/*
 * Plays sounds on mixer channels whose numbers double as voice numbers and as indices into
 * m_voices. prepare decodes a file's bytes into a chunk, start plays that chunk or the part of it
 * after an offset, and stop and setVolume act on the channel start returned. m_voices holds on to
 * what a channel plays, because the mixer reads those samples without owning them.
 */
#include "platform/backend/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<SdlMixerBackend> SdlMixerBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(32);
    auto b = std::make_shared<SdlMixerBackend>();
    Uint16 fmt = 0;
    Mix_QuerySpec(&b->m_freq, &fmt, &b->m_channels);
    b->m_bytesPerSample = SDL_AUDIO_BITSIZE(fmt) / 8;
    b->m_voices.resize(32);
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    m_voices.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<void> SdlMixerBackend::prepare(const std::string& bytes, const SoundInfo&) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
    if (!c) return nullptr;
    return std::shared_ptr<Mix_Chunk>(c, Mix_FreeChunk);
}

int SdlMixerBackend::start(const std::shared_ptr<void>& data, int64_t startMs, int plays, double volume, double pan) {
    auto* chunk = static_cast<Mix_Chunk*>(data.get());
    if (!chunk) return -1;
    // The mixer converted the sound to the device format: seek in bytes.
    const int frame = m_channels * m_bytesPerSample;
    // Whole frames first, then bytes, so the offset cannot fall inside a frame: 500 ms at 44100 Hz
    // with 4-byte frames is 22050 frames, or 88200 bytes.
    Uint32 offset = static_cast<Uint32>(startMs * m_freq / 1000) * static_cast<Uint32>(frame);
    offset = std::min(offset, chunk->alen);
    std::shared_ptr<Mix_Chunk> part;
    Mix_Chunk* toPlay = chunk;
    if (offset > 0) {
        if (offset >= chunk->alen) return -1;
        // The new chunk points into the original's samples without copying them, so the voice must
        // keep both.
        part.reset(Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset), Mix_FreeChunk);
        if (!part) return -1;
        toPlay = part.get();
    }
    // The mixer counts repeats after the first play: 3 plays pass 2, and 0 plays still sound once.
    const int ch = Mix_PlayChannel(-1, toPlay, std::max(0, plays - 1));
    if (ch < 0 || ch >= static_cast<int>(m_voices.size())) return -1;
    m_voices[ch] = Voice{data, part};
    setVolume(ch, volume, pan);
    return ch;
}

void SdlMixerBackend::stop(int voice) {
    if (voice < 0 || voice >= static_cast<int>(m_voices.size())) return;
    Mix_HaltChannel(voice);
    m_voices[voice] = Voice{};
}

void SdlMixerBackend::setVolume(int voice, double volume, double pan) {
    if (voice < 0 || voice >= static_cast<int>(m_voices.size())) return;
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    const double p = std::clamp(pan, -1.0, 1.0);
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, and 0 leaves both at
    // 255.
    const Uint8 left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - p)));
    const Uint8 right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + p)));
    Mix_SetPanning(voice, left, right);
}

}  // namespace platform
