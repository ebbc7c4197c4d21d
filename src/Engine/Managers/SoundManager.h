#pragma once
#include <functional>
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

/// The engine's general sound registry: sounds loaded from logical URLs,
/// registered by id, played, stopped and muted. Music replaces music and is
/// never muted; a handle with loops re-arms itself until stopped.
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
    static const std::vector<Handle>& activeChannels();
    /// A handle's end: off the list; re-armed when it ended by itself and may.
    static void onHandleEnd(SoundObject* handle, bool byItself);
    static void setRandom(std::function<double()> r);
};

}  // namespace engine
