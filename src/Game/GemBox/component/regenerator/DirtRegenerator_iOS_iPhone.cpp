/*
 * Feeds the round's friend choice from local data: the candidate ids come from the friend rows,
 * and each candidate tried leaves the list, known or not.
 */
#include "Game/GemBox/component/regenerator/DirtRegenerator_iOS_iPhone.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"

namespace qrx {

std::vector<std::string> DirtRegenerator_iOS_iPhone::getAppFriendsIds() {
    return BoardServices::get().localFriendQids();
}

void DirtRegenerator_iOS_iPhone::selectFriendInDirt(const std::string& id, std::vector<std::string>& candidates,
                                                    size_t index) {
    if (BoardServices::get().hasLocalFriendRow(id)) GemBoxModel::friendUidsWillHelp.push_back(id);
    // An index past the end erases nothing.
    if (index < candidates.size()) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace qrx
