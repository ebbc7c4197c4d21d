// The browser edition's payment frame end to end, headless: the game asks
// the simulated page for it, and the page credits the pick as a purchase
// delta at the loopback data service before it says the goods were granted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/Sprite.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/runtime/PageBridge.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "shell/AppLauncher.h"
#include "support/GameChain.h"
#include "support/LoopbackServer.h"
#include "support/ProcessReset.h"
#include "support/SocialTestService.h"
#include "support/TempDir.h"
#include "support/WebPlayServices.h"
#include "support/WebRoutes.h"

using Json = nlohmann::ordered_json;

namespace {

/// The browser edition against the loopback social service with its data
/// service and game server, the page's settings as the service writes them.
class WebPayment : public ::testing::Test, protected qrxtest::ProcessReset, protected qrxtest::WebPlayServices {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
        startServices();
    }
    void TearDown() override {
        app.reset();
        stage.reset();
        platform::File::setStorageRoot({});
    }
    /// Starts the browser edition on the settings scripts/play writes (the
    /// page's token for the data service among them), over them `over`.
    void start(const Json& over = Json::object()) {
        Json s = playSettings();
        s["launchParameters"]["skipFtue"] = true;
        s["paymentAnswer"] = 1;  // the second pack
        for (auto& [k, v] : over.items()) s[k] = v;
        platform::File::setStorageRoot(storage.path());
        const auto file = storage / "page.json";
        std::ofstream(file) << s.dump();
        stage = std::make_shared<platform::Stage>(760, 600);
        qrx::AppLauncher::Options o;
        o.edition = qrx::AppLauncher::Edition::Web;
        o.packageDir = qrxtest::packageDir();
        o.hostPageSettings = file.string();
        o.maxWriteHold = std::chrono::hours(1);
        auto r = qrx::AppLauncher::start(stage, o);
        ASSERT_TRUE(r) << r.error().message;
        app = std::move(r).value();
        ASSERT_TRUE(runUntil(
            [] {
                return qrx::Global::ui && qrx::Global::ui->homePage() && qrx::Global::ui->homePage()->isShown() &&
                       qrx::Global::player;
            },
            3000));
    }
    void frame() {
        platform::NetworkPump::getInstance().poll(2);
        platform::Scheduler::current().advance(17);
        if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
        platform::Event e(platform::Event::ENTER_FRAME);
        stage->dispatchEvent(e);
    }
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    qrx::SimulatedHostPage& page() { return *qrx::SimulatedHostPage::installed(); }
    /// A purchase whose grant goes to `url`: it fails, and credits nothing.
    void expectGrantFailsAt(const std::string& url) {
        Json service = playSettings()["purchaseService"];
        service["url"] = url;
        start(Json{{"purchaseService", service}});
        const double before = cash();
        qrx::Global::showAddGoldAndCashDialog(0);
        ASSERT_TRUE(runUntil([&] { return page().settings().contains("paymentFailures"); }, 600));
        for (int i = 0; i < 120; ++i) frame();
        EXPECT_EQ(cash(), before);
        EXPECT_EQ(deltasWaiting(), 0u) << "the key reached the service";
        EXPECT_EQ(svc->dataService()->grantsRefused(), 0);
    }

    /// Presses a button of the page's dialog where a player would.
    bool pressOnPage(const std::string& button) {
        auto view = std::dynamic_pointer_cast<platform::Sprite>(stage->getChildByName("hostPageDialog"));
        auto b = view ? view->getChildByName(button) : nullptr;
        if (!b) return false;
        qrx::UnattendedRun::tap(*stage, *b);
        return true;
    }
    std::string me() const { return routes.seed().me.qid; }
    double cash() const { return qrx::Global::player->cash(); }
    static std::shared_ptr<qrx::ShopDialog> activeStore() {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        return d ? std::dynamic_pointer_cast<qrx::ShopDialog>(d->getDisplayObject()) : nullptr;
    }
    size_t deltasWaiting() const { return svc->dataService()->deltas(me()).size(); }

    qrxtest::TempDir storage;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<qrx::AppLauncher> app;
};

}  // namespace

