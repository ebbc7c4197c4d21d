/*
 * Splits a container file into its JPEG and alpha parts, inflates the alpha once and applies it to
 * a decoded colour image. parse() makes the object, and decodeAlpha() calls decompressAlpha()
 * itself when that has not been done. Inflating replaces the contents of m_alpha, so the field
 * holds compressed bytes before that step and the plain plane after it.
 */
#include "Engine/Classes/QSCI.h"

#include <zlib.h>

#include "Engine/Classes/FastQsci.h"
#include "platform/display/BitmapData.h"

namespace engine {

namespace {
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Inflates through a 16 KiB buffer and checks the cap before each append, so a small input cannot
// grow the output beyond it. Each return after a successful inflateInit first calls inflateEnd,
// which frees zlib's state.
platform::Result<platform::Bytes> inflateCapped(const platform::Bytes& in, size_t cap) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return platform::Error{-1, "qsci: cannot start inflate"};
    platform::Bytes out;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t buf[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            return platform::Error{-1, std::string("qsci: alpha plane is not a valid zlib stream") +
                                           (zs.msg ? std::string(" (") + zs.msg + ")" : "")};
        }
        const size_t got = sizeof buf - zs.avail_out;
        if (out.size() + got > cap) {
            inflateEnd(&zs);
            return platform::Error{-1, "qsci: alpha plane inflates beyond " + std::to_string(cap) + " bytes"};
        }
        out.insert(out.end(), buf, buf + got);
        // Catches input that ran out without yielding output, such as a lone zlib header. A cut
        // that shows one round later comes back as Z_BUF_ERROR and leaves through the check above.
        if (rc == Z_OK && zs.avail_in == 0 && got == 0) {
            inflateEnd(&zs);
            return platform::Error{-1, "qsci: alpha plane stream is cut short"};
        }
    }
    inflateEnd(&zs);
    return out;
}
}  // namespace

platform::Result<QSCI> QSCI::parse(const platform::Bytes& file) {
    if (file.size() > MAX_FILE_BYTES)
        return platform::Error{-1, "qsci: file of " + std::to_string(file.size()) + " bytes is over the cap"};
    if (file.size() < HEAD_SIZE)
        return platform::Error{-1, "qsci: file of " + std::to_string(file.size()) + " bytes is shorter than its head"};
    uint64_t j = readU32(file.data() + 12), a = readU32(file.data() + 16);
    const uint64_t rest = file.size() - HEAD_SIZE;
    if (j == 0) j = rest;
    if (j > rest)
        return platform::Error{-1, "qsci: JPEG length " + std::to_string(j) + " runs past the end of the file"};
    // For a file of 120 bytes rest is 100; with J = 60 and A = 0 the alpha part gets the 40 bytes
    // left. The subtraction cannot wrap, as j was checked against rest before.
    if (a == 0) a = rest - j;
    if (a > rest - j)
        return platform::Error{-1, "qsci: alpha length " + std::to_string(a) + " runs past the end of the file"};
    if (j == 0) return platform::Error{-1, "qsci: empty JPEG part"};
    if (a == 0) return platform::Error{-1, "qsci: empty alpha part"};
    QSCI q;
    q.m_jpeg.assign(file.begin() + HEAD_SIZE, file.begin() + HEAD_SIZE + j);
    q.m_alpha.assign(file.begin() + HEAD_SIZE + j, file.begin() + HEAD_SIZE + j + a);
    return q;
}

platform::Status QSCI::decompressAlpha() {
    // An empty message stands for success, so each failure of inflateCapped() must carry text. A
    // failed first try is remembered too and not repeated.
    if (m_inflated) return m_inflateError.empty() ? platform::Status() : platform::Status::fail(m_inflateError);
    m_inflated = true;
    auto plane = inflateCapped(m_alpha, MAX_ALPHA_BYTES);
    if (!plane) {
        m_inflateError = plane.error().message;
        m_alpha.clear();
        return platform::Status::fail(m_inflateError);
    }
    m_alpha = std::move(plane).value();
    return {};
}

platform::Result<std::shared_ptr<platform::BitmapData>> QSCI::decodeAlpha(const platform::BitmapData& colour) {
    auto st = decompressAlpha();
    if (!st) return st.error();
    return FastQsci::decodeAlpha(colour, m_alpha);
}

}  // namespace engine
