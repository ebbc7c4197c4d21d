// What the browser player sees of the first-run tutorial and the social
// dialogs, in a 760 x 600 window through the real start-up, in English and
// Japanese: the first tip, the landing wall, the free-gift picker and the
// friend selector, each at rest inside the frame, and the home's level card
// (QRX_KEEP_SHOT_DIR keeps the pictures for a person to look at).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Aspiration/AspirationDialog.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WebGameServerDouble.h"
#include "support/WebSteps.h"
#include "support/WebWindowTest.h"
#include "support/WindowShot.h"

namespace {

using Json = nlohmann::ordered_json;
using qrxtest::WebChain;

class WebSocialLooks : public qrxtest::WebWindowTest<::testing::TestWithParam<const char*>> {
protected:
    std::string locale() const { return GetParam(); }
    /// The page's settings for the game server double, in the test's locale.
    Json settings(bool skipFtue) {
        Json p = {{"sn_callback_url", server.snCallbackUrl()},
                  {"app_url", server.appUrl()},
                  {"preferredLocale", locale()},
                  {"localization_url", locale() + ".xml"},
                  {"skipFtue", skipFtue}};
        for (auto& [k, v] : server.routes().seed().signedParams.items()) p[k] = v;
        return Json{{"launchParameters", p}};
    }
    void start(bool skipFtue) {
        chain = std::make_unique<WebChain>(settings(skipFtue), true);
        chain->pollNetwork = true;
        ASSERT_TRUE(chain->app) << chain->error;
        window = qrxtest::hiddenWindow(chain->stage);
        ASSERT_TRUE(window->ok()) << window->error();
    }
    template <class T>
    static std::shared_ptr<T> active() {
        return webwalk::active<T>();
    }
    template <class T>
    std::shared_ptr<T> whenUp(int limit = 1500) {
        return webwalk::whenUp<T>(*chain, limit);
    }
    /// A picture of the frame with `d` at rest inside it.
    void expectAtRest(const platform::DisplayObject& d, const std::string& name) {
        const auto shot = qrxtest::takeShot(*window, name + "-" + locale() + ".png");
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->width(), 760);
        EXPECT_EQ(shot->height(), 600);
        const auto b = d.getBounds(chain->stage.get());
        EXPECT_GE(b.x, -20) << name;
        EXPECT_GE(b.y, -20) << name;
        EXPECT_LE(b.x + b.width, 780) << name;
        EXPECT_LE(b.y + b.height, 620) << name;
    }
    void tap(const platform::DisplayObject& o) { webwalk::tap(*chain, o); }

    qrxtest::WebGameServerDouble server;
};

}  // namespace

TEST_P(WebSocialLooks, TheTutorialsFirstTip) {
    start(false);
    auto tip = whenUp<qrx::WelcomeDialog>(3000);
    ASSERT_TRUE(tip);
    expectAtRest(*tip, "web-first-tip");
    // The guided round comes before the home page: none of its buttons show under the tip.
    auto* home = dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get());
    ASSERT_TRUE(home);
    auto* play = home->playTarget();
    EXPECT_TRUE(!play || !play->visible());
    for (const char* name : {qrx::McHome_Web::GIFTS, qrx::McHome_Web::INVITE}) {
        auto b = home->getChildByName(name);
        EXPECT_TRUE(!b || !b->visible()) << name;
    }
}

