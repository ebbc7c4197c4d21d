#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Managers/NativeDialogManager.h"
#include "QLocalization/ILocalizer.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"
#include "vek/SimulatedDeviceSide.h"
#include "vek/VekOperations.h"

using nlohmann::json;
using qrx::NativeDialogManager;

namespace {

struct NativeDialogTest : ::testing::Test, qrxtest::ProcessReset {
    NativeDialogTest() { fresh(); }
    /// A fresh process on a device, with the shipped English texts.
    void fresh() {
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        qrx::Defines::resetAll();
        qrx::Defines::IsRunOnDevice = true;
        log.clear();
        qrx::Global::localizer = nullptr;
        engine::GlobalEngine::localizer = nullptr;
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
    }
    ~NativeDialogTest() override {
        qrx::Global::localizer = nullptr;
        engine::GlobalEngine::localizer = nullptr;
        qrx::Defines::resetAll();
    }
    std::shared_ptr<vek::SimulatedDeviceSide> phone(json settings = json::object()) {
        auto s = std::make_shared<vek::SimulatedDeviceSide>(std::move(settings));
        auto& reg = platform::ExtensionRegistry::getInstance();
        reg.install(vek::NATIVE_DIALOG_EXTENSION_ID, s);
        reg.install(vek::NETWORK_INFO_EXTENSION_ID, s);
        return s;
    }
    std::string t(const char* key) { return engine::GlobalEngine::localizer->t("Dialogs", key); }
    // Shows a two-button dialog whose handlers write "<name>.ok" / "<name>.cancel" to the log.
    int32_t show(const std::string& name) {
        auto& m = NativeDialogManager::getInstance();
        m.setHandler([this, name] { log.push_back(name + ".ok"); }, [this, name] { log.push_back(name + ".cancel"); });
        return m.showTwoButtonDialog("title " + name, "message " + name);
    }
    std::vector<std::string> log;
};

// Every close names its dialog: only that dialog's handlers answer, once; whatever else
// arrives (unknown or stale ids, the old id-less form, failures, bad JSON) answers nothing.
TEST_F(NativeDialogTest, AClosedDialogAnswersOnlyItsOwnHandlers) {
    struct Row {
        const char* what;
        std::vector<std::string> steps;  // "show X", or a close level: "close X <index>", "raw <level>"
        std::vector<std::string> log;
    };
    const Row rows[] = {
        {"B's OK never fires A", {"show A", "show B", "close B 0", "close A 1"}, {"B.ok", "A.cancel"}},
        {"closes in showing order", {"show A", "show B", "close A 0", "close B 0"}, {"A.ok", "B.ok"}},
        {"a second close of one dialog", {"show A", "close A 0", "close A 0", "close A 1"}, {"A.ok"}},
        {"any button but the first cancels", {"show A", "show B", "close A 2", "close B -1"}, {"A.cancel", "B.cancel"}},
        {"unknown id", {"show A", "raw {\"errorCode\":0,\"data\":{\"id\":99,\"index\":\"0\"}}", "close A 0"}, {"A.ok"}},
        {"the id-less form", {"show A", "raw {\"errorCode\":0,\"data\":\"0\"}"}, {}},
        {"a failed close", {"show A", "raw {\"errorCode\":7,\"data\":{\"id\":1,\"index\":\"0\"}}"}, {}},
        {"bad JSON and junk", {"show A", "raw {not json", "raw null", "raw {\"data\":{\"id\":\"1\"}}"}, {}},
        {"a number index", {"show A", "raw {\"errorCode\":0,\"data\":{\"id\":1,\"index\":0}}"}, {"A.ok"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fresh();
        auto side = std::make_shared<platform::ScriptedNativeSide>();
        std::string key;
        platform::NativeLink link;
        side->on("nativedialog_setCloseCallback", [&](const platform::NativeLink& from, const auto& args) {
            link = from;
            key = args.at(0).template get<std::string>();
            return nlohmann::ordered_json();
        });
        side->silent("nativedialog_initialize");
        side->silent("nativedialog_showAlert");
        side->silent("nativedialog_dismiss");
        platform::ExtensionRegistry::getInstance().install(vek::NATIVE_DIALOG_EXTENSION_ID, side);
        std::map<std::string, int32_t> ids;
        for (const auto& step : r.steps) {
            std::istringstream in(step);
            std::string verb, name;
            in >> verb;
            if (verb == "show") {
                in >> name;
                ids[name] = show(name);
                ASSERT_GT(ids[name], 0);
                continue;
            }
            std::string level;
            if (verb == "close") {
                int index = 0;
                in >> name >> index;
                level = json{{"errorCode", 0}, {"data", {{"id", ids[name]}, {"index", std::to_string(index)}}}}.dump();
            } else {
                level = step.substr(4);
            }
            ASSERT_FALSE(key.empty());
            link.dispatchStatus(key, level, 0);
            advance(1);
        }
        EXPECT_EQ(log, r.log);
    }
}

// Ids grow by one a dialog and travel in the wire order; labels default to the localised
// texts; dismissing takes the last one down unanswered.
TEST_F(NativeDialogTest, IdsLabelsAndDismissOnTheSimulatedPhone) {
    auto side = phone();
    auto& m = NativeDialogManager::getInstance();
    const int32_t first = m.dialogPointer;
    EXPECT_EQ(m.showOneButtonDialog("T1", "M1"), first);
    EXPECT_EQ(show("B"), first + 1);
    EXPECT_EQ(m.dialogPointer, first + 2);
    ASSERT_EQ(side->openDialogs().size(), 2u);
    EXPECT_EQ(side->openDialogs()[0].labels, std::vector<std::string>{t("OkButton")});
    EXPECT_EQ(side->openDialogs()[1].labels, (std::vector<std::string>{t("OkButton"), t("CancelButton")}));
    std::vector<std::vector<nlohmann::ordered_json>> alerts;
    for (const auto& c : side->calls())
        if (c.function == "nativedialog_showAlert") alerts.push_back(c.args);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], (std::vector<nlohmann::ordered_json>{first, "T1", "M1", t("OkButton"), "null"}));
    EXPECT_EQ(alerts[1][4], json::array({t("CancelButton")}).dump());

    // The one on top is the newest; dismissing it leaves the first, and B never answers.
    ASSERT_TRUE(qrx::NativeDialog::current());
    EXPECT_EQ(qrx::NativeDialog::current()->title, "title B");
    m.dismissCurrentDialog();
    ASSERT_EQ(side->openDialogs().size(), 1u);
    EXPECT_EQ(side->openDialogs()[0].id, first);
    EXPECT_FALSE(side->press(first + 1, 0));
    EXPECT_EQ(m.pending(), 1u);
    EXPECT_TRUE(log.empty());

    m.networkTip();
    ASSERT_TRUE(qrx::NativeDialog::current());
    EXPECT_EQ(qrx::NativeDialog::current()->title, t("PopNativeNoNetworkTitle"));
    EXPECT_EQ(qrx::NativeDialog::current()->message, t("PopNativeNoNetworkMessage"));
}

// The scripted player of the settings closes every alert by itself; an alert nobody answers
// is taken down after the time-out and answers cancel; its late close answers nothing.
TEST_F(NativeDialogTest, ScriptedButtonsAndTheTimeOut) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        fresh();
        auto side = phone({{"dialogButton", button}, {"answerDelayMs", 30}});
        show("A");
        advance(29);
        EXPECT_TRUE(log.empty()) << "answers arrive later, as on a phone";
        advance(2);
        EXPECT_EQ(log, std::vector<std::string>{button == 0 ? "A.ok" : "A.cancel"});
        EXPECT_EQ(NativeDialogManager::getInstance().pending(), 0u);
    }

    fresh();
    auto side = phone();
    NativeDialogManager::ANSWER_TIMEOUT_MS = 10000;
    const int32_t a = show("A");
    advance(9999);
    EXPECT_TRUE(log.empty());
    advance(1);
    EXPECT_EQ(log, std::vector<std::string>{"A.cancel"});
    EXPECT_TRUE(side->openDialogs().empty()) << "the dialog is taken down";
    EXPECT_FALSE(side->press(a, 0));
    advance(20000);
    EXPECT_EQ(log, std::vector<std::string>{"A.cancel"});
    NativeDialogManager::ANSWER_TIMEOUT_MS = 5 * 60 * 1000;
}

