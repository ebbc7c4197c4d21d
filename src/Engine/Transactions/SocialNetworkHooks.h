#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// What the engine's transactions ask of the social network in use, filled
/// by the game's social layer at start-up. An empty `loggedInUserId` means
/// the engine has no social network.
struct SocialNetworkHooks {
    static inline std::function<std::string()> loggedInUserId;
    /// Sends a request to those users (ids, request type, title, body, data).
    static inline std::function<void(const std::vector<std::string>&, const std::string&, const std::string&,
                                     const std::string&, const nlohmann::ordered_json&)>
        sendRequest;
};

}  // namespace engine
