#include "Game/Init/LogicDisplayWiring.h"

#include "Game/Classes/GameBoard.h"
#include "Game/Guide/Guide.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/core/Hook.h"

namespace qrx {

namespace {

void wireTutorial(const platform::WiringKey& key) {
    auto& scene = GameBoard::hooks();
    scene.makeGuide.install(
        key, [] { Global::guide = GameClassFactory::getInstance().createInstanceByName<Guide>("Guide"); });
    scene.guideTrigger.install(key, [](const std::string& trigger) {
        if (Global::guide) Global::guide->notify(trigger);
    });
    scene.guideCleanUp.install(key, [] {
        if (Global::guide) Global::guide->cleanUp();
    });
}

}  // namespace

void wireLogicDisplay(const platform::WiringKey& key) { wireTutorial(key); }

}  // namespace qrx
