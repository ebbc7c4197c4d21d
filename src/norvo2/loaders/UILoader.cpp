#include "norvo2/loaders/UILoader.h"

#include "norvo2/loaders/MovieByteStream.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Singleton.h"
#include "platform/io/ByteArray.h"

namespace norvo2 {

namespace {
constexpr uint16_t LONG_LENGTH = 63;

struct Refused {};

void append(platform::Bytes& to, const platform::Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }
}  // namespace

std::function<std::string(const std::string&)>& UILoader::sharedAssetUrlConverter() {
    static std::function<std::string(const std::string&)> fn;
    static const platform::ProcessResetHook hook([] { sharedAssetUrlConverter() = nullptr; });
    return fn;
}

void UILoader::load(const std::string& url, MediaLoader::Answer answer, bool byteCache, bool bypassUrlFunction) {
    MediaLoader::getInstance().load(url, std::move(answer), byteCache, bypassUrlFunction, [](platform::Bytes& bytes) {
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

std::optional<platform::Bytes> UILoader::rewrite(platform::Bytes& bytes) {
    auto input = std::make_shared<platform::ByteArray>(std::move(bytes));
    bytes.clear();
    const auto& convert = sharedAssetUrlConverter();
    try {
        MovieByteStream in(input);
        const uint8_t sig0 = in.readUI8();
        const uint8_t sig1 = in.readUI8(), sig2 = in.readUI8();
        in.readUI8();   // version
        in.readUI32();  // length, replaced below
        if ((sig0 != 'C' && sig0 != 'F') || sig1 != 'Q' || sig2 != 'X') return std::nullopt;
        if (sig0 == 'C') {
            // Inflated to the size its length field gives, as the art tools
            // write it; a package whose field is wrong inflates to whatever
            // its stream holds, as before (the field is rewritten below).
            if (auto whole =
                    platform::ArtPackage::uncompressed(input->bytes().data(), input->bytes().size(), MAX_INFLATED)) {
                input->bytes() = std::move(*whole);
            } else {
                platform::ByteArray body(platform::Bytes(input->bytes().begin() + 8, input->bytes().end()));
                body.uncompress(platform::CompressionAlgorithm::Zlib, MAX_INFLATED);
                input->bytes().resize(8);
                input->bytes()[0] = 'F';
                append(input->bytes(), body.bytes());
            }
            input->setPosition(8);
        }
        in.consumeRect();
        in.readUI16();  // frame rate
        in.readUI16();  // frame count

        const size_t headerSize = input->position();
        platform::Bytes out(input->bytes().begin(), input->bytes().begin() + static_cast<std::ptrdiff_t>(headerSize));
        platform::Bytes records;
        for (bool ended = false; !ended;) {
            const size_t recordStart = input->position();
            const uint16_t word = in.readUI16();
            const uint16_t type = word >> 6;
            int64_t length = word & LONG_LENGTH;
            if (length == LONG_LENGTH) length = in.readSI32();
            if (length < 0 || static_cast<uint64_t>(length) > input->bytesAvailable()) return std::nullopt;
            const size_t bodyStart = input->position();
            if (type == RECORD_IMPORT) {
                const std::string address = in.readString();
                std::string target = address;
                if (convert) {
                    target = convert(address);
                    if (target.empty()) throw Refused{};
                }
                MovieByteStream body;
                body.writeString(target);
                in.readUI16();  // reserved, written as 1, 0
                body.writeUI8(1);
                body.writeUI8(0);
                const uint16_t count = in.readUI16();
                body.writeUI16(count);
                for (uint16_t i = 0; i < count; ++i) {
                    body.writeUI16(in.readUI16());
                    body.writeString(in.readString());
                }
                // The record must hold exactly what it declares.
                if (input->position() - bodyStart != static_cast<size_t>(length)) return std::nullopt;
                append(records, getImportAssets2Header(static_cast<uint32_t>(body.bytes().length())));
                append(records, body.bytes().bytes());
            } else {
                const auto n = static_cast<size_t>(length);
                const auto& d = input->bytes();
                records.insert(records.end(), d.begin() + static_cast<std::ptrdiff_t>(recordStart),
                               d.begin() + static_cast<std::ptrdiff_t>(bodyStart + n));
                input->setPosition(bodyStart + n);
                ended = type == RECORD_END;
            }
            if (headerSize + records.size() > MAX_INFLATED) return std::nullopt;
        }
        const auto total = static_cast<uint32_t>(headerSize + records.size());
        out[4] = static_cast<uint8_t>(total & 0xFF);
        out[5] = static_cast<uint8_t>((total >> 8) & 0xFF);
        out[6] = static_cast<uint8_t>((total >> 16) & 0xFF);
        out[7] = static_cast<uint8_t>((total >> 24) & 0xFF);
        append(out, records);
        return out;
    } catch (const platform::IOError&) {
        return std::nullopt;
    } catch (const Refused&) {
        return std::nullopt;
    }
}

}  // namespace norvo2
