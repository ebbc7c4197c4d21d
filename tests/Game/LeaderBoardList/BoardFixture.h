#pragma once
// The phone leaderboard built from its shipped art on a headless stage, over
// friends whose score rows sit in a fresh Game.db.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/HomeClasses.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowRecord.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollList.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "config/Defines.h"
#include "config/ScreenClass.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/io/File.h"
#include "support/FileText.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TempDir.h"

namespace boardtest {

/// `friends` friends with descending scores (friend 0 the best), the player
/// among them with `myScore`.
struct BoardBase : qrxtest::ProcessReset {
    explicit BoardBase(int friends = 59, int myScore = 4100, bool loggedIn = true, int width = 480, int height = 800)
        : driver(width, height) {
        platform::File::setStorageRoot(dir.path());
        engine::GlobalEngine::resetAll();
        qrx::ScreenClass::of(width, height).apply();
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        qrx::HomeClasses::registerArtClasses(platform::SymbolRegistry::getInstance());
        auto p = platform::ArtPackage::fromDescription(
            qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/LeaderBoard_mobile.json"));
        EXPECT_TRUE(p.ok());
        if (p.ok())
            platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/LeaderBoard_mobile.qxa", p->write(true));
        if (loggedIn) logIn();
        seed(friends, myScore);
        board = qrx::LeaderBoardDialogMobile::getSharedInstance();
        driver.stage().addChild(board);
        driver.step(2);
    }
    ~BoardBase() { platform::File::setStorageRoot({}); }

    static constexpr const char* ME = "me_qid";
    void logIn() {
        engine::LocalDataManager::getInstance().switchUser(ME);
        // A social layer of the test's own: the logout below then acts off a device.
        qrx::FacebookManager::getInstance().loginHandler = [](qrx::FacebookManager&) {};
        qrx::FacebookManager::getInstance().setLoginState(qrx::FacebookManager::LoginState_Logon,
                                                          qrx::FacebookEvent::Logon);
    }
    void logOut() { qrx::FacebookManager::getInstance().logout(); }
    static std::string friendQid(int i) { return "friend" + std::to_string(i); }
    void seed(int friends, int myScore) {
        auto& local = engine::LocalDataManager::getInstance();
        auto& fb = qrx::FacebookManager::getInstance();
        fb.friendQids.clear();
        for (int i = 0; i < friends; ++i) {
            local.receiveFacebookUserInfo(friendQid(i), "uid" + std::to_string(i), "Friend " + std::to_string(i));
            local.saveScoreByQid(10000 - 100 * i, friendQid(i));
            fb.friendQids.push_back(friendQid(i));
        }
        qrx::LeaderBoardManager::getInstance().setMyScore(myScore);
        qrx::LeaderBoardManager::getInstance().refreshScore();
    }

    qrx::LeaderBoardScrollList& list() { return *board->list(); }
    /// The ranks of the rows the list shows.
    std::vector<int> ranks() {
        std::vector<int> out;
        if (const auto& d = list().dataProvider())
            for (const auto& r : *d) out.push_back(std::stoi(r->fieldText("rank").value_or("0")));
        return out;
    }
    /// The list's window on the stage.
    platform::Rectangle window() {
        const auto o = list().localToGlobal({qrx::LeaderBoardScrollList::INSET, qrx::LeaderBoardScrollList::INSET});
        return {o.x, o.y, list().width() - 4, list().height() - 4};
    }
    /// A flick of `moves` frames of `dy` each from stage (x, y), released at once.
    void flick(double x, double y, double dy, int moves = 4) {
        driver.move(x, y);
        driver.press(x, y);
        for (int i = 0; i < moves; ++i) {
            driver.step(1);
            y += dy;
            driver.move(x, y);
        }
        driver.release(x, y);
    }
    /// Presses, moves and releases without a throw (still for 8 frames before the release).
    void dragAndHold(double x, double y, double dy, int moves) {
        driver.move(x, y);
        driver.press(x, y);
        for (int i = 0; i < moves; ++i) {
            driver.step(1);
            y += dy;
            driver.move(x, y);
        }
        driver.step(8);
        driver.release(x, y);
    }

    qrxtest::TempDir dir;
    qrxtest::StageDriver driver;
    std::shared_ptr<qrx::LeaderBoardDialogMobile> board;
};

struct BoardFixture : BoardBase, ::testing::Test {};

}  // namespace boardtest
