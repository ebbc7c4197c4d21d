/*
 * Gives the one-time award and shows its panel, with a flag in the encrypted local store deciding
 * whether it is still due. The path through show is fixed: isShowOnce reads the flag, hadShowOnce
 * writes it, and then come the panel, the grant, the HUD event and the tracking. The constructor
 * only binds and fills the art, so building the panel grants nothing.
 */
#include "Game/Display/Dialogs/PaidAward/PaidAwardDialog_iOS_iPhone.h"

#include "Engine/GlobalEngine.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/ByteArray.h"
#include "platform/io/EncryptedLocalStore.h"

namespace qrx {

PaidAwardDialog_iOS_iPhone::PaidAwardDialog_iOS_iPhone() {
    declareMember("txtTitle", txtTitle);
    declareMember("txtDesc", txtDesc);
    declareMember("txtCoins", txtCoins);
    declareMember("txtEmeralds", txtEmeralds);
    declareMember("goldIcon", goldIcon);
    declareMember("treasure1Icon", treasure1Icon);
    declareMember("btnContinue", btnContinue);
    norvo2::QuiUtil::setNamedInstances(*this);
    using QLocalization::QLoc;
    // The table holds pointers to the fields and is walked after setNamedInstances, so the loop
    // sees the text boxes that were bound. A box that the art lacks is skipped.
    const std::pair<std::shared_ptr<platform::TextField>*, const char*> texts[] = {
        {&txtTitle, "PATxtTitle"}, {&txtDesc, "PATxtDesc"}, {&txtCoins, "PATxtCoins"}, {&txtEmeralds, "PATxtEmeralds"}};
    for (auto& [t, key] : texts) {
        if (!*t) continue;
        norvo2::FontLibrary::instance().setTextFormat(**t);
        (*t)->setText(QLoc::t("Dialogs", key));
    }
    if (goldIcon)
        if (auto icon = EmbeddedArt::getAssetInstance("UI_Coin_70")) goldIcon->addChild(icon);
    if (treasure1Icon)
        if (auto icon = EmbeddedArt::getAssetInstance("UI_TreasureGreen_70")) treasure1Icon->addChild(icon);
    if (btnContinue) {
        btnContinue->setText(QLoc::t("Dialogs", "PABtnContinue"));
        // The button only takes the panel down; by then show has already done the granting, so
        // closing early or late changes nothing in the award.
        btnContinue->setMouseClickFunction([this] { close(); });
    }
}

std::string PaidAwardDialog_iOS_iPhone::storeKey() { return Defines::bundleID + "." + PAIDAWARD_SLOT; }

bool PaidAwardDialog_iOS_iPhone::isShowOnce() {
    if (Defines::Offset_Ratio != 2) return true;
    auto item = platform::EncryptedLocalStore::getItem(storeKey());
    // A store kept aside may have held the flag: the award is not given
    // again on a guess (damaging the store would otherwise earn it anew).
    if (!item || item->length() < 1) return platform::EncryptedLocalStore::renewed();
    // Reading starts at the array's current position, so it is put back to the first byte, where
    // hadShowOnce wrote the flag.
    item->setPosition(0);
    return item->readBoolean();
}

bool PaidAwardDialog_iOS_iPhone::hadShowOnce() {
    platform::ByteArray b;
    b.writeBoolean(true);
    // The caller must look at the result: show gives no award when it is false.
    return platform::EncryptedLocalStore::setItem(storeKey(), b).ok();
}

void PaidAwardDialog_iOS_iPhone::show() {
    if (isShowOnce()) return;
    // The flag goes first: a grant that was saved but not flagged would come again on the next start.
    if (!hadShowOnce()) {
        engine::GlobalEngine::error(std::string("PaidAward"), "the award flag could not be stored; no award given");
        return;
    }
    if (auto* stage = Global::stage)
        if (auto top = stage->findChild<platform::DisplayObjectContainer>(UI::TOP_LAYER_NAME))
            top->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    setVisible(true);
    auto player = Global::player;
    if (!player) return;
    // Coins and treasure are both added while the flag is down, and one triggerSave follows, so a
    // save does not hold just one of the two.
    player->saveModelNow = false;
    player->addGold(AWARD_COIN_NUMBER, "paid|award");
    player->collections.addCollection("treasure1", AWARD_EMERALD_NUMBER, "paid|award");
    player->saveModelNow = true;
    player->triggerSave();
    // Sent after both additions, so listeners that read the player find the new amounts.
    PlayerEvent e(PlayerEvent::HUD_DATA_CHANGED);
    PlayerManager::getInstance().dispatchEvent(e);
    auto& track = TrackManager::getInstance();
    // The same constants as in the grant are reported, which keeps the tracked amounts equal to
    // those given.
    track.economy("coins", AWARD_COIN_NUMBER, "free_credit", "earn", "paid_version_incentive");
    track.economy("treasure1", AWARD_EMERALD_NUMBER, "", "earn", "paid_version_incentive");
}

void PaidAwardDialog_iOS_iPhone::close() {
    // A panel that is hidden or has no parent is already closed, so a second call does nothing and
    // parent() can be used below.
    if (!visible() || !parent()) return;
    setVisible(false);
    parent()->removeChild(this);
}

}  // namespace qrx
