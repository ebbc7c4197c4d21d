/*
 * Runs the extra-time popups from filling to the answer. A subclass's fill resets the shared
 * offer, takes the new terms and writes the texts; show then starts a numbered showing, slides the
 * character art in and reveals the buttons after a delay. Buying spends cash, or first sends a
 * player who is short through a direct purchase, and ends in close, as a decline does. After the
 * closing slide, onCloseComplete hands the seconds bought to the offer's callback. The showing
 * number and the answered flag keep late calls away from a newer showing and let each one be
 * settled once.
 */
#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"

#include <algorithm>
#include <cmath>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/QIDManager.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/RadClasses.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {

std::string dlg(const std::string& key, QLocalization::LocMap* map = nullptr) { return QLoc::t("Dialogs", key, map); }

void setText(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

void removeArt(const std::shared_ptr<platform::DisplayObject>& art) {
    // Art without a parent is skipped, so removing the same art twice does no harm.
    if (art && art->parent()) art->parent()->removeChild(art.get());
}

/// Slides the character art out to the right edge, then takes it away.
void slideArtOut(const std::shared_ptr<platform::DisplayObject>& art, double delay) {
    platform::TweenVars v;
    v.delay = delay;
    v.ease = platform::Ease::backIn;
    // The callback holds its own reference, so the art lives until the slide ends even if the
    // dialog drops its member meanwhile.
    v.onComplete = [art] { removeArt(art); };
    platform::Tween::to(art, 0.4, {{"x", UI::SIZE_NORMAL.x}}, v);
}

/// A new instance of the embedded art `name` on the stage, its bottom on the
/// screen's, at `x`; null when the art or the stage is missing.
std::shared_ptr<platform::DisplayObject> artOnStage(const std::string& name, double x) {
    if (!Global::stage) return nullptr;
    auto art = EmbeddedArt::getAssetInstance(name);
    if (!art) return nullptr;
    art->setX(x);
    // The height must come from the created art, so the position is set after the instance exists
    // and before it joins the stage.
    art->setY(UI::SIZE_NORMAL.y - art->height());
    Global::stage->addChild(art);
    return art;
}

double restingX(const platform::DisplayObject& art) {
    // On a screen 640 wide, art 200 wide rests at 640 - 200 + 20 = 460, which leaves its last 20
    // units past the right edge.
    return UI::SIZE_NORMAL.x - art.width() + BuyTimeDialog_iOS_iPhone::KALITH_SHOW_OFFSET_X;
}

}  // namespace

// -- the family -----------------------------------------------------------------------

BuyTimeDialog_iOS_iPhone::BuyTimeDialog_iOS_iPhone() {
    declareMember("buyButton", buyButton);
    declareMember("myselfItem", myselfItem);
    declareMember("timeTxt", timeTxt);
    declareMember("unitTxt", unitTxt);
    // track() picks from this list with an index of 0 to 2, so it must keep at least three entries
    // in purchase order.
    m_timesCount = {"first_extra", "second_extra", "third_extra"};
}

BuyTimeDialog_iOS_iPhone::~BuyTimeDialog_iOS_iPhone() = default;

void BuyTimeDialog_iOS_iPhone::initDisplay() {
    PopupDialog::initDisplay();
    setText(titleTxt, getTitleString());
    setText(unitTxt, "s");
    for (auto& t : {timeTxt, unitTxt})
        if (t) DialogUtil::getInstance().setEmbedFont(*t);
    if (buyButton) {
        buyButton->setTextByName(LABEL_L, dlg("BuyFor"));
        // The handler captures a bare this, so the connection is kept in a member and belongs to
        // the dialog it calls.
        m_buyConn = buyButton->addReleaseOnce([this] { onBuy(true); });
    }
}

void BuyTimeDialog_iOS_iPhone::reset() {
    // This wipes the terms and the close callback too, so each fill must call reset() before
    // takeOffer(). The art members are merely let go here; a slide under way keeps its own
    // reference.
    m_offer = {};
    m_kalithSad = nullptr;
    m_kalithStrong = nullptr;
}

void BuyTimeDialog_iOS_iPhone::fillOffer(const std::string& tipKey, QLocalization::LocMap extra) {
    // Seconds and price are cut to whole numbers exactly as onBuy() cuts them, so the popup shows
    // what will be charged and granted: a cost of 4.9 reads 4 and spends 4. The terms must have
    // been taken before this runs.
    const int seconds = static_cast<int>(m_offer.secondsCanBuy);
    if (buyButton) buyButton->setText(std::to_string(static_cast<int>(m_offer.cashCost)));
    setText(timeTxt, "+" + std::to_string(seconds));
    // Written after the caller's entries, so this num replaces one passed in extra.
    extra["num"] = QLocalization::LocValue(seconds);
    setText(tipTxt, dlg(tipKey, &extra));
    layoutOf(tipContainer);
}

