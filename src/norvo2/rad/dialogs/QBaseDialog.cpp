/*
 * Runs a dialog from construction to close. construct() binds the art, formats texts, sets the
 * title and connects the listeners; leaving the stage undoes the stage registrations. Closing only
 * sends an event from the dialog, and onCloseComplete detaches it once a close tween has ended.
 */
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/TypeCast.h"

#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace norvo2 {

using platform::DisplayObject;
using platform::Event;

QBaseDialog::QBaseDialog() {
    declareMember("closeBtn", closeBtn);
    declareMember("titleTxt", titleTxt);
}

QBaseDialog::~QBaseDialog() = default;

void QBaseDialog::construct() {
    // A second call does nothing, so listeners are not connected twice.
    if (m_constructed) return;
    m_constructed = true;
    // The container set itself up in its constructor; collect and store the parts.
    NamedInstances map;
    getNamedInstances(map);
    // Parts must be stored before the lines below, which read closeBtn and titleTxt; either stays
    // null when the art lacks it. Fonts are also set before initDisplay writes the title.
    for (auto& [name, part] : map) {
        storeNamed(name, part);
        if (auto t = platform::typePointerCast<platform::TextField>(part)) FontLibrary::instance().setTextFormat(*t);
    }
    if (closeBtn)
        m_closeConn = closeBtn->addEventListener(QButtonEvent::RELEASE, [this](Event& e) { onCloseDialog(e); });
    initDisplay();
    m_addedConn = addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) { init(e); });
    m_removedConn = addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& e) { onRemoveDialog(e); });
    initInterestedListener();
}

void QBaseDialog::onRemoveDialog(Event&) {
    // Both listeners end with the first removal, so adding the same dialog to the stage again
    // doesn't run init() through them.
    m_addedConn.disconnect();
    m_removedConn.disconnect();
    removeInterested();
}

void QBaseDialog::init(Event&) {}

void QBaseDialog::onCloseDialog(Event&) { close(); }

void QBaseDialog::initDisplay() {
    if (titleTxt) titleTxt->setText(getTitleString());
}

void QBaseDialog::initInterestedListener() {
    auto events = getInterestedEvent();
    // Without an engine stage nothing is registered, and construct() does not try again later.
    if (!events || !RadStage::stage) return;
    for (auto& [type, handler] : *events) {
        auto& slot = m_interested[type];
        if (slot.connected()) continue;  // one registration per listener and type
        slot = RadStage::stage->addEventListener(type, handler, false, 0, this);
    }
}

void QBaseDialog::removeInterested() {
    auto events = getInterestedEvent();
    if (!events) return;
    // Erasing an entry destroys its ScopedConnection, which disconnects the handler. The types
    // come from a fresh getInterestedEvent() call, so an override must keep returning the types it
    // registered.
    for (auto& [type, handler] : *events) m_interested.erase(type);
}

std::string QBaseDialog::getTitleString() { return "title"; }

std::optional<QBaseDialog::InterestedEvents> QBaseDialog::getInterestedEvent() { return std::nullopt; }

void QBaseDialog::setData(const DialogData&) {}

std::shared_ptr<DisplayObject> QBaseDialog::getDisplayObject() {
    // shared_from_this needs a shared_ptr that already owns the dialog, so this can't be called
    // from a constructor; create() calls construct() only after make_shared.
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

std::optional<platform::Point> QBaseDialog::getDestinationPoint() { return destinationPoint; }

void QBaseDialog::centerDialog() {
    if (!RadStage::stage) return;
    // A dialog 300 wide on a stage 800 wide lands at x 250; one wider than the stage gets a
    // negative x.
    setX(0.5 * (RadStage::stage->stageWidth() - width()));
    setY(0.5 * (RadStage::stage->stageHeight() - height()));
}

void QBaseDialog::doLayout() {
    QContainer::doLayout();
    // Centring comes last because the layout may change the size it is computed from.
    centerDialog();
}

void QBaseDialog::close() { dispatchEventType(Event::CLOSE, false); }

TweenParameters QBaseDialog::getCloseTweenBaseParamemeter() {
    TweenParameters p;
    p.onComplete = [this](const std::vector<std::shared_ptr<DisplayObject>>& args) {
        if (!args.empty()) onCloseComplete(args.front());
    };
    // The parameters hold the dialog strongly, which keeps the raw this in onComplete valid while
    // they exist. Its first entry is the clip that onCloseComplete removes.
    p.onCompleteParams = {getDisplayObject()};
    return p;
}

void QBaseDialog::onCloseComplete(const std::shared_ptr<DisplayObject>& clip) {
    // A clip that is already detached is left alone.
    if (clip && clip->parent()) clip->parent()->removeChild(clip.get());
}

void QBaseDialog::setUnique(const std::string& name) {
    m_unique = true;
    m_dialogName = name;
}

}  // namespace norvo2
