/*
 * Wraps one sound channel so that a player can set its volume and pan, pause and resume it, and
 * hear when it ends. The settings live in the channel itself: setters read its transform, change
 * one field and write it back, and without a channel the getters give 0. An end reaches the owner
 * through onHandleEnd(), with true for the channel's own end and false for stop().
 */
#include "Engine/Classes/SoundObject.h"

#include "Engine/Managers/SoundPlayer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace engine {

SoundObject::SoundObject(std::shared_ptr<platform::Sound> sound_, std::shared_ptr<platform::SoundChannel> channel,
                         int loops, const platform::SoundTransform* transform, std::string musicName)
    : sound(std::move(sound_)),
      m_reloop(loops > 0),
      m_soundChannel(std::move(channel)),
      m_loops(loops),
      m_music_name(std::move(musicName)) {
    if (transform) m_transform = *transform;
    serialNo = serial++;
}

void SoundObject::watchChannel(SoundPlayer* owner) {
    m_owner = owner;
    if (!m_soundChannel || !owner) return;
    // The channel holds the handle weakly and so does not keep it alive; the handle must already
    // belong to a shared_ptr, or the pointer passed here is empty.
    m_soundChannel->setWatcher(weak_from_this());
}

void SoundObject::channelCompleted() {
    if (m_owner) m_owner->onHandleEnd(this, true);
}

double SoundObject::volume() const { return m_soundChannel ? m_soundChannel->soundTransform().volume : 0; }
void SoundObject::setVolume(double v) {
    if (!m_soundChannel) return;
    auto t = m_soundChannel->soundTransform();
    t.volume = v;
    m_soundChannel->setSoundTransform(t);
}
double SoundObject::pan() const { return m_soundChannel ? m_soundChannel->soundTransform().pan : 0; }
void SoundObject::setPan(double p) {
    if (!m_soundChannel) return;
    auto t = m_soundChannel->soundTransform();
    t.pan = p;
    m_soundChannel->setSoundTransform(t);
}
double SoundObject::position() const { return m_soundChannel ? static_cast<double>(m_soundChannel->position()) : 0; }

bool SoundObject::canReloop() {
    const bool r = m_reloop;
    m_reloop = false;
    return r;
}

void SoundObject::pause() {
    if (m_isPaused || !m_soundChannel) return;
    m_pausePoint = position();
    m_soundChannel->stop();
    m_isPaused = true;
}

void SoundObject::unpause() {
    if (!m_isPaused || !sound) return;
    // The old channel's transform carries volume and pan over the pause: a volume of 0.3 is still
    // 0.3 on the new channel.
    const auto t = m_soundChannel ? m_soundChannel->soundTransform() : platform::SoundTransform{};
    if (m_soundChannel) m_soundChannel->setWatcher({});
    m_soundChannel = sound->play(m_pausePoint, isMusic ? 999999 : 0, &t);
    m_pausePoint = 0;
    m_isPaused = false;
}

void SoundObject::stop(bool notify) {
    if (m_soundChannel) m_soundChannel->stop();
    if (!notify) return;
    // Cleared before the owner is told, so a canReloop() call from within onHandleEnd() already
    // gets false.
    m_reloop = false;
    if (m_owner) m_owner->onHandleEnd(this, false);
}

std::string SoundObject::toString() const { return "Sound[" + soundId + "] #" + std::to_string(serialNo); }

}  // namespace engine
