/*
 * Each finished drill-down runs a chain of checks, and the tutorial is notified only if all of
 * them pass.
 */
#include "Game/GemBox/component/FreeDrillHitComponent.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/component/RoundServices.h"
#include "config/Defines.h"
#include "config/GameConfig.h"

namespace qrx {

void FreeDrillHitComponent::doActive() {
    if (GemBox* box = gemBox()) m_conn = box->onDrilldownEnd.add([this] { showHitForFreeDrill(); });
}

void FreeDrillHitComponent::doDeactive() { m_conn.disconnect(); }

void FreeDrillHitComponent::showHitForFreeDrill() {
    // With 3 configured dirt rows, depth 6 gives 3 and stops here, while depth 7 gives 4 and goes
    // on.
    if (GemBoxModel::drillDepth - GameConfig::DirtRowsCount < MIN_ROWS_DRILLED) return;
    auto& sv = BoardServices::get();
    // Nothing here sets this flag, so the notice can repeat after later drill-downs.
    if (sv.getOption(Defines::HASSEENFREEDRILLTIP_FLAG)) return;
    if (GemBoxModel::isTimeUp()) return;
    if (sv.playerLevel() >= 2 && !RoundServices::get().userIsNew()) sv.guideNotify("IntroFreeDrill");
}

}  // namespace qrx
