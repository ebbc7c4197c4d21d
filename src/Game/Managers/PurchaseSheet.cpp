/*
 * Draws the simulated billing's topmost purchase sheet along the bottom of the stage and sends a
 * press on Cancel or Buy back to the billing side. installScreen() hooks the drawing to the device
 * side; on each callback the last sheet in its list is drawn, and an empty list takes the view
 * down. The view sits in a slot held by NativeDialog. current() describes the same last sheet
 * without touching the display.
 */
#include "Game/Managers/PurchaseSheet.h"

#include <memory>

#include "Game/Managers/IAPManager.h"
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
std::shared_ptr<platform::Sprite>& view() { return NativeDialog::sheetView(); }

// Starts with the item id as title and an empty price, so a product the IAP manager does not know
// still gets a sheet that names its pack.
PurchaseSheet::Shown shownOf(const vek::SimulatedDeviceSide::OpenSheet& s) {
    PurchaseSheet::Shown out{s.itemId, s.itemId, ""};
    if (const IAPProduct* p = IAPManager::getInstance().getProductById(s.itemId)) {
        out.title = p->title;
        out.price = p->localizedPrice;
    }
    return out;
}

void draw(const vek::SimulatedDeviceSide::OpenSheet& s) {
    const auto shown = shownOf(s);
    platform::Stage* stage = Global::stage;
    const double W = stage ? stage->stageWidth() : 0, H = stage ? stage->stageHeight() : 0;
    // The store's sheet is sized for the screen's density (480 wide as 1).
    const double k = W / 480;
    // Lengths scale with k: on a stage 960 wide k is 2, so the sheet is 440 high and its top lies
    // 440 above the bottom edge.
    const double h = 220 * k, y = H - h;
    auto v = NativeDialog::cover(view(), {"purchaseSheet", 0.45, 0xFFFFFF, 0, y, W, h + 16 * k, 16 * k});
    if (!v) return;
    v->addChild(NativeDialog::label(shown.title, 24 * k, y + 24 * k, W * 0.65, 22 * k, 0x202124, "left"));
    v->addChild(NativeDialog::label(shown.price, W * 0.65, y + 24 * k, W * 0.35 - 24 * k, 22 * k, 0x202124, "right"));
    v->addChild(NativeDialog::label(shown.itemId, 24 * k, y + 60 * k, W - 48 * k, 14 * k, 0x5F6368, "left"));
    auto button = [&](const char* name, const std::string& text, double x, double w, uint32_t fill, uint32_t ink,
                      bool buy) {
        // The handler keeps the id and not s, because the sheet may no longer exist when the
        // button is pressed. For the same reason the billing side is looked up again at that
        // moment.
        const int32_t id = s.id;
        v->addChild(NativeDialog::button({name, text, x, y + h - 80 * k, w, 48 * k, 8 * k, fill, ink, 12 * k, 20 * k},
                                         [id, buy] {
                                             if (auto side = vek::SimulatedDeviceSide::billingSide())
                                                 side->pressSheet(id, buy);
                                         }));
    };
    // Two equal buttons share what three gaps of 24 * k leave: at W = 480 each is 204 wide, at x =
    // 24 and x = 252.
    const double bw = (W - 72 * k) / 2;
    button("cancelButton", "Cancel", 24 * k, bw, 0xE8EAED, 0x202124, false);
    button("buyButton", "Buy", 48 * k + bw, bw, 0x01875F, 0xFFFFFF, true);
    NativeDialog::show(view(), v);
}
}  // namespace

void PurchaseSheet::installScreen(const platform::WiringKey& key) {
    vek::SimulatedDeviceSide::sheetScreen().install(key, [](vek::SimulatedDeviceSide& side) {
        if (side.purchaseSheets().empty())
            NativeDialog::drop(view());
        else
            draw(side.purchaseSheets().back());
    });
}

std::optional<PurchaseSheet::Shown> PurchaseSheet::current() {
    auto side = vek::SimulatedDeviceSide::billingSide();
    if (!side || side->purchaseSheets().empty()) return std::nullopt;
    return shownOf(side->purchaseSheets().back());
}

}  // namespace qrx
