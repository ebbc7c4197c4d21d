/*
 * Draws the simulated phone's ads as sprites on the stage. installScreen hands draw to the device
 * side, and draw compares what that side reports as shown with the two kept sprites, creating or
 * dropping each to match. The sprites live in one process-wide Views, which a process reset takes
 * off the stage and empties.
 */
#include "Game/Managers/AdScreen.h"

#include <memory>

#include "Game/Managers/NativeDialog.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "vek/SimulatedDeviceSide.h"

namespace qrx {

namespace {
struct Views {
    std::shared_ptr<platform::Sprite> banner, full;
};
Views& views() {
    static Views v;
    static const platform::ProcessResetHook hook([] {
        for (auto* p : {&views().banner, &views().full})
            if (*p && (*p)->parent()) (*p)->parent()->removeChild(p->get());
        // Comes last, because once the pointers are replaced there is no handle left for taking
        // the sprites off their parent.
        views() = Views();
    });
    return v;
}

void draw(vek::SimulatedDeviceSide& side) {
    auto& v = views();
    platform::Stage* stage = Global::stage;
    if (!stage) return;
    const double W = stage->stageWidth(), H = stage->stageHeight();
    // A repeated call while the ad is up finds the sprite and builds no second one. On a stage 960
    // high, h is 60 and the strip starts at y 900.
    if (side.bannerShown() && !v.banner) {
        const double h = H / 16;
        v.banner = std::make_shared<platform::Sprite>();
        v.banner->setName(AdScreen::BANNER_NAME);
        v.banner->graphics().beginFill(0x2B5FAA);
        v.banner->graphics().drawRect(0, 0, W, h);
        v.banner->graphics().endFill();
        v.banner->setY(H - h);
        v.banner->addChild(NativeDialog::label("Ad", 0, h * 0.2, W, h * 0.45, 0xFFFFFF));
        stage->addChild(v.banner);
    } else if (!side.bannerShown()) {
        NativeDialog::drop(v.banner);
    }
    if (side.fullScreenAdShown() && !v.full) {
        v.full = std::make_shared<platform::Sprite>();
        v.full->setName(AdScreen::FULL_SCREEN_NAME);
        v.full->graphics().beginFill(0x10141C);
        v.full->graphics().drawRect(0, 0, W, H);
        v.full->graphics().endFill();
        v.full->graphics().beginFill(0x2B5FAA);
        v.full->graphics().drawRoundRect(W * 0.1, H * 0.3, W * 0.8, H * 0.3, 16);
        v.full->graphics().endFill();
        v.full->addChild(NativeDialog::label("Ad", 0, H * 0.4, W, H / 20, 0xFFFFFF));
        v.full->addChild(NativeDialog::label("X", 0, H * 0.02, W * 1.88, H / 32, 0xFFFFFF));
        // The click only tells the device side to close the ad; the sprite goes when draw runs and
        // finds the ad no longer shown. The side is looked up at the click instead of being
        // captured, so the listener holds no reference to it.
        v.full->addEventListener(platform::MouseEvent::CLICK, [](platform::Event&) {
            if (auto s = vek::SimulatedDeviceSide::kitSide()) s->closeFullScreenAd();
        });
        stage->addChild(v.full);
    } else if (!side.fullScreenAdShown()) {
        NativeDialog::drop(v.full);
    }
}
}  // namespace

void AdScreen::installScreen(const platform::WiringKey& key) {
    vek::SimulatedDeviceSide::adScreen().install(key, [](vek::SimulatedDeviceSide& s) { draw(s); });
}

}  // namespace qrx
