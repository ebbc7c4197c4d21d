#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Hook.h"

namespace engine {

/// What the engine's transactions ask of the social network in use, filled
/// by the wiring pass. An uninstalled `loggedInUserId` means the engine has
/// no social network.
struct SocialNetworkHooks {
    static platform::Hook<std::string()>& loggedInUserId();
    /// Sends a request to those users (ids, request type, title, body, data).
    using SendRequest = platform::Hook<void(const std::vector<std::string>&, const std::string&, const std::string&,
                                            const std::string&, const nlohmann::ordered_json&)>;
    static SendRequest& sendRequest();
};

}  // namespace engine
