/*
 * Connects the game's logic to its display through installed hooks and one DisplayDialogSource, so
 * a call on the logic side ends in a dialog, the home page, the leaderboard or the HUD. Dialogs
 * are looked up on each call and nothing is cached here. Most requests do nothing when their
 * target is absent; those returning bool report that to the caller. The WiringKey is passed on to
 * every install call.
 */
#include "Game/Init/LogicDisplayWiring.h"

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/HudView.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"
#include "Game/Display/Dialogs/MSC/MSCPanel.h"
#include "Game/Display/Dialogs/NPS/NPSSurveyDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewHighScore_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewRank_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupRemoveAd_iOS_iPhone.h"
#include "Game/Display/Dialogs/RateDialog/RatePromptDialog.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/Dialogs/SendGift/SendGiftToFriend_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/LeaderBoard/LeaderBoardCoverGiveAnimation.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Guide/Guide.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/core/Hook.h"

#include <string_view>

namespace qrx {

namespace {

// The logic names the flight kinds in constants of its own, and flyToHud passes the text on
// unchanged, so both spellings must match. Going through string_view compares the characters
// rather than the pointers, and a mismatch stops the build.
static_assert(std::string_view(DialogSource::FLY_GOLD) == FlyToHUDAnimationUtil::TYPE_GOLD &&
              std::string_view(DialogSource::FLY_GREEN) == FlyToHUDAnimationUtil::TYPE_GREEN &&
              std::string_view(DialogSource::FLY_CASH) == FlyToHUDAnimationUtil::TYPE_CASH);
// tutorialSection() hands the display's number straight to the logic, which can recognise the end
// of the tutorial only while both constants are equal.
static_assert(DialogSource::TUTORIAL_OVER == ScreenServices::SECTION_OVER);
static_assert(std::string_view(DialogSource::ACHIEVEMENT_LAYER) == UI_iOS_iPhone::ACHIEVEMENTLAYER);

// The hooks look at Global::guide when they are called, not when they are installed. A trigger or
// clean-up that comes before makeGuide has run is therefore dropped, and running makeGuide again
// replaces the guide that the other two reach.
void wireTutorial(const platform::WiringKey& key) {
    auto& scene = GameBoard::hooks();
    scene.makeGuide.install(
        key, [] { Global::guide = GameClassFactory::getInstance().createInstanceByName<Guide>("Guide"); });
    scene.guideTrigger.install(key, [](const std::string& trigger) {
        if (Global::guide) Global::guide->notify(trigger);
    });
    scene.guideCleanUp.install(key, [] {
        if (Global::guide) Global::guide->cleanUp();
    });
}

// Reads the finder from HomeParts on every call, so one set after the wiring is still used. The
// result is null when there is no finder, when it finds nothing, or when what it finds is not an
// MSCPanel; callers must test it.
std::shared_ptr<MSCPanel> inboxPanel() {
    auto& find = HomeParts::get().dialog;
    return find ? std::dynamic_pointer_cast<MSCPanel>(find("MSCPanel")) : nullptr;
}

}  // namespace

std::shared_ptr<platform::DisplayObject> DisplayDialogSource::singleDialog(const std::string& dialogClass) {
    return UIManager::getInstance().getSingleDialog(dialogClass);
}
// Turns the logic's loose JSON into the Data type of the dialog that the popup type stands for.
// For example, INVITE_FRIENDS with true gives SendGiftToFriend_iOS_iPhone::Data{true}, while the
// same type with a string falls through to the empty data at the end, as does an unknown type.
norvo2::DialogData DisplayDialogSource::popupData(const std::string& type, const Json& para) {
    using P = PopupManager_iOS_iPhone;
    if (type == P::NEW_HIGH_SCORE)
        return PopupNewHighScore_iOS_iPhone::Data{static_cast<int>(PopupDialog::numberOf(para))};
    if (type == P::EXCEED_FRIEND) return PopupExceedFriend_iOS_iPhone::Data{PopupDialog::textsOf(para)};
    if (type == P::GOOD_POSITION) return PopupNewRank_iOS_iPhone::Data{static_cast<int>(PopupDialog::numberOf(para))};
    // A record that is no flag leaves the dialog's own.
    if (type == P::INVITE_FRIENDS && para.is_boolean()) return SendGiftToFriend_iOS_iPhone::Data{para.get<bool>()};
    return {};
}
void DisplayDialogSource::showRatePrompt(const std::string& triggerSource) {
    if (auto prompt = UIManager::getInstance().getSingleDialogAs<RatePromptDialog>("RatePromptDialog")) {
        // The source is set first so that the prompt already has it when it is shown.
        prompt->setTriggerSource(triggerSource);
        prompt->show();
    }
}
// The result tells whether the dialog was found and shown, not whether the player answered the
// survey.
bool DisplayDialogSource::showSurvey(const std::string& url) {
    auto panel = UIManager::getInstance().getSingleDialogAs<NPSSurveyDialog_iOS_iPhone>("NPSSurveyDialog_iOS_iPhone");
    if (!panel) return false;
    panel->setUrl(url);
    panel->show();
    return true;
}
bool DisplayDialogSource::showRemoveAdOffer(Done onAccept) {
    // The registry hands back a general display object, and setData needs a QBaseDialog. A missing
    // dialog and one of another type both end in false, and onAccept is then dropped without being
    // called.
    auto offer = std::dynamic_pointer_cast<norvo2::QBaseDialog>(
        UIManager::getInstance().getSingleDialog("PopupRemoveAd_iOS_iPhone"));
    if (!offer) return false;
    offer->setData(PopupRemoveAd_iOS_iPhone::Data{std::move(onAccept)});
    offer->show();
    return true;
}
// Without a panel, onClose is neither stored nor called, so a caller must not depend on it to go
// on.
void DisplayDialogSource::showInboxPanel(Done onClose) {
    if (auto panel = inboxPanel()) {
        panel->closeCallback = std::move(onClose);
        // Undoes an earlier inboxPanelOffline() on this panel before it is shown.
        panel->setOffline(false);
        panel->show();
    }
}
// Only marks the panel; it does not open it.
void DisplayDialogSource::inboxPanelOffline() {
    if (auto panel = inboxPanel()) panel->setOffline(true);
}
// Here popModalDialog() is the call for up and closeModalDialog() the one for down.
void DisplayDialogSource::modalDialogUp(bool up) {
    if (up)
        DialogUtil::getInstance().popModalDialog();
    else
        DialogUtil::getInstance().closeModalDialog();
}
bool DisplayDialogSource::homeLeaderboardShown() {
    auto* ui = Global::ui.get();
    // The cast of a null page gives null, so no UI, no home page and a home page of another class
    // all count as not shown.
    auto* home = ui ? dynamic_cast<McHome_iOS_iPhone*>(ui->homePage().get()) : nullptr;
    return home && home->leaderboardShown();
}
void DisplayDialogSource::showHomeLeaderboard() {
    // Goes through the installed phone home page, not through Global::ui as homeLeaderboardShown()
    // does.
    if (auto* home = McHome_iOS_iPhone::installed()) home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
}
void DisplayDialogSource::checkLeaderboardTimeOut() {
    if (auto* panel = LeaderBoard3::getInstance()) panel->checkTimeOut();
}
void DisplayDialogSource::playCoverGiveAnimation() { LeaderBoardCoverGiveAnimation::getSharedInstance()->play(); }
void DisplayDialogSource::flyToHud(const std::string& kind, platform::Point start, Done done) {
    FlyToHUDAnimationUtil::getInstance().fly(kind, start, std::move(done));
}
void DisplayDialogSource::directPurchase(const std::string& kind, int count, Done onSuccess, Done onFail) {
    ScreenServices::get().directPurchase(kind, count, std::move(onSuccess), std::move(onFail));
}
int DisplayDialogSource::tutorialSection() { return ScreenServices::get().tutorialSection(); }

void wireLogicDisplay(const platform::WiringKey& key) {
    wireTutorial(key);
    wireDialogSource(key);
}

void wireDialogSource(const platform::WiringKey& key) {
    DialogSource::install(key, std::make_shared<DisplayDialogSource>());
}

}  // namespace qrx
