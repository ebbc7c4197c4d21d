/*
 * Splits URIs into parts and joins them again, and percent-encodes and decodes names and values of
 * query strings. Uri::parse() cuts pieces off one shrinking view, `rest`, and what is left at the
 * end is the path, so the order of the cuts matters. It doesn't decode escapes;
 * QueryString::decode() does that for a query, after it has split the text.
 */
#include "platform/codec/Uri.h"

#include <cctype>

namespace platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower() is undefined for negative values, which a plain char may hold for bytes above
    // 0x7F.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool validScheme(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Result<Uri> Uri::parse(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes above 0x7F pass and stay in their part as written.
        if (c <= 0x20 || c == 0x7F) {
            return Result<Uri>::fail("URI holds a space or control character at offset " + std::to_string(i));
        }
    }
    Uri u;
    std::string_view rest = text;
    // Fragment, then query, then scheme, then authority: the order of the
    // reference grammar's regular expression.
    if (auto h = rest.find('#'); h != std::string_view::npos) {
        u.fragment = std::string(rest.substr(h + 1));
        u.hasFragment = true;
        rest = rest.substr(0, h);
    }
    if (auto q = rest.find('?'); q != std::string_view::npos) {
        u.query = std::string(rest.substr(q + 1));
        u.hasQuery = true;
        rest = rest.substr(0, q);
    }
    if (auto c = rest.find(':'); c != std::string_view::npos) {
        const auto slash = rest.find('/');
        // A colon after the first slash belongs to the path, as in "a/b:c". A prefix that isn't a
        // valid scheme, as in "1a:b", isn't an error either and stays in the path.
        if ((slash == std::string_view::npos || c < slash) && validScheme(rest.substr(0, c))) {
            u.scheme = lower(rest.substr(0, c));
            rest = rest.substr(c + 1);
        }
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        // Query and fragment are already gone, so only a slash or the end of the text can close
        // the authority. The slash stays with the path.
        const auto end = rest.find('/');
        const std::string_view auth = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        u.authority = std::string(auth);
        u.hasAuthority = true;
        std::string_view hostPort = auth;
        // The last '@' divides, so an earlier one stays in userInfo.
        if (auto at = hostPort.rfind('@'); at != std::string_view::npos) {
            u.userInfo = std::string(hostPort.substr(0, at));
            hostPort = hostPort.substr(at + 1);
        }
        std::string_view portText;
        bool hasPort = false;
        // A bracketed host holds colons of its own, so the port is looked for only after the ']':
        // "[::1]:8080" gives host "[::1]" and port 8080.
        if (!hostPort.empty() && hostPort[0] == '[') {
            const auto close = hostPort.find(']');
            if (close == std::string_view::npos) return Result<Uri>::fail("URI has an unclosed IPv6 literal");
            const std::string_view after = hostPort.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') return Result<Uri>::fail("URI has text after its IPv6 literal");
                portText = after.substr(1);
                hasPort = true;
            }
            hostPort = hostPort.substr(0, close + 1);
        } else if (auto colon = hostPort.rfind(':'); colon != std::string_view::npos) {
            portText = hostPort.substr(colon + 1);
            hasPort = true;
            hostPort = hostPort.substr(0, colon);
        }
        u.host = lower(hostPort);
        // A colon with nothing after it, as in "host:", is accepted and leaves port unset, so
        // toString() drops the colon.
        if (hasPort && !portText.empty()) {
            int port = 0;
            for (char d : portText) {
                if (d < '0' || d > '9') return Result<Uri>::fail("URI port is not a number");
                port = port * 10 + (d - '0');
                // Tested after each digit, so the number can't overflow however long the text is;
                // "70000" fails at its fifth digit.
                if (port > 65535) return Result<Uri>::fail("URI port out of range");
            }
            u.port = port;
        }
    }
    u.path = std::string(rest);
    return u;
}

std::string Uri::toString() const {
    std::string out;
    if (!scheme.empty()) out += scheme + ":";
    // Built from userInfo, host and port. The `authority` field isn't read, so a change to it
    // alone doesn't show here.
    if (hasAuthority) {
        out += "//";
        if (!userInfo.empty()) out += userInfo + "@";
        out += host;
        if (port) out += ":" + std::to_string(*port);
    }
    out += path;
    if (hasQuery) out += "?" + query;
    if (hasFragment) out += "#" + fragment;
    return out;
}

std::string QueryString::encodeComponent(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // The high half comes first: a space, 0x20, becomes "%20".
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

Result<std::string> QueryString::decodeComponent(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // The length is tested before the digits are read, so a cut-off escape such as "%4" at
            // the end fails without reading past the text.
            if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0) {
                return Result<std::string>::fail("broken percent escape at offset " + std::to_string(i));
            }
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string QueryString::encode(const Pairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // Each pair adds at least its '=', so `out` is empty only before the first pair, even when
        // names are empty.
        if (!out.empty()) out.push_back('&');
        out += encodeComponent(name);
        out.push_back('=');
        out += encodeComponent(value);
    }
    return out;
}

Result<QueryString::Pairs> QueryString::decode(std::string_view text) {
    Pairs pairs;
    std::size_t start = 0;
    // With no '&' left, end is text.size() and start becomes one more, which ends the loop. Empty
    // text gives one empty piece and so no pairs.
    while (start <= text.size()) {
        auto end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            const auto eq = piece.find('=');
            // Decoding comes after the cuts, so escaped separators stay data: "a%3Db=c" is the
            // name "a=b" with the value "c". A '+' becomes a space, by the default of
            // decodeComponent().
            auto name = decodeComponent(piece.substr(0, eq));
            if (!name) return name.error();
            // Only the first '=' divides: "a=b=c" has the value "b=c".
            auto value = decodeComponent(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
            if (!value) return value.error();
            pairs.emplace_back(std::move(name.value()), std::move(value.value()));
        }
        start = end + 1;
    }
    return pairs;
}

}  // namespace platform
