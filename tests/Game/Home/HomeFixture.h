#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_Android.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Init/LogicDisplayWiring.h"
#include "Game/Player/PlayerFixture.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/Stage.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"

namespace hometest {

/// A dialog of the registry that records what the home page asks of it.
class RecordingDialog : public norvo2::QBaseDialog {
public:
    std::vector<std::string> calls;
    norvo2::DialogData data;
    /// The data last given, as T (null for none).
    template <class T>
    const T* given() const {
        return dataOf<T>(data);
    }
    void show() override {
        calls.push_back("show");
        setVisible(true);
    }
    void hide() override {
        calls.push_back("hide");
        setVisible(false);
    }
    void close() override {
        calls.push_back("close");
        QBaseDialog::close();
    }
    void setData(const norvo2::DialogData& d) override { data = d; }
};

/// A store panel that records the tab it is switched to.
class RecordingStore : public RecordingDialog, public qrx::BottomBarPanel {
public:
    double dialogHeight() const override { return 368; }
    void displayPannel(const std::string& tab, const std::string& kind) override { tabs.push_back(tab + "/" + kind); }
    std::vector<std::string> tabs;
};

/// A real player on device files, the home page under a HUD controller on a
/// stage, and its parts made without art (the resource bar, the bottom bar
/// and the leaderboard as their own classes, the registry's dialogs as
/// recorders).
struct HomeFixture : playertest::PlayerFixture {
    HomeFixture() {
        startUp();
        qrx::wireDialogSource(qrxtest::wiringKey());
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
        qrx::UI::SIZE_NORMAL = {480, 720};
        qrx::Global::stage = &driver.stage();
        ui = std::make_shared<qrx::UI>();
        driver.stage().addChild(ui);
        qrx::Global::ui = ui;
        auto& p = qrx::HomeParts::get();
        hud = norvo2::QBaseDialog::create<qrx::HUD_iOS_iPhone>();
        // The bar's two buttons as the art names them, drawn so that a press
        // lands on them; the close button over the others, as in the art.
        bar = std::make_shared<qrx::HUDBelowDialog>();
        for (const char* name : {"shoppingBtn", "close_Btn"}) {
            auto b = std::make_shared<qrx::QCommonButton>();
            b->setName(name);
            b->graphics().beginFill(0xC8352B);
            b->graphics().drawRect(-18, -18, 36, 36);
            b->graphics().endFill();
            b->setX(std::string(name) == "close_Btn" ? 440 : 330);
            b->setY(30);
            bar->addChild(b);
        }
        bar->construct();
        board = norvo2::QBaseDialog::create<qrx::LeaderBoardDialogMobile>();
        selection = norvo2::QBaseDialog::create<RecordingDialog>();
        store = norvo2::QBaseDialog::create<RecordingStore>();
        p.hud = [this] { return hud; };
        p.bottomBar = [this] { return bar; };
        p.leaderBoard = [this] { return board; };
        p.dialog = [this](const std::string& name) -> std::shared_ptr<norvo2::QBaseDialog> {
            asked.push_back(name);
            if (name == "PowerUpSelectionDialog") return selection;
            if (name == "ShopDialog_iOS_iPhone" || name == "ShopDialog") return store;
            return nullptr;
        };
        home = std::make_shared<qrx::McHome_Android>();
        ui->setHomePage(home);
    }
    ~HomeFixture() override { qrx::Global::ui = nullptr; }

    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<qrx::UI> ui;
    std::shared_ptr<qrx::McHome_Android> home;
    std::shared_ptr<qrx::HUD_iOS_iPhone> hud;
    std::shared_ptr<qrx::HUDBelowDialog> bar;
    std::shared_ptr<qrx::LeaderBoardDialogMobile> board;
    std::shared_ptr<RecordingDialog> selection;
    std::shared_ptr<RecordingStore> store;
    std::vector<std::string> asked;
};

}  // namespace hometest
