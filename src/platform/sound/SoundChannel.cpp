/*
 * Follows a playing voice by the clock instead of asking the backend: begin sets one timer for all
 * repeats, and position is computed from the time elapsed. A channel ends through stop, halt or
 * finish, and each frees the voice and sets m_voice to -1, which turns later endings into no-ops.
 * Only finish, run by the timer, tells the watcher and the listeners.
 */
#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <utility>

#include "platform/sound/SoundMixer.h"
#include "platform/time/Scheduler.h"

namespace platform {

SoundChannel::SoundChannel(int voice, int64_t startMs, int64_t lengthMs, int plays, SoundTransform t)
    : m_voice(voice), m_startMs(startMs), m_lengthMs(lengthMs), m_plays(std::max(1, plays)), m_transform(t) {}

SoundChannel::~SoundChannel() {
    if (m_timer) Scheduler::current().clearTimeout(m_timer);
}

void SoundChannel::begin() {
    m_begunAt = getTimer();
    // A 5000 ms sound started at 2000 has repeats of 3000 ms, so three plays complete after 9000
    // ms.
    const int64_t per = std::max<int64_t>(0, m_lengthMs - m_startMs);
    const int64_t total = per * m_plays;
    // Weak: a channel nobody holds still completes, held by the mixer.
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    m_timer = Scheduler::current().setTimeout(
        [self] {
            if (auto s = self.lock()) static_cast<SoundChannel*>(s.get())->finish();
        },
        total);
}

int64_t SoundChannel::position() const {
    if (m_stoppedPos >= 0) return m_stoppedPos;
    const int64_t per = std::max<int64_t>(0, m_lengthMs - m_startMs);
    if (per == 0) return m_startMs;
    const int64_t elapsed = getTimer() - m_begunAt;
    // With that same sound, 7000 ms elapsed is 1000 ms into the third repeat, so the position is
    // 3000.
    return m_startMs + elapsed % per;
}

// Leaves the mixer's list alone, so the mixer can halt its channels and clear the list itself;
// stop also takes the channel off.
void SoundChannel::halt() {
    if (m_voice < 0) return;
    m_stoppedPos = position();
    if (m_timer) Scheduler::current().clearTimeout(m_timer);
    m_timer = 0;
    SoundMixer::backend().stop(m_voice);
    m_voice = -1;
}

void SoundChannel::stop() {
    if (m_voice < 0) return;
    // The mixer may hold the last reference, and without this one remove would destroy the channel
    // during its own call.
    auto keep = shared_from_this();
    halt();
    SoundMixer::remove(this);
}

void SoundChannel::finish() {
    if (m_voice < 0) return;
    auto keep = shared_from_this();
    // The timer has just fired, so there is nothing to cancel.
    m_timer = 0;
    m_stoppedPos = m_lengthMs;
    SoundMixer::backend().stop(m_voice);
    m_voice = -1;
    SoundMixer::remove(this);
    // Emptied before the call, so a watcher set from inside channelCompleted is kept. By now
    // playing() is false and position() gives the full length.
    if (auto w = std::exchange(m_watcher, {}).lock()) w->channelCompleted();
    // Nothing above a channel on the event path: with no listener of its own
    // the event would reach nobody.
    if (hasEventListener(SOUND_COMPLETE)) dispatchEventType(SOUND_COMPLETE);
}

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    m_transform = t;
    applyVolume();
}

void SoundChannel::applyVolume() {
    if (m_voice < 0) return;
    const auto g = SoundMixer::soundTransform();
    SoundMixer::backend().setVolume(m_voice, std::clamp(m_transform.volume * g.volume, 0.0, 1.0),
                                    std::clamp(m_transform.pan + g.pan, -1.0, 1.0));
}

}  // namespace platform