// Off a device nothing shows and no handler runs, and the network counts as up; on a device
// an unreachable network stops the guarded action behind the no-network alert.
TEST_F(NativeDialogTest, OffTheDeviceNothingShowsAndTheGuardFollowsTheNetwork) {
    auto side = phone({{"reachable", false}});
    qrx::Defines::IsRunOnDevice = false;
    EXPECT_EQ(show("A"), 0);
    EXPECT_EQ(NativeDialogManager::getInstance().showOneButtonDialog("T", "M"), 0);
    EXPECT_TRUE(side->calls().empty());
    EXPECT_TRUE(qrx::NetworkInfoManager::guard());
    NativeDialogManager::getInstance().networkTip();
    advance(60000);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(qrx::NativeDialog::current());

    fresh();
    side = phone({{"reachable", false}});
    EXPECT_FALSE(qrx::NetworkInfoManager::guard());
    ASSERT_TRUE(qrx::NativeDialog::current());
    EXPECT_EQ(qrx::NativeDialog::current()->title, t("PopNativeNoNetworkTitle"));

    // Without a native side the manager is made all the same and shows nothing.
    fresh();
    EXPECT_EQ(show("A"), 0);
    EXPECT_TRUE(qrx::NetworkInfoManager::getInstance().isReachable()) << "nothing tells it is down";
}

