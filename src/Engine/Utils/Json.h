#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Result.h"

namespace engine {

/// The engine's JSON entry point (one codec: the platform's).
class Json {
public:
    /// A codec error comes back as the Result's error.
    static platform::Result<nlohmann::ordered_json> decode(const std::string& text);
    static std::string encode(const nlohmann::ordered_json& value);
};

}  // namespace engine
