/*
 * Listens for stage presses while active and turns them into board taps. A press passes the pause
 * and dialog test, then the clickable and restricted-area tests, and is then either refused
 * because a drill is due or checked against the tile under it. An accepted tap goes out as three
 * signals that share one gem and one group.
 */
#include "Game/GemBox/component/ClickChecker.h"

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Core/StageEvents.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Gem.h"

namespace qrx {

void ClickChecker::doActive() {
    m_press = StageEvents::press().add([this](double x, double y) { onPress(x, y); });
}

void ClickChecker::doDeactive() { m_press.disconnect(); }

bool ClickChecker::dialogIsUp() { return engine::PopupQueueManager::getInstance().hasActiveDialog(); }

void ClickChecker::onPress(double stageX, double stageY) {
    // Presses dropped here are not counted as clicks either.
    if (GemBoxModel::pauseGame || dialogIsUp()) return;
    GemBox* box = gemBox();
    if (!box) return;
    double lx = 0, ly = 0;
    box->container()->globalToLocal(stageX, stageY, lx, ly);
    // A drill whose wait is over starts on the next quiet step; taps wait for
    // it, or a steady tapper keeps tiles falling and the board never quiet.
    const bool drillOverdue = GemBoxState::inWaitingForDrilldown && !GemBoxState::inDrilldown;
    if (GemBoxModel::clickable()) {
        // With no restricted squares the whole stage counts; otherwise the press must fall in one
        // of them. They are compared in stage coordinates, hence the scaled tile side.
        bool counts = GemBoxModel::restrictPos.empty();
        const double side = GemBoxModel::TILE_SIZE * StageEvents::scaleXY();
        for (const auto& p : GemBoxModel::restrictPos) {
            if (stageX >= p.x && stageX <= p.x + side && stageY >= p.y && stageY <= p.y + side) {
                counts = true;
                break;
            }
        }
        if (counts && drillOverdue)
            refuseWhileDrillDue(lx, ly);
        else if (counts)
            checkValidClick(lx, ly);
    }
    // Reached even when the board was not clickable or the press hit no tile, so these totals
    // count presses, not accepted taps.
    BoardServices::get().countClick();
    ++GemBoxModel::totalClick;
}

void ClickChecker::refuseWhileDrillDue(double localX, double localY) {
    // Seen and heard as a too-small group is, without its penalties: the
    // wait is the drill's, not the player's fault.
    Tile* t = GemBoxModel::getTileAt(localX, localY);
    if (!t || !t->isGem()) return;
    static_cast<Gem&>(*t).setDark(true);
    BoardServices::get().playSound("SFX_WRONG_CLICK");
}

void ClickChecker::checkValidClick(double localX, double localY) {
    Tile* t = GemBoxModel::getTileAt(localX, localY);
    if (!t || !t->isGem() || !t->explodable()) return;
    GemBox* box = gemBox();
    if (!box) return;
    // The shared pointer keeps the gem alive for the signal handlers, whatever happens to its
    // cell.
    auto gem = std::static_pointer_cast<Gem>(t->shared_from_this());
    TileListPtr group;
    if (gem->isCommonGem()) {
        group = GemBoxModel::findNeighbors(gem.get());
        // Two joined gems darken and raise onClickError; three are accepted.
        if (group->size() < MIN_GROUP_SIZE) {
            for (auto& m : *group)
                if (m->isGem()) static_cast<Gem&>(*m).setDark(true);
            box->onClickError.dispatch();
            return;
        }
    } else {
        // A gem that is not a plain colour needs no neighbours, so its group starts empty and the
        // size test is skipped.
        group = std::make_shared<TileList>();
    }
    // Must be set before the dispatches, because CollectionRecorder counts by this name.
    group->tappedType = gem->type();
    // The order is part of the contract: ClickHint clears its hint on the first signal, and
    // CollectionRecorder counts on the last.
    box->onPreClickSuccess.dispatch(gem, group);
    box->onTriggerExplode.dispatch(gem, group);
    box->onClickSuccess.dispatch(gem, group);
    afterAccepted(gem, group);
}

}  // namespace qrx
