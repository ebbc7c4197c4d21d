/*
 * Runs the lesson dialogs that open the tutorial's rounds. The base class fills the texts, queues
 * the dialog with the popup manager and, on the button, marks the game as started and closes. The
 * subclasses supply their text keys and count label to it, and two of them add effects: one grants
 * XP when its data is set, the other spends the round's energy. The latter replaces the base's
 * button path with a chain from flying energy to rising text to spendAndClose(), and the dialog
 * closes only at its end.
 */
#include "Game/Guide/Dialogs/TutorialLessons.h"

#include "Game/Bundles/PowerupBundle.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/Guide/Dialogs/DialogArgs.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
constexpr const char* BUNDLE = "Dialogs";

// Parts are laid out in the order given, so where one sits inside another the order of the list
// matters.
void layOut(const std::vector<platform::DisplayObject*>& parts) {
    for (auto* p : parts) norvo2::QuiUtil::doLayoutOf(p);
}
}  // namespace

TutorialLessonDialog::TutorialLessonDialog(Texts texts) : m_texts(texts) { declareMember("btn", btn); }

void TutorialLessonDialog::initDisplay() {
    if (btn) {
        btn->setText(QLoc::t(BUNDLE, m_texts.button));
        btn->setMouseClickFunction([this] { onClickGameStart(); });
    }
    if (titleTxt) titleTxt->setText(QLoc::t(BUNDLE, m_texts.title));
}

void TutorialLessonDialog::setData(const Data& data) {
    m_bodyKey = data.bodyKey;
    // An empty key clears the body, so no text from earlier data stays behind. The layouts follow
    // because the new text can change the sizes.
    if (auto* b = body()) b->setText(m_bodyKey.empty() ? "" : QLoc::t(BUNDLE, m_bodyKey));
    layOut(layouts());
}

void TutorialLessonDialog::show() {
    auto self = getDisplayObject();
    // The popup manager may hold the callback for a while; a weak pointer lets the dialog go in
    // the meantime, and the callback then does nothing.
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldDisplayDialog(self, [weak] {
        auto d = weak.lock();
        if (!d) return;
        // The art is drawn for its screen class; the screen's scale fits it to this screen.
        const double scale = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
        d->setScaleX(scale);
        d->setScaleY(scale);
        // Measured after the scale is set, so the size is the one on screen. In a UI 960 wide, a
        // dialog 600 wide rests at x 180. It starts at minus its own height, just above the top
        // edge, and slides straight down.
        const double cx = (UI::SIZE_NORMAL.x - d->width()) / 2, cy = (UI::SIZE_NORMAL.y - d->height()) / 2;
        DialogTween t;
        t.x = cx;
        t.y = cy;
        t.delay = SHOW_DELAY;
        t.ease = platform::Ease::cubicOut;
        // An invisible backdrop: it only keeps the taps from the board and the home page.
        DialogUtil::getInstance().showDialogWithBack(d, true, platform::Point{cx, -d->height()}, SLIDE, t, 0);
        // Through the scheduler's stack: a round's push and pop around the
        // lesson cannot bring back a mode the tutorial's end has replaced.
        PopupManager::getInstance().pushState(PopupManager::QUIET);
    });
}

void TutorialLessonDialog::close() {
    if (m_closed) return;
    m_closed = true;
    QBaseDialog::close();
    DialogUtil::slideUpAndClose(getDisplayObject(), SLIDE);
}

// The flag lives in the shared guide data, outside the dialog, so it outlasts the dialog that set
// it.
void TutorialLessonDialog::markGameStarted() { Global::guideData["isGameStarted"] = true; }

void TutorialLessonDialog::onClickGameStart() {
    // Kept apart from m_closed: the button can be pressed once, and a dialog closed some other way
    // has not started the game by that.
    if (m_pressed) return;
    m_pressed = true;
    DialogCount::count(DialogCount::C_FTUE, DialogCount::A_CLICK_ON_BUTTON, m_texts.phylum);
    Global::firstPlay = false;
    markGameStarted();
    close();
}

