#pragma once
#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/sound/SoundTransform.h"

namespace platform {

/// One playing sound. Sends "soundComplete" when it has played all its
/// repeats; a stopped channel sends nothing. Times are whole milliseconds
/// of the loop's clock.
class SoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    /// Made by Sound::play.
    SoundChannel(int voice, int64_t startMs, int64_t lengthMs, int plays, SoundTransform t);
    ~SoundChannel() override;

    /// Position in the sound (ms), within the current repeat; stays where it
    /// was once stopped or complete.
    int64_t position() const;
    void stop();
    bool playing() const { return m_voice >= 0; }
    const SoundTransform& soundTransform() const { return m_transform; }
    void setSoundTransform(const SoundTransform& t);
    /// Re-applies the transform with the mixer's (after a global change).
    void applyVolume();

    /// Told once when the channel completes by itself, before its
    /// "soundComplete" listeners; never after a stop. It serves the one owner
    /// that follows the channel it made (the engine's sound handle) without
    /// a listener set up and torn down for every play; others listen.
    class Watcher {
    public:
        virtual void channelCompleted() = 0;

    protected:
        ~Watcher() = default;
    };
    /// One watcher at most, held weakly: a watcher gone by then is not told.
    void setWatcher(std::weak_ptr<Watcher> w) { m_watcher = std::move(w); }

    // Used by Sound::play and SoundMixer.
    void begin();
    void halt();

private:
    void finish();
    int m_voice;
    int64_t m_startMs;   ///< offset into the sound where every repeat starts
    int64_t m_lengthMs;  ///< of the whole sound
    int m_plays;
    SoundTransform m_transform;
    int64_t m_begunAt = 0;
    int64_t m_stoppedPos = -1;
    uint64_t m_timer = 0;
    std::weak_ptr<Watcher> m_watcher;
};

}  // namespace platform
