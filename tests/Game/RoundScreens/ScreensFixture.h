/*
 * Boots a real game model on a headless stage for dialog tests and swaps the services around the
 * dialogs for an object that logs their calls. The constructor works upwards from storage and
 * configuration through the model and art, and installs the recorder last. A test taps through the
 * stage driver, lets time pass with `run`, then compares the logged lines or the player's state.
 * Recorder and tests share the player in `Global::player`, so a purchase granted by the recorder
 * changes the balance a test reads.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameContentManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/PlayerData.h"
#include "QLocalization/LocFixture.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "shell/GameEmbedsFactory.h"
#include "support/FileText.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace screenstest {

using qrxtest::readFile;

/// Records what the screens ask of their neighbours, in order, as text
/// ("count round_start|anonymous|..."); the store answers as `purchase` says.
struct Recorder : qrx::ScreenServices {
    // Grows for the whole test unless the test clears it, so an exact comparison also sees calls
    // made while the dialog was opening.
    std::vector<std::string> calls;
    /// What the store does when asked: nothing (the prompt stays open), or
    /// a purchase that gives `purchaseGold`/`purchaseCash` and succeeds.
    bool purchaseSucceeds = false;
    double purchaseGold = 0, purchaseCash = 0;
    /// What a social login answers (nothing: it stays in progress).
    bool loginSucceeds = false;
    int section = SECTION_OVER;

    // Empty parts after the first text keep their bar, so a login count reads
    // "facebook_login|power_up|incentived||||1". Empty parts at the front leave none, because the
    // bar depends on the text built so far.
    static std::string join(std::initializer_list<std::string> parts) {
        std::string s;
        for (const auto& p : parts) s += (s.empty() ? "" : "|") + p;
        return s;
    }
    void count(const std::string& c, const std::string& k, const std::string& p, const std::string& cl,
               const std::string& f, const std::string& g, int v) override {
        calls.push_back("count " + join({c, k, p, cl, f, g, std::to_string(v)}));
    }
    void economy(const std::string& cur, double amount, const std::string& flow, const std::string& k,
                 const std::string& p) override {
        // The cast cuts the fraction towards zero, so -3.9 would be logged as -3.
        calls.push_back("economy " + join({cur, std::to_string(static_cast<int>(amount)), flow, k, p}));
    }
    void spendCurrency(const std::string& cur, double amount, const std::string& goods) override {
        calls.push_back("spendCurrency " + join({cur, std::to_string(static_cast<int>(amount)), goods}));
    }
    void recordGoods(const std::string& cur, const std::string& goods, int q, double amount) override {
        calls.push_back("recordGoods " +
                        join({cur, goods, std::to_string(q), std::to_string(static_cast<int>(amount))}));
    }
    void checkEnergyExhaust() override { calls.push_back("checkEnergyExhaust"); }
    void checkScoreQuit(double score) override {
        calls.push_back("checkScoreQuit " + std::to_string(static_cast<int64_t>(score)));
    }
    // Answers within the call: `ok` or `fail` has already run when this returns. Either may be
    // empty.
    void directPurchase(const std::string& kind, int n, Done ok, Done fail) override {
        calls.push_back("directPurchase " + join({kind, std::to_string(n)}));
        if (!purchaseSucceeds) {
            if (fail) fail();
            return;
        }
        // The currency goes in before `ok`, because that callback may repeat the tap that fell
        // short. With 1100 gold and picks of 300, 400 and 500, the 100 added here makes the third
        // one affordable.
        auto& p = *qrx::Global::player;
        if (purchaseGold > 0) p.addGold(purchaseGold, "paid|award");
        if (purchaseCash > 0) p.addCash(purchaseCash, "paid|award");
        if (ok) ok();
    }
    void showBannerAd() override { calls.push_back("showBannerAd"); }
    void hideBannerAd() override { calls.push_back("hideBannerAd"); }
    void barPreview(const std::string& cur, int amount, bool add) override {
        calls.push_back("barPreview " + join({cur, std::to_string(amount), add ? "add" : "down"}));
    }
    void lackOfProperty(const std::string& cur) override { calls.push_back("lackOfProperty " + cur); }
    // Kept as a flag and not logged, so it never shows up in comparisons of the call order.
    void enableHomePageInput(bool on) override { homeInput = on; }
    void refreshHomeBar() override { calls.push_back("refreshHomeBar"); }
    void login() override;
    // Stays false even after a successful `login`, which shows only in the state of
    // `FacebookManager`.
    bool hasLoginedFacebook() override { return false; }
    void recordLoginCounter(const std::string& source, bool triggered, bool incentived) override {
        // An untriggered login leaves no line. A triggered one goes through `count`, so the prefix
        // "count" finds it along with the other counts.
        if (triggered) count("facebook_login", source, incentived ? "incentived" : "unincentived", "", "", "", 1);
    }
    int tutorialSection() override { return section; }
    bool homeInput = true;

    /// The calls that begin with `prefix`.
    std::vector<std::string> only(const std::string& prefix) const {
        // Matches at position 0 only and keeps the order of the calls. An empty prefix returns
        // them all.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

/// The player on real device files with the shipped configuration, the
/// dialog toolkit on a headless 480 x 800 stage, the shipped art of the two
/// screens, and the recorder as the screens' neighbours.
class ScreensTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    ScreensTest() {
        // `dir` and `driver` are declared further down but, as members, already exist here. The
        // root is set before the engine and model start, so their files land in this test's own
        // directory.
        platform::File::setStorageRoot(dir.path());
        engine::GlobalEngine::resetAll();
        qrx::GameConfig().loadConfigWithText(readFile(QRX_ASSETS_DIR "/configs/Config.xml"));
        qrx::SavedData::install(qrxtest::wiringKey());
        qrx::GameModelInit::installPlayerHooks(qrxtest::wiringKey());
        auto cm = engine::ContentManager::create<qrx::GameContentManager>();
        cm->registerModuleDeserializer(std::make_shared<engine::BlobContentDeserializer>());
        engine::GlobalEngine::parseFlashVars(nlohmann::ordered_json{{"corvane", "1"}});
        corvaneInit = std::make_shared<engine::CorvaneInit>();
        corvaneInit->execute();
        modelInit = std::make_shared<qrx::GameModelInit>();
        modelInit->execute();
        platform::Scheduler::current().drainLater();

        qrx::GameEmbedsFactory::setInstance<qrx::GameEmbedsFactory_800x480>();
        qrx::GameEmbedsFactory::installBundleMaker(qrxtest::wiringKey());
        qrx::EmbeddedArt::assetsClass().push_back(qrx::GameEmbedsFactory::getInstance().assetEmbeds());
        loctest::localizerFromXml(readFile(QRX_ASSETS_DIR "/en_US.xml"));
        qrx::Global::stage = &driver.stage();
        norvo2::RadStage::stage = &driver.stage();
        norvo2::RadStage::local = "en_US";
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        for (const char* pkg : {"PowerUpSelectionDialog", "PauseGamePanel"}) {
            auto p = platform::ArtPackage::fromDescription(
                readFile(std::string(QRX_ASSETS_DIR "/rad_kalith_dialog/src/") + pkg + ".json"));
            // A constructor cannot use the fatal ASSERT macros, so a failed package is reported
            // here and then skipped by the check below.
            EXPECT_TRUE(p.ok()) << pkg << ": " << (p.ok() ? "" : p.error().message);
            // The JSON description is packed in memory and loaded under a .qxa name, so the test
            // needs no packed file on disk.
            if (p.ok())
                platform::ArtLibrary::getInstance().load(std::string("assets/rad_kalith_dialog/") + pkg + ".qxa",
                                                         p->write(true));
        }
        // The fixture keeps its own reference, so a test can change the answers and read the log
        // after installation.
        rec = std::make_shared<Recorder>();
        qrx::ScreenServices::install(qrxtest::wiringKey(), rec);
    }
    ~ScreensTest() override {
        qrx::Global::player.reset();
        qrx::GameEmbedsFactory::resetInstance();
        // Members outlive this body, so the driver's stage still exists while the pointer to it is
        // cleared.
        qrx::Global::stage = nullptr;
        engine::GlobalEngine::resetAll();
        engine::ContentManager::resetInstance();
        platform::File::setStorageRoot({});
    }
    qrx::Player& player() { return *qrx::Global::player; }
    qrx::PlayerData& record() { return *qrx::Player::record(); }
    /// Frames for `seconds` of the clock.
    void run(double seconds) { driver.step(static_cast<int>(seconds * 60) + 1); }

    // First of the members, so it is destroyed after the driver, the init objects and the
    // recorder.
    qrxtest::TempDir dir;
    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<engine::CorvaneInit> corvaneInit;
    std::shared_ptr<qrx::GameModelInit> modelInit;
    std::shared_ptr<Recorder> rec;
};

// Success comes in two steps, the pre-login state at once and the logon from a timer, so a test
// must run some frames before it sees the result. Otherwise the call is only logged and the
// manager's state stays as it was.
inline void Recorder::login() {
    calls.push_back("login");
    if (!loginSucceeds) return;
    auto& fb = qrx::FacebookManager::getInstance();
    fb.setLoginState(qrx::FacebookManager::LoginState_Loging, qrx::FacebookEvent::PreLogin);
    // The callback captures nothing and looks the manager up when it fires, so it does not depend
    // on the recorder still being alive.
    platform::setTimeout(
        [] {
            qrx::FacebookManager::getInstance().setLoginState(qrx::FacebookManager::LoginState_Logon,
                                                              qrx::FacebookEvent::Logon);
        },
        10);
}

}  // namespace screenstest
