#include "Engine/Managers/SoundManager.h"

#include "platform/core/Singleton.h"

namespace engine {

SoundPlayer& SoundManager::player() {
    static SoundPlayer p(SoundPlayer::Rules{false, true});
    static const platform::ProcessResetHook resetHook([] { p.reset(); });
    return p;
}

}  // namespace engine
