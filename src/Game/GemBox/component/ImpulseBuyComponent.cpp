/*
 * Runs a drill over rows through a shared RowSweep: startDrill() sets it up and fires the first
 * row directly, tick() drives it, and explodeRow() is handed over as the callback for a further
 * row. The friend-drill flag in GemBoxState stays up from the start until the sweep reports its
 * end.
 */
#include "Game/GemBox/component/ImpulseBuyComponent.h"

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Gem.h"

namespace qrx {

void ImpulseBuyComponent::doActive() {
    if (GemBox* box = gemBox()) m_conn = box->onImpulesBuy.add([this](int row) { startDrill(row); });
}

void ImpulseBuyComponent::doDeactive() {
    m_conn.disconnect();
    // A row still waiting in the schedule would call back into this component after it was shut
    // down.
    if (m_pending >= 0)
        if (Schedule* s = schedule()) s->remove(m_pending);
    m_pending = -1;
    m_sweep.reset();
    m_fakeGem.reset();
}

void ImpulseBuyComponent::startDrill(int row) {
    if (GemBoxState::inDrilldown) return;
    if (!m_fakeGem) m_fakeGem = Tile::create<Gem>(TileType::FRIEND);
    m_sweep.begin(row);
    GemBoxState::inFriendAiguill = true;
    explodeRow();
}

void ImpulseBuyComponent::explodeRow() {
    // The scheduled call that led here is spent, so its id must not be removed later.
    m_pending = -1;
    m_sweep.startRow();
    auto& sv = RoundServices::get();
    if (m_sweep.moveDirect == 1) {
        m_firstTweenTime = sv.impulseDrillFirstLine(m_sweep.currentRow);
        sv.impulseDrillShow();
    } else {
        sv.impulseDrillSecondLine(m_sweep.currentRow);
    }
}

void ImpulseBuyComponent::tick(int) {
    // A zero from the HUD would leave the drill hanging with its rows
    // locked: the pause alone still leads to the second row.
    const int wait = static_cast<int>(m_firstTweenTime) + ROW_PAUSE;
    // The HUD's time is cut to whole ms before the pause is added: 350.7 gives a wait of 550.
    if (m_sweep.drive(gemBox(), m_fakeGem, schedule(), wait, m_pending, [this] { explodeRow(); }))
        GemBoxState::inFriendAiguill = false;
}

}  // namespace qrx
