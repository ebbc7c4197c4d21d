/*
 * Turns encoded bytes into data prepared by the mixer's current backend, and starts channels from
 * it. load defers the file read and ends in loadBytes, whose outcome decides which event is sent.
 * play needs a successful loadBytes first; it claims a voice, wraps it in a channel, hands that to
 * the mixer and starts its clock.
 */
#include "platform/sound/Sound.h"

#include <cmath>

#include "platform/io/File.h"
#include "platform/sound/SoundMixer.h"
#include "platform/time/Scheduler.h"

namespace platform {

namespace {
// Far above any sound the game ships (the longest music is a few MB).
constexpr uint64_t kMaxSoundFileBytes = 256u * 1024u * 1024u;
}  // namespace

Result<std::shared_ptr<Sound>> Sound::fromBytes(const std::string& bytes) {
    auto s = std::make_shared<Sound>();
    auto st = s->loadBytes(bytes);
    if (!st) return st.error();
    return s;
}

// No member changes until both the probe and prepare have succeeded, so a failed reload leaves the
// earlier audio playable.
Status Sound::loadBytes(const std::string& bytes) {
    auto info = probeSound(bytes);
    if (!info) return info.error();
    auto& backend = SoundMixer::backend();
    auto data = backend.prepare(bytes, *info);
    if (!data) return Status::fail(std::string("sound: the ") + backend.name() + " backend cannot play it");
    m_info = *info;
    m_data = std::move(data);
    m_backendName = backend.name();
    m_total = m_loaded = static_cast<int64_t>(bytes.size());
    return {};
}

void Sound::load(const std::string& path) {
    m_url = path;
    // Weak, so a pending load does not keep the sound alive: if its last owner lets go before the
    // deferred call, nothing is read and no event is sent.
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    callLater([self, path] {
        auto sp = self.lock();
        if (!sp) return;
        auto* s = static_cast<Sound*>(sp.get());
        auto bytes = readFileText(path, kMaxSoundFileBytes);
        Status st = bytes ? s->loadBytes(*bytes) : Status::fail(bytes.error().message);
        if (!st) {
            ErrorEvent e(ErrorEvent::IO_ERROR, "Error #2032: Stream Error. URL: " + path, 2032);
            s->dispatchEvent(e);
            return;
        }
        s->dispatchEventType(Event::COMPLETE);
    });
}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, const SoundTransform* transform) {
    if (!isLoaded()) return nullptr;
    auto& backend = SoundMixer::backend();
    // Data prepared for another backend (replaced since) cannot play here.
    if (m_backendName != backend.name()) return nullptr;
    // A negative start becomes 0, and one past a known length is pulled back to the end.
    int64_t start = static_cast<int64_t>(std::llround(std::max(0.0, startTimeMs)));
    if (m_info.lengthMs > 0) start = std::min(start, m_info.lengthMs);
    const int plays = std::max(1, loops);
    const SoundTransform t = transform ? *transform : SoundTransform();
    const auto g = SoundMixer::soundTransform();
    // Volumes multiply and pans add before clamping: 0.5 with a global 0.5 plays at 0.25, and pans
    // 0.75 and 0.5 stop at 1.
    const int voice = backend.start(m_data, start, plays, std::clamp(t.volume * g.volume, 0.0, 1.0),
                                    std::clamp(t.pan + g.pan, -1.0, 1.0));
    if (voice < 0) return nullptr;
    // The channel gets its own transform, not the mixed values, so applyVolume can combine it
    // afresh when the global one changes.
    auto ch = std::make_shared<SoundChannel>(voice, start, m_info.lengthMs, plays, t);
    SoundMixer::add(ch);
    ch->begin();
    return ch;
}

}  // namespace platform
