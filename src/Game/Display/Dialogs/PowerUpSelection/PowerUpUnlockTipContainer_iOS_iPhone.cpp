/*
 * Offers two ways to open the extra pick slots, a Facebook login and a cash payment, and reports
 * success of either through the resetTipStatus hook. Login answers arrive through the button's
 * callbacks or through show(), which replays the current login state. Two flags carry a login from
 * the tap to its answer, so that only logins started here are counted. A purchase leaves its mark
 * in persistent storage, where haveBought() reads it back.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpUnlockTipContainer_iOS_iPhone.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PlayerManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "corvane/client/Corvane.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
::corvane::IStorage* storage() {
    // Null while there is no Corvane client; both users check for that, so a purchase then skips
    // the stored mark and haveBought() answers false.
    auto& c = engine::GlobalEngine::corvane;
    return c ? &c->storage() : nullptr;
}
}  // namespace

PowerUpUnlockTipContainer_iOS_iPhone::PowerUpUnlockTipContainer_iOS_iPhone() {
    declareMember("loginButton", loginButton);
    declareMember("buyButton", buyButton);
    declareMember("selectTextContainer", selectTextContainer);
    declareMember("selectTxt", selectTxt);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (loginButton) {
        loginButton->setText(QLoc::t("Dialogs", "UI_Dialog_PUSelect_Unlock"));
        loginButton->setCallBackFunction([this] { loginOnFunction(); }, [this] { loginFailFunction(); },
                                         [this] { preLoginFunction(); }, [this] { loginOutFunction(); });
        loginButton->setButtonClickCallBack(
            nullptr, [this] { doActionOnLoginOutState(); }, [this] { doActionOnLoginOutState(); });
    }
    if (buyButton) {
        buyButton->setText(std::to_string(NEED_CASH));
        buyButton->setMouseClickFunction([this] { onBuy(); });
    }
    if (selectTxt) selectTxt->setText(QLoc::t("Dialogs", "UI_Dialog_PUSelect_BuyTip"));
}

// A login still in progress keeps its flags, because preLoginFunction does nothing, and can be
// counted when the answer comes. The logged-out state clears them.
void PowerUpUnlockTipContainer_iOS_iPhone::show() {
    switch (FacebookManager::getInstance().LoginState) {
        case FacebookManager::LoginState_Logon:
            loginOnFunction();
            break;
        case FacebookManager::LoginState_Loging:
            preLoginFunction();
            break;
        default:
            loginOutFunction();
            break;
    }
    if (loginButton) loginButton->initListener();
}

void PowerUpUnlockTipContainer_iOS_iPhone::close() {
    if (loginButton) loginButton->removeListener();
}

void PowerUpUnlockTipContainer_iOS_iPhone::doActionOnLoginOutState() {
    // Marked before the login starts, so an answer on the spot is counted too.
    mLoginTrigger = true;
    // Incentived is set only when hasLoginedFacebook() is false before the login; asked after
    // login(), the answer could already have changed.
    if (!ScreenServices::get().hasLoginedFacebook()) mLoginIncentived = true;
    ScreenServices::get().login();
}

void PowerUpUnlockTipContainer_iOS_iPhone::loginOnFunction() {
    // A logon that was not started from this offer neither resets the lock nor reaches the
    // counter.
    if (!mLoginTrigger) return;
    if (resetTipStatus) resetTipStatus();
    // Takes both flags, so it has to run before they are cleared.
    ScreenServices::get().recordLoginCounter("power_up", mLoginTrigger, mLoginIncentived);
    // Counted once per login it started: a later show while still logged on
    // must not count the same login again.
    mLoginTrigger = false;
    mLoginIncentived = false;
}

void PowerUpUnlockTipContainer_iOS_iPhone::loginFailFunction() {
    mLoginTrigger = false;
    mLoginIncentived = false;
}

void PowerUpUnlockTipContainer_iOS_iPhone::loginOutFunction() {
    mLoginTrigger = false;
    mLoginIncentived = false;
}

void PowerUpUnlockTipContainer_iOS_iPhone::onBuy() {
    Player* p = Global::player.get();
    if (!p || !Player::record()) return;
    // Too little cash spends nothing: the shortfall goes to directPurchase, whose callback enters
    // onBuy again from the top and so checks the balance anew.
    if (!p->canAffordCashCost(NEED_CASH)) {
        const double cash = p->cash();
        // The fraction of the balance is dropped, which rounds the shortfall up: 4.7 cash counts
        // as 4 and leaves 5 missing. A balance that is not finite counts as 0, since casting it to
        // int would be undefined.
        const int missing = NEED_CASH - static_cast<int>(std::isfinite(cash) ? cash : 0);
        ScreenServices::get().directPurchase(
            "power-up slot", missing, [this] { onBuy(); }, nullptr);
        return;
    }
    auto& s = ScreenServices::get();
    s.spendCurrency("cash", NEED_CASH, "unlock_powerup_slot");
    s.recordGoods("cash", "unlock_powerup_slot", 1, NEED_CASH);
    p->spendCash(NEED_CASH, "unlock_power_up");
    // Sent after spendCash, so that listeners reading the balance see the reduced one.
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    if (auto* st = storage()) st->setPersistentFileValue(POWERUP_UNLOCK_SLOT, platform::AmfValue::byteArray({1}));
    p->setOption(Defines::HAS_PAID_PW_SLOT, true);
    p->triggerSave();
    // Comes last, so a holder that decides the lock again from haveBought() or the player's option
    // finds the purchase recorded.
    if (resetTipStatus) resetTipStatus();
}

bool PowerUpUnlockTipContainer_iOS_iPhone::haveBought() {
    auto* st = storage();
    auto v = st ? st->getPersistentFileValue(POWERUP_UNLOCK_SLOT) : std::nullopt;
    // A value that is absent, of another kind or empty means not bought. onBuy writes the single
    // byte 1, and any non-zero first byte is accepted.
    if (!v || !v->isByteArray() || v->asBytes().empty()) return false;
    return v->asBytes()[0] != 0;
}

}  // namespace qrx