bool BuyTimeDialog_iOS_iPhone::fillPlayer(std::string& name) {
    const std::string me = QIDManager::getQID();
    auto& social = FacebookManager::getInstance();
    // Both an id and a live login are needed. Otherwise the avatar is set without a user and name
    // stays untouched, which leaves the fallback to the caller.
    if (!me.empty() && social.LoginState == FacebookManager::LoginState_Logon) {
        if (myselfItem) myselfItem->setUser(me);
        name = social.getNameByQid(me);
        return true;
    }
    if (myselfItem) myselfItem->setUser(std::nullopt);
    return false;
}

void BuyTimeDialog_iOS_iPhone::track(const std::string& cls) const {
    // The first purchase gives index 0 and the third gives 2. A fifth gives 4, which is clamped to
    // 2 and counted as third_extra, and a count of 0 is clamped up to 0 from -1.
    const size_t at = static_cast<size_t>(std::clamp(m_offer.timesOfBuyExtraTime - 1, 0, 2));
    TrackHooks::get().count("extra_time", m_timesCount[at], trackKind(), cls);
}

void BuyTimeDialog_iOS_iPhone::setGrouped(const std::shared_ptr<platform::TextField>& field, double value) {
    // Infinity and NaN become 0 first, because converting them to an integer is undefined. A score
    // of 1234.9 loses its fraction and is grouped as 1234.
    setText(field, MathUtil::number_format(static_cast<int32_t>(std::isfinite(value) ? value : 0)));
}

void BuyTimeDialog_iOS_iPhone::setButtonsVisible(bool visible) {
    if (buyButton) buyButton->setVisible(visible);
    if (close_Btn) close_Btn->setVisible(visible);
}

void BuyTimeDialog_iOS_iPhone::show() {
    // The new number makes delayed calls and purchase answers of earlier showings stale, and
    // clearing the flag lets this showing be answered.
    ++m_showing;
    m_answered = false;
    track("appear");
    setButtonsVisible(false);
    PopupDialog::show();
    // Art left from an earlier showing goes first, so two copies never stand on the stage. The new
    // one starts with its left edge on the screen's right edge, out of sight.
    removeArt(m_kalithSad);
    m_kalithSad = artOnStage("kalithSad", UI::SIZE_NORMAL.x);
    if (m_kalithSad) platform::Tween::to(m_kalithSad, 0.4, {{"x", restingX(*m_kalithSad)}});
    // The delayed call holds the dialog weakly, so waiting for the buttons does not keep a
    // discarded popup alive.
    std::weak_ptr<BuyTimeDialog_iOS_iPhone> weak =
        std::dynamic_pointer_cast<BuyTimeDialog_iOS_iPhone>(shared_from_this());
    const uint64_t showing = m_showing;
    platform::Tween::delayedCall(BUTTONS_DELAY, [weak, showing] {
        auto self = weak.lock();
        // If the popup was closed within the delay, the buttons stay hidden while it slides out.
        if (self && self->m_showing == showing && !self->m_answered) self->setButtonsVisible(true);
    });
}

void BuyTimeDialog_iOS_iPhone::onBuy(bool pressed) {
    // Once a showing has spent or closed, presses during the slide out are
    // the same answer again: without this each one would spend.
    if (m_answered) return;
    // The purchase answer comes back with pressed false, so one press is counted as one accept
    // even when it takes a top-up to complete.
    if (pressed) track("accept");
    Player* player = Global::player.get();
    if (!player) return;
    const int price = static_cast<int>(m_offer.cashCost);
    if (!player->canAffordCashCost(price)) {
        const double cash = player->cash();
        // Cutting the cash to a whole number rounds the shortfall up: a price of 20 with 12.7 in
        // hand asks for 20 - 12 = 8.
        const int missing = price - static_cast<int>(std::isfinite(cash) ? cash : 0);
        std::weak_ptr<BuyTimeDialog_iOS_iPhone> weak =
            std::dynamic_pointer_cast<BuyTimeDialog_iOS_iPhone>(shared_from_this());
        const uint64_t showing = m_showing;
        // The showing stays unanswered while the purchase runs, so it can still be closed. On
        // success onBuy() starts over and checks the balance again before it spends.
        ScreenServices::get().directPurchase(
            DirectPurchaseManager::PURCHASE_TIME, missing,
            [weak, showing] {
                if (auto self = weak.lock(); self && self->m_showing == showing) self->onBuy(false);
            },
            nullptr);
        return;
    }
    // This must be set before close(), which reads it to tell a purchase from a decline.
    m_offer.secondsBought = static_cast<int>(m_offer.secondsCanBuy);
    const std::string seconds = std::to_string(m_offer.secondsBought);
    // The player's spend reports the economy and goods events from these.
    player->spendCash(price, "extra_time|" + seconds,
                      "extra_time|" + seconds + "|" + std::to_string(m_offer.timesOfBuyExtraTime) + "|" + spendClass());
    // The event follows the spend, so listeners that read the balance find the reduced one.
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    close();
}

