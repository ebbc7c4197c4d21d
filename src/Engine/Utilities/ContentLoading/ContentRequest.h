#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Utilities/ContentLoading/ContentHandout.h"

namespace platform {
class Event;
}

namespace engine {

/// One request to the URL content cache.
struct ContentRequest {
    /// The asset path (required).
    std::string url;
    /// One of the CONTENT_* types of Constants (required).
    std::string type;
    /// Called with what the type hands out (required).
    std::function<void(const ContentHandout&)> successCallback;
    /// Called with the failure event once the load has failed for good.
    std::function<void(platform::Event&)> failCallback;
    /// The class or member to take out of a package.
    std::string className;
    /// Compiled bitmaps: optional "value" (brightness), "hue", "saturation".
    nlohmann::ordered_json appData;
};

}  // namespace engine
