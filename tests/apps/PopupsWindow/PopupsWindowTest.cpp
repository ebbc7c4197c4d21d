// The popups after a round drawn in the window over the home page, from the
// registry's instances on the shipped art: panel, texts, avatars, medal and
// buttons at rest in the middle of the screen.
#include <gtest/gtest.h>

#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupNewRank_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupRemoveAd_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupThankFriends_iOS_iPhone.h"
#include "Game/Display/Dialogs/SendGift/SendGiftToFriend_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/FacebookManager.h"
#include "config/Global.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

TEST(PopupsWindow, EachPopupRestsDrawnInTheMiddle) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::GameChain chain(480, 800, std::nullopt, 0);
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    // Over the leaderboard (the unattended run closes the first screen), once
    // the second set of the start-up's art, the popups' package, has arrived.
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto* home =
                qrx::Global::ui ? dynamic_cast<qrx::McHome_iOS_iPhone*>(qrx::Global::ui->homePage().get()) : nullptr;
            // Logged out, the first screen lies over the leaderboard until its "later".
            auto& find = qrx::HomeParts::get().homeScreen;
            auto screen = find ? find() : nullptr;
            if (screen && screen->stage() && screen->visible()) return false;
            return home && home->uiState() == qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD && qrx::Global::uiManager &&
                   qrx::Global::uiManager->getSingleDialog("PopupNewRank_iOS_iPhone");
        },
        1200));
    qrx::FacebookManager::getInstance().namesByQid = {{"ann", "Ann"}, {"bob", "Bob"}};
    struct Case {
        const char* cls;
        norvo2::DialogData data;
    } cases[] = {
        {"PopupThankFriends_iOS_iPhone", qrx::PopupThankFriends_iOS_iPhone::Data{{"ann", "bob", "kim"}, {}}},
        {"PopupExceedFriend_iOS_iPhone", qrx::PopupExceedFriend_iOS_iPhone::Data{{"ann"}}},
        {"PopupNewRank_iOS_iPhone", qrx::PopupNewRank_iOS_iPhone::Data{1}},
        {"SendGiftToFriend_iOS_iPhone", qrx::SendGiftToFriend_iOS_iPhone::Data{true}},
        {"PopupRemoveAd_iOS_iPhone", qrx::PopupRemoveAd_iOS_iPhone::Data{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        auto popup = std::dynamic_pointer_cast<qrx::PopupDialog>(qrx::Global::uiManager->getSingleDialog(c.cls));
        ASSERT_NE(popup, nullptr);
        popup->setData(c.data);
        popup->show();
        for (int i = 0; i < 45; ++i) chain.frame();
        auto shot = qrxtest::takeShot(*window, std::string(c.cls) + ".png");
        ASSERT_TRUE(shot);
        const auto box = popup->getBounds(chain.stage.get());
        EXPECT_GT(box.x, 0);
        EXPECT_LT(box.x + box.width, 480);
        EXPECT_EQ(shot->at(box.x + box.width * 0.03, box.y + box.height * 0.6), 0x46311Fu) << "the panel's face";
        ASSERT_NE(popup->tipTxt, nullptr);
        EXPECT_FALSE(popup->tipTxt->text().empty());
        popup->close();
        for (int i = 0; i < 45; ++i) chain.frame();
        EXPECT_EQ(popup->parent(), nullptr);
    }
}
