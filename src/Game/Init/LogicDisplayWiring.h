#pragma once
#include <memory>
#include <string>

#include "Game/Managers/DialogSource.h"

namespace platform {
class WiringKey;
}

namespace qrx {

/// Installs the calls the game's logic makes into its display (the tutorial
/// director, dialogs, the home page), so that the logic never includes it.
void wireLogicDisplay(const platform::WiringKey& key);
/// Only the display's dialog source (part of wireLogicDisplay).
void wireDialogSource(const platform::WiringKey& key);

/// The display's answers to the logic's dialog and display requests: the
/// registry's dialogs, the phone home page, the leaderboard panel, the HUD's
/// flights and the selection screens' services.
class DisplayDialogSource : public DialogSource {
public:
    std::shared_ptr<platform::DisplayObject> singleDialog(const std::string& dialogClass) override;
    norvo2::DialogData popupData(const std::string& type, const Json& para) override;
    void showRatePrompt(const std::string& triggerSource) override;
    bool showSurvey(const std::string& url) override;
    bool showRemoveAdOffer(Done onAccept) override;
    void showInboxPanel(Done onClose) override;
    void inboxPanelOffline() override;
    void modalDialogUp(bool up) override;
    bool homeLeaderboardShown() override;
    void showHomeLeaderboard() override;
    void checkLeaderboardTimeOut() override;
    void playCoverGiveAnimation() override;
    void flyToHud(const std::string& kind, platform::Point start, Done done) override;
    void directPurchase(const std::string& kind, int count, Done onSuccess, Done onFail) override;
    int tutorialSection() override;
};

}  // namespace qrx
