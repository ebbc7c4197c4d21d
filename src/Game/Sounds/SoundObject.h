#pragma once
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/sound/SoundTransform.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace qrx {

/// One playing sound: its sound, channel, loop count and music flag.
class SoundObject : public std::enable_shared_from_this<SoundObject> {
public:
    SoundObject(std::shared_ptr<platform::Sound> sound_, std::shared_ptr<platform::SoundChannel> channel, int loops = 0,
                const platform::SoundTransform* transform = nullptr);
    ~SoundObject();

    std::shared_ptr<platform::Sound> sound;
    bool isMusic = false;
    int serialNo = 0;
    std::string soundId;

    int loops() const { return m_loops; }
    void setLoops(int l) { m_loops = l; }
    double volume() const;
    void setVolume(double v);
    double pan() const;
    void setPan(double p);
    /// Playback position in ms.
    double position() const;
    bool isPlaying() const { return !m_isPaused; }
    /// Returns the re-arm flag and clears it.
    bool canReloop();
    void pause();
    void unpause();
    /// Stops the channel; with `notify` the handle is not re-armed and leaves the player at once.
    void stop(bool notify = true);
    std::string toString() const;
    const std::shared_ptr<platform::SoundChannel>& channel() const { return m_soundChannel; }
    /// Listens for its channel's end (done by the player once the handle is listed).
    void watchChannel();

    static inline int serial = 0;

private:
    bool m_reloop;
    std::shared_ptr<platform::SoundChannel> m_soundChannel;
    double m_pausePoint = 0;
    bool m_isPaused = false;
    int m_loops;
    platform::SoundTransform m_transform;
    platform::ScopedConnection m_end;
};

}  // namespace qrx
