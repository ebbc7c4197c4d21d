#pragma once
#include <string>

namespace qrx {

/// The Android screen class of a screen (portrait: the longer side is the
/// height). 480x854 is the small class; otherwise a height over width of at
/// least 1136/640 is the tall class, anything else the small class. A
/// screen that is tall in shape counts as tall for the layout whatever its
/// class, so 480x854 takes the small art with the tall layouts.
struct ScreenClass {
    static constexpr double TALL_RATIO = 1136.0 / 640.0;

    std::string suffix;        ///< "-800x480" or "-1280x720"
    double offsetRatio = 1.5;  ///< 1.5 or 2.25
    double scale = 1;          ///< full-screen width / 480 or / 720
    bool tallShape = false;    ///< `is_IPhone5`

    bool tall() const { return suffix == "-1280x720"; }
    /// The class of a stage of width x height as the runtime reports it.
    static ScreenClass of(int width, int height);
    /// Writes the class into Defines (suffix, ratio, scale, tall shape, retina).
    void apply() const;
};

}  // namespace qrx
