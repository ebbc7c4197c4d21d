/*
 * Runs a two-choice message from filling to closing. setData stores the two callbacks and writes
 * the texts, show counts the display and brings the dialog in, and a press on either button counts
 * the choice, calls its callback and then calls close. There are two ways in: a slide when
 * getDestinationPoint gives a point, otherwise a scale-in handed to PopupManager. m_closed is the
 * guard shared by close and both press handlers.
 */
#include "Game/Display/Dialogs/Ask/CustomMessageDialog.h"

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/Ask/AskDialogMotion.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Models/SeenFlagDefinitions.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace qrx {

CustomMessageDialog::CustomMessageDialog() {
    declareMember("txt", txt);
    declareMember("descEmptyContainer", descEmptyContainer);
    declareMember("playWithOutBtn", playWithOutBtn);
    declareMember("playWithBtn", playWithBtn);
}

void CustomMessageDialog::initDisplay() {
    if (playWithOutBtn) playWithOutBtn->setMouseClickFunction([this] { onPlayWithout(); });
    if (playWithBtn) playWithBtn->setMouseClickFunction([this] { onPlayWith(); });
}

// The layout call comes last, so it works with the new message and not the previous one.
void CustomMessageDialog::setData(const Data& data) {
    m_callBack = data.without;
    m_powerUpCallBack = data.with;
    if (txt) txt->setText(data.message);
    if (playWithOutBtn) playWithOutBtn->setText(data.withoutLabel);
    if (playWithBtn) playWithBtn->setText(data.withLabel);
    norvo2::QuiUtil::doLayoutOf(descEmptyContainer.get());
}

// A missing player or record counts as not played, and a missing board as not new, so with neither
// present the result is B_PLAY_ROUND_1.
std::string CustomMessageDialog::genus() {
    auto* p = Global::player && Player::record() ? Global::player.get() : nullptr;
    const bool played = p && p->getSeenFlag(SeenFlagDefinitions::SEEN_FLAG_FIRST_PLAY);
    const bool isNew = Global::gameBoard && Global::gameBoard->userIsNew;
    return !played && !isNew ? DialogCount::B_PLAY_ROUND_1 : "";
}

void CustomMessageDialog::count(const std::string& family) const {
    DialogCount::count(PowerUpSelectionDialog::COUNTER, PowerUpSelectionDialog::KINGDOM, PowerUpSelectionDialog::PHYLUM,
                       PowerUpSelectionDialog::CLASS_POWER_UP_REMIND, family, genus());
}

void CustomMessageDialog::show() {
    count(PowerUpSelectionDialog::FAMILY_SHOW);
    if (auto to = getDestinationPoint()) {
        askdialogs::slideIn(*this, to);
        return;
    }
    // Grows out of the selection's middle, where the choice it is about was made.
    std::optional<platform::Point> centre;
    if (Global::uiManager)
        if (auto sel = Global::uiManager->getSingleDialog("PowerUpSelectionDialog"); sel && sel->stage()) {
            // Bounds are taken in stage coordinates, and only while the selection is on stage;
            // otherwise centre stays empty. An x of 100 and a width of 400 give a centre x of 300.
            const auto b = sel->getBounds(sel->stage());
            centre = platform::Point{b.x + b.width / 2, b.y + b.height / 2};
        }
    auto self = getDisplayObject();
    // The function given to PopupManager holds the dialog weakly, so it does not keep it alive and
    // does nothing once it is gone.
    std::weak_ptr<platform::DisplayObject> weak = self;
    setScaleX(1);
    setScaleY(1);
    PopupManager::getInstance().oldDisplayDialog(self, [weak, centre] {
        auto d = weak.lock();
        if (!d) return;
        DialogUtil::getInstance().showDialogWithBack(d, true, std::nullopt, 0.2, std::nullopt, 0.5, true, true, centre);
        // The scale-in leaves the placing to its caller: above the backdrop just laid.
        if (auto* layer = DialogUtil::dialogLayer()) layer->addChild(d);
    });
}

void CustomMessageDialog::close() {
    if (m_closed) return;
    // Set before the base close, so a nested call returns at once.
    m_closed = true;
    QBaseDialog::close();
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        if (auto d = weak.lock()) DialogUtil::getInstance().closeDialogWithBack(d, 0.2, std::nullopt, true, true);
    });
}

void CustomMessageDialog::onPlayWithout() {
    // Both choices stay on screen while it shrinks: only the first press acts.
    if (m_closed) return;
    count(PowerUpSelectionDialog::FAMILY_PLAYWITHOUT);
    // The callback is copied before the call, so it may replace m_callBack, for example through
    // setData, without destroying the function that is running.
    if (auto cb = m_callBack) cb();
    close();
}

void CustomMessageDialog::onPlayWith() {
    if (m_closed) return;
    count(PowerUpSelectionDialog::FAMILY_PLAYWITH);
    if (auto cb = m_powerUpCallBack) cb();
    close();
}

}  // namespace qrx
