#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include <pugixml.hpp>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {

/// The one XML entry point. Parses into a pugixml document; malformed,
/// oversized or too deeply nested input comes back as an Error whose
/// message names the problem and where it is (offset, line, column).
class Xml {
public:
    struct Limits {
        std::size_t maxBytes = 32u * 1024u * 1024u;
        int maxDepth = 256;
    };
    using Document = std::shared_ptr<pugi::xml_document>;

    static Result<Document> parse(std::string_view text);
    static Result<Document> parse(std::string_view text, const Limits& limits);
    static Result<Document> parse(const Bytes& bytes) {
        return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

}  // namespace platform
