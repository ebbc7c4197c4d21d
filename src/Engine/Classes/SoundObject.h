#pragma once
#include <memory>
#include <string>

#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundTransform.h"

namespace platform {
class Sound;
}  // namespace platform

namespace engine {

class SoundPlayer;

/// One playing sound (a handle) of a sound player: its sound, channel, loop
/// count and music flag. The engine's registry and the game's player share it.
class SoundObject final : public std::enable_shared_from_this<SoundObject>, public platform::SoundChannel::Watcher {
public:
    SoundObject(std::shared_ptr<platform::Sound> sound_, std::shared_ptr<platform::SoundChannel> channel, int loops = 0,
                const platform::SoundTransform* transform = nullptr, std::string musicName = {});
    std::shared_ptr<platform::Sound> sound;
    bool isMusic = false;
    /// From the class-wide counter `serial`, which counts every handle made.
    int serialNo = 0;
    /// The id of a sound loaded from a URL by the game's player ("" otherwise).
    std::string soundId;
    static inline int serial = 0;
    const std::string& name() const { return m_music_name; }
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
    /// Stops the channel; with `notify` the handle is not re-armed and leaves its player at once.
    void stop(bool notify = true);
    /// "Sound[" + soundId + "] #" + serialNo.
    std::string toString() const;
    const std::shared_ptr<platform::SoundChannel>& channel() const { return m_soundChannel; }
    /// Reports the channel's end to `owner` (done by the player once the handle is listed).
    void watchChannel(SoundPlayer* owner);
    /// The channel's own end, told to the player that listed the handle.
    void channelCompleted() override;

private:
    bool m_reloop;
    std::shared_ptr<platform::SoundChannel> m_soundChannel;
    double m_pausePoint = 0;
    bool m_isPaused = false;
    int m_loops;
    platform::SoundTransform m_transform;
    std::string m_music_name;
    SoundPlayer* m_owner = nullptr;  // the process-lived player that listed it
};

}  // namespace engine
