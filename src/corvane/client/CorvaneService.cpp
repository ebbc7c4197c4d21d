/*
 * Builds the URLs of service operations and escapes the resource part of them. The escape reads
 * UTF-8 one code point at a time and writes ASCII only, so its result depends on the characters
 * and not on their byte length.
 */
#include "corvane/client/CorvaneService.h"

#include <cstdio>

#include "corvane/client/Corvane.h"

namespace corvane {

namespace {
// Next code point of UTF-8 text (invalid bytes are taken one by one).
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut short by the end of the text gives its lead byte alone, which keeps s[i + k]
    // below in bounds: E2 82 at the end has 0 + 2 >= 2, so U+00E2 is returned and i moves by one.
    if (c < 0x80 || i + extra >= s.size() + (extra ? 0 : 1)) {
        ++i;
        return c;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // more bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, escaped as %E9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}
}  // namespace

std::string CorvaneService::escape(const std::string& utf8) {
    static const std::string keep = "@*_+-./";
    std::string out;
    char buf[16];
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = nextCodePoint(utf8, i);
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9') ||
            (cp < 0x80 && keep.find(static_cast<char>(cp)) != std::string::npos)) {
            out += static_cast<char>(cp);
        } else if (cp < 0x100) {
            std::snprintf(buf, sizeof buf, "%%%02X", cp);
            out += buf;
        } else if (cp < 0x10000) {
            std::snprintf(buf, sizeof buf, "%%u%04X", cp);
            out += buf;
        } else {
            // Above the basic plane the runtime escapes the two UTF-16 halves.
            const uint32_t v = cp - 0x10000;
            // U+1F600 leaves v = 0xF600, whose halves are 0xD800 + 0x3D and 0xDC00 + 0x200,
            // written %uD83D%uDE00.
            std::snprintf(buf, sizeof buf, "%%u%04X", 0xD800 + (v >> 10));
            out += buf;
            std::snprintf(buf, sizeof buf, "%%u%04X", 0xDC00 + (v & 0x3FF));
            out += buf;
        }
    }
    return out;
}

std::string CorvaneService::relativeUrl(const std::string& path, const std::string& resource) const {
    std::string base = "services/";
    const auto& fv = m_parent->flashvars();
    if (fv.is_object()) {
        auto it = fv.find("cv_services_url");
        if (it != fv.end() && it->is_string() && !it->get<std::string>().empty()) base = it->get<std::string>();
    }
    // No slash is put between base and path, so a configured base has to end with its own. The
    // slash after the path stays even when the resource is empty: "services/client.logger/".
    return base + path + "/" + escape(resource);
}

}  // namespace corvane
