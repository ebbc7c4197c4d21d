#include "Engine/Managers/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "Engine/Classes/SoundObject.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace engine {

namespace {
constexpr int ERROR_LOAD_IO_ERROR = 5;
bool loaded(const platform::Sound& s) { return s.bytesTotal() > 0 && s.bytesTotal() == s.bytesLoaded(); }
}  // namespace

void SoundPlayer::reset() {
    m_sounds.clear();
    m_names.clear();
    m_active.clear();
    m_queueChannels.clear();
    m_muted = false;
    m_random = nullptr;
}

void SoundPlayer::storeSound(const std::string& id, SoundPtr s) { m_sounds[id] = std::move(s); }

std::string SoundPlayer::nameOf(const platform::Sound* s) const {
    auto it = m_names.find(s);
    return it == m_names.end() ? std::string() : it->second;
}

SoundPlayer::SoundPtr SoundPlayer::addSound(const std::string& id, const std::string& url, bool playOnLoad,
                                            std::function<void(platform::Event&)> onLoadComplete) {
    if (auto it = m_sounds.find(id); it != m_sounds.end()) return it->second;
    auto s = std::make_shared<platform::Sound>();
    const AssetUrlManager* index = AssetUrlManager::instance();
    const std::string resolved = index ? index->lookUpUrl(url, "SoundManager") : url;
    m_sounds[id] = s;
    if (m_rules.urlIdentity) m_names[s.get()] = id;
    GlobalEngine::log("Sound", "Add sound, id: " + id + ", url: " + url);
    auto fired = std::make_shared<bool>(false);
    const bool engineLog = m_rules.engineLog;
    s->addEventListener(platform::Event::COMPLETE,
                        [this, id, resolved, engineLog, playOnLoad, onLoadComplete, fired](platform::Event& e) {
                            if (*fired) return;
                            *fired = true;
                            if (engineLog) GlobalEngine::log("Sound", "Sound loaded: " + resolved);
                            if (playOnLoad) playSound(id);
                            if (onLoadComplete) onLoadComplete(e);
                        });
    if (engineLog)
        s->addEventListener(platform::ErrorEvent::IO_ERROR, [resolved](platform::Event&) {
            ErrorManager::addError("Error loading sound: " + resolved, ERROR_LOAD_IO_ERROR);
        });
    s->load(resolved);
    return s;
}

bool SoundPlayer::matches(const SoundObject& h, const std::string& id) const {
    auto it = m_sounds.find(id);
    if (it == m_sounds.end() || !it->second || !h.sound) return false;
    if (h.sound == it->second) return true;
    return m_rules.urlIdentity && !h.sound->url().empty() && h.sound->url() == it->second->url();
}

SoundPlayer::Handle SoundPlayer::playSound(const std::string& id, double startTime, int loops,
                                           const platform::SoundTransform* transform, bool isMusic, bool repeatLoop) {
    if (m_rules.engineLog)
        GlobalEngine::log("Sound", "Play Sound: " + id + " (muted: " + (m_muted ? "true" : "false") + ")");
    auto it = m_sounds.find(id);
    if (it == m_sounds.end() || !it->second) {
        if (!m_rules.engineLog) GlobalEngine::log("Sound", "Sound not registered in Sounds: " + id);
        return nullptr;
    }
    try {
        auto sound = it->second;
        if (!loaded(*sound)) return nullptr;
        if (isMusic) stopAllMusic();
        if (!isMusic && m_muted) return nullptr;
        return start(sound, startTime, loops, transform, isMusic, repeatLoop);
    } catch (const std::exception&) {
        if (m_rules.engineLog) GlobalEngine::log("Sound", "Error: Can't play sound (" + id + ")");
        return nullptr;
    }
}

