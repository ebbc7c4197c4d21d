#include "Engine/Managers/SoundManager.h"

#include "Engine/Classes/SoundObject.h"
#include "Engine/Managers/SoundPlayer.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
SoundPlayer& player() {
    static SoundPlayer p(SoundPlayer::Rules{false, true});
    static const bool registered = [] {
        platform::ProcessState::registerReset([] { player().reset(); });
        return true;
    }();
    (void)registered;
    return p;
}
}  // namespace

void SoundManager::setRandom(std::function<double()> r) { player().setRandom(std::move(r)); }

SoundManager::SoundPtr SoundManager::addSound(const std::string& id, const std::string& url, bool playOnLoad,
                                              std::function<void(platform::Event&)> onLoadComplete) {
    return player().addSound(id, url, playOnLoad, std::move(onLoadComplete));
}

SoundManager::Handle SoundManager::playSound(const std::string& id, double startTime, int loops,
                                             const platform::SoundTransform* transform, bool isMusic, bool repeatLoop) {
    return player().playSound(id, startTime, loops, transform, isMusic, repeatLoop);
}

void SoundManager::onHandleEnd(SoundObject* handle, bool byItself) { player().onHandleEnd(handle, byItself); }
void SoundManager::stopSound(const std::string& id) { player().stopSound(id); }
void SoundManager::stopAllMusic() { player().stopAllMusic(); }
void SoundManager::stopAllSounds() { player().stopAllSounds(); }
void SoundManager::mute() { player().mute(); }
void SoundManager::unmute() { player().unmute(); }
void SoundManager::toggleMute() { player().toggleMute(); }
bool SoundManager::isMuted() { return player().isMuted(); }
void SoundManager::chooseAndPlaySound(const std::vector<std::string>& ids) { player().chooseAndPlaySound(ids); }
SoundManager::SoundPtr SoundManager::getSoundById(const std::string& id) { return player().getSoundById(id); }
SoundManager::Handle SoundManager::getSoundObjectById(const std::string& id) { return player().getSoundObjectById(id); }
double SoundManager::getPlayTimeElapsed(const std::string& id) { return player().getPlayTimeElapsed(id); }
const std::vector<SoundManager::Handle>& SoundManager::activeChannels() { return player().activeChannels(); }

}  // namespace engine
