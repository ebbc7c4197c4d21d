/*
 * Holds the process-wide sound state that Sound and SoundChannel share. Sound::play puts a channel
 * on the list, and the channel takes itself off when it stops or finishes. The list's shared
 * references keep a playing channel alive when its caller has dropped it.
 */
#include "platform/sound/SoundMixer.h"

#include <algorithm>

#include "platform/core/Singleton.h"
#include "platform/sound/SoundChannel.h"

namespace platform {

namespace {
struct MixerState {
    std::shared_ptr<AudioBackend> backend;
    SoundTransform transform;
    std::vector<std::shared_ptr<SoundChannel>> channels;
};
MixerState& state() {
    static MixerState s;
    static const ProcessResetHook resetHook([] {
        // Channels are halted while the backend is still set: halt stops its voice through
        // backend(), which would otherwise make a new null backend and leave the old voices
        // running.
        for (auto& c : std::vector<std::shared_ptr<SoundChannel>>(s.channels)) c->halt();
        s.channels.clear();
        s.transform = SoundTransform();
        s.backend.reset();
    });
    return s;
}
}  // namespace

AudioBackend& SoundMixer::backend() {
    auto& s = state();
    if (!s.backend) s.backend = std::make_shared<NullAudioBackend>();
    return *s.backend;
}

void SoundMixer::setBackend(std::shared_ptr<AudioBackend> b) {
    // Voice ids belong to the backend that gave them out, so they must be stopped before it is
    // replaced. After a null `b`, the next backend() call makes a null backend.
    stopAll();
    state().backend = std::move(b);
}

SoundTransform SoundMixer::soundTransform() { return state().transform; }

void SoundMixer::setSoundTransform(const SoundTransform& t) {
    auto& s = state();
    s.transform = t;
    for (auto& c : s.channels) c->applyVolume();
}

void SoundMixer::stopAll() {
    auto& s = state();
    auto copy = s.channels;
    for (auto& c : copy) c->halt();
    s.channels.clear();
}

size_t SoundMixer::playingCount() { return state().channels.size(); }

void SoundMixer::add(const std::shared_ptr<SoundChannel>& c) { state().channels.push_back(c); }

void SoundMixer::remove(const SoundChannel* c) {
    // A channel is on the list once (Sound::play adds it as it starts).
    auto& v = state().channels;
    auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
    // A channel that is not listed is ignored. Erasing may drop its last reference, which is why
    // stop and finish hold one of their own.
    if (it != v.end()) v.erase(it);
}

}  // namespace platform
