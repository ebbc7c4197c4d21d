#pragma once
// The browser edition started as the executable starts it: the launcher, the
// simulated host page and the game's start-up on a 760 x 600 stage, stepped
// on the virtual clock (header only: for the game's test binaries).
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Display/Dialogs/DailyBonus/DailyBonusDailog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Display/McHome.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "shell/AppLauncher.h"
#include "support/GameChain.h"
#include "support/TempDir.h"

namespace qrxtest {

/// The browser edition on a stage, with the page's settings written to a
/// file. Its saved games go to its own folder unless `storage` names one
/// (a restart on the same device). Needs a ProcessReset alive around it.
class WebChain : public StageChain {
public:
    /// `locale`: a shipped locale ("ja_JP") given as the executable's
    /// --locale is, over what the page's settings choose.
    explicit WebChain(const nlohmann::ordered_json& settings, bool window = false, std::filesystem::path storage = {},
                      const std::string& locale = "") {
        const std::filesystem::path root = storage.empty() ? m_storage.path() : storage;
        platform::File::setStorageRoot(root);
        const auto file = m_storage / "page.json";
        std::ofstream(file) << settings.dump();
        stage = std::make_shared<platform::Stage>(760, 600);
        qrx::AppLauncher::Options o;
        o.edition = qrx::AppLauncher::Edition::Web;
        o.packageDir = packageDir();
        o.hostPageSettings = file.string();
        o.pageDialogsInWindow = window;
        if (!locale.empty()) o.locale = locale;
        o.maxWriteHold = std::chrono::hours(1);
        launch(o);
    }
    ~WebChain() {
        app.reset();
        stage.reset();
        platform::File::setStorageRoot({});
    }

    static bool homeShown() {
        return qrx::Global::ui && qrx::Global::ui->homePage() && qrx::Global::ui->homePage()->isShown();
    }
    qrx::SimulatedHostPage& page() { return *qrx::SimulatedHostPage::installed(); }

    /// The Play a player sees on the browser home: the page's own or the aspiration panel's.
    static platform::DisplayObject* homePlay() {
        auto* home = qrx::Global::ui ? dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get()) : nullptr;
        return home ? home->playTarget() : nullptr;
    }
    /// The shared selection once the registry serves it, filled and slid into place.
    std::shared_ptr<qrx::PowerUpSelectionDialog> shownSelection() {
        std::shared_ptr<qrx::PowerUpSelectionDialog> d;
        runUntil(
            [&d] {
                d = qrx::UIManager::getInstance().getSingleDialogAs<qrx::PowerUpSelectionDialog>(
                    "PowerUpSelectionDialog");
                return d && d->filled() && d->visible() && d->stage();
            },
            300);
        // Its slide-in: 0.2 s late, 0.5 s long.
        for (int i = 0; i < 60; ++i) frame();
        return d;
    }
    /// The runtime's draws (the landing's rolls among them) repeat from run to run.
    static void seedDraws() {
        qrx::MathUtil::setRuntimeRandomSource([seed = uint64_t{20261229}]() mutable {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<double>(seed >> 11) / 9007199254740992.0;
        });
    }
    /// A returning player's landing, as a player gets past it: the page's
    /// inbox opens and closes, and whatever the landing brings (the day's
    /// bonus, a landing selector, last week's prize) is dismissed by a press
    /// on its own button, until `keep` holds of what shows. Returns how many
    /// dialogs were dismissed.
    int settleLanding(const std::function<bool()>& keep = nullptr) {
        // The inbox opens 1 s after the landing and what waits comes up at its
        // close, or later once its art has arrived: done after 4 s without one.
        int dismissed = 0;
        for (int i = 0, quiet = 0; i < 1800 && quiet < 240; ++i) {
            frame();
            // A post from the landing (the bonus's share) asks the page in a window.
            if (pressPageButton(0)) quiet = 0;
            auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
            if (!d) {
                ++quiet;
                continue;
            }
            quiet = 0;
            if (keep && keep()) break;
            // Presses are taken once a dialog has slid in.
            for (int k = 0; k < 60; ++k) frame();
            platform::DisplayObject* button = nullptr;
            if (auto daily = shownDialog<qrx::DailyBonusDailog>())
                button = daily->okBtn.get();
            else if (auto combo = shownDialog<qrx::ViralComboDialog>())
                button = combo->cancelBtn.get();
            else if (auto* base = dynamic_cast<norvo2::QBaseDialog*>(d.get()))
                button = base->closeBtn.get();
            if (!button) break;
            qrx::UnattendedRun::tap(*stage, *button);
            ++dismissed;
        }
        return dismissed;
    }
    /// A press on button `index` of the page's own dialog drawn in the window
    /// (0 accepts a post or request); false when the page shows none.
    bool pressPageButton(int index) {
        auto dialog = stage->findChild<platform::DisplayObjectContainer>("hostPageDialog");
        auto button = dialog ? dialog->getChildByName("pageButton" + std::to_string(index)) : nullptr;
        if (!button) return false;
        qrx::UnattendedRun::tap(*stage, *button);
        return true;
    }
    /// The dialog the popup queue shows, as its class (null when another or none).
    template <class D>
    static std::shared_ptr<D> shownDialog() {
        auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
        return std::dynamic_pointer_cast<D>(d ? d->getDisplayObject() : nullptr);
    }

    TempDir m_storage;
};

}  // namespace qrxtest
