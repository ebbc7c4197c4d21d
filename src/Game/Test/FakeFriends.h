#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
}

namespace qrx {

/// Placeholder head pictures for a drill that has no friend (the impulse drill).
class FakeFriends {
public:
    static constexpr std::array<const char*, 5> NPC_ASSET_NAMES = {"npcIconKalith", "npcIconAngel", "npcIconDemon",
                                                                   "npcIconJoker", "npcIconMonkey"};
    /// The embedded picture for `id`: ids 0 to 4 pick their entry, others
    /// cycle through the entries two calls each; none on any error.
    static std::shared_ptr<platform::DisplayObject> getHeadIcon(const std::string& id);
    /// The name getHeadIcon would pick next for `id` (no call counted).
    static const char* headIconName(const std::string& id);
    static bool isFakeFriend(const std::string&) { return false; }
    static int32_t& test_count();
};

}  // namespace qrx
