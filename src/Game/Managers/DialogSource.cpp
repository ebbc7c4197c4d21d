/*
 * Supplies the answers game logic gets while no display is installed: null, false, empty data, or
 * no action at all. Only flyToHud runs the callback it is given; the other calls drop theirs.
 */
#include "Game/Managers/DialogSource.h"

#include "platform/display/DisplayObject.h"

namespace qrx {

DialogSource::~DialogSource() = default;

std::shared_ptr<platform::DisplayObject> DialogSource::singleDialog(const std::string&) { return nullptr; }
norvo2::DialogData DialogSource::popupData(const std::string&, const Json&) { return {}; }
void DialogSource::showRatePrompt(const std::string&) {}
bool DialogSource::showSurvey(const std::string&) { return false; }
bool DialogSource::showRemoveAdOffer(Done) { return false; }
void DialogSource::showInboxPanel(Done) {}
void DialogSource::inboxPanelOffline() {}
void DialogSource::modalDialogUp(bool) {}
bool DialogSource::homeLeaderboardShown() { return false; }
void DialogSource::showHomeLeaderboard() {}
void DialogSource::checkLeaderboardTimeOut() {}
void DialogSource::playCoverGiveAnimation() {}
void DialogSource::flyToHud(const std::string&, platform::Point, Done done) {
    // The caller's next step may wait in `done`, so it runs before this call returns; an empty one
    // is skipped.
    if (done) done();
}
void DialogSource::directPurchase(const std::string&, int, Done, Done) {}
int DialogSource::tutorialSection() { return TUTORIAL_OVER; }

}  // namespace qrx
