/*
 * Keeps both stage signals and the scale in one object, built on first use. The reset hook swaps
 * in a fresh one, which destroys the old signals, so fetch them anew instead of holding references
 * across a reset.
 */
#include "Game/Core/StageEvents.h"

#include <memory>

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
struct StageState {
    std::unique_ptr<platform::Signal<>> frame = std::make_unique<platform::Signal<>>();
    std::unique_ptr<platform::Signal<double, double>> press = std::make_unique<platform::Signal<double, double>>();
    double scale = 1;
};
StageState& state() {
    static StageState s;
    static const platform::ProcessResetHook resetHook([] { state() = StageState(); });
    return s;
}
}  // namespace

platform::Signal<>& StageEvents::frame() { return *state().frame; }
platform::Signal<double, double>& StageEvents::press() { return *state().press; }
double& StageEvents::scaleXY() { return state().scale; }

}  // namespace qrx
