#include "norvo2/rad/RadStage.h"

#include "platform/core/Singleton.h"

namespace norvo2 {

platform::Stage* RadStage::stage = nullptr;
std::string RadStage::local;

namespace {
// Process reset forgets the stage and the locale with the other statics.
const platform::ProcessResetHook s_resetHook([] {
    RadStage::stage = nullptr;
    RadStage::local.clear();
});
}  // namespace

}  // namespace norvo2
