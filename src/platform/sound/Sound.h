#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/events/EventDispatcher.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundTransform.h"

namespace platform {

/// Encoded audio (WAV or Ogg Vorbis) ready to play. Loading from a file
/// completes on the loop ("complete" or "ioError"), as on a device.
class Sound : public EventDispatcher {
public:
    Sound() = default;
    /// A loaded sound from bytes, or the reason it cannot be one.
    static Result<std::shared_ptr<Sound>> fromBytes(const std::string& bytes);
    /// Takes bytes now (embedded sounds); fails for unreadable audio.
    Status loadBytes(const std::string& bytes);
    /// Reads `path` after the current handler returns; then "complete" or
    /// "ioError" (an ErrorEvent naming the path).
    void load(const std::string& path);

    const std::string& url() const { return m_url; }
    /// Bytes read so far and in all; equal and above 0 once loaded.
    int64_t bytesLoaded() const { return m_loaded; }
    int64_t bytesTotal() const { return m_total; }
    bool isLoaded() const { return m_total > 0 && m_loaded == m_total && m_data != nullptr; }
    /// Length in ms.
    int64_t length() const { return m_info.lengthMs; }
    const SoundInfo& info() const { return m_info; }

    /// Plays from `startTimeMs`, `loops` times in all (0 and 1 both play
    /// once; every repeat starts again at startTimeMs). Null when the sound
    /// is not loaded or no channel is free.
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr);

private:
    std::string m_url;
    int64_t m_loaded = 0;
    int64_t m_total = 0;
    SoundInfo m_info;
    std::shared_ptr<void> m_data;
    std::string m_backendName;
};

}  // namespace platform
