#include "Engine/Managers/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>

#include "Engine/Classes/SoundObject.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/core/Singleton.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace engine {

namespace {
constexpr int ERROR_LOAD_IO_ERROR = 5;
struct State {
    std::map<std::string, SoundManager::SoundPtr> sounds;
    std::vector<SoundManager::Handle> active;
    bool muted = false;
    std::function<double()> random;
};
State& st() {
    static State s;
    static const bool registered = [] {
        platform::ProcessState::registerReset([] { st() = State(); });
        return true;
    }();
    (void)registered;
    return s;
}
bool loaded(const platform::Sound& s) { return s.bytesTotal() > 0 && s.bytesTotal() == s.bytesLoaded(); }
bool matches(const SoundObject& h, const std::string& id) {
    auto it = st().sounds.find(id);
    return it != st().sounds.end() && it->second && h.sound == it->second;
}
}  // namespace

void SoundManager::setRandom(std::function<double()> r) { st().random = std::move(r); }

SoundManager::SoundPtr SoundManager::addSound(const std::string& id, const std::string& url, bool playOnLoad,
                                              std::function<void(platform::Event&)> onLoadComplete) {
    auto it = st().sounds.find(id);
    if (it != st().sounds.end()) return it->second;
    auto s = std::make_shared<platform::Sound>();
    const std::string resolved = GlobalEngine::getAssetUrl(url);
    st().sounds[id] = s;
    GlobalEngine::log("Sound", "Add sound, id: " + id + ", url: " + url);
    auto fired = std::make_shared<bool>(false);
    s->addEventListener(platform::Event::COMPLETE,
                        [id, resolved, playOnLoad, onLoadComplete, fired](platform::Event& e) {
                            if (*fired) return;
                            *fired = true;
                            GlobalEngine::log("Sound", "Sound loaded: " + resolved);
                            if (playOnLoad) playSound(id);
                            if (onLoadComplete) onLoadComplete(e);
                        });
    s->addEventListener(platform::ErrorEvent::IO_ERROR, [resolved](platform::Event&) {
        ErrorManager::addError("Error loading sound: " + resolved, ERROR_LOAD_IO_ERROR);
    });
    s->load(resolved);
    return s;
}

SoundManager::Handle SoundManager::playSound(const std::string& id, double startTime, int loops,
                                             const platform::SoundTransform* transform, bool isMusic, bool repeatLoop) {
    GlobalEngine::log("Sound", "Play Sound: " + id + " (muted: " + (st().muted ? "true" : "false") + ")");
    auto it = st().sounds.find(id);
    if (it == st().sounds.end() || !it->second || !loaded(*it->second)) return nullptr;
    try {
        auto sound = it->second;
        if (isMusic) stopAllMusic();
        if (!isMusic && st().muted) return nullptr;
        const double len = static_cast<double>(sound->length());
        auto channel = sound->play(len > 0 ? std::fmod(startTime, len) : 0, repeatLoop ? 0 : loops, transform);
        if (!channel) return nullptr;
        auto h = std::make_shared<SoundObject>(sound, channel, loops, transform);
        h->isMusic = isMusic;
        h->watchChannel();
        st().active.push_back(h);
        return h;
    } catch (const std::exception&) {
        GlobalEngine::log("Sound", "Error: Can't play sound (" + id + ")");
        return nullptr;
    }
}

void SoundManager::onHandleEnd(SoundObject* handle, bool byItself) {
    auto& a = st().active;
    auto it = std::find_if(a.begin(), a.end(), [&](const Handle& h) { return h.get() == handle; });
    if (it == a.end()) return;
    Handle h = *it;
    a.erase(it);
    if (!byItself || !h->canReloop() || st().muted) return;
    platform::SoundTransform t{h->volume(), 0};
    auto channel = h->sound->play(0, h->loops(), &t);
    if (!channel) return;
    auto again = std::make_shared<SoundObject>(h->sound, channel, h->loops(), &t);
    again->watchChannel();
    a.push_back(again);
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

}  // namespace engine