void BuyTimeDialog_iOS_iPhone::close() {
    if (m_answered) return;
    m_answered = true;
    // Input stays off during the slide out and is turned on again in onCloseComplete(), ready for
    // the dialog's next showing.
    setMouseChildren(false);
    PopupDialog::close();
    const bool bought = m_offer.secondsBought > 0;
    // A decline lets the sad art slide away at once; after a purchase it is removed without a
    // slide, because the strong art takes its place.
    if (auto sad = std::exchange(m_kalithSad, nullptr)) {
        if (bought)
            removeArt(sad);
        else
            slideArtOut(sad, 0);
    }
    if (bought) {
        // The resting place depends on the art's width, so it is created at 0 and moved at once.
        // It stands for 2 s, then slides out in 0.4 s.
        m_kalithStrong = artOnStage("kalithStrong", 0);
        if (m_kalithStrong) {
            m_kalithStrong->setX(restingX(*m_kalithStrong));
            slideArtOut(m_kalithStrong, 2);
        }
    } else {
        track("decline");
    }
}

void BuyTimeDialog_iOS_iPhone::onCloseComplete() {
    PopupDialog::onCloseComplete();
    setMouseChildren(true);
    // The callback is moved out before it is called, so it runs once per offer and may refill this
    // dialog without being overwritten. A decline passes 0.
    if (auto callback = std::exchange(m_offer.closeCallback, nullptr)) callback(m_offer.secondsBought);
}

// -- pass your best -------------------------------------------------------------------

BuyTimeToPassLast_iOS_iPhone::BuyTimeToPassLast_iOS_iPhone() {
    declareMember("myScoreTxt", myScoreTxt);
    declareMember("lastScoreTxt", lastScoreTxt);
    declareMember("lastScoreTipTxt", lastScoreTipTxt);
    declareMember("myNameTxt", myNameTxt);
    declareMember("myScoreContainer", myScoreContainer);
    declareMember("lastScoreContainer", lastScoreContainer);
    declareMember("myNameContainer", myNameContainer);
}

std::string BuyTimeToPassLast_iOS_iPhone::getTitleString() { return dlg("UI_Dialog_BuyTimeToPassLast_Title"); }

void BuyTimeToPassLast_iOS_iPhone::initDisplay() {
    BuyTimeDialog_iOS_iPhone::initDisplay();
    setText(lastScoreTipTxt, dlg("UI_Dialog_BuyTimeToPassFriend_Score"));
}

void BuyTimeToPassLast_iOS_iPhone::fill(const Data* data) {
    // With null data the offer stays cleared, and just the player's avatar and name are filled
    // below.
    reset();
    if (data) {
        setGrouped(myScoreTxt, data->roundScore);
        layoutOf(myScoreContainer);
        setGrouped(lastScoreTxt, data->weeklyBest);
        layoutOf(lastScoreContainer);
        takeOffer(data->terms);
        fillOffer("UI_Dialog_BuyTimeToPassLast_Desc");
    }
    std::string name;
    // A player who is not logged in appears under the leaderboard's localised anonymous name.
    if (!fillPlayer(name)) name = dlg("UI_Dialog_LeaderBoard_Anonymous_Displayed_Name");
    setText(myNameTxt, name);
    layoutOf(myNameContainer);
}

// -- pass a friend --------------------------------------------------------------------

BuyTimeToPassFriend_iOS_iPhone::BuyTimeToPassFriend_iOS_iPhone() {
    declareMember("friendItem", friendItem);
    declareMember("myScoreTxt", myScoreTxt);
    declareMember("friendScoreTxt", friendScoreTxt);
    declareMember("myNameTxt", myNameTxt);
    declareMember("friendNameTxt", friendNameTxt);
    declareMember("myScoreContainer", myScoreContainer);
    declareMember("friendScoreContainer", friendScoreContainer);
    declareMember("myNameContainer", myNameContainer);
    declareMember("friendNameContainer", friendNameContainer);
}

std::string BuyTimeToPassFriend_iOS_iPhone::getTitleString() { return dlg("UI_Dialog_BuyTimeToPassFriend_Title"); }

void BuyTimeToPassFriend_iOS_iPhone::initDisplay() {
    BuyTimeDialog_iOS_iPhone::initDisplay();
    // Names in any script: the device's own face.
    for (auto& t : {myNameTxt, friendNameTxt})
        if (t) useDeviceFont(*t);
}

