#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace qrx {

/// The friends' weekly score board as the HUD's round end uses it. The social
/// layer installs the real board; this one holds the player's own weekly
/// best in memory and knows no friends, so the player is first on a page of
/// one.
class LeaderBoardManager : public platform::Singleton<LeaderBoardManager> {
public:
    virtual ~LeaderBoardManager() = default;
    /// The player's stored weekly best, -1 when none is stored.
    virtual double myScore() const { return m_myScore; }
    /// Keeps the higher of the stored and the given score.
    virtual void setMyScore(double score) {
        if (score > m_myScore) m_myScore = score;
    }
    virtual void setMyKalith(double /*count*/) {}
    virtual void saveMyScoreToDAPI() {}
    virtual void sync() {}
    /// 1 + the number of friends whose weekly score is strictly higher.
    virtual int getMyRankByScore() const { return 1; }
    /// The current score page: up to 20 user ids from its start, in board
    /// order, the player included.
    virtual std::vector<std::string> getFriendQidsOrderByScore() const;
    /// The player's own user id on the board.
    virtual std::string myQid() const;

private:
    double m_myScore = -1;
};

/// The friends the player has just passed, to be told: the ids after the
/// player's own entry in `page` (found by id, not by rank, since the page
/// need not start at the top), non-empty, at most `limit`.
std::vector<std::string> passedFriends(const std::vector<std::string>& page, const std::string& me, size_t limit = 10);

}  // namespace qrx
