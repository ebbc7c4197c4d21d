#pragma once
#include <string>

#include "Engine/Managers/SoundPlayer.h"

namespace qrx {

using SoundObject = engine::SoundObject;

/// The game's static sound player: registered sounds by id, the handles now
/// playing (oldest first) and the effects' mute flag. Music replaces music,
/// effects overlap, a handle with loops re-arms itself until stopped. It is
/// an `engine::SoundPlayer` of its own (URL identity, the game's log lines),
/// beside the engine registry's.
class SoundManager : public engine::SoundFront<SoundManager> {
public:
    /// The game's player.
    static engine::SoundPlayer& player();
    static void queueForEvent(const Handle& handle) { player().queueForEvent(handle); }
    /// A handle's end: re-arms it when it may, and takes it off the list.
    static void onHandleEnd(SoundObject* handle) { player().onHandleEnd(handle, true); }
    /// The id registered for a URL-loaded sound ("" otherwise).
    static std::string nameOf(const platform::Sound* s) { return player().nameOf(s); }

protected:
    static void storeSound(const std::string& id, SoundPtr s) { player().storeSound(id, std::move(s)); }
};

/// Stores embedded sounds under ids.
class SoundManagerInjector : public SoundManager {
public:
    static void injectSound(const std::string& id, SoundPtr sound) { storeSound(id, std::move(sound)); }
};

}  // namespace qrx
