/*
 * Fills, shows and answers the browser's extra-time offers. An offer from the time-up component
 * goes through PopupManager into a dialog's fill, which resets the shared state, takes the terms
 * and writes the texts. show() then slides the dialog and its character art in, and a Buy press
 * that can be paid spends the cash and goes on to close(). The seconds bought wait in m_offer
 * until the slide out ends, when the close callback receives them. Filling has to come before
 * showing, because reset() wipes the terms and the callback along with the result.
 */
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/RadClasses.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {

std::string dlg(const std::string& key, QLocalization::LocMap* map = nullptr) { return QLoc::t("Dialogs", key, map); }

// Cuts the fraction before grouping, so 1234.9 is written as 1234. NaN and infinity become 0,
// since converting them to an integer is undefined in C++.
std::string grouped(double value) {
    return MathUtil::number_format(static_cast<int32_t>(std::isfinite(value) ? value : 0));
}

void removeArt(const std::shared_ptr<platform::DisplayObject>& art) {
    if (art && art->parent()) art->parent()->removeChild(art.get());
}

// The x where the art comes to rest, with its right edge 20 past the screen's. Art 200 wide gets
// its left edge 180 short of the screen's right edge. The width is read from the art itself, so
// the art has to exist first.
double restingX(const platform::DisplayObject& art) {
    return UI::SIZE_NORMAL.x - art.width() + BuyTimeToPassFriend::KALITH_SHOW_OFFSET_X;
}

// Stands the art on the bottom edge of the screen at the given x. The result is null when there is
// no stage or the art can't be had, and callers test for that before they tween it.
std::shared_ptr<platform::DisplayObject> artOnStage(const std::string& name, double x) {
    if (!Global::stage) return nullptr;
    auto art = EmbeddedArt::getAssetInstance(name);
    if (!art) return nullptr;
    art->setX(x);
    art->setY(UI::SIZE_NORMAL.y - art->height());
    Global::stage->addChild(art);
    return art;
}

// Moves the art until its left edge meets the screen's right edge, then takes it off the stage.
// The completion handler holds a shared pointer of its own, so the art lasts through the delay and
// the slide even after the dialog has let go of it.
void slideArtOut(const std::shared_ptr<platform::DisplayObject>& art, double delay) {
    platform::TweenVars v;
    v.delay = delay;
    v.ease = platform::Ease::backIn;
    v.onComplete = [art] { removeArt(art); };
    platform::Tween::to(art, 0.4, {{"x", UI::SIZE_NORMAL.x}}, v);
}

std::shared_ptr<engine::SocialNetworkUser> loggedInUser() {
    auto& sn = engine::GlobalEngine::socialNetwork;
    return sn ? sn->getLoggedInUser() : nullptr;
}

/// Adds a picture arriving for the slot inside `slot`'s inner "mcPicture".
void pictureInto(const std::shared_ptr<platform::DisplayObject>& slot, const std::string& uid,
                 const std::string& url = "") {
    if (!slot || uid.empty()) return;
    // The picture may arrive after the dialog is gone, so the callback holds the slot weakly and
    // gives up when it no longer exists.
    std::weak_ptr<platform::DisplayObject> weak = slot;
    EmbeddedArt::loadUserPicture(
        uid,
        [weak](std::shared_ptr<platform::DisplayObject> picture, const std::string&) {
            auto s = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(weak.lock());
            if (!s || !picture) return;
            // A slot without an inner holder takes the picture directly.
            auto inner = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(s->getChildByName("mcPicture"));
            (inner ? inner : s)->addChild(picture);
        },
        url);
}

}  // namespace

// -- the picture slot -----------------------------------------------------------------

BuyTimeToPassFriendUserItem::BuyTimeToPassFriendUserItem() {
    declareMember("mcPicture", mcPicture);
    norvo2::QuiUtil::setNamedInstances(*this);
}

void BuyTimeToPassFriendUserItem::setData(const std::string& uid, const std::string& url) {
    pictureInto(mcPicture, uid, url);
}

// -- the family -----------------------------------------------------------------------

BuyTimeWebDialog::BuyTimeWebDialog() {
    declareMember("okBtn", okBtn);
    declareMember("descTxt", descTxt);
    declareMember("descTxt2", descTxt2);
    declareMember("headerHCenterLayout", headerHCenterLayout);
    declareMember("descTxt_EmptyContainer", descTxt_EmptyContainer);
    declareMember("desc2EmptyContainer", desc2EmptyContainer);
}

BuyTimeWebDialog::~BuyTimeWebDialog() = default;

