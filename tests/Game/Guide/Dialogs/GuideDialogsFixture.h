#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Managers/StatsManager.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Guide/Dialogs/GuideDialogClasses.h"
#include "Game/Score/ScoreFixture.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Sprite.h"

namespace guidedialogs {

/// The shipped tutorial art and texts on a 480 x 800 phone stage: the dialog
/// layer the lessons come down on, a board-sized sprite under it that records
/// the presses reaching it, and the GPU layer's overlay the tips go into.
struct GuideDialogsFixture : scoretest::ScreenFixture {
    GuideDialogsFixture() : ScreenFixture({"ShareButton", "TutorialTipDialog", "FTUE_LoginFaceBook"}) {
        qrx::UI::SIZE_NORMAL = {480, 800};
        board = std::make_shared<platform::Sprite>();
        board->graphics().beginFill(0x204060);
        board->graphics().drawRect(0, 0, 480, 800);
        board->graphics().endFill();
        boardPresses =
            board->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { ++pressesOnBoard; });
        driver.stage().addChild(board);
        dialogLayer = std::make_shared<platform::Sprite>();
        dialogLayer->setName(qrx::UI::DIALOG_LAYER_NAME);
        driver.stage().addChild(dialogLayer);
        gpu = std::make_unique<platform::gpu::GpuLayer>([] { return std::make_shared<platform::gpu::Sprite>(); }, 480,
                                                        800);
        gpu->setNativeStage(driver.stagePtr());
        qrx::Global::gameGpuLayer = gpu.get();
        // The server clock, which the invite's cooldowns read: the device's, as on the phone.
        engine::GlobalEngine::setInternalServerTime(static_cast<double>(clock->epochMs()) / 1000.0,
                                                    engine::GlobalEngine::ServerTimeSource::LaunchParameter);
        engine::GlobalEngine::updateTimers();
        // The rows stay in the batch for the test to read.
        engine::StatsManager::getInstance().disable();
    }
    ~GuideDialogsFixture() override { qrx::Global::gameGpuLayer = nullptr; }

    template <class T>
    std::shared_ptr<T> dialog(const std::string& name) {
        auto d = std::dynamic_pointer_cast<T>(qrx::makeGuideDialog(name));
        EXPECT_NE(d, nullptr) << name;
        return d;
    }
    /// A press and release at the centre of a display object.
    void tapOn(const platform::DisplayObject& o) {
        auto b = o.getBounds(&driver.stage());
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tapAt(double x, double y) {
        driver.press(x, y);
        driver.release(x, y);
    }
    /// Counts its close events.
    int* closesOf(norvo2::QBaseDialog& d) {
        auto n = std::make_shared<int>(0);
        closeCounts.push_back(n);
        conns += d.addEventListener(platform::Event::CLOSE, [n](platform::Event&) { ++*n; });
        return n.get();
    }
    /// The statistics rows counted so far, as "counter/kingdom/phylum[/class[/family]]".
    static std::vector<std::string> statRows() {
        std::vector<std::string> out;
        for (const auto& r : engine::StatsManager::getInstance().rows()) {
            std::string s = r.counter + "/" + r.kingdom + "/" + r.phylum;
            for (const auto* p : {&r.classis, &r.family})
                if (!p->empty()) s += "/" + *p;
            out.push_back(s);
        }
        return out;
    }
    static int countOf(const std::vector<std::string>& rows, const std::string& row) {
        return static_cast<int>(std::count(rows.begin(), rows.end(), row));
    }

    std::shared_ptr<platform::Sprite> board, dialogLayer;
    std::unique_ptr<platform::gpu::GpuLayer> gpu;
    int pressesOnBoard = 0;
    platform::ScopedConnection boardPresses;
    std::vector<std::shared_ptr<int>> closeCounts;
};

}  // namespace guidedialogs
