/*
 * Shows which power-up was unlocked and hands control back once the popup has gone. setData
 * chooses the picture and text, show() publishes the popup through shownInstance(), and
 * onCloseComplete() withdraws it, clears the pending unlock and runs the caller's callback.
 * Whether the player is new is read once in show() and decides which telemetry the later steps
 * send.
 */
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// A weak pointer, so this record does not keep the popup alive; if the popup is destroyed without
// finishing its slide-out, shownInstance() gives null.
std::weak_ptr<PowerUpUnlock_iOS_iPhone>& shown() {
    static std::weak_ptr<PowerUpUnlock_iOS_iPhone> w;
    return w;
}
}  // namespace

std::shared_ptr<PowerUpUnlock_iOS_iPhone> PowerUpUnlock_iOS_iPhone::shownInstance() { return shown().lock(); }

PowerUpUnlock_iOS_iPhone::PowerUpUnlock_iOS_iPhone() {
    declareMember("okButton", okButton);
    declareMember("unlockImage", unlockImage);
}

PowerUpUnlock_iOS_iPhone::~PowerUpUnlock_iOS_iPhone() = default;

// The match is exact: "FireBall" gives "FireBallUnlock_100", while "fireball" gives an empty
// string.
std::string PowerUpUnlock_iOS_iPhone::pictureOf(const std::string& type) {
    for (const char* t : {"Super", "StarFallBomb", "ScrambleBomb", "FireBall", "SplatterBomb"})
        if (type == t) return type + "Unlock_100";
    return "";
}

std::string PowerUpUnlock_iOS_iPhone::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_PowerUp_Unlock_Title"); }

void PowerUpUnlock_iOS_iPhone::initDisplay() {
    PopupDialog::initDisplay();
    if (titleTxt) titleTxt->setText(getTitleString());
    if (okButton) {
        okButton->setText(QLoc::t("Dialogs", "LUD_Button_Text_OK"));
        m_okConn = okButton->addReleaseOnce([this] {
            if (!mIsNew) count(COUNTER, "ok");
            close();
        });
    }
}

void PowerUpUnlock_iOS_iPhone::setData(const norvo2::DialogData& data) {
    if (const auto* d = dataOf<Data>(data)) setData(*d);
}

void PowerUpUnlock_iOS_iPhone::setData(const Data& data) {
    // Stored before the early return below, so a repeat of the same type still replaces the
    // callback.
    mCloseCallback = data.onClosed;
    if (data.type == mType) return;
    mType = data.type;
    if (unlockImage) {
        // The former picture is found by its name and removed first; otherwise a change of type
        // would stack two pictures in the frame.
        if (auto old = unlockImage->getChildByName(ICON_NAME)) unlockImage->removeChild(old.get());
        // A type without a picture of its own shows the frame alone.
        const std::string art = pictureOf(mType);
        if (auto icon = art.empty() ? nullptr : EmbeddedArt::getAssetInstance(art)) {
            icon->setName(ICON_NAME);
            unlockImage->addChild(icon);
        }
    }
    if (tipTxt)
        tipTxt->setText(
            QLoc::t("Dialogs", "UI_Dialog_PowerUp_Unlock_Desc", {{"powerup", QLoc::tk("PowerUpTips", mType, "", 1)}}));
    layoutOf(tipContainer);
}

void PowerUpUnlock_iOS_iPhone::show() {
    mIsNew = playerIsNew();
    if (!mIsNew) count(COUNTER, "view");
    // shared_from_this() needs the popup to be owned by a shared_ptr already, so it cannot be
    // shown from the stack or a constructor.
    shown() = std::static_pointer_cast<PowerUpUnlock_iOS_iPhone>(shared_from_this());
    PopupDialog::show();
}

void PowerUpUnlock_iOS_iPhone::onCloseDialog(platform::Event& e) {
    if (!mIsNew) count(COUNTER, "close");
    PopupDialog::onCloseDialog(e);
}

void PowerUpUnlock_iOS_iPhone::close() {
    // The OK and close handlers count nothing for a new player; this is the one count such a
    // player's closing gets here.
    if (mIsNew) count("ftue", "power_up_unlock_board_close", "close");
    PopupDialog::close();
}

void PowerUpUnlock_iOS_iPhone::onCloseComplete() {
    PopupDialog::onCloseComplete();
    // The record and the pending unlock are cleared before the callback, so whatever it opens
    // finds neither; clearing them afterwards would wipe a popup the callback had just shown.
    shown().reset();
    Global::unlockPowerUp = "";
    // Taken first: the callback may show this popup again with a new one.
    auto callback = mCloseCallback;
    if (callback) callback();
}

}  // namespace qrx
