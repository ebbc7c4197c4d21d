#pragma once
#include "Engine/Managers/SoundPlayer.h"

namespace engine {

/// The engine's general sound registry: sounds loaded from logical URLs,
/// registered by id, played, stopped and muted. Music replaces music and is
/// never muted; a handle with loops re-arms itself until stopped.
class SoundManager : public SoundFront<SoundManager> {
public:
    /// The registry's player (engine log lines, load errors reported).
    static SoundPlayer& player();
    /// A handle's end: off the list; re-armed when it ended by itself and may.
    static void onHandleEnd(SoundObject* handle, bool byItself) { player().onHandleEnd(handle, byItself); }
};

}  // namespace engine
