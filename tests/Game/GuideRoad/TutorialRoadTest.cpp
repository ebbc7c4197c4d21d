// A new player on a fresh device, through the real start-up and screens:
// the guided first round, the selection lesson, the second round and the
// end of the tutorial, which a restart does not bring back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideMask.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "pugixml.hpp"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

using qrx::GemBoxModel;
using qrx::Guide_iOS_iPhone;

class TutorialRoad : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
        platform::File::setStorageRoot(storage.path());
    }
    void TearDown() override {
        chain.reset();
        platform::File::setStorageRoot({});
    }
    void start(int w = 480, int h = 800) {
        chain = std::make_unique<qrxtest::GameChain>(w, h);
        ASSERT_TRUE(*chain) << chain->error;
    }
    static bool inRound() {
        return qrx::Global::gameBoard && qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED;
    }
    static bool isNew() { return qrx::GameModelManager::userIsNew(); }

    qrxtest::TempDir storage;
    std::unique_ptr<qrxtest::GameChain> chain;
};

TEST_F(TutorialRoad, ANewPlayerIsGuidedThroughBothRoundsAndARestartShowsNoTutorial) {
    // Seeded: the press beside the hint needs a playable group outside its
    // squares, which about one random first board in a thousand lacks.
    qrxtest::seedRuntimeDraws();
    start();
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->built(); }, 6000));
    ASSERT_TRUE(dynamic_cast<Guide_iOS_iPhone*>(qrx::Global::guide.get())) << "the real director";
    EXPECT_TRUE(isNew());
    // Logged out: the first screen, whose "later" the unattended player taps, then the guided round.
    ASSERT_TRUE(chain->runUntil([] { return Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_FIRST; }, 3000));
    EXPECT_TRUE(inRound());
    EXPECT_EQ(qrx::PopupManager::MODE(), qrx::PopupManager::QUIET) << "the round's own quiet mode";
    // The first click hint: a spotlight, and taps only inside its squares.
    ASSERT_TRUE(chain->runUntil(
        [] {
            auto& m = qrx::Global::guide->mask();
            return m && m->shown() && !GemBoxModel::restrictPos.empty() && GemBoxModel::clickable();
        },
        1500));
    EXPECT_EQ(qrx::Global::guide->mask()->stage(), chain->stage.get()) << "the spotlight is on the screen";
    // Every successful tap from here on, by the cell it was made on.
    std::set<std::pair<int, int>> hinted;
    for (const auto& t : GemBoxModel::tiles())
        if (t && t->isGem() && static_cast<const qrx::Gem&>(*t).inHint()) hinted.insert({t->col(), t->row()});
    ASSERT_FALSE(hinted.empty());
    std::vector<std::pair<int, int>> taken;
    auto conn = GemBoxModel::gemBox()->onPreClickSuccess.add([&](const auto& tile, const auto&) {
        taken.push_back({tile->col(), tile->row()});
    });
    // A press on a gem beside the squares, as the board hears it.
    const double T = GemBoxModel::TILE_SIZE;
    qrx::Tile* outside = nullptr;
    for (const auto& t : GemBoxModel::tiles())
        if (t && t->isGem() && t->isCommonGem() && t->row() < GemBoxModel::ROWS &&
            !hinted.count({t->col(), t->row()}) && qrx::FTUEUtil::findClickableMatches(t.get()).size() >= 3) {
            outside = t.get();
            break;
        }
    ASSERT_TRUE(outside) << "a playable group outside the hint";
    double x = outside->col() * T + T / 2, y = outside->row() * T + T / 2;
    outside->parent()->localToGlobal(x, y, x, y);
    qrx::UnattendedRun::tapAt(*chain->stage, x, y);
    for (int i = 0; i < 5; ++i) chain->frame();
    for (const auto& cell : taken) EXPECT_TRUE(hinted.count(cell)) << "a tap outside the hint squares does nothing";
    conn.disconnect();
    // The unattended player taps inside; the round plays out, then the selection lesson.
    ASSERT_TRUE(
        chain->runUntil([] { return Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_SECOND; }, 20000));
    auto selection = qrx::RoundScreens::selectionDialog();
    ASSERT_TRUE(selection);
    EXPECT_TRUE(selection->checkPurpleSelected()) << "the lesson had the Super power-up picked";
    ASSERT_TRUE(chain->runUntil([] { return inRound(); }, 3000)) << "the second round";
    ASSERT_TRUE(chain->runUntil([] { return !isNew(); }, 12000)) << "the tutorial ends in the second round";
    EXPECT_EQ(qrx::PopupManager::MODE(), qrx::PopupManager::NORMAL);
    ASSERT_TRUE(chain->runUntil([] { return Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_OVER; }, 6000))
        << "the second score dialog's OK";
    // After the round's stop the popup scheduler stays NORMAL: the lessons' quiet mode is gone.
    chain->runUntil([] { return !inRound(); }, 600);
    EXPECT_EQ(qrx::PopupManager::MODE(), qrx::PopupManager::NORMAL);
    EXPECT_EQ(qrx::PopupManager::getInstance().modeStackSize(), 0u);
    for (int i = 0; i < 120; ++i) chain->frame();  // the 0 ms save and its write

    // A restart on the same device: a regular player, no tutorial.
    chain.reset();
    platform::ProcessState::resetAll();
    clock = platform::Scheduler::installVirtual();
    platform::File::setStorageRoot(storage.path());
    start();
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->built(); }, 6000));
    for (int i = 0; i < 300; ++i) chain->frame();
    EXPECT_FALSE(isNew()) << "is_new false was saved";
    EXPECT_EQ(Guide_iOS_iPhone::curSection, Guide_iOS_iPhone::SECTION_OVER);
    EXPECT_FALSE(qrx::Global::guide->isSequenceActive("GuidedRound"));
    EXPECT_FALSE(qrx::Global::guide->isSequenceActive("TutorialStart"));
}

