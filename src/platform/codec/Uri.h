#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"

namespace platform {

/// A URI split into its parts as RFC 3986 (appendix B) reads it. Parts are
/// kept as written (still percent-encoded); an absent part is empty, and
/// `hasAuthority`/`hasQuery`/`hasFragment` tell an empty part from none.
struct Uri {
    std::string scheme;     ///< lower-cased
    std::string authority;  ///< userinfo@host:port as written
    std::string userInfo;
    std::string host;  ///< lower-cased; IPv6 literals keep their brackets
    std::optional<int> port;
    std::string path;
    std::string query;
    std::string fragment;
    bool hasAuthority = false;
    bool hasQuery = false;
    bool hasFragment = false;

    bool isRelative() const { return scheme.empty(); }

    /// Fails on characters no URI may hold (controls, space) and on a bad port.
    static Result<Uri> parse(std::string_view text);
    /// The text form again (scheme and host lower-cased).
    std::string toString() const;
};

/// Percent-encoding and application/x-www-form-urlencoded lists.
class QueryString {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    /// Keeps A-Z a-z 0-9 - _ . ~ and percent-encodes every other byte.
    static std::string encodeComponent(std::string_view text);
    /// Decodes %XX; `plusIsSpace` for form bodies. Fails on a broken escape.
    static Result<std::string> decodeComponent(std::string_view text, bool plusIsSpace = true);
    /// name=value pairs joined by '&', in the given order.
    static std::string encode(const Pairs& pairs);
    /// Splits on '&' (empty pieces skipped); a piece without '=' has an empty value.
    static Result<Pairs> decode(std::string_view text);
};

}  // namespace platform
