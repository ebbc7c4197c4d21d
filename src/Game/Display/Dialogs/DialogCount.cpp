#include "Game/Display/Dialogs/DialogCount.h"

#include "Engine/Managers/StatsManager.h"

namespace qrx {

void DialogCount::count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                        const std::string& className, const std::string& family, const std::string& genus, int value) {
    // The host page's console would get the values first; the phone build has no page.
    engine::StatsManager::getInstance().count(counter, kingdom, phylum, className, family, genus, value);
}

}  // namespace qrx
