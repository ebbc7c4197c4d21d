#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

/// Feed posts (`Global::viralManager`). In the browser the game server
/// composes the post (TFeedPublish) and the host page shows it; on the
/// phone the share manager posts the kind's texts of package "Feeds".
class ViralManager {
public:
    static constexpr const char* FTUE_OVER = "ftue_over";
    static constexpr const char* VIRAL_TYPE_FEED = "feed";

    virtual ~ViralManager() = default;
    /// The manager in Global::viralManager, made on first use.
    static ViralManager& getInstance();

    /// Publishes one post of `creative` through the game server and the page
    /// ("playerName" added when missing; the target defaults to the player).
    virtual void sendFeed(const std::string& creative, nlohmann::ordered_json tokens = nullptr,
                          const std::optional<std::string>& targetId = std::nullopt);
    /// A post from a dialog: in the browser as above; on the phone through
    /// the share manager, which may close `target` (or start its login).
    virtual void sendFeed(const std::string& creative, nlohmann::ordered_json data, norvo2::QBaseDialog* target);
};

}  // namespace qrx