// A pick in the payment frame lands at the data service as the player's
// purchase delta (the cash pack's count of cash), and only then does the
// page say the goods were granted.
TEST_F(WebPayment, APickBecomesAPurchaseDeltaAtTheDataService) {
    start();
    const Json pack = page().settings()["packs"][1];
    const double before = cash();
    qrx::Global::showAddGoldAndCashDialog(0);
    EXPECT_EQ(page().callsOf("callPaymentFrame"), 1u);
    // The grant travels to the service on its own thread, so it may land at
    // any time; nothing may be credited before it has.
    bool creditedFirst = false;
    ASSERT_TRUE(runUntil(
        [&] {
            const bool credited = cash() > before;
            const bool held = deltasWaiting() == 1;
            creditedFirst = creditedFirst || (credited && !held);
            return held;
        },
        600));
    EXPECT_FALSE(creditedFirst) << "cash came before the service had the purchase";
    const Json delta = svc->dataService()->deltas(me())[0];
    EXPECT_EQ(delta["type"], "purchase");
    EXPECT_EQ(delta["from"], "") << "granted by the service, not posted by a player";
    const Json blob = Json::parse(delta["bytes"].get<std::string>());
    EXPECT_EQ(blob["dataClassName"], "Game.Models::PurchaseDeltaBlob");
    EXPECT_EQ(blob["itemId"], "R01");
    EXPECT_EQ(blob["quantity"], pack["cash"]);
    EXPECT_EQ(page().settings()["purchases"], Json::array({pack}));
    EXPECT_FALSE(page().settings().contains("paymentFailures"));
    EXPECT_EQ(svc->dataService()->grantsRefused(), 0);
}

// A page without the payment side's key is refused at the service: nothing
// is granted, the page never says it was, and the cash stays.
TEST_F(WebPayment, AGrantWithoutTheKeyIsRefusedAndCreditsNothing) {
    Json service = playSettings()["purchaseService"];
    service["key"] = "not-the-key";
    start(Json{{"purchaseService", service}});
    const double before = cash();
    qrx::Global::showAddGoldAndCashDialog(0);
    ASSERT_TRUE(runUntil([&] { return page().settings().contains("paymentFailures"); }, 600));
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(cash(), before);
    EXPECT_EQ(svc->dataService()->grantsRefused(), 1);
    EXPECT_EQ(deltasWaiting(), 0u);
}

// The grant key goes to the payment service's own address only: a redirect
// is not followed (it would carry the key on), and an address outside the
// service rule (one slash: the transport sends it over plain http) is not posted.
TEST_F(WebPayment, TheGrantKeyFollowsNoRedirect) {
    const std::string target = playSettings()["purchaseService"]["url"];
    qrxtest::LoopbackServer bounce;
    bounce.on("POST", "/r/(.*)", [target](const httplib::Request& req, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", target + std::string(req.matches[1]));
    });
    expectGrantFailsAt(bounce.url("/r/"));
    EXPECT_EQ(bounce.requests().size(), 1u);
}

TEST_F(WebPayment, TheGrantKeyGoesToNoAddressOutsideTheServiceRule) {
    std::string oneSlash = playSettings()["purchaseService"]["url"];
    oneSlash.replace(oneSlash.find("//"), 2, "/");
    expectGrantFailsAt(oneSlash);
}

// The pack a player picks on the payment frame reaches the player's cash
// once: the frame opens from the store's buy when cash runs short, the page's
// token lets the game collect the granted delta, and a second
// "goodsGranted" credits nothing more.
TEST_F(WebPayment, APackPickedOnTheFrameCreditsThePlayersCashOnce) {
    start(Json{{"dialogs", "window"}});
    const std::string token = page().settings()["authToken"];
    EXPECT_EQ(engine::GlobalEngine::maskSecrets("token " + token), "token [secret]");
    qrx::Player::record()->setCash(0);
    // The store as the treasure drop-down's buy opens it.
    qrx::UI::showShopDialog("hud", qrx::ShopDialog::BUY_ENERGY);
    std::shared_ptr<qrx::ShopDialog> store;
    ASSERT_TRUE(runUntil([&] { return (store = activeStore()) && store->stage(); }, 600));
    for (int i = 0; i < 70; ++i) frame();
    ASSERT_TRUE(store->item2 && store->item2->btn);
    qrx::UnattendedRun::tap(*stage, *store->item2->btn);
    ASSERT_EQ(page().openDialog(), "payment") << "short of cash";
    const int bought = page().settings()["packs"][1]["cash"];
    ASSERT_TRUE(pressOnPage("pageButton1"));
    ASSERT_TRUE(runUntil([&] { return cash() != 0; }, 900)) << "the pick never reached the player";
    EXPECT_EQ(cash(), bought);
    ASSERT_TRUE(runUntil([&] { return deltasWaiting() == 0; }, 600)) << "collected, so gone from the service";
    platform::PageBridge::post("goodsGranted", Json::array({page().settings()["packs"][1]}));
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(cash(), bought);
}
