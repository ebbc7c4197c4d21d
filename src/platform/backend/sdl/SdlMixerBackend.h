#pragma once
#include <memory>
#include <vector>

#include "platform/sound/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

/// Plays sounds through SDL_mixer, one mixer channel per voice (32).
class SdlMixerBackend : public AudioBackend {
public:
    /// Opens the audio device; null when there is none.
    static std::shared_ptr<SdlMixerBackend> open();
    ~SdlMixerBackend() override;
    const char* name() const override { return "sdl_mixer"; }
    std::shared_ptr<void> prepare(const std::string& bytes, const SoundInfo& info) override;
    int start(const std::shared_ptr<void>& data, int64_t startMs, int plays, double volume, double pan) override;
    void stop(int voice) override;
    void setVolume(int voice, double volume, double pan) override;

    SdlMixerBackend() = default;

private:
    struct Voice {
        std::shared_ptr<void> data;       // keeps the decoded sound alive
        std::shared_ptr<Mix_Chunk> part;  // a chunk starting at the offset
    };
    std::vector<Voice> m_voices;
    int m_freq = 0;
    int m_channels = 0;
    int m_bytesPerSample = 2;
};

}  // namespace platform
