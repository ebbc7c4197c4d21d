#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sound/SoundTransform.h"

namespace platform {
class Sound;
class Event;
}  // namespace platform

namespace engine {

class SoundObject;

/// One sound player: sounds registered by id, the handles now playing (oldest
/// first) and the effects' mute flag. Music replaces music and is never
/// muted; effects overlap; a handle with loops re-arms itself until stopped.
/// The engine's registry and the game's player are each one of these; their
/// `Rules` hold the few ways the two differ.
class SoundPlayer {
public:
    using SoundPtr = std::shared_ptr<platform::Sound>;
    using Handle = std::shared_ptr<SoundObject>;
    struct Rules {
        /// A handle also matches an id whose registered sound has the handle's
        /// URL, and URL-loaded sounds keep their id for the handles' text form.
        bool urlIdentity = false;
        /// Writes "Play Sound: ..." for every call and "Sound loaded: ..." on
        /// arrival, and reports load errors to the error manager.
        bool engineLog = false;
    };
    explicit SoundPlayer(Rules rules) : m_rules(rules) {}
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Registers a sound loaded from `url` (resolved through the asset index);
    /// an id registered already gives its sound and nothing else happens.
    SoundPtr addSound(const std::string& id, const std::string& url, bool playOnLoad = true,
                      std::function<void(platform::Event&)> onLoadComplete = nullptr);
    /// Stores a loaded sound under `id`, replacing what it held.
    void storeSound(const std::string& id, SoundPtr s);
    Handle playSound(const std::string& id, double startTime = 0, int loops = 0,
                     const platform::SoundTransform* transform = nullptr, bool isMusic = false,
                     bool repeatLoop = false);
    void stopSound(const std::string& id);
    void stopAllMusic();
    void stopAllSounds();
    void mute();
    void unmute();
    void toggleMute() { m_muted ? unmute() : mute(); }
    bool isMuted() const { return m_muted; }
    void chooseAndPlaySound(const std::vector<std::string>& ids);
    SoundPtr getSoundById(const std::string& id) const;
    Handle getSoundObjectById(const std::string& id) const;
    double getPlayTimeElapsed(const std::string& id) const;
    /// Puts a handle whose end is being reported on the queue.
    void queueForEvent(const Handle& handle);
    /// A handle's end: off the list, re-armed when it may (an effect, so not
    /// while muted). `byItself`: its channel finished rather than a stop.
    void onHandleEnd(SoundObject* handle, bool byItself);
    const std::vector<Handle>& activeChannels() const { return m_active; }
    /// The id registered for a URL-loaded sound ("" otherwise).
    std::string nameOf(const platform::Sound* s) const;
    /// Random source of chooseAndPlaySound, [0, 1) (tests).
    void setRandom(std::function<double()> r) { m_random = std::move(r); }
    /// Forgets every sound and handle (process reset).
    void reset();

private:
    bool matches(const SoundObject& h, const std::string& id) const;
    /// Takes the ended handle's entry off the queue and the active list: the
    /// queued handle of the same sound, or none.
    Handle takeEnded(SoundObject* handle);
    Handle start(const SoundPtr& sound, double startMs, int loops, const platform::SoundTransform* transform,
                 bool isMusic, bool repeatLoop);

    Rules m_rules;
    /// Every play looks its id up: hashed, one comparison of the id found.
    std::unordered_map<std::string, SoundPtr> m_sounds;
    std::map<const platform::Sound*, std::string> m_names;
    std::vector<Handle> m_active;
    std::vector<Handle> m_queueChannels;
    bool m_muted = false;
    std::function<double()> m_random;
};

/// The static front of a process-wide player (`Self::player()`): the
/// engine's registry and the game's player both are one.
template <class Self>
class SoundFront {
public:
    using SoundPtr = SoundPlayer::SoundPtr;
    using Handle = SoundPlayer::Handle;
    static SoundPtr addSound(const std::string& id, const std::string& url, bool playOnLoad = true,
                             std::function<void(platform::Event&)> onLoadComplete = nullptr) {
        return Self::player().addSound(id, url, playOnLoad, std::move(onLoadComplete));
    }
    static Handle playSound(const std::string& id, double startTime = 0, int loops = 0,
                            const platform::SoundTransform* transform = nullptr, bool isMusic = false,
                            bool repeatLoop = false) {
        return Self::player().playSound(id, startTime, loops, transform, isMusic, repeatLoop);
    }
    static void stopSound(const std::string& id) { Self::player().stopSound(id); }
    static void stopAllMusic() { Self::player().stopAllMusic(); }
    static void stopAllSounds() { Self::player().stopAllSounds(); }
    static void mute() { Self::player().mute(); }
    static void unmute() { Self::player().unmute(); }
    static void toggleMute() { Self::player().toggleMute(); }
    static bool isMuted() { return Self::player().isMuted(); }
    static void chooseAndPlaySound(const std::vector<std::string>& ids) { Self::player().chooseAndPlaySound(ids); }
    static SoundPtr getSoundById(const std::string& id) { return Self::player().getSoundById(id); }
    static Handle getSoundObjectById(const std::string& id) { return Self::player().getSoundObjectById(id); }
    static double getPlayTimeElapsed(const std::string& id) { return Self::player().getPlayTimeElapsed(id); }
    static const std::vector<Handle>& activeChannels() { return Self::player().activeChannels(); }
    /// Random source of chooseAndPlaySound, [0, 1) (tests).
    static void setRandom(std::function<double()> r) { Self::player().setRandom(std::move(r)); }
};

}  // namespace engine
