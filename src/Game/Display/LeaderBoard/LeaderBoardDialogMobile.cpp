#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"

#include "Engine/Utils/Utilities.h"
#include "Game/Classes/Player.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "QLocalization/LocaleFormatter.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
std::shared_ptr<LeaderBoardDialogMobile>& shared() {
    static std::shared_ptr<LeaderBoardDialogMobile> s;
    static const platform::ProcessResetHook hook([] { shared().reset(); });
    return s;
}
}  // namespace

LeaderBoardDialogMobile::LeaderBoardDialogMobile() {
    declareMember("btnPlay", btnPlay);
    declareMember("playerNameTxt", playerNameTxt);
    declareMember("myScoreTxt", myScoreTxt);
}

LeaderBoardDialogMobile::~LeaderBoardDialogMobile() = default;

std::shared_ptr<LeaderBoardDialogMobile> LeaderBoardDialogMobile::getSharedInstance() {
    // The dialog registry keeps the one instance once the leaderboard's art
    // has arrived; without a registry (tests) this class keeps its own.
    if (Global::uiManager)
        return Global::uiManager->getSingleDialogAs<LeaderBoardDialogMobile>("LeaderBoardDialogMobile");
    auto& s = shared();
    if (s) return s;
    auto& lib = platform::ArtLibrary::getInstance();
    if (lib.getDefinition("LeaderBoardDialogMobile"))
        s = std::dynamic_pointer_cast<LeaderBoardDialogMobile>(lib.create("LeaderBoardDialogMobile"));
    if (!s) s = QBaseDialog::create<LeaderBoardDialogMobile>();
    return s;
}

std::string LeaderBoardDialogMobile::getTitleString() {
    return QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_LeaderBoard");
}

void LeaderBoardDialogMobile::initDisplay() {
    QBaseDialog::initDisplay();
    for (auto* t : {&playerNameTxt, &myScoreTxt})
        if (*t) norvo2::FontLibrary::instance().setTextFormat(**t);
    if (btnPlay) {
        btnPlay->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_Play"));
        btnPlay->setMouseClickFunction([] {
            if (!Global::ui) return;
            if (auto* home = dynamic_cast<McHome_iOS_iPhone*>(Global::ui->homePage().get())) home->onPlayClick();
        });
    }
    refresh();
}

void LeaderBoardDialogMobile::refresh() {
    if (playerNameTxt) playerNameTxt->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_You"));
    if (myScoreTxt) {
        const double best = Global::player ? Global::player->maxScore() : 0;
        // Grouped as the locale writes numbers ("5,900", "5.900").
        const auto score = static_cast<double>(engine::Utilities::toInt64Checked(best, 0));
        myScoreTxt->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_BestScore",
                                                   {{"score", QLocalization::LocaleFormatter::formatNumber(score)}}));
    }
}

}  // namespace qrx
