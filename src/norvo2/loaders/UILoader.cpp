#include "norvo2/loaders/UILoader.h"

#include <algorithm>
#include <cstring>

#include "norvo2/loaders/MovieByteStream.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/io/ByteArray.h"
#include "platform/io/LittleEndianReader.h"

namespace norvo2 {

namespace {
constexpr uint16_t LONG_LENGTH = 63;

struct Refused {};

void append(platform::Bytes& to, const platform::Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

/// A package's little-endian fields, read where the bytes lie; a field
/// running past the end throws EOFError.
class Fields : public platform::LittleEndianReader<platform::EOFError> {
public:
    explicit Fields(const platform::SharedBytes& bytes)
        : LittleEndianReader(bytes.data(), bytes.size(), "field runs past the end",
                             "text without its terminating zero") {}
    int32_t i32() { return static_cast<int32_t>(u32()); }
    std::string_view text() { return zeroTerminated(); }
    /// A rectangle: 5 bits giving the width n of its four fields, padded to a byte.
    void rect() {
        const size_t at = pos();
        const int n = left() ? u8() >> 3 : 0;
        seek(at);
        take(static_cast<size_t>((5 + 4 * n + 7) / 8));
    }
};
}  // namespace

platform::Hook<std::string(const std::string&)>& UILoader::sharedAssetUrlConverter() {
    static platform::Hook<std::string(const std::string&)> fn{"UILoader.sharedAssetUrlConverter",
                                                              [](const std::string& name) { return name; }};
    static const platform::ProcessResetHook hook([] { platform::unhook(sharedAssetUrlConverter()); });
    return fn;
}

void UILoader::load(const std::string& url, MediaLoader::Answer answer, bool byteCache, bool bypassUrlFunction) {
    MediaLoader::getInstance().load(url, std::move(answer), byteCache, bypassUrlFunction,
                                    [](platform::SharedBytes& bytes) {
                                        auto out = rewrite(bytes);
                                        if (!out) return false;
                                        bytes = std::move(*out);
                                        return true;
                                    });
}

platform::Bytes UILoader::getImportAssets2Header(uint32_t length) {
    MovieByteStream h;
    h.writeUI16(static_cast<unsigned>(RECORD_IMPORT << 6) | LONG_LENGTH);
    h.writeUI32(length);
    return h.bytes().bytes();
}

std::optional<platform::SharedBytes> UILoader::rewrite(const platform::SharedBytes& bytes) {
    platform::SharedBytes input = bytes;
    const auto& convert = sharedAssetUrlConverter();
    try {
        Fields in(input);
        const uint8_t sig0 = in.u8();
        const uint8_t sig1 = in.u8(), sig2 = in.u8();
        in.u8();   // version
        in.u32();  // length, checked below
        if ((sig0 != 'C' && sig0 != 'F') || sig1 != 'Q' || sig2 != 'X') return std::nullopt;
        if (sig0 == 'C') {
            // Inflated to the size its length field gives, as the art tools
            // write it; a package whose field is wrong inflates to whatever
            // its stream holds, as before (the field is rewritten below).
            if (auto whole = platform::ArtPackage::uncompressed(input.data(), input.size(), MAX_INFLATED)) {
                input = platform::SharedBytes::of(std::move(*whole));
            } else {
                platform::ByteArray body(platform::Bytes(input.data() + 8, input.data() + input.size()));
                body.uncompress(platform::CompressionAlgorithm::Zlib, MAX_INFLATED);
                platform::Bytes inflated(input.data(), input.data() + 8);
                inflated[0] = 'F';
                append(inflated, body.bytes());
                input = platform::SharedBytes::of(std::move(inflated));
            }
            in = Fields(input);
            in.seek(8);
        }
        in.rect();
        in.u16();  // frame rate
        in.u16();  // frame count

        // The output is the input's first `same` bytes for as long as every
        // record comes out as it went in; `out` holds it from the first
        // record that does not on (a package without imports to re-point,
        // the fonts' megabytes among them, is never copied).
        size_t same = in.pos();
        platform::Bytes out;
        // A record that comes out as it went in: the input's [from, to).
        auto keep = [&](size_t from, size_t to) {
            if (out.empty())
                same = to;
            else
                out.insert(out.end(), input.data() + from, input.data() + to);
        };
        // A record that comes out changed.
        auto put = [&](const platform::Bytes& record) {
            if (out.empty()) out.assign(input.data(), input.data() + same);
            append(out, record);
        };
        for (bool ended = false; !ended;) {
            const size_t recordStart = in.pos();
            const uint16_t word = in.u16();
            const uint16_t type = word >> 6;
            int64_t length = word & LONG_LENGTH;
            if (length == LONG_LENGTH) length = in.i32();
            if (length < 0 || static_cast<uint64_t>(length) > in.left()) return std::nullopt;
            const size_t bodyStart = in.pos();
            if (type == RECORD_IMPORT) {
                const std::string_view address = in.text();
                std::string target(address);
                if (convert.installed()) {
                    target = convert(target);
                    if (target.empty()) throw Refused{};
                }
                MovieByteStream body;
                body.writeString(target);
                in.u16();  // reserved, written as 1, 0
                body.writeUI8(1);
                body.writeUI8(0);
                const uint16_t count = in.u16();
                body.writeUI16(count);
                for (uint16_t i = 0; i < count; ++i) {
                    body.writeUI16(in.u16());
                    body.writeString(std::string(in.text()));
                }
                // The record must hold exactly what it declares.
                if (in.pos() - bodyStart != static_cast<size_t>(length)) return std::nullopt;
                platform::Bytes record = getImportAssets2Header(static_cast<uint32_t>(body.bytes().length()));
                append(record, body.bytes().bytes());
                if (record.size() == in.pos() - recordStart &&
                    std::equal(record.begin(), record.end(), input.data() + recordStart))
                    keep(recordStart, in.pos());
                else
                    put(record);
            } else {
                in.seek(bodyStart + static_cast<size_t>(length));
                keep(recordStart, in.pos());
                ended = type == RECORD_END;
            }
            if ((out.empty() ? same : out.size()) > MAX_INFLATED) return std::nullopt;
        }
        const size_t total = out.empty() ? same : out.size();
        if (out.empty()) {
            if (total == input.size() && le32(input.data() + 4) == total) return input;
            out.assign(input.data(), input.data() + total);
        }
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>((total >> (8 * i)) & 0xFF);
        return platform::SharedBytes::of(std::move(out));
    } catch (const platform::IOError&) {
        return std::nullopt;
    } catch (const Refused&) {
        return std::nullopt;
    }
}

}  // namespace norvo2
