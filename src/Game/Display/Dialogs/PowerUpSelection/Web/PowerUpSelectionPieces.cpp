/*
 * Binds the art of a browser power-up cell and its tip panel to C++ fields and writes their texts.
 * Each constructor declares its fields by name and then calls setNamedInstances, which can fill
 * just the names declared by then. Parts are checked for null before use, so art that lacks one
 * still works. Methods that change text lay out afterwards, so the layout works on the new text.
 */
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionPieces.h"

#include "QLocalization/QLoc.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

// The cast gives null both for a null pointer and for an object that is no layout, so callers pass
// optional parts unchecked.
void layOut(const std::shared_ptr<platform::DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}

namespace {
void formatText(const std::shared_ptr<platform::TextField>& f) {
    if (f) norvo2::FontLibrary::instance().setTextFormat(*f);
}
}  // namespace

PowerUpItemHeader::PowerUpItemHeader() {
    declareMember("icon", icon);
    declareMember("digitalTxt", digitalTxt);
    declareMember("lockTxt", lockTxt);
    declareMember("digitalTxt_EmptyCoatainer", digitalTxt_EmptyCoatainer);
    declareMember("lockHCenterLayout", lockHCenterLayout);
    norvo2::QuiUtil::setNamedInstances(*this);
}

// `moneyType` is used directly as the frame to stop on, so it has to name a frame of the icon.
void PowerUpItemHeader::showIconByType(const std::string& moneyType, const std::string& price) {
    if (icon) icon->gotoAndStop(moneyType);
    if (digitalTxt) digitalTxt->setText(price);
    layOut(digitalTxt_EmptyCoatainer);
}

// The level and the price exclude each other: setLock(true, "12") shows the level text with 12 and
// hides price and icon, and setLock() brings those back. `level` is read just when locking, so the
// default "?" appears after setLock(true).
void PowerUpItemHeader::setLock(bool locked, const std::string& level) {
    if (locked) {
        if (lockTxt) {
            lockTxt->setText(QLoc::t("Dialogs", "Level", {{"level", level}}));
            lockTxt->setVisible(true);
        }
        if (digitalTxt) digitalTxt->setVisible(false);
        if (icon) icon->setVisible(false);
    } else {
        if (icon) {
            // Halts the clip on its current frame, so showing it again does not run it through the
            // other currencies.
            icon->stop();
            icon->setVisible(true);
        }
        if (digitalTxt) digitalTxt->setVisible(true);
        if (lockTxt) lockTxt->setVisible(false);
    }
    layOut(lockHCenterLayout);
}

PowerUpItemKalithLockContainer::PowerUpItemKalithLockContainer() {
    declareMember("txt", txt);
    declareMember("hLayOut", hLayOut);
    norvo2::QuiUtil::setNamedInstances(*this);
}

PowerUpSoldContainer::PowerUpSoldContainer() {
    declareMember("soldTxt", soldTxt);
    norvo2::QuiUtil::setNamedInstances(*this);
    formatText(soldTxt);
    if (soldTxt) soldTxt->setText(QLoc::t("Dialogs", "UI_Dialog_PUSelect_Sold"));
    // The mark lies over the cell, so it and its children must not take the mouse from what is
    // beneath.
    setMouseEnabled(false);
    setMouseChildren(false);
    doLayout();
}

TipVLayout::TipVLayout() {
    declareMember("tipTitle", tipTitle);
    declareMember("tipInstruction", tipInstruction);
    norvo2::QuiUtil::setNamedInstances(*this);
}

TipContainer::TipContainer() {
    declareMember("backingDown", backingDown);
    declareMember("titleLayOut", titleLayOut);
    declareMember("descLayOut", descLayOut);
    declareMember("vlayout", vlayout);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (vlayout) {
        formatText(vlayout->tipTitle);
        formatText(vlayout->tipInstruction);
    }
}

// The instruction's key is built from the type: "FireBall" looks up "FireBall_Tip". On an early
// return the former texts stay.
void TipContainer::setData(const PowerUpValueObject* powerUp) {
    if (!QLoc::instance() || !powerUp || !vlayout) return;
    if (vlayout->tipTitle)
        vlayout->tipTitle->setText(
            QLoc::t("PowerUpTips", "PowerUpName", {{"powerUp", QLoc::tk("PowerUpTips", powerUp->type, "", 1)}}));
    if (vlayout->tipInstruction) vlayout->tipInstruction->setText(QLoc::t("PowerUpTips", powerUp->type + "_Tip"));
    vlayout->doLayout();
    layOut(titleLayOut);
    layOut(descLayOut);
}

// `backing` is inherited and serves as the arrow-up panel; one of the two backings is visible at a
// time.
void TipContainer::setTipArrowUp(bool up) {
    if (backing) backing->setVisible(up);
    if (backingDown) backingDown->setVisible(!up);
}

}  // namespace qrx
