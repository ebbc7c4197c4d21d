#pragma once
#include <memory>

#include "Game/Utils/DelayedAssetLoader.h"

namespace qrx {

class PowerupBundle;
class SoundBundle;

/// The phone's delayed loading: power-up art and all sounds from the
/// embedded bundles, the background atlas in the first phase and the effect
/// atlases (tall screens: also the grid atlas) in the second.
class DelayedAssetLoader_mobile : public DelayedAssetLoader {
public:
    /// Where the embedded bundles go (the play scene, the sound catalogue);
    /// the wiring pass installs these.
    static platform::Hook<void(const PowerupBundle&)>& onPowerupBundle();
    static platform::Hook<void(const SoundBundle&)>& onSoundBundle();

    DelayedAssetLoader_mobile();
    void startPreloading(Callback callback = {}) override;
    void startPreloading_delay(Callback callback = {});
    const std::vector<DelayedEntry>& delayList() const { return m_delay_assetsToPreload; }

protected:
    std::string entryUrl(const DelayedEntry& e) const override;
    bool isXmlUrl(const std::string& url) const override {
        return url.find("xml") != std::string::npos || url.find("atf") != std::string::npos;
    }

private:
    std::vector<DelayedEntry> m_delay_assetsToPreload;
};

}  // namespace qrx