// The landing rolls the gift wall (no incentive gifts, the draw held high);
// closed, the home's Gifts opens the picker, whose first Send the selector.
TEST_P(WebSocialLooks, TheWallThePickerAndTheSelector) {
    qrx::MathUtil::setRuntimeRandomSource([] { return 0.95; });
    start(true);
    // The configuration is read before the board is made, the roll after.
    ASSERT_TRUE(chain->runUntil(
        [] {
            if (!qrx::Global::gameBoard) return false;
            qrx::GameConfig::ENABLE_INCENTIVE_GIFT = false;
            return true;
        },
        3000));
    ASSERT_TRUE(webwalk::takeTheDayBonus(*chain));
    auto wall = whenUp<qrx::MFSWallDialog>(3000);
    ASSERT_TRUE(wall) << "the landing roll's wall";
    expectAtRest(*wall, "web-wall");
    ASSERT_TRUE(wall->closeBtn);
    tap(*wall->closeBtn);
    ASSERT_TRUE(chain->runUntil([] { return !active<qrx::MFSWallDialog>() && WebChain::homeShown(); }, 900));
    for (int i = 0; i < 60; ++i) chain->frame();

    auto* home = dynamic_cast<platform::DisplayObjectContainer*>(qrx::Global::ui->homePage().get());
    auto gifts = home ? home->getChildByName(qrx::McHome_Web::GIFTS) : nullptr;
    ASSERT_TRUE(gifts);
    tap(*gifts);
    auto picker = whenUp<qrx::SendGiftDialog>();
    ASSERT_TRUE(picker && picker->gift1 && picker->gift1->sendBtn);
    expectAtRest(*picker, "web-picker");
    tap(*picker->gift1->sendBtn);
    auto selector = whenUp<qrx::MFSDialog>();
    ASSERT_TRUE(selector);
    ASSERT_TRUE(chain->runUntil([&] { return selector->friendListLoaded(); }, 900));
    for (int i = 0; i < 30; ++i) chain->frame();
    expectAtRest(*selector, "web-selector");
    // The count beside the progress bar stays on the panel, however long its words.
    ASSERT_TRUE(selector->selectDescTxt && selector->searchText);
    const auto field = selector->selectDescTxt->getBounds(chain->stage.get());
    const auto search = selector->searchText->getBounds(chain->stage.get());
    EXPECT_LE(field.x + selector->selectDescTxt->textWidth(), search.x + search.width + 4);
}

// The home's level card counts the gems to the next goal: 15 of the 20 that
// unlock the star fall leave 5, and the card reads so in the locale's words.
TEST_P(WebSocialLooks, TheLevelCardCountsTheGemsLeft) {
    static const std::map<std::string, std::string> reads = {{"en_US", "Collect 5 more gems to unlock a new power-up!"},
                                                             {"ja_JP", "あと5個の宝石で新しいパワーアップを解放！"}};
    qrx::MathUtil::setRuntimeRandomSource([] { return 0.95; });  // the panel picks the level card first
    start(true);
    ASSERT_TRUE(webwalk::takeTheDayBonus(*chain));
    if (auto wall = whenUp<qrx::MFSWallDialog>(3000); wall && wall->closeBtn) tap(*wall->closeBtn);
    ASSERT_TRUE(chain->runUntil([] { return !active<qrx::MFSWallDialog>() && WebChain::homeShown(); }, 900));
    auto panel = qrx::UIManager::getInstance().getSingleDialogAs<qrx::AspirationDialog>("AspirationDialog");
    ASSERT_TRUE(panel && panel->stage() && panel->TryToLevelUp_EmptyContainer);
    qrx::Global::player->setXp(15);
    panel->showProperComponent();
    for (int i = 0; i < 60; ++i) chain->frame();
    ASSERT_EQ(panel->shownCard(), "level_up");
    const auto& desc = panel->TryToLevelUp_EmptyContainer->descTxt;
    ASSERT_TRUE(desc && desc->stage() && desc->visible());
    EXPECT_EQ(desc->text(), reads.at(locale()));
    // Drawn: the field's box holds the letters' pixels, apart from its corner's.
    const auto shot = qrxtest::takeShot(*window, "web-level-card-" + locale() + ".png");
    ASSERT_TRUE(shot);
    const auto b = desc->getBounds(chain->stage.get());
    const uint32_t back = shot->at(b.x + 1, b.y + 1);
    int letters = 0;
    for (double y = b.y; y < b.y + b.height; y += 1)
        for (double x = b.x; x < b.x + b.width; x += 1)
            if (shot->at(x, y) != back) ++letters;
    EXPECT_GT(letters, 40) << "the card's text is drawn";
}

namespace {
std::string localeName(const ::testing::TestParamInfo<const char*>& p) { return p.param; }
}  // namespace

INSTANTIATE_TEST_SUITE_P(Locales, WebSocialLooks, ::testing::Values("en_US", "ja_JP"), localeName);
