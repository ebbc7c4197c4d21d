#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundTransform.h"

namespace platform {
class Sound;
class Event;
}  // namespace platform

namespace engine {
class SoundObject;
}

namespace qrx {

using SoundObject = engine::SoundObject;

/// The game's static sound player: registered sounds by id, the handles now
/// playing (oldest first) and the effects' mute flag. Music replaces music,
/// effects overlap, a handle with loops re-arms itself until stopped. It is
/// an `engine::SoundPlayer` of its own (URL identity, the game's log lines),
/// beside the engine registry's.
class SoundManager {
public:
    using SoundPtr = std::shared_ptr<platform::Sound>;
    using Handle = std::shared_ptr<SoundObject>;

    static SoundPtr addSound(const std::string& id, const std::string& url, bool playOnLoad = true,
                             std::function<void(platform::Event&)> onLoadComplete = nullptr);
    static Handle playSound(const std::string& id, double startTime = 0, int loops = 0,
                            const platform::SoundTransform* transform = nullptr, bool isMusic = false,
                            bool repeatLoop = false);
    static void stopSound(const std::string& id);
    static void stopAllMusic();
    static void stopAllSounds();
    static void mute();
    static void unmute();
    static void toggleMute();
    static bool isMuted();
    static void chooseAndPlaySound(const std::vector<std::string>& ids);
    static SoundPtr getSoundById(const std::string& id);
    static Handle getSoundObjectById(const std::string& id);
    static double getPlayTimeElapsed(const std::string& id);
    static void queueForEvent(const Handle& handle);
    /// A handle's end: re-arms it when it may, and takes it off the list.
    static void onHandleEnd(SoundObject* handle);
    static const std::vector<Handle>& activeChannels();
    /// The id registered for a URL-loaded sound ("" otherwise).
    static std::string nameOf(const platform::Sound* s);
    /// Random source of chooseAndPlaySound, [0, 1) (tests).
    static void setRandom(std::function<double()> r);

protected:
    static void storeSound(const std::string& id, SoundPtr s);
    static bool matches(const SoundObject& h, const std::string& id);
};

/// Stores embedded sounds under ids.
class SoundManagerInjector : public SoundManager {
public:
    static void injectSound(const std::string& id, SoundPtr sound) { storeSound(id, std::move(sound)); }
};

}  // namespace qrx