void BuyTimeWebDialog::setText(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// A null object, or one that is no ILayout, comes out of the cast as null and is passed over, so
// callers can hand in optional parts unchecked.
void BuyTimeWebDialog::layoutOf(const std::shared_ptr<platform::DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}

// The title comes from a virtual method of the derived class, which a constructor of this class
// could not reach. The header is laid out after its text is set, so that it is arranged around the
// new title.
void BuyTimeWebDialog::initDisplay() {
    QBaseDialog::initDisplay();
    setText(titleTxt, getTitleString());
    layoutOf(headerHCenterLayout);
    if (okBtn) {
        okBtn->setTextByName(LABEL_L, dlg("BuyFor"));
        m_buyConn = okBtn->addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { onBuy(); });
    }
}

std::optional<platform::Point> BuyTimeWebDialog::getDestinationPoint() { return platform::Point{SHOW_X, SHOW_Y}; }

// Leaves no terms, no result and no callback; a callback still waiting is dropped uncalled. The
// art pointers are let go without touching the stage, and a kalithStrong that is still sliding out
// removes itself through its tween.
void BuyTimeWebDialog::reset() {
    m_offer = {};
    m_kalithSad = nullptr;
    m_kalithStrong = nullptr;
}

// Has to follow reset(), which would clear the terms again. The price began as an int in Terms, so
// the cast back for the caption loses nothing.
void BuyTimeWebDialog::takeOffer(const BuyTimeOffer::Terms& terms) {
    m_offer.take(terms);
    if (okBtn) okBtn->setText(std::to_string(static_cast<int>(m_offer.cashCost)));
}

// Without a player the balance reads 0. The containers are laid out after the text is set, because
// the new number can change its width.
void BuyTimeWebDialog::fillBalance() {
    const double cash = Global::player ? Global::player->cash() : 0;
    QLocalization::LocMap m{{"cash", QLocalization::LocValue(grouped(cash))}};
    setText(descTxt2, dlg("UI_Dialog_BuyTimeDialog_Desc2", &m));
    layoutOf(desc2EmptyContainer);
    layoutOf(descTxt_EmptyContainer);
}

// Opens a new showing: the answer flag is cleared so that Buy and close work again, and input to
// the children stays off until the slide in has ended.
void BuyTimeWebDialog::show() {
    m_answered = false;
    setMouseChildren(false);
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldDisplayDialog(self, [this, weak] {
        // The callbacks capture a bare `this`, so each one first locks the weak pointer to make
        // sure the dialog still exists.
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        t.x = SHOW_X;
        t.y = SHOW_Y;
        t.ease = platform::Ease::cubicOut;
        t.onComplete = [this, weak] {
            // A close during the slide in has already switched input off; without the m_answered
            // test this would switch it on again.
            if (weak.lock() && !m_answered) setMouseChildren(true);
        };
        // The slide starts one full screen height above the top, at the same x as its target, so
        // the dialog moves straight down.
        DialogUtil::getInstance().showDialogWithBack(d, true, platform::Point{SHOW_X, -UI::SIZE_NORMAL.y},
                                                     SLIDE_SECONDS, t);
    });
    removeArt(m_kalithSad);
    // The art starts just beyond the right edge and slides left to its resting place.
    m_kalithSad = artOnStage("kalithSad", UI::SIZE_NORMAL.x);
    if (m_kalithSad) platform::Tween::to(m_kalithSad, 0.4, {{"x", restingX(*m_kalithSad)}});
    // The subscription lasts until close(). The base handler does nothing, while the pass-friend
    // offer rewrites its balance.
    m_cashConn = PlayerManager::getInstance().addEventListener(PlayerEvent::CASH_CHANGED,
                                                               [this](platform::Event&) { onCashChanged(); });
    engine::StatsManager::getInstance().count("ui", "dialog", "extra_time", "show", kindWord());
}

void BuyTimeWebDialog::onBuy() {
    // Once a showing has spent or closed, presses during the slide out are
    // the same answer again: without this each one would spend.
    if (m_answered) return;
    // Counted before the checks below, so a press that finds too little cash adds to "pay" as
    // well.
    engine::StatsManager::getInstance().count("ui", "dialog", "extra_time", "pay");
    Player* player = Global::player.get();
    if (!player) return;
    const int price = static_cast<int>(m_offer.cashCost);
    if (!player->canAffordCashCost(price)) {
        // The page's payment frame; the player presses Buy again after buying.
        Global::showAddGoldAndCashDialog(0);
        // m_answered is still false here, so the offer stays open and can be paid by a later
        // press.
        return;
    }
    const std::string seconds = std::to_string(static_cast<int>(m_offer.secondsCanBuy));
    // For 15 seconds in the second offer of a round, the pass-friend dialog passes "extra_time|15"
    // and "extra_time|15|2|pass_friend".
    player->spendCash(price, "extra_time|" + seconds,
                      "extra_time|" + seconds + "|" + std::to_string(m_offer.timesOfBuyExtraTime) + "|" + kindWord());
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    // Has to be set before close(), which reads it to choose between the bought and the declined
    // ending.
    m_offer.secondsBought = static_cast<int>(m_offer.secondsCanBuy);
    close();
}