void BuyTimeToPassFriend_iOS_iPhone::fill(const Data* data) {
    reset();
    // The friend's fields are cleared separately because reset() covers just the shared offer.
    // Null data therefore shows no friend and a score of 0.
    m_friendQid.clear();
    m_friendName.clear();
    m_friendScore = 0;
    if (data) {
        m_friendQid = data->friendRecord.qid;
        m_friendName = data->friendRecord.name;
        m_friendScore = data->friendRecord.score;
        takeOffer(data->terms);
    }
    for (auto& t : {myScoreTxt, myNameTxt, friendScoreTxt, friendNameTxt}) setText(t, "");
    fillOffer("UI_Dialog_BuyTimeToPassFriend_Desc", {{"user", QLoc::tn(m_friendName)}});
    // An empty id is passed as no user at all rather than as a user with an empty id.
    if (friendItem) friendItem->setUser(m_friendQid.empty() ? std::nullopt : std::optional<std::string>(m_friendQid));
    setGrouped(friendScoreTxt, m_friendScore);
    setText(friendNameTxt, m_friendName);
    std::string name;
    if (!fillPlayer(name)) name = "Me";
    setText(myNameTxt, name);
    // The player's score is read from the running round at fill time, not from the data, so the
    // popup must be filled while that score still stands.
    setGrouped(myScoreTxt, GemBoxModel::score());
    // Layout comes last, once every text has its final content.
    for (auto& c : {myScoreContainer, friendScoreContainer, myNameContainer, friendNameContainer}) layoutOf(c);
}

// -- collect the super gem ------------------------------------------------------------

BuyTimeToCollectSuperKalith_iOS_iPhone::BuyTimeToCollectSuperKalith_iOS_iPhone() {
    declareMember("kalithDepth", kalithDepth);
    declareMember("myDepth", myDepth);
    declareMember("kalithDepthContainer", kalithDepthContainer);
    declareMember("myDepthContainer", myDepthContainer);
}

std::string BuyTimeToCollectSuperKalith_iOS_iPhone::getTitleString() {
    return dlg("UI_Dialog_BuyTimeToCollectSuperKalith_Title");
}

// Rows 5 and 6 both give 8: 5 goes up to 6 and then two rows are added. Testing against 0 also
// catches negative odd rows, whose remainder is -1.
int BuyTimeToCollectSuperKalith_iOS_iPhone::targetDepth(int rows) { return (rows % 2 != 0 ? rows + 1 : rows) + 2; }

void BuyTimeToCollectSuperKalith_iOS_iPhone::fill(const Data* data) {
    reset();
    setText(kalithDepth, "");
    setText(myDepth, "");
    const auto feet = [](int rows) {
        QLocalization::LocMap m{{"num", QLocalization::LocValue(UI_iOS_iPhone::depthToMeter(rows))}};
        return dlg("UI_Dialog_BuyTimeToCollectSuperKalith_Depth", &m);
    };
    if (data) {
        // Just the gem's depth goes through targetDepth(); the player's own depth is shown for its
        // actual row.
        setText(kalithDepth, feet(targetDepth(data->superKalithDepth)));
        layoutOf(kalithDepthContainer);
        setText(myDepth, feet(data->currentDepth));
        layoutOf(myDepthContainer);
        takeOffer(data->terms);
        fillOffer("UI_Dialog_BuyTimeToCollectSuperKalith_Desc");
    }
    // This popup has no field for the player's name, so the call serves the avatar alone.
    std::string unused;
    fillPlayer(unused);
}

// -- what the time-up component shows -------------------------------------------------

void BuyTimeOffers_iOS_iPhone::oldShowDialog(const ExtraTimeOffer& offer, Closed onClosed) {
    // At once, over anything shown and whatever the scheduler's mode.
    PopupManager::getInstance().oldShowDialog(offer.className, false, BuyTimeOffer::dataOf(offer, std::move(onClosed)));
}

void registerBuyTimeDialogs(platform::SymbolRegistry& r) {
    // The registered names carry the _iOS_iPhone suffix, unlike the shorter DIALOG_NAME that
    // dialogName() returns, so the two are not interchangeable.
    norvo2::registerDialogClass<BuyTimeToPassLast_iOS_iPhone>(r, "BuyTimeToPassLast_iOS_iPhone");
    norvo2::registerDialogClass<BuyTimeToPassFriend_iOS_iPhone>(r, "BuyTimeToPassFriend_iOS_iPhone");
    norvo2::registerDialogClass<BuyTimeToCollectSuperKalith_iOS_iPhone>(r, "BuyTimeToCollectSuperKalith_iOS_iPhone");
}

}  // namespace qrx
