#include "Engine/Managers/SoundManager.h"

#include "platform/core/Singleton.h"

namespace engine {

SoundPlayer& SoundManager::player() {
    static SoundPlayer p(SoundPlayer::Rules{false, true});
    static const bool registered = [] {
        platform::ProcessState::registerReset([] { p.reset(); });
        return true;
    }();
    (void)registered;
    return p;
}

}  // namespace engine
