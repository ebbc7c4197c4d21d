#include "Game/Managers/DialogCount.h"

#include "Engine/Managers/StatsManager.h"
#include "Game/Test/WebDebug.h"

namespace qrx {

void DialogCount::count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                        const std::string& className, const std::string& family, const std::string& genus, int value) {
    // The host page's console gets the values first; the phone build has no page.
    WebDebug::jslog(nlohmann::ordered_json::array(
        {"DialogCount.count", counter, kingdom, phylum, className, family, genus, value}));
    engine::StatsManager::getInstance().count(counter, kingdom, phylum, className, family, genus, value);
}

}  // namespace qrx
