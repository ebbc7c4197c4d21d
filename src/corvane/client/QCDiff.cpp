/*
 * Encodes the change between two byte sequences as one window of copy and add operations, and
 * rebuilds the new sequence from the old one and that stream. diff writes a 45-byte header
 * followed by the operations, and apply checks the same layout as it reads.
 */
#include "corvane/client/QCDiff.h"

#include <algorithm>
#include <string>

#include "corvane/client/Trace.h"
#include "platform/codec/Base64.h"

namespace corvane {

using platform::Bytes;

namespace {
// Most significant byte first: 0x01020304 is stored as 01 02 03 04. get32 reads the same order.
void put32(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 24));
    b.push_back(static_cast<uint8_t>(v >> 16));
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
// Leaves both at and v untouched when fewer than four bytes remain.
bool get32(const Bytes& b, size_t& at, uint32_t& v) {
    if (at + 4 > b.size()) return false;
    v = (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
    at += 4;
    return true;
}
}  // namespace

Bytes QCDiff::diff(const Bytes& a, const Bytes& b) {
    const size_t nOld = a.size(), nNew = b.size(), m = std::min(nOld, nNew);
    size_t p = 0;
    while (p < m && a[p] == b[p]) ++p;
    size_t s = 0;
    // Skipped when the shorter sequence is wholly a prefix. The bound m - p keeps the suffix from
    // overlapping the prefix: "abcXdef" to "abcYYdef" gives p = 3 and s = 3.
    if (p != m)
        while (s < m - p && a[nOld - 1 - s] == b[nNew - 1 - s]) ++s;
    const bool tracing = Trace::enabled();
    auto text = [](const Bytes& v, size_t from, size_t n) {
        return std::string(v.begin() + from, v.begin() + from + n);
    };
    if (tracing) {
        Trace::line("$old = '" + text(a, 0, nOld) + "';");
        Trace::line("$new = '" + text(b, 0, nNew) + "';");
        Trace::line("The first " + std::to_string(p) + " bytes are the same of " + std::to_string(m) + " bytes");
        Trace::line("The last " + std::to_string(s) + " bytes are the same of " + std::to_string(m) + " bytes");
        Trace::line("prefix = " + std::to_string(p) + ", suffix = " + std::to_string(s));
    }
    Bytes ops;
    uint32_t numops = 0;
    if (p > 0) {
        ops.push_back(1);
        put32(ops, static_cast<uint32_t>(p));
        put32(ops, 0);
        ++numops;
        if (tracing) Trace::line("COPY (0, " + std::to_string(p) + ")");
    }
    // For that example p + s = 6 is below nNew = 8, so the two bytes "YY" are added; a pure
    // deletion in the middle skips this step.
    if (p + s < nNew) {
        ops.push_back(2);
        put32(ops, static_cast<uint32_t>(nNew - p - s));
        ops.insert(ops.end(), b.begin() + static_cast<std::ptrdiff_t>(p), b.end() - static_cast<std::ptrdiff_t>(s));
        ++numops;
        if (tracing) Trace::line("ADD (" + std::to_string(nNew - p - s) + ", " + text(b, p, nNew - p - s) + ")");
    }
    // The suffix is addressed from the start of the old sequence: length 3 at offset 7 - 3 = 4.
    if (s > 0) {
        ops.push_back(1);
        put32(ops, static_cast<uint32_t>(s));
        put32(ops, static_cast<uint32_t>(nOld - s));
        ++numops;
        if (tracing) Trace::line("COPY (" + std::to_string(nOld - s) + ", " + std::to_string(s) + ")");
    }
    // The closing zero is counted too, so the example has 4 operations in 9 + 7 + 9 + 1 = 26
    // bytes, and an empty new sequence still has one.
    ops.push_back(0);
    ++numops;

    Bytes out = {'Q', 'C', 'D', 1};
    put32(out, 1);
    out.insert(out.end(), 8, 0);
    out.push_back(1);
    put32(out, 0);
    put32(out, static_cast<uint32_t>(nOld));
    put32(out, static_cast<uint32_t>(nNew));
    out.insert(out.end(), 8, 0);
    put32(out, static_cast<uint32_t>(ops.size()));
    put32(out, numops);
    out.insert(out.end(), ops.begin(), ops.end());
    if (tracing) {
        Trace::line("srcoffset = 0");
        Trace::line("srcsize = " + std::to_string(nOld));
        Trace::line("winsize = " + std::to_string(nNew));
        Trace::line("deltasize = " + std::to_string(ops.size()));
        Trace::line("Number of ops = " + std::to_string(numops));
        Trace::line("$qcdiff=base64_decode('" + platform::Base64::encode(out) + "');");
    }
    return out;
}

// out must be a different object from a and d, as it is cleared before they are read. After a
// false return it may hold a partial result.
bool QCDiff::apply(const Bytes& a, const Bytes& d, Bytes& out) {
    if (d.size() < 45 || d[0] != 'Q' || d[1] != 'C' || d[2] != 'D' || d[3] != 1) return false;
    size_t at = 16;
    if (d[at++] != 1) return false;
    uint32_t srcoff, srcsize, winsize, deltasize, numops;
    if (!get32(d, at, srcoff) || !get32(d, at, srcsize) || !get32(d, at, winsize)) return false;
    at += 8;
    if (!get32(d, at, deltasize) || !get32(d, at, numops)) return false;
    if (srcoff != 0 || srcsize != a.size() || at + deltasize != d.size()) return false;
    out.clear();
    while (at < d.size()) {
        const uint8_t code = d[at++];
        if (code == 0) return out.size() == winsize;
        uint32_t len;
        if (!get32(d, at, len)) return false;
        if (code == 1) {
            uint32_t off;
            // The sum is taken in 64 bits, since a 32-bit one could wrap and pass the bound.
            if (!get32(d, at, off) || uint64_t(off) + len > a.size()) return false;
            out.insert(out.end(), a.begin() + off, a.begin() + off + len);
        } else if (code == 2) {
            if (at + len > d.size()) return false;
            out.insert(out.end(), d.begin() + static_cast<std::ptrdiff_t>(at),
                       d.begin() + static_cast<std::ptrdiff_t>(at + len));
            at += len;
        } else {
            return false;
        }
    }
    // The operations ran out before a closing zero, so the stream counts as cut short.
    return false;
}

}  // namespace corvane
