#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Hook.h"
#include "platform/display/Point.h"

namespace platform {
class DisplayObject;
}

namespace qrx {

/// Flies five small currency pictures from a stage point into the matching
/// icon of the phone resource bar, squeezes the icon as each lands and calls
/// back once after the fifth landing of that flight.
///
/// Every flight keeps its own callback and landing count, so flights that
/// overlap each call back once, after their own five landings.
class FlyToHUDAnimationUtil {
public:
    using Callback = std::function<void()>;
    static constexpr const char* TYPE_GOLD = "gold";
    static constexpr const char* TYPE_GREEN = "green";
    static constexpr const char* TYPE_BLUE = "blue";
    static constexpr const char* TYPE_CASH = "cash";
    /// Declared kinds without a picture or bar icon: a flight of them calls back at once.
    static constexpr const char* TYPE_XP = "xp";
    static constexpr const char* TYPE_ENERGY = "energy";
    static constexpr int FLY_COUNT = 5;

    struct IconBox {
        double x = 0, y = 0, width = 0, height = 0;
    };
    /// The resource bar's icon by its name ("gold", "cash", "treasure1",
    /// "treasure2"); the wiring pass installs it. Null: no such icon.
    using BarIcon = platform::Hook<std::shared_ptr<platform::DisplayObject>(const std::string&)>;
    static BarIcon& barIcon();

    /// The process-wide animator; made on first use, when it takes the
    /// resting place of the bar's icons.
    static FlyToHUDAnimationUtil& getInstance();

    /// Flies FLY_COUNT pictures of `kind` from `start` (stage coordinates) to
    /// the bar's icon and calls `callback` after this flight's fifth landing.
    /// A kind without an icon or picture calls back at once.
    void fly(const std::string& kind, platform::Point start, Callback callback = {});
    /// Flights still under way.
    size_t flightsInAir() const { return m_flights; }

    /// The bar icon's name and the picture's art name of a kind ("" when none).
    static std::string iconNameOf(const std::string& kind);
    static std::string pictureOf(const std::string& kind);

private:
    FlyToHUDAnimationUtil();
    struct Flight;
    void land(const std::shared_ptr<Flight>& flight, const std::shared_ptr<platform::DisplayObject>& picture,
              const std::shared_ptr<platform::DisplayObject>& icon, const IconBox& box);
    /// The stored resting place of an icon (taken once, or at its first flight).
    IconBox boxOf(const std::string& iconName, const platform::DisplayObject& icon);

    std::map<std::string, IconBox> m_boxes;
    size_t m_flights = 0;
};

}  // namespace qrx
