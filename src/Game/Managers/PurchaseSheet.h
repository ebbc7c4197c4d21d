#pragma once
#include <optional>
#include <string>

namespace platform {
class WiringKey;
}

namespace qrx {

/// How the simulated phone shows its app store's purchase sheet in the
/// window: the pack, its price, Buy and Cancel, over everything (as the
/// store's own sheet covers the app). It is the device's screen, not the
/// game's, so its two labels are the store's and not localised here.
class PurchaseSheet {
public:
    struct Shown {
        std::string itemId, title, price;
    };
    /// Makes the simulated billing draw its sheets on the stage.
    static void installScreen(const platform::WiringKey& key);
    /// The sheet on top of the screen, or none.
    static std::optional<Shown> current();
};

}  // namespace qrx
