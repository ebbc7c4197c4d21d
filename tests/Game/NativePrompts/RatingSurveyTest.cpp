#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/NPS/NPSSurveyDialog_iOS_iPhone.h"
#include "Game/Display/ScreenClasses.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Home/HomeFixture.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/NPSSurveyManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "Game/Managers/RatingPromptManager.h"
#include "Game/Score/ScoreFixture.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "shell/GameClassFactory_Android.h"

namespace {

using qrx::RatingPromptManager;

struct RoundEndRatingTest : scoretest::ScreenFixture {
    RoundEndRatingTest() : ScreenFixture({"RatingPrompt"}) {
        engine::LocalDataManager::getInstance().switchUser("1:4242");
    }
    void stamp(const char* key, int64_t agoMs) {
        auto row = engine::LocalDataManager::getInstance().getCoreDataCurUser(key);
        row->setNumValue("1:4242", key, static_cast<double>(clock->epochMs() - agoMs));
    }
};

// A round with a new weekly best queues the rating prompt behind the level-up popups only when the
// rating rules allow it: a day since the prompt last closed (to the millisecond), level 4 and the
// high-score cooldown.
TEST_F(RoundEndRatingTest, ANewBestQueuesTheRatingPromptByItsRules) {
    qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
    qrx::registerSceneClasses(qrx::ClassRegistry::instance());
    qrx::registerDialogClasses(qrx::ClassRegistry::instance());
    auto hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
    auto& popups = qrx::PopupManager::getInstance();
    const int64_t day = RatingPromptManager::WAIT_MS;
    ASSERT_EQ(day, 86400000);
    struct Row {
        const char* what;
        int level;
        double score;
        int64_t lastRateAgo, highscoreAgo;  // -1: never
        bool queued;
    };
    const Row rows[] = {
        {"never rated", 4, 500, -1, -1, true},
        {"closed 23 hours ago", 4, 500, 23 * 3600000LL, -1, false},
        {"closed 86,400,000 ms ago", 4, 500, day, -1, true},
        {"one ms short of a day", 4, 500, day - 1, -1, false},
        {"level 3", 3, 500, -1, -1, false},
        {"no new best", 4, 0, -1, -1, false},
        {"high-score cooldown running", 4, 500, -1, 5 * day - 1, false},
        {"high-score cooldown over", 4, 500, -1, 5 * day, true},
    };
    double best = 0;  // the week's best is kept: each round that should count beats the last one
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const double score = r.score > 0 ? (best += r.score) : 0;
        record().setXp(r.level == 4 ? 450 : 250);
        record().setKeyValue("level", r.level);
        hud->onGameStateChange("started");
        qrx::GemBoxModel::kalithGemNumber = 0;
        qrx::GemBoxModel::setScore(score);
        hud->onGameStateChange("over");
        frame(1100);
        // Stamped just before the stop, where the rules are read: the edges hold to the ms.
        stamp(RatingPromptManager::LAST_RATE_TIME, r.lastRateAgo < 0 ? clock->epochMs() : r.lastRateAgo);
        stamp(RatingPromptManager::LAST_HIGHSCORE_RATE_TIME, r.highscoreAgo < 0 ? clock->epochMs() : r.highscoreAgo);
        hud->onGameStateChange("stop");
        auto q = popups.queue(qrx::PopupManager_iOS_iPhone::LANDING_SCREEN_BACK_SECOND);
        const bool queued = q && !q->empty() && q->back().type == qrx::PopupManager_iOS_iPhone::RATE_PROMPT;
        EXPECT_EQ(queued, r.queued);
        EXPECT_EQ(dynamic_cast<qrx::UI_iOS_iPhone&>(*hud).havePopupQueueSecond(), r.queued);
    }
}

struct SurveyTest : hometest::HomeFixture {
    SurveyTest() {
        qrx::DialogArtSetup::registerClasses();
        auto p = platform::ArtPackage::fromDescription(
            qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/NPSSurveyDialog.json"));
        EXPECT_TRUE(p.ok());
        if (p.ok())
            platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/NPSSurveyDialog.qxa", p->write(true));
        engine::Utilities::navigateHandler = [this](const std::string& url, const std::string&) {
            opened.push_back(url);
        };
        home->initMC();
        advance(1000);
        home->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
        advance(1000);
        record().setKeyValue("level", 4);
        qrx::Global::startSessionTime = qrx::Global::stageClickedTime = seconds();
    }
    ~SurveyTest() override { engine::Utilities::navigateHandler = nullptr; }
    double seconds() const { return std::round(static_cast<double>(clock->epochMs()) / 1000.0); }
    /// Times the panel was shown: each showing hands its page to the browser.
    size_t shown() const { return opened.size(); }
    std::vector<std::string> opened;
};

// Armed at the end of start-up: the panel waits for an untouched minute on the leaderboard at
// level 4 in a session a minute old, shows once with the survey page in the browser, and disarms.
TEST_F(SurveyTest, ThePanelWaitsForAnIdleMinuteOnTheLeaderboardAndShowsOnce) {
    auto& survey = qrx::NPSSurveyManager::getInstance();
    survey.onInitComplete();
    ASSERT_TRUE(survey.armed());
    EXPECT_EQ(survey.surveyUrl(), engine::Config::COMPANY_SITE + "/survey");

    advance(30000);
    driver.click(5, 5);  // a touch resets the minute
    advance(30000);      // first tick: touched 30 s ago
    EXPECT_EQ(shown(), 0u);
    home->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION, true);
    advance(60000);  // idle, but not on the leaderboard
    EXPECT_EQ(shown(), 0u);
    home->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    record().setKeyValue("level", 3);
    advance(60000);
    EXPECT_EQ(shown(), 0u);
    record().setKeyValue("level", 4);
    EXPECT_TRUE(opened.empty());
    advance(60000);
    EXPECT_EQ(opened, std::vector<std::string>{engine::Config::COMPANY_SITE + "/survey"});
    auto panel =
        qrx::UIManager::getInstance().getSingleDialogAs<qrx::NPSSurveyDialog_iOS_iPhone>("NPSSurveyDialog_iOS_iPhone");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->url(), engine::Config::COMPANY_SITE + "/survey");
    EXPECT_FALSE(survey.armed());
    advance(600000);
    EXPECT_EQ(shown(), 1u);
}

// Putting the app away disarms the prompt and coming back does not arm it again; an address
// that is not http(s) never arms it.
TEST_F(SurveyTest, DeactivationDisarmsAndABadAddressNeverArms) {
    auto& survey = qrx::NPSSurveyManager::getInstance();
    survey.onInitComplete();
    ASSERT_TRUE(survey.armed());
    qrx::NativeServices::onDeactivate();
    EXPECT_FALSE(survey.armed());
    survey.requestUrl();  // what every later activation asks
    EXPECT_FALSE(survey.armed());
    advance(300000);
    EXPECT_EQ(shown(), 0u);

    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "", "https://"}) {
        SCOPED_TRACE(bad);
        ::setenv("QRX_NPS_SURVEY_URL", bad, 1);
        survey.onInitComplete();
        EXPECT_FALSE(survey.armed());
    }
    ::unsetenv("QRX_NPS_SURVEY_URL");
}

}  // namespace