// Serves both a purchase and a decline, told apart by secondsBought. The flag is set before
// anything else, so a second call, from a button or from code, changes nothing.
void BuyTimeWebDialog::close() {
    if (m_answered) return;
    m_answered = true;
    setMouseChildren(false);
    QBaseDialog::close();
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [this, weak] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        t.y = -UI::SIZE_NORMAL.y;
        t.ease = platform::Ease::cubicOut;
        // The callback is told only after the slide, so whatever it starts does not overlap the
        // leaving dialog.
        t.onComplete = [this, weak] {
            if (weak.lock()) onCloseComplete();
        };
        DialogUtil::getInstance().closeDialogWithBack(d, SLIDE_SECONDS, t);
    });
    const bool bought = m_offer.secondsBought > 0;
    // The field is emptied at once, so that the art now leaving is no longer the dialog's to
    // manage. A purchase takes it away immediately to make room for kalithStrong; a decline lets
    // it slide out.
    if (auto sad = std::exchange(m_kalithSad, nullptr)) {
        if (bought)
            removeArt(sad);
        else
            slideArtOut(sad, 0);
    }
    if (bought) {
        // The resting x depends on the width, known only once the art exists, so it is placed at 0
        // first and moved at once.
        m_kalithStrong = artOnStage("kalithStrong", 0);
        if (m_kalithStrong) {
            m_kalithStrong->setX(restingX(*m_kalithStrong));
            // The art waits 2 seconds and then slides for 0.4, so it outlasts the dialog's own
            // slide of 0.5 seconds.
            slideArtOut(m_kalithStrong, 2);
        }
    } else {
        engine::StatsManager::getInstance().count("ui", "dialog", "extra_time", "close");
    }
    // From here on, cash changes no longer reach the closed offer.
    m_cashConn.disconnect();
}

// The dialog leaves its parent before the callback runs. The callback is moved out of m_offer
// first, so it can't be told twice, even if it sets off another close. A decline passes 0.
void BuyTimeWebDialog::onCloseComplete() {
    auto self = getDisplayObject();
    if (self && self->parent()) self->parent()->removeChild(self.get());
    if (auto callback = std::exchange(m_offer.closeCallback, nullptr)) callback(m_offer.secondsBought);
}

// -- collect the super gem ------------------------------------------------------------

BuyTimeToCollectSuperKalith::BuyTimeToCollectSuperKalith() {
    m_dialogName = DIALOG_NAME;
    declareMember("kalithDepth", kalithDepth);
    declareMember("myDepth", myDepth);
    declareMember("mcMyPicture", mcMyPicture);
}

std::string BuyTimeToCollectSuperKalith::getTitleString() { return dlg("UI_Dialog_BuyTimeToCollectSuperKalith_Title"); }

// With null data the texts stay blank and the terms stay 0, but the player's picture and balance
// are still filled in.
void BuyTimeToCollectSuperKalith::fill(const Data* data) {
    reset();
    for (auto& t : {kalithDepth, myDepth, descTxt}) setText(t, "");
    const auto feet = [](int rows) {
        QLocalization::LocMap m{{"num", QLocalization::LocValue(UI_iOS_iPhone::depthToMeter(rows))}};
        return dlg("UI_Dialog_BuyTimeToCollectSuperKalith_Depth", &m);
    };
    if (data) {
        const int rows = data->superKalithDepth;
        // An odd row is raised to the next even one and 2 is added, so rows 7 and 8 both become 10
        // before the conversion for display.
        setText(kalithDepth, feet((rows % 2 != 0 ? rows + 1 : rows) + 2));
        setText(myDepth, feet(data->currentDepth));
        takeOffer(data->terms);
        QLocalization::LocMap m{{"num", QLocalization::LocValue(static_cast<int>(m_offer.secondsCanBuy))}};
        setText(descTxt, dlg("UI_Dialog_BuyTimeToCollectSuperKalith_Desc", &m));
    }
    if (auto me = loggedInUser()) pictureInto(mcMyPicture, me->uid());
    fillBalance();
}

