#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace platform {

/// The one JSON entry point. Parsing never throws to callers: bad, too deep
/// or too large input comes back as an Error with the codec's message.
class Json {
public:
    struct Limits {
        std::size_t maxBytes = 32u * 1024u * 1024u;
        int maxDepth = 256;
    };

    static Result<nlohmann::ordered_json> parse(std::string_view text);
    static Result<nlohmann::ordered_json> parse(std::string_view text, const Limits& limits);
    /// Compact text. Non-finite numbers become null; invalid UTF-8 in
    /// strings is replaced rather than failing the whole document.
    static std::string stringify(const nlohmann::ordered_json& value);
    /// Indented text, for logs and files meant for people.
    static std::string stringifyPretty(const nlohmann::ordered_json& value, int indent = 2);
};

}  // namespace platform
