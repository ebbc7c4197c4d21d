/*
 * Moves a small popup on and off the screen and gives its subclasses shared helpers for layout,
 * fonts, counting and reading records. Both show() and close() hand PopupManager a step to run,
 * and that step starts the tween. A press on the close button goes through the virtual
 * onCloseDialog to the virtual close(), and the end of the slide-out calls the virtual
 * onCloseComplete, so subclasses can add work at each stage.
 */
#include "Game/Display/Dialogs/Popup/PopupDialog.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Models/UserData.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"
#include "platform/tween/Ease.h"

namespace qrx {

PopupDialog::PopupDialog() {
    declareMember("titleContainer", titleContainer);
    declareMember("tipContainer", tipContainer);
    declareMember("tipTxt", tipTxt);
    declareMember("close_Btn", close_Btn);
}

PopupDialog::~PopupDialog() = default;

// A null pointer or an object that is no ILayout is passed over, so callers hand in optional
// members unchecked.
void PopupDialog::layoutOf(const std::shared_ptr<platform::DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}

// Without a logged-in user's blob the answer is false, so the player is treated as an established
// one.
bool PopupDialog::playerIsNew() {
    auto blob = GameModelManager::loggedInUserBlob();
    return blob && blob->is_new;
}

void PopupDialog::count(const std::string& counter, const std::string& kingdom, const std::string& phylum) {
    // Through the telemetry hook: the one place tests and the tracker hear of it.
    if (!counter.empty()) TrackHooks::get().count(counter, kingdom, phylum, "");
}

// Nothing is parsed: the text "12" gives 0, just as a missing value does.
double PopupDialog::numberOf(const Json& record) { return record.is_number() ? record.get<double>() : 0; }

// The list ["a", 3, "b"] gives "a" and "b"; a record that is no array gives an empty list.
std::vector<std::string> PopupDialog::textsOf(const Json& record) {
    std::vector<std::string> out;
    if (record.is_array())
        for (const auto& e : record)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

void PopupDialog::useDeviceFont(platform::TextField& field) {
    platform::TextFormat f = field.defaultTextFormat();
    f.font = "_typewriter";
    // The default format serves texts set later, and the next call changes the text already there.
    field.setDefaultTextFormat(f);
    field.setTextFormat(f);
    field.setEmbedFonts(false);
}

void PopupDialog::initDisplay() {
    QBaseDialog::initDisplay();
    for (auto& t : {tipTxt, titleTxt})
        if (t) DialogUtil::getInstance().setEmbedFont(*t);
    if (close_Btn) {
        close_Btn->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Close"));
        m_closeClick = close_Btn->addReleaseOnce([this] {
            platform::Event e("decline");
            onCloseDialog(e);
        });
    }
}

void PopupDialog::show() {
    layoutOf(titleContainer);
    // Input stays off until the tween's onComplete, so the popup's own buttons can't be pressed
    // while it is moving.
    setMouseEnabled(false);
    setMouseChildren(false);
    const double W = UI::SIZE_NORMAL.x;
    const double top = Defines::is_IPhone5 ? Global::POPUP_Y_POSITION_IPHONE5 : Global::POPUP_Y_POSITION;
    // Centres the popup: with W at 640 and a width of 500, x is 70, and the slide starts at 2 * W,
    // which is 1280.
    const double x = (W - width()) / 2, y = top * Defines::Offset_Ratio;
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    std::weak_ptr<platform::DisplayObject> weak = self;
    // The queued step holds the popup strongly, so it lives until its turn comes; the tween's
    // callback holds it weakly and does nothing if it has gone.
    PopupManager::getInstance().oldDisplayDialog(self, [self, weak, x, y, W] {
        DialogTween t;
        t.x = x;
        t.y = y;
        t.ease = platform::Ease::cubicOut;
        t.onComplete = [weak] {
            if (auto d = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(weak.lock())) {
                d->setMouseEnabled(true);
                d->setMouseChildren(true);
            }
        };
        DialogUtil::getInstance().showDialogWithBack(self, true, platform::Point{2 * W, y}, 0.5, t);
    });
}

void PopupDialog::close() {
    // The popup queue hears of the close before the slide-out: the next popup may come.
    QBaseDialog::close();
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [self, weak] {
        DialogTween t;
        t.x = -UI::SIZE_NORMAL.x;
        t.ease = platform::Ease::cubicOut;
        t.onComplete = [weak] {
            // The locked pointer keeps the popup alive through the call, even if leaving its
            // parent drops the last other reference.
            if (auto d = std::dynamic_pointer_cast<PopupDialog>(weak.lock())) d->onCloseComplete();
        };
        DialogUtil::getInstance().closeDialogWithBack(self, 0.5, t);
    });
}

void PopupDialog::onCloseDialog(platform::Event&) { close(); }

void PopupDialog::onCloseComplete() {
    if (parent()) parent()->removeChild(this);
}

}  // namespace qrx
