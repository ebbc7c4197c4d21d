#pragma once

namespace platform {
class WiringKey;
}

namespace qrx {

/// How the simulated phone shows the ad network's banner (a strip at the
/// bottom of the screen) and full-screen ad (over everything; a click
/// closes it) in the window. The ads are the network's content, not the
/// game's, so their few words are not localised here.
class AdScreen {
public:
    static constexpr const char* BANNER_NAME = "adBanner";
    static constexpr const char* FULL_SCREEN_NAME = "fullScreenAd";
    /// Makes the simulated ad network draw on the stage.
    static void installScreen(const platform::WiringKey& key);
};

}  // namespace qrx
