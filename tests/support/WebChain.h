#pragma once
// The browser edition started as the executable starts it: the launcher, the
// simulated host page and the game's start-up on a 760 x 600 stage, stepped
// on the virtual clock (header only: for the game's test binaries).
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Game/Display/McHome.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "config/Global.h"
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
    explicit WebChain(const nlohmann::ordered_json& settings, bool window = false, std::filesystem::path storage = {}) {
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

    TempDir m_storage;
};

}  // namespace qrxtest
