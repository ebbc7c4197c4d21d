#pragma once
#include <memory>
#include <vector>

#include "platform/sound/AudioBackend.h"
#include "platform/sound/SoundTransform.h"

namespace platform {

class SoundChannel;

/// The process's audio output: the backend, the global transform and the
/// channels now playing. The backend defaults to the null one; the window
/// backend installs SDL_mixer at start-up.
class SoundMixer {
public:
    static AudioBackend& backend();
    /// Replaces the backend (stops every channel first).
    static void setBackend(std::shared_ptr<AudioBackend> b);
    static SoundTransform soundTransform();
    /// Global volume and pan; applies to every channel at once.
    static void setSoundTransform(const SoundTransform& t);
    /// Stops every channel; no "soundComplete" is sent.
    static void stopAll();
    static size_t playingCount();

    // Used by SoundChannel.
    static void add(const std::shared_ptr<SoundChannel>& c);
    static void remove(const SoundChannel* c);
};

}  // namespace platform
