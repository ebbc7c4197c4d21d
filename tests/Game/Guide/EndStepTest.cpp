// The tutorial's end: round settings back, but not the tutorial's clock lock
// or the board's tap switch, and the popup scheduler NORMAL for good.
#include <fstream>
#include <sstream>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/PopupManager.h"
#include "GuideFixture.h"
#include "config/GameConfig.h"
#include "config/Global.h"

using qrxtest::GuideTest;

namespace {

// Each test runs a script that ends in TutorialEnd and then looks at what it put back.
// GameConfig's values are static and outlive a test, so they are reset before the board fixture is
// read and once more in the destructor; otherwise the script's settings would reach the next test.
class EndStepTest : public GuideTest {
protected:
    EndStepTest() {
        qrx::GameConfig::reset();
        std::ifstream in(std::string(QRX_SOURCE_DIR) + "/tests/Game/GemBox/fixtures/board_config.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        qrx::GameConfig reader;
        EXPECT_TRUE(reader.loadConfigWithText(ss.str()).ok());
        qrx::PopupManager::setInstance([] { return std::make_shared<qrx::PopupManager>(); });
    }
    ~EndStepTest() override { qrx::GameConfig::reset(); }
};

TEST_F(EndStepTest, TheEndRestoresTheRoundSettingsButNotTheLockOrTheTapSwitch) {
    // Read before the script runs: these are the values TutorialEnd must bring back after the
    // script has written 7 and an unreadable alert.
    const double length = qrx::GameConfig::TIME_LENGTH;
    const int alert = qrx::GameConfig::TIME_ALERT;
    load(R"(<Property name="A" trigger="go">
              <action name="SetGameAttribute"><attribute timeLock="true" clickable="false" timeLength="7" timeAlert="x" rushMode="yes"/></action>
              <action name="TutorialEnd"/>
            </Property>)");
    startClock();
    guide->notify("go");
    // SetGameAttribute has already acted inside notify, while TutorialEnd waits for the next
    // update. These checks must therefore stand before frame(), which restores the values.
    EXPECT_EQ(qrx::GameConfig::TIME_LENGTH, 7);
    EXPECT_EQ(qrx::GameConfig::TIME_ALERT, 0) << "no leading number";
    EXPECT_FALSE(qrx::GameConfig::RUSH_MODE_ON) << "anything but \"true\" is false";
    frame();
    EXPECT_EQ(qrx::GameConfig::TIME_LENGTH, length);
    EXPECT_EQ(qrx::GameConfig::TIME_ALERT, alert);
    EXPECT_TRUE(qrx::GemBoxModel::timeLockedByFTUE());
    EXPECT_FALSE(qrx::GemBoxModel::clickable());
    EXPECT_TRUE(qrx::Global::startIdle);
    EXPECT_FALSE(qrx::Global::firstPlay);
}

TEST_F(EndStepTest, ARoundsLaterPopDoesNotBringTheLessonsQuietModeBack) {
    auto& popups = qrx::PopupManager::getInstance();
    popups.pushState(qrx::PopupManager::QUIET);  // a lesson
    popups.pushState(qrx::PopupManager::QUIET);  // the round's start
    load(R"(<Property name="A" trigger="go"><action name="TutorialEnd"/></Property>)");
    startClock();
    guide->notify("go");
    frame();
    EXPECT_EQ(qrx::PopupManager::MODE(), qrx::PopupManager::NORMAL);
    EXPECT_EQ(popups.modeStackSize(), 0u);
    // The end must empty the stack, not just set the mode: with the two QUIET entries still there,
    // this pop could bring QUIET back. On the emptied stack it changes nothing.
    popups.popState();  // the round's stop
    EXPECT_EQ(qrx::PopupManager::MODE(), qrx::PopupManager::NORMAL);
}

}  // namespace
