/*
 * Holds the game's one sound player, built on first use; a process reset also sets the handle
 * serial to 0.
 */
#include "Game/Sounds/SoundManager.h"

#include "Engine/Classes/SoundObject.h"
#include "platform/core/Singleton.h"

namespace qrx {

engine::SoundPlayer& SoundManager::player() {
    static engine::SoundPlayer p(engine::SoundPlayer::Rules{true, false});
    static const platform::ProcessResetHook resetHook([] {
        p.reset();
        SoundObject::serial = 0;
    });
    return p;
}

}  // namespace qrx