WelcomeDialog::WelcomeDialog()
    : TutorialLessonDialog(
          {"UI_Dialog_Tutorial_Tile", "UI_Dialog_Tutorial_Welcom_Btn", DialogCount::D_FTUE_MATCH_START}) {
    declareMember("txt2", txt2);
    declareMember("txt2_EmptyContainer", txt2_EmptyContainer);
    declareMember("headHCenterLayout", headHCenterLayout);
}

ClearDirtToDigDownDialog::ClearDirtToDigDownDialog()
    : TutorialLessonDialog({"UI_Dialog_Tutorial_Game_Complete_Fisrt_Tile",
                            "UI_Dialog_Tutorial_Game_Complete_Fisrt_Tile_Btn", DialogCount::D_FTUE_DIG_START}) {
    declareMember("txt2", txt2);
    declareMember("descEmptyContainer", descEmptyContainer);
    declareMember("headerHCenterLayOut", headerHCenterLayOut);
}

CollectKalithDialog::CollectKalithDialog()
    : TutorialLessonDialog({"UI_Dialog_Tutorial_Tip_Collect_Kalith_Title", "UI_Dialog_Tutorial_Tip_Collect_Kalith_Btn",
                            DialogCount::D_FTUE_KALITH_START}) {
    declareMember("descTxt", descTxt);
    declareMember("descLayOut", descLayOut);
    declareMember("headerTitleLayOut", headerTitleLayOut);
}

// The reward hangs on the data being set, not on the button. The flag in the player's record makes
// it a single grant however often the lesson is shown, and without a record nothing is granted or
// marked.
void CollectKalithDialog::setData(const Data& data) {
    TutorialLessonDialog::setData(data);
    Player* p = Global::player.get();
    if (!p || !Player::record() || p->getFlag(XP_GRANTED_FLAG) == true) return;
    // The mark first: a save that lands between the two can only lose the
    // reward, never give it twice.
    p->saveModelNow = false;
    p->setFlag(XP_GRANTED_FLAG, true);
    p->setXp(p->xp() + XP_REWARD);
    // Switched back on before triggerSave(), so the one save asked for here carries both the flag
    // and the XP.
    p->saveModelNow = true;
    p->triggerSave();
}

UnlockPowerUpDialog::UnlockPowerUpDialog()
    : TutorialLessonDialog({"UI_Dialog_Tutorial_Tip_Unlock_First_PowerUp_Title",
                            "UI_Dialog_Tutorial_Tip_Unlock_First_PowerUp_Btn", DialogCount::D_FTUE_POWER_UP_START}) {
    declareMember("descTxt", descTxt);
    declareMember("textSpend", textSpend);
    declareMember("descTxt_EmptyContainer", descTxt_EmptyContainer);
    declareMember("headerLayOut", headerLayOut);
    declareMember("mcCenterImage", mcCenterImage);
}

// Walks down the art by instance name, from mcCenterImage to "orderMC" to "item1". A missing step,
// or one that is no container, gives null, and setData() then leaves the picture out.
platform::DisplayObjectContainer* UnlockPowerUpDialog::slot() const {
    if (!mcCenterImage) return nullptr;
    auto order = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mcCenterImage->getChildByName("orderMC"));
    if (!order) return nullptr;
    return dynamic_cast<platform::DisplayObjectContainer*>(order->getChildByName("item1").get());
}

void UnlockPowerUpDialog::setData(const Data& data) {
    TutorialLessonDialog::setData(data);
    if (btn) {
        btn->setText(QLoc::t(BUNDLE, m_texts.button));
        btn->setEnabled(true);
    }
    if (textSpend) {
        textSpend->setText(QLoc::t(BUNDLE, "UI_Dialog_Flying_Energy",
                                   {{"num", GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND},
                                    {"item", QLoc::tk("Items", "energy_friendlyName", "", 1)}}));
        // The line about the spent energy waits unseen until onEnergyArrived(). Its height is
        // noted now, before any animation moves it, as the start of the rise and the place to
        // return to.
        textSpend->setVisible(false);
        m_spendY = textSpend->y();
    }
    std::shared_ptr<platform::DisplayObject> picture;
    try {
        picture = PowerupBundle::forScreen()->create("SelectOneColClass");
    } catch (const std::exception&) {
        picture = nullptr;  // no power-up art installed (a bare test stage)
    }
    auto* holder = slot();
    if (!picture || !holder) return;
    if (auto* bmp = dynamic_cast<platform::Bitmap*>(picture.get())) bmp->setSmoothing(true);
    // Centred in the slot's drawn box.
    const auto box = holder->getBounds(holder);
    picture->setWidth(ICON_SIZE);
    picture->setHeight(ICON_SIZE);
    // The box need not start at 0, so its origin is added. If ICON_SIZE were 60, a box from x -10
    // with width 80 would put the picture at -10 + 10 = 0.
    picture->setX(box.x + (box.width - ICON_SIZE) / 2);
    picture->setY(box.y + (box.height - ICON_SIZE) / 2);
    holder->addChild(picture);
    // Remembered by power-up type, so close() can tell the HUD where this picture was.
    m_pictures[TileType::CROSS_NOVA] = picture;
}

