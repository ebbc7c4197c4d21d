/*
 * Runs a friend gem's sweep by feeding RowSweep from the game tick. doExplode sets the sweep to
 * the gem's row and starts the first row; tick then drives it, and drive calls explodeRow again
 * for the second. When the sweep reports its end, endAiguille follows after ROW_PAUSE and clears
 * the flag that holds back other friend gems. m_pending holds the id of the delayed call
 * outstanding, or -1.
 */
#include "Game/GemBox/component/exploder/FriendAiguille.h"

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"

namespace qrx {

void FriendAiguille::doExplode(const TilePtr& tile, const TileListPtr&) {
    // A second friend gem waits for the sweep under way; the gem stays.
    if (GemBoxState::inFriendAiguill || GemBoxState::inDrilldown) return;
    if (!tile->isGem()) return;
    m_friend = std::static_pointer_cast<Gem>(tile);
    m_sweep.begin(tile->row());
    explodeOneTile(tile, m_friend);
    explodeRow();
    GemBoxState::inFriendAiguill = true;
    GemBoxModel::lastFriendInDirtDepth = GemBoxModel::drillDepth;
    auto& sv = RoundServices::get();
    if (GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT && sv.hasFriendsInDirtBar()) sv.showNextFriendInDirtDepth();
}

void FriendAiguille::explodeRow() {
    // The delayed call that led here has fired, so its id is dropped and doDeactive won't remove a
    // stale one.
    m_pending = -1;
    m_sweep.startRow();
    auto& sv = RoundServices::get();
    if (m_sweep.currentCount == 1)
        m_firstTweenTime = sv.friendDrillFirstLine(m_sweep.currentRow);
    else
        sv.friendDrillSecondLine(m_sweep.currentRow);
}

void FriendAiguille::tick(int) {
    Schedule* s = schedule();
    // If the HUD returned 250 for the first line, the second row starts 350 ms after the first has
    // left the board.
    const int wait = static_cast<int>(m_firstTweenTime) + ROW_PAUSE;
    if (!m_sweep.drive(gemBox(), m_friend, s, wait, m_pending, [this] { explodeRow(); })) return;
    if (s)
        m_pending = s->add(ROW_PAUSE, [this] {
            m_pending = -1;
            endAiguille();
        });
    else
        endAiguille();
}

void FriendAiguille::endAiguille() {
    GemBoxState::inFriendAiguill = false;
    m_friend.reset();
}

void FriendAiguille::doDeactive() {
    Exploder::doDeactive();
    if (m_pending >= 0)
        if (Schedule* s = schedule()) s->remove(m_pending);
    m_pending = -1;
    if (m_sweep.running || m_sweep.currentCount > 0) m_sweep.reset();
    m_friend.reset();
}

}  // namespace qrx