// Without the network extension every guarded action asks whether the network is up: the
// phone is searched once, not on every call, until an extension is installed, which then answers.
TEST_F(NativeDialogTest, AMissingNetworkExtensionIsLookedForOncePerInstall) {
    auto& reg = platform::ExtensionRegistry::getInstance();
    auto& net = qrx::NetworkInfoManager::getInstance();
    auto attempts = [&] { return reg.openAttempts(vek::NETWORK_INFO_EXTENSION_ID); };
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(qrx::NetworkInfoManager::guard());
    EXPECT_EQ(attempts(), 1);
    // Another extension arriving brings no network one.
    reg.install(vek::NATIVE_DIALOG_EXTENSION_ID, std::make_shared<vek::SimulatedDeviceSide>(json::object()));
    EXPECT_TRUE(net.isReachable());
    EXPECT_EQ(attempts(), 1);

    auto side = phone({{"reachable", false}});
    EXPECT_FALSE(net.isReachable());
    EXPECT_FALSE(net.isReachable());
    EXPECT_EQ(attempts(), 2) << "the opened extension is kept";
    ASSERT_EQ(side->calls().size(), 2u);
    EXPECT_EQ(side->calls().back().function, "networkinfo_isReachable");
}

// In the window the alert is an in-app modal: a click on its buttons is the player's answer.
TEST_F(NativeDialogTest, TheWindowDialogAnswersAClick) {
    qrxtest::StageDriver driver(480, 800);
    auto* stage = &driver.stage();
    qrx::Global::stage = stage;
    qrx::NativeDialog::installScreen(qrxtest::wiringKey());
    auto side = phone();
    show("A");
    show("B");
    auto clickOn = [&](const char* button) {
        auto view = stage->findChild<platform::DisplayObjectContainer>("nativeDialog");
        ASSERT_TRUE(view);
        auto b = view->findChild<platform::DisplayObject>(button);
        ASSERT_TRUE(b);
        auto c = b->localToGlobal({10, 10});
        driver.click(c.x, c.y);
    };
    clickOn("okButton");
    EXPECT_EQ(log, std::vector<std::string>{"B.ok"});
    ASSERT_TRUE(qrx::NativeDialog::current());
    EXPECT_EQ(qrx::NativeDialog::current()->title, "title A") << "the older dialog is back on top";
    clickOn("cancelButton");
    EXPECT_EQ(log, (std::vector<std::string>{"B.ok", "A.cancel"}));
    EXPECT_FALSE(stage->findChild<platform::DisplayObject>("nativeDialog"));
    qrx::Global::stage = nullptr;
}

}  // namespace
