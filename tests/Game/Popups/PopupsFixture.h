#pragma once
#include <memory>

#include "Game/Init/LogicDisplayWiring.h"
#include "Game/Score/ScoreFixture.h"
#include "platform/display/Sprite.h"
#include "support/TestWiring.h"

namespace popuptest {

/// The screens' fixture with the popup art and the stage's dialog layer,
/// where the popups slide in and out.
struct PopupsFixture : scoretest::ScreenFixture {
    PopupsFixture() : ScreenFixture({"ShareButton", "PopupDialog"}) {
        layer->setName("dialogs_layer");
        driver.stage().addChild(layer);
        qrx::wireDialogSource(qrxtest::wiringKey());
    }
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
};

}  // namespace popuptest