// -- pass the player above ------------------------------------------------------------

BuyTimeToPassFriend::BuyTimeToPassFriend() {
    m_dialogName = DIALOG_NAME;
    declareMember("myBonusTxt", myBonusTxt);
    declareMember("myScoreTxt", myScoreTxt);
    declareMember("friendScoreTxt", friendScoreTxt);
    declareMember("friendNameTxt", friendNameTxt);
    declareMember("myBonusLayout", myBonusLayout);
    declareMember("myScoreLayout", myScoreLayout);
    declareMember("friendScoreLayout", friendScoreLayout);
    declareMember("friendNameLayout", friendNameLayout);
    declareMember("mineItem", mineItem);
    declareMember("friendItem", friendItem);
}

std::string BuyTimeToPassFriend::getTitleString() { return dlg("UI_Dialog_BuyTimeToPassFriend_Title"); }

// The opponent is either a social-network friend or an NPC from the game's config, looked up by
// the same qid. If the lookup fails, the description and the opponent's fields stay blank while
// the terms still apply.
void BuyTimeToPassFriend::fill(const Data* data) {
    reset();
    m_friendQid.clear();
    m_friendScore = 0;
    m_isNPC = false;
    if (data) {
        m_friendQid = data->friendRecord.qid;
        m_friendScore = data->friendRecord.score;
        m_isNPC = data->friendRecord.isNPC;
        takeOffer(data->terms);
    }
    for (auto& t : {descTxt, myScoreTxt, friendScoreTxt, friendNameTxt}) setText(t, "");
    std::string name, gender, url;
    bool found = false;
    if (!m_isNPC) {
        auto& sn = engine::GlobalEngine::socialNetwork;
        if (auto f = sn && !m_friendQid.empty() ? sn->getFriendById(m_friendQid) : nullptr) {
            found = true;
            name = f->name;
            gender = f->getLocGender();
        }
    } else if (const NPCRecord* npc = GameConfig::getNPC(m_friendQid)) {
        found = true;
        name = npc->name;
        // An NPC marked neither "F" nor "female", even one with no gender at all, takes the
        // masculine form of the text.
        gender = npc->gender == "F" || npc->gender == "female" ? "fem" : "masc";
        if (Global::testMode)
            url = Global::assetPrefix + npc->url;
        else if (auto* index = engine::AssetUrlManager::instance())
            url = index->lookUpUrl(npc->url, "BuyTimeToPassFriend");
    }
    // The description needs takeOffer() to have run, since it quotes the seconds from m_offer.
    if (found) {
        QLocalization::LocMap m{{"num", QLocalization::LocValue(static_cast<int>(m_offer.secondsCanBuy))},
                                {"user", QLoc::tn(name, gender)}};
        setText(descTxt, dlg("UI_Dialog_BuyTimeToPassFriend_Desc", &m));
        if (friendItem) friendItem->setData(m_friendQid, url);
        setText(friendScoreTxt, grouped(m_friendScore));
        setText(friendNameTxt, name);
    }
    if (auto me = loggedInUser()) {
        if (mineItem) mineItem->setData(me->uid());
        setText(myScoreTxt, grouped(GemBoxModel::score()));
        setText(myBonusTxt, dlg("UI_Dialog_BuyTimeToPassFriend_Bonus"));
    } else {
        // myBonusTxt is not among the texts blanked above, so it has to be cleared here when
        // nobody is logged in.
        setText(myBonusTxt, "");
    }
    fillBalance();
    // Laid out last, when the scores and names they arrange have their final text.
    for (auto& c : {myScoreLayout, myBonusLayout, friendScoreLayout, friendNameLayout}) layoutOf(c);
}

// -- what the time-up component shows -------------------------------------------------

void BuyTimeOffers_Web::oldShowDialog(const ExtraTimeOffer& offer, Closed onClosed) {
    // A new dialog, at once over anything shown.
    PopupManager::getInstance().oldShowDialog(offer.dialogName, false,
                                              BuyTimeOffer::dataOf(offer, std::move(onClosed)));
}

// The first two names match the DIALOG_NAME constants, and oldShowDialog asks for a dialog by
// name, so a rename has to be made in both places.
void registerWebBuyTimeDialogs(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<BuyTimeToCollectSuperKalith>(r, "BuyTimeToCollectSuperKalith");
    norvo2::registerDialogClass<BuyTimeToPassFriend>(r, "BuyTimeToPassFriend");
    r.registerClass<BuyTimeToPassFriendUserItem>("BuyTimeToPassFriendUserItem");
}

}  // namespace qrx
