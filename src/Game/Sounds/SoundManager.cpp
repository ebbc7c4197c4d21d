#include "Game/Sounds/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Engine/GlobalEngine.h"
#include "Game/Sounds/SoundObject.h"
#include "platform/core/Singleton.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace qrx {

namespace {
struct State {
    std::map<std::string, SoundManager::SoundPtr> sounds;
    std::map<const platform::Sound*, std::string> names;
    std::vector<SoundManager::Handle> active;
    std::vector<SoundManager::Handle> queue;
    bool muted = false;
    std::function<double()> random;
};
State& st() {
    static State s;
    static const bool registered = [] {
        platform::ProcessState::registerReset([] {
            st() = State();
            SoundObject::serial = 0;
        });
        return true;
    }();
    (void)registered;
    return s;
}
bool loaded(const platform::Sound& s) { return s.bytesTotal() > 0 && s.bytesTotal() == s.bytesLoaded(); }
}  // namespace

void SoundManager::storeSound(const std::string& id, SoundPtr s) { st().sounds[id] = std::move(s); }

std::string SoundManager::nameOf(const platform::Sound* s) {
    auto it = st().names.find(s);
    return it == st().names.end() ? std::string() : it->second;
}

void SoundManager::setRandom(std::function<double()> r) { st().random = std::move(r); }

SoundManager::SoundPtr SoundManager::addSound(const std::string& id, const std::string& url, bool playOnLoad,
                                              std::function<void(platform::Event&)> onLoadComplete) {
    auto it = st().sounds.find(id);
    if (it != st().sounds.end()) return it->second;
    auto s = std::make_shared<platform::Sound>();
    st().sounds[id] = s;
    st().names[s.get()] = id;
    engine::GlobalEngine::log("Sound", "Add sound, id: " + id + ", url: " + url);
    auto fired = std::make_shared<bool>(false);
    s->addEventListener(platform::Event::COMPLETE, [id, playOnLoad, onLoadComplete, fired](platform::Event& e) {
        if (*fired) return;
        *fired = true;
        if (playOnLoad) playSound(id);
        if (onLoadComplete) onLoadComplete(e);
    });
    s->load(engine::GlobalEngine::getAssetUrl(url));
    return s;
}

bool SoundManager::matches(const SoundObject& h, const std::string& id) {
    auto it = st().sounds.find(id);
    if (it == st().sounds.end() || !it->second || !h.sound) return false;
    if (h.sound == it->second) return true;
    return !h.sound->url().empty() && h.sound->url() == it->second->url();
}

SoundManager::Handle SoundManager::playSound(const std::string& id, double startTime, int loops,
                                             const platform::SoundTransform* transform, bool isMusic, bool repeatLoop) {
    auto it = st().sounds.find(id);
    if (it == st().sounds.end() || !it->second) {
        engine::GlobalEngine::log("Sound", "Sound not registered in Sounds: " + id);
        return nullptr;
    }
    try {
        auto sound = it->second;
        if (!loaded(*sound)) return nullptr;
        if (isMusic) stopAllMusic();
        if (!isMusic && st().muted) return nullptr;
        const double len = static_cast<double>(sound->length());
        const double start = len > 0 ? std::fmod(startTime, len) : 0;
        auto channel = sound->play(start, repeatLoop ? 0 : loops, transform);
        if (!channel) return nullptr;
        auto h = std::make_shared<SoundObject>(sound, channel, loops, transform);
        h->isMusic = isMusic;
        h->watchChannel();
        st().active.push_back(h);
        return h;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void SoundManager::queueForEvent(const Handle& handle) {
    if (handle) st().queue.push_back(handle);
}

void SoundManager::onHandleEnd(SoundObject* handle) {
    auto& s = st();
    // The channel's own end queues the handle; a stop with notice has done so already.
    if (std::none_of(s.queue.begin(), s.queue.end(), [&](const Handle& q) { return q.get() == handle; })) {
        for (auto& a : s.active)
            if (a.get() == handle) {
                s.queue.push_back(a);
                break;
            }
    }
    auto q = std::find_if(s.queue.begin(), s.queue.end(), [&](const Handle& x) { return x->sound == handle->sound; });
    if (q == s.queue.end()) return;
    Handle first = *q;
    s.queue.erase(q);
    auto a = std::find(s.active.begin(), s.active.end(), first);
    if (a == s.active.end()) return;
    s.active.erase(a);
    if (first->canReloop()) {
        if (first->channel()) first->channel()->stop();
        if (s.muted) return;
        platform::SoundTransform t{first->volume(), 0};
        auto channel = first->sound->play(0, first->loops(), &t);
        if (!channel) return;
        auto h = std::make_shared<SoundObject>(first->sound, channel, first->loops(), &t);
        h->watchChannel();
        s.active.push_back(h);
    }
}

void SoundManager::stopSound(const std::string& id) {
    auto list = st().active;
    for (auto& h : list)
        if (matches(*h, id)) h->stop();
}

void SoundManager::stopAllMusic() {
    auto list = st().active;
    for (auto& h : list)
        if (h->isMusic) h->stop();
}

void SoundManager::stopAllSounds() {
    auto list = st().active;
    for (auto& h : list)
        if (!h->isMusic) h->stop();
    st().active.clear();
}

void SoundManager::mute() {
    st().muted = true;
    for (auto& h : st().active)
        if (!h->isMusic) h->setVolume(0);
}

void SoundManager::unmute() {
    st().muted = false;
    for (auto& h : st().active)
        if (!h->isMusic) h->setVolume(1);
}

void SoundManager::toggleMute() { st().muted ? unmute() : mute(); }
bool SoundManager::isMuted() { return st().muted; }

void SoundManager::chooseAndPlaySound(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    if (ids.size() == 1) {
        playSound(ids[0]);
        return;
    }
    const double r =
        st().random ? st().random() : static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1);
    playSound(ids[static_cast<size_t>(std::floor(r * static_cast<double>(ids.size())))]);
}

SoundManager::SoundPtr SoundManager::getSoundById(const std::string& id) {
    auto it = st().sounds.find(id);
    return it == st().sounds.end() ? nullptr : it->second;
}

SoundManager::Handle SoundManager::getSoundObjectById(const std::string& id) {
    for (auto& h : st().active)
        if (matches(*h, id)) return h;
    return nullptr;
}

double SoundManager::getPlayTimeElapsed(const std::string& id) {
    auto h = getSoundObjectById(id);
    return h ? h->position() : 0;
}

const std::vector<SoundManager::Handle>& SoundManager::activeChannels() { return st().active; }

}  // namespace qrx
