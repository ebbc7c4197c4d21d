#pragma once
#include <cstddef>
#include <stdexcept>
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
    /// The same limits for readers that test is_discarded(), in the
    /// caller's document type: bad, too deep or too large is discarded.
    template <class J = nlohmann::json>
    static J parseOrDiscarded(std::string_view text) {
        if (!withinLimits(text, Limits{})) return J(J::value_t::discarded);
        return J::parse(text.begin(), text.end(), nullptr, false);
    }
    /// The same limits for readers that catch: throws std::exception with
    /// the codec's message.
    template <class J = nlohmann::json>
    static J parseOrThrow(std::string_view text) {
        if (!withinLimits(text, Limits{})) throw std::runtime_error("JSON text too large or nested too deep");
        return J::parse(text.begin(), text.end());
    }
    /// Whether the text is within the size and the depth of nesting.
    static bool withinLimits(std::string_view text, const Limits& limits);
    /// Compact text. Non-finite numbers become null; invalid UTF-8 in
    /// strings is replaced rather than failing the whole document.
    static std::string stringify(const nlohmann::ordered_json& value);
    /// Indented text, for logs and files meant for people.
    static std::string stringifyPretty(const nlohmann::ordered_json& value, int indent = 2);
};

}  // namespace platform
