#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace qrx {

/// The achievement groups and their tiers, read from
/// "assets/configs/AchievementConfig.xml" into process-wide tables.
class AchievementConfig {
public:
    /// A group's label and image.
    struct GroupNode {
        std::string name;
        std::string icon;
    };
    /// One tier of a group.
    struct Tier {
        std::string uid;
        std::string title;        ///< key in the locale package "Achievements"
        std::string description;  ///< key in the locale package "Achievements"
        uint32_t value = 0;       ///< achievement points
        std::string award;        ///< "" or currency and amount joined by "_", e.g. "coin_500"
        uint32_t goal = 0;        ///< progress at which the tier is reached
    };
    /// Called when a load has finished; failure for an unreadable or faulty document.
    using LoadCallback = std::function<void(const platform::Status&)>;

    /// Group ids in document order (a repeated id once per group element).
    static inline std::vector<std::string> sGids;
    static inline std::map<std::string, GroupNode> sMappingNode;
    static inline std::map<std::string, std::vector<std::string>> sMappingUids;
    static inline std::map<std::string, std::vector<Tier>> sMappingContents;

    AchievementConfig() = default;

    /// Reads a file path or file:// URL on a later turn of the loop; the
    /// callback runs once, whatever happens.
    void loadConfigWithUrl(const std::string& url, LoadCallback callback = {});
    /// Reads a parsed document at once; the callback runs before this returns.
    platform::Status loadConfigWithXml(const pugi::xml_document& document, LoadCallback callback = {});
    /// Parses and reads `text`; malformed XML is a failure and still calls back.
    platform::Status loadConfigWithText(std::string_view text, LoadCallback callback = {});

    /// Whether an award text can be paid: "", or cash_N, coin_N, emerald_N with N >= 1.
    static bool isValidAward(const std::string& award);

    /// Empties the tables (tests; registered with the process reset).
    static void reset();
};

}  // namespace qrx
