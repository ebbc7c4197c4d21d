#pragma once
#include "Game/GemBox/component/regenerator/DirtRegenerator.h"

namespace qrx {

/// The phone dirt generator: friends come from the local friend rows.
class DirtRegenerator_iOS_iPhone : public DirtRegenerator {
protected:
    std::vector<std::string> getAppFriendsIds() override;
    void selectFriendInDirt(const std::string& id, std::vector<std::string>& candidates, size_t index) override;
};

}  // namespace qrx
