/*
 * Guards and wraps nlohmann's JSON parser and writer. Text goes first through a size check, then
 * through a linear scan of its brackets, and only then to the parser, whose exceptions become
 * failed Results. withinLimits() applies the same two checks for the header's templates, which
 * call the parser themselves.
 */
#include "platform/codec/Json.h"

namespace platform {

namespace {

// Depth of nesting, counted without recursing, so the parser is never
// handed a document deep enough to exhaust the stack on destruction.
bool depthWithin(std::string_view text, int maxDepth, std::size_t& where) {
    // `where` is set only when the scan fails. With maxDepth 2, "[[[1]]]" stops at offset 2.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so the quote in \" doesn't end the string and
                // expose brackets that are only text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer may take the count below zero; the parser rejects such text at that
            // point, so nothing after it gets nested.
            --depth;
        }
    }
    return true;
}

}  // namespace

Result<nlohmann::ordered_json> Json::parse(std::string_view text) { return parse(text, Limits{}); }

bool Json::withinLimits(std::string_view text, const Limits& limits) {
    std::size_t where = 0;
    // Size is tested first, so oversized text is never scanned.
    return text.size() <= limits.maxBytes && depthWithin(text, limits.maxDepth, where);
}

Result<nlohmann::ordered_json> Json::parse(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        return Result<nlohmann::ordered_json>::fail("JSON text too large: " + std::to_string(text.size()) +
                                                    " bytes (limit " + std::to_string(limits.maxBytes) + ")");
    }
    std::size_t where = 0;
    if (!depthWithin(text, limits.maxDepth, where)) {
        return Result<nlohmann::ordered_json>::fail("JSON nested deeper than " + std::to_string(limits.maxDepth) +
                                                    " at offset " + std::to_string(where));
    }
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return Result<nlohmann::ordered_json>::fail(std::string("JSON parse error: ") + e.what());
    }
}

std::string Json::stringify(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::stringifyPretty(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
