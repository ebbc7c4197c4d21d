// The leaderboard screen over 36 friends at 480 x 800: a full rebuild (the
// rows built, placed and 20 of them painted from the stamp; goal: inside a
// 16.7 ms frame) and a flip's two pictures of the screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/HomeClasses.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "config/ScreenClass.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/io/File.h"
#include "support/FileText.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TempDir.h"

namespace {

// The constructor leaves a board that is filled, on the stage and already stepped, so the loops
// start from a settled screen.
struct Screen : qrxtest::ProcessReset {
    Screen() : driver(480, 800) {
        platform::File::setStorageRoot(dir.path());
        engine::GlobalEngine::resetAll();
        // The screen class is applied before any art is registered or the board is created, with
        // the same size as the driver's stage.
        qrx::ScreenClass::of(480, 800).apply();
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        qrx::HomeClasses::registerArtClasses(platform::SymbolRegistry::getInstance());
        auto p = platform::ArtPackage::fromDescription(
            qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/LeaderBoard_mobile.json"));
        if (p.ok())
            platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/LeaderBoard_mobile.qxa", p->write(true));
        auto& local = engine::LocalDataManager::getInstance();
        // The local user is chosen before any friend's row is written below.
        local.switchUser("me_qid");
        auto& fb = qrx::FacebookManager::getInstance();
        // The empty handler is in place before the login state changes, so a login asked for
        // through it does nothing.
        fb.loginHandler = [](qrx::FacebookManager&) {};
        fb.setLoginState(qrx::FacebookManager::LoginState_Logon, qrx::FacebookEvent::Logon);
        for (int i = 0; i < 36; ++i) {
            const std::string q = "friend" + std::to_string(i);
            local.receiveFacebookUserInfo(q, "", "Friend " + std::to_string(i + 1));
            // Scores fall by 300 a friend, from 12000 to 1500 for the last of the 36.
            local.saveScoreByQid(12000 - 300 * i, q);
            fb.friendQids.push_back(q);
        }
        // Lies between the friends at 4200 and 3900, so 27 friends are ahead and the player comes
        // 28th of 37 by score.
        qrx::LeaderBoardManager::getInstance().setMyScore(4100);
        // Comes after the scores and the friend ids are stored and before the board is first asked
        // for.
        qrx::LeaderBoardManager::getInstance().refreshScore();
        board = qrx::LeaderBoardDialogMobile::getSharedInstance();
        driver.stage().addChild(board);
        // Lets the first build get through its frames here, so that work is not charged to the
        // first timed pass.
        driver.step(2);
    }
    ~Screen() { platform::File::setStorageRoot({}); }
    qrxtest::TempDir dir;
    qrxtest::StageDriver driver;
    std::shared_ptr<qrx::LeaderBoardDialogMobile> board;
};

void BM_LeaderBoard_fullRebuild(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        // One pass takes in the request, the scheduled part called by hand and two stage frames,
        // so the printed time is the sum over both frames.
        s.board->refresh();
        s.board->doScheduledRefresh();
        // The list takes the rows at its next frame, the rows paint at theirs.
        s.driver.stage().frame();
        // Without this second frame the painting of the new rows would fall into the next pass.
        s.driver.stage().frame();
    }
}
BENCHMARK(BM_LeaderBoard_fullRebuild)->Unit(benchmark::kMillisecond);

void BM_LeaderBoard_flipTwoSnapshots(benchmark::State& state) {
    Screen s;
    // Nothing changes the board between the two calls, so both pictures show the same content and
    // half the printed time is the cost of one.
    for (auto _ : state) {
        s.board->takeSnapshot();
        s.board->takeSnapshot();
    }
}
BENCHMARK(BM_LeaderBoard_flipTwoSnapshots)->Unit(benchmark::kMillisecond);

}  // namespace
