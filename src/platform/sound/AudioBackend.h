#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Result.h"

namespace platform {

/// What the sound layer learns from encoded audio without playing it.
struct SoundInfo {
    std::string format;  ///< "wav" or "ogg"
    int sampleRate = 0;
    int channels = 0;
    int64_t lengthMs = 0;
};

/// Reads the header of WAV (PCM) or Ogg Vorbis bytes; fails on anything else.
Result<SoundInfo> probeSound(const std::string& bytes);

/// Makes sound audible. The sound layer keeps the time (positions and
/// completions come from the loop's clock), so a backend only starts, stops
/// and mixes voices.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Prepares decoded data for playing; null when the backend cannot.
    virtual std::shared_ptr<void> prepare(const std::string& bytes, const SoundInfo& info) = 0;
    /// Starts a voice at `startMs` playing `plays` times; returns a voice id
    /// or -1 when no voice is free.
    virtual int start(const std::shared_ptr<void>& data, int64_t startMs, int plays, double volume, double pan) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, double volume, double pan) = 0;
};

/// No output: headless runs and tests. Hands out up to 32 voices, as the
/// runtime limits a player to 32 channels.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr int MAX_VOICES = 32;
    const char* name() const override { return "null"; }
    std::shared_ptr<void> prepare(const std::string& bytes, const SoundInfo& info) override;
    int start(const std::shared_ptr<void>& data, int64_t startMs, int plays, double volume, double pan) override;
    void stop(int voice) override;
    void setVolume(int voice, double volume, double pan) override;

    /// Inspection for tests.
    int activeVoices() const;
    double volumeOf(int voice) const { return voice >= 0 && voice < MAX_VOICES ? m_volume[voice] : 0; }
    double panOf(int voice) const { return voice >= 0 && voice < MAX_VOICES ? m_pan[voice] : 0; }

private:
    bool m_used[MAX_VOICES] = {};
    double m_volume[MAX_VOICES] = {};
    double m_pan[MAX_VOICES] = {};
};

}  // namespace platform
