#include "Game/Managers/LeaderBoardManager.h"

#include <algorithm>

#include "Game/Managers/FacebookManager.h"

namespace qrx {

std::string LeaderBoardManager::myQid() const { return FacebookManager::getInstance().qid; }

std::vector<std::string> LeaderBoardManager::getFriendQidsOrderByScore() const { return {myQid()}; }

std::vector<std::string> passedFriends(const std::vector<std::string>& page, const std::string& me, size_t limit) {
    std::vector<std::string> out;
    auto it = std::find(page.begin(), page.end(), me);
    if (it == page.end()) return out;
    for (++it; it != page.end() && out.size() < limit; ++it)
        if (!it->empty()) out.push_back(*it);
    return out;
}

}  // namespace qrx
