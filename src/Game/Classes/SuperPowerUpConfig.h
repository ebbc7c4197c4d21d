#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qrx {

/// A super power-up's name and its activation.
class SuperPowerUpItem {
public:
    SuperPowerUpItem(std::string name_, std::function<void()> callback)
        : name(std::move(name_)), itemCallback(std::move(callback)) {}
    std::string name;
    std::function<void()> itemCallback;
    std::string toString() const;
};

/// The fixed table of the three super power-ups. The same entry objects are
/// handed out for the life of the program, so they serve as identities.
class SuperPowerUpConfig {
public:
    static constexpr const char* SUPER_FREEZE = "super_time_freeze";
    static constexpr const char* SUPER_KALITH_RUSH = "super_kalith_rush";
    static constexpr const char* SUPER_BIG_FINISH = "super_big_finish";
    static const std::vector<std::shared_ptr<SuperPowerUpItem>>& items();
    /// The entry of that name, or null.
    static std::shared_ptr<SuperPowerUpItem> getItemByName(const std::string& name);
};

}  // namespace qrx
