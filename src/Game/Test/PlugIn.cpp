/*
 * Listens for key releases on the stage and runs a developer command when Ctrl is held.
 * addEventListener connects the single instance to the stage, and onKeyUp then picks the command
 * by character code. The debugger command also needs an environment setting and a start function
 * supplied from outside.
 */
#include "Game/Test/PlugIn.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "Engine/GlobalEngine.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"

namespace qrx {

PlugIn& PlugIn::getInstance() {
    static std::unique_ptr<PlugIn> p;
    static const platform::ProcessResetHook hook([] { p.reset(); });
    // Creates the instance on first use and again after a process reset, so a reference kept
    // across a reset dangles.
    if (!p) p = std::make_unique<PlugIn>();
    return *p;
}

bool PlugIn::remoteDebuggerAllowed() {
    const char* v = std::getenv("QRX_REMOTE_DEBUGGER");
    // Only the exact text "1" enables it; an unset variable, "0" or "true" does not.
    return v && std::string(v) == "1";
}

std::function<void()>& PlugIn::startRemoteDebugger() {
    static std::function<void()> f;
    static const platform::ProcessResetHook hook([] { startRemoteDebugger() = nullptr; });
    return f;
}

void PlugIn::addEventListener() {
    auto* stage = Global::stage;
    // Without a stage nothing is connected and a later call can try again; once connected, further
    // calls do nothing, so one key press never runs a command twice.
    if (!stage || m_keys.connected()) return;
    m_keys = stage->addEventListener(platform::KeyboardEvent::KEY_UP, [this](platform::Event& e) {
        if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&e)) onKeyUp(k->charCode, k->ctrlKey);
    });
}

void PlugIn::onKeyUp(uint32_t charCode, bool ctrl) {
    if (!ctrl) return;
    try {
        switch (charCode) {
            case '1':
                // A debugger rooted at the registry reaches every object of
                // the game: never in a release build.
                if (!remoteDebuggerAllowed()) return;
                // An empty function means that no client was supplied, and the request is only
                // logged.
                if (auto& start = startRemoteDebugger())
                    start();
                else
                    engine::GlobalEngine::log("PlugIn", "no remote debugger client in this build");
                break;
            case '=':
                // The leaderboard queries go to the host page; a phone has none.
                break;
            case '/':
                // There may be no current layer, in which case the key does nothing.
                if (auto* layer = platform::gpu::GpuLayer::current()) layer->showStats = !layer->showStats;
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // A developer command never disturbs the game.
    }
}

}  // namespace qrx
