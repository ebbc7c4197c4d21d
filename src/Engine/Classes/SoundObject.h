#pragma once
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/sound/SoundTransform.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace engine {

/// One sound playing through the engine's registry.
class SoundObject : public std::enable_shared_from_this<SoundObject> {
public:
    SoundObject(std::shared_ptr<platform::Sound> sound_, std::shared_ptr<platform::SoundChannel> channel, int loops = 0,
                const platform::SoundTransform* transform = nullptr, std::string musicName = {});
    std::shared_ptr<platform::Sound> sound;
    bool isMusic = false;
    const std::string& name() const { return m_music_name; }
    int loops() const { return m_loops; }
    void setLoops(int l) { m_loops = l; }
    double volume() const;
    void setVolume(double v);
    double pan() const;
    void setPan(double p);
    double position() const;
    bool isPlaying() const { return !m_isPaused; }
    bool canReloop();
    void pause();
    void unpause();
    void stop(bool notify = true);
    const std::shared_ptr<platform::SoundChannel>& channel() const { return m_soundChannel; }
    void watchChannel();

private:
    bool m_reloop;
    std::shared_ptr<platform::SoundChannel> m_soundChannel;
    double m_pausePoint = 0;
    bool m_isPaused = false;
    int m_loops;
    platform::SoundTransform m_transform;
    std::string m_music_name;
    platform::ScopedConnection m_end;
};

}  // namespace engine