SoundPlayer::Handle SoundPlayer::start(const SoundPtr& sound, double startMs, int loops,
                                       const platform::SoundTransform* transform, bool isMusic, bool repeatLoop) {
    const double len = static_cast<double>(sound->length());
    auto channel = sound->play(len > 0 ? std::fmod(startMs, len) : 0, repeatLoop ? 0 : loops, transform);
    if (!channel) return nullptr;
    auto h = std::make_shared<SoundObject>(sound, channel, loops, transform);
    h->isMusic = isMusic;
    h->soundId = nameOf(sound.get());
    h->watchChannel(this);
    m_active.push_back(h);
    return h;
}

void SoundPlayer::queueForEvent(const Handle& handle) {
    if (handle) m_queueChannels.push_back(handle);
}

SoundPlayer::Handle SoundPlayer::takeEnded(SoundObject* handle) {
    auto isHandle = [&](const Handle& q) { return q.get() == handle; };
    if (m_queueChannels.empty()) {
        // Nothing queued (every play's own end): the handle would be queued and
        // taken straight back, so it only leaves the active list.
        auto a = std::find_if(m_active.begin(), m_active.end(), isHandle);
        if (a == m_active.end()) return nullptr;
        Handle first = std::move(*a);
        m_active.erase(a);
        return first;
    }
    // The channel's own end queues the handle; a stop with notice has done so already.
    if (std::none_of(m_queueChannels.begin(), m_queueChannels.end(), isHandle)) {
        auto a = std::find_if(m_active.begin(), m_active.end(), isHandle);
        if (a != m_active.end()) m_queueChannels.push_back(*a);
    }
    auto q = std::find_if(m_queueChannels.begin(), m_queueChannels.end(),
                          [&](const Handle& x) { return x->sound == handle->sound; });
    if (q == m_queueChannels.end()) return nullptr;
    Handle first = *q;
    m_queueChannels.erase(q);
    auto a = std::find(m_active.begin(), m_active.end(), first);
    if (a == m_active.end()) return nullptr;
    m_active.erase(a);
    return first;
}

void SoundPlayer::onHandleEnd(SoundObject* handle, bool byItself) {
    Handle first = takeEnded(handle);
    if (!first || !byItself || !first->canReloop()) return;
    if (first->channel()) first->channel()->stop();
    if (m_muted) return;
    const platform::SoundTransform t{first->volume(), 0};
    start(first->sound, 0, first->loops(), &t, false, false);
}

void SoundPlayer::stopSound(const std::string& id) {
    auto list = m_active;
    for (auto& h : list)
        if (matches(*h, id)) h->stop();
}

void SoundPlayer::stopAllMusic() {
    auto list = m_active;
    for (auto& h : list)
        if (h->isMusic) h->stop();
}

void SoundPlayer::stopAllSounds() {
    auto list = m_active;
    for (auto& h : list)
        if (!h->isMusic) h->stop();
    m_active.clear();
}

void SoundPlayer::mute() {
    m_muted = true;
    for (auto& h : m_active)
        if (!h->isMusic) h->setVolume(0);
}

void SoundPlayer::unmute() {
    m_muted = false;
    for (auto& h : m_active)
        if (!h->isMusic) h->setVolume(1);
}

void SoundPlayer::chooseAndPlaySound(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    if (ids.size() == 1) {
        playSound(ids[0]);
        return;
    }
    const double r = m_random ? m_random() : static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1);
    playSound(ids[std::min(ids.size() - 1, static_cast<size_t>(std::floor(r * static_cast<double>(ids.size()))))]);
}

SoundPlayer::SoundPtr SoundPlayer::getSoundById(const std::string& id) const {
    auto it = m_sounds.find(id);
    return it == m_sounds.end() ? nullptr : it->second;
}

SoundPlayer::Handle SoundPlayer::getSoundObjectById(const std::string& id) const {
    for (auto& h : m_active)
        if (matches(*h, id)) return h;
    return nullptr;
}

double SoundPlayer::getPlayTimeElapsed(const std::string& id) const {
    auto h = getSoundObjectById(id);
    return h ? h->position() : 0;
}

}  // namespace engine
