#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

/// Feed posts and requests (`viralManager` of Global), as far as the
/// tutorial's closing share uses it.
class ViralManager {
public:
    static constexpr const char* FTUE_OVER = "ftue_over";

    virtual ~ViralManager() = default;
    /// The manager in Global::viralManager, made on first use.
    static ViralManager& getInstance();

    /// Publishes a feed post of kind `creative` with `data` (the player's
    /// first name added as "playerName" when missing). On the phone it goes
    /// through the share manager's feed story, with the texts of the kind in
    /// package "Feeds"; `target` is the dialog the post comes from, which the
    /// share manager may close (or whose login it may start when logged out).
    virtual void sendFeed(const std::string& creative, nlohmann::ordered_json data, norvo2::QBaseDialog* target);
};

}  // namespace qrx
