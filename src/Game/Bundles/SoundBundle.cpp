#include "Game/Bundles/SoundBundle.h"

#include <filesystem>

#include "Game/Classes/AssetEmbeds.h"
#include "Game/Sounds/Sounds.h"

namespace qrx {

// The bundles carry the catalogue's sounds: the full one all but the two
// the phone never plays, the tutorial's its own twenty.
const std::vector<std::string>& SoundBundle::IDS() { return Sounds::fullBundleIds(); }

const std::vector<std::string>& SoundBundle_FTUE::IDS() { return Sounds::tutorialBundleIds(); }

std::string SoundBundle::directory() const {
    if (AssetEmbeds::embeddedRoot.empty()) return "";
    return (std::filesystem::path(AssetEmbeds::embeddedRoot) / m_folder).string();
}

}  // namespace qrx