TEST_F(TutorialRoad, OnATallScreenTheSelectionLessonsHolesLieOverSuperAndPlay) {
    // The spotlight's sheet stops presses outside its holes: a hole beside
    // Super or Play would hold the lesson for ever.
    start(720, 1280);
    ASSERT_TRUE(chain->runUntil([] { return Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_FIRST; }, 6000));
    ASSERT_TRUE(
        chain->runUntil([] { return Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_SECOND; }, 20000));
    EXPECT_TRUE(qrx::RoundScreens::selectionDialog()->checkPurpleSelected());
}

TEST_F(TutorialRoad, AReturningPlayerGetsNoTutorial) {
    qrxtest::ReturningPlayer returning;
    start();
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->built(); }, 6000));
    const double energy = qrx::Global::player->energy();
    ASSERT_GE(energy, qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND);
    for (int i = 0; i < 600; ++i) chain->frame();
    EXPECT_FALSE(isNew());
    EXPECT_EQ(Guide_iOS_iPhone::curSection, Guide_iOS_iPhone::SECTION_OVER);
    EXPECT_FALSE(qrx::Global::guide->isSequenceActive("TutorialStart"));
    auto* home = qrx::McHome_iOS_iPhone::installed();
    ASSERT_TRUE(home);
    EXPECT_NE(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_HOMESCREEN) << "the home page's leaderboard road";
    EXPECT_FALSE(home->uiState().empty());
    // The selection's Play starts a paid round: the new record's energy is there to pay it.
    ASSERT_TRUE(chain->runUntil([] { return inRound() && qrx::Global::gameBoard->gemBox(); }, 1200));
    EXPECT_EQ(qrx::Global::player->energy(), energy - qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND);
}

TEST_F(TutorialRoad, TheSelectionStepShowsTheSharedSelectionWhosePlayTheLessonWaitsFor) {
    // A second selection beside the registry's would never see its Play:
    // the predicate reads the registry's.
    qrxtest::ReturningPlayer returning;
    start();
    ASSERT_TRUE(chain->runUntil(
        [] {
            auto* home = qrx::McHome_iOS_iPhone::installed();
            // Logged out, the first screen lies over the leaderboard until its "later".
            auto& find = qrx::HomeParts::get().homeScreen;
            auto screen = find ? find() : nullptr;
            return home && home->uiState() == qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD &&
                   qrx::RoundScreens::selectionDialog() && !(screen && screen->stage() && screen->visible());
        },
        6000));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<BasicConfig name="Guide">
        <Property name="Show" trigger="go">
          <action name="DisplayDialog"><dialog type="PowerUpSelect"/></action>
        </Property>
        <Property name="Teach" trigger="go">
          <action name="WaitForPredicate"><function name="isPowerUpSelectDlgShow"/></action>
          <action name="Function"><function name="displayUISpotlight" centerX="159" centerY="389"
              centerIPhone5X="159" centerIPhone5Y="389" sizeWidth="136" sizeHeight="53"/></action>
          <action name="WaitForPredicate"><function name="isPowerUpPlayClicked"/></action>
        </Property></BasicConfig>)"));
    auto guide = qrx::Guide::withScript(doc.child("BasicConfig"));
    Guide_iOS_iPhone::curSection = Guide_iOS_iPhone::SECTION_FIRST;
    auto step = [&] {
        chain->frame();
        guide->update();
    };
    guide->update();
    guide->notify("go");
    for (int i = 0; i < 3; ++i) step();
    const auto shared = qrx::RoundScreens::selectionDialog();
    ASSERT_EQ(guide->dialogs().size(), 1u);
    EXPECT_EQ(guide->dialogs()[0], shared) << "the step holds the registry's selection";
    // Shown, slid in and opened to taps by the spotlight.
    for (int i = 0; i < 40; ++i) step();
    ASSERT_TRUE(shared->stage() && shared->visible());
    ASSERT_TRUE(shared->playBtn);
    EXPECT_TRUE(guide->isSequenceActive("Teach"));
    qrx::UnattendedRun::tap(*chain->stage, *shared->playBtn);
    for (int i = 0; i < 10 && Guide_iOS_iPhone::curSection != Guide_iOS_iPhone::SECTION_SECOND; ++i) step();
    EXPECT_EQ(Guide_iOS_iPhone::curSection, Guide_iOS_iPhone::SECTION_SECOND) << "the lesson saw Play";
    for (int i = 0; i < 2; ++i) step();
    EXPECT_FALSE(guide->isSequenceActive("Teach"));
    guide->cleanup();
}

}  // namespace
