#pragma once

namespace platform {

/// Volume (0..1) and pan (-1 left .. 1 right) of a channel or of the mixer.
struct SoundTransform {
    double volume = 1;
    double pan = 0;
};

}  // namespace platform