// Does not call the base version, which would close at once. The start mark and the close are left
// to spendAndClose(), after the animation.
void UnlockPowerUpDialog::onClickGameStart() {
    if (m_pressed) return;
    m_pressed = true;
    DialogCount::count(DialogCount::C_FTUE, DialogCount::A_CLICK_ON_BUTTON, m_texts.phylum);
    Global::firstPlay = false;
    // Replaces any earlier choice with a list of this one power-up.
    GemBoxModel::choicePowerUps = std::make_shared<std::vector<std::string>>(std::vector{TileType::CROSS_NOVA});
    if (btn) btn->setEnabled(false);
    auto hud = UIManager::getInstance().getSingleDialogAs<HUD>("HUD");
    if (!hud || !btn) {
        // Nothing to fly from: the round's energy is spent all the same.
        spendAndClose();
        return;
    }
    // Bounds against null are taken as stage coordinates here, and the energy flies to their
    // middle: a button at x 100 with width 80 gives x 140.
    auto b = btn->getBounds(nullptr);
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    hud->flyEnergyToPostion({b.x + b.width / 2, b.y + b.height / 2}, [weak] {
        if (auto d = std::static_pointer_cast<UnlockPowerUpDialog>(weak.lock())) d->onEnergyArrived();
    });
}

// Without the text there is no rise to wait for, so the energy is spent right away. Otherwise
// spending waits for the end of the tween.
void UnlockPowerUpDialog::onEnergyArrived() {
    if (!textSpend) {
        spendAndClose();
        return;
    }
    textSpend->setVisible(true);
    platform::TweenVars v;
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    v.onComplete = [weak] {
        auto d = std::static_pointer_cast<UnlockPowerUpDialog>(weak.lock());
        if (!d) return;
        d->textSpend->setVisible(false);
        d->textSpend->setY(d->m_spendY);
        d->spendAndClose();
    };
    // Upwards is towards smaller y: from 200, a RISE of 40 would end at 160. When done, the text
    // is hidden first and then put back at 200, so the jump is not seen.
    platform::Tween::to(textSpend, RISE_TIME, {{"y", m_spendY - RISE}}, v);
}

void UnlockPowerUpDialog::spendAndClose() {
    markGameStarted();
    // Energy is taken at most once per dialog. The HUD event follows the loss, so listeners read
    // the lowered value.
    if (!m_spent) {
        m_spent = true;
        if (Global::player) Global::player->loseEnergy(GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND, "play");
        PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
    }
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    // The dialog stays for CLOSE_DELAY after the energy is spent. If it is closed in that time,
    // the late call ends at the guard in close().
    platform::Tween::delayedCall(CLOSE_DELAY, [weak] {
        if (auto d = std::static_pointer_cast<UnlockPowerUpDialog>(weak.lock())) d->close();
    });
}

void UnlockPowerUpDialog::close() {
    // Needed besides the guard in the base close(), which would return only from the base and let
    // the HUD be told a second time.
    if (closing()) return;
    TutorialLessonDialog::close();
    std::map<std::string, platform::Point> from;
    // Only pictures still on the stage have a useful position, so others are left out. The HUD is
    // called even with an empty map, since it also has to learn that the dialog is going.
    for (const auto& [type, picture] : m_pictures)
        if (picture && picture->stage()) from[type] = picture->localToGlobal(platform::Point{0, 0});
    if (auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get())) hud->onPowerUpSelectDialogHide(from);
}

}  // namespace qrx
