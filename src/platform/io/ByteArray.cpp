/*
 * Reads and writes typed values at a moving position in a growable buffer, and compresses or
 * inflates that buffer as a whole. The number, text and raw reads check the remaining bytes with
 * need() before they advance, and the writes go through put(), which grows the buffer and
 * advances. Numbers pass through one template pair that applies m_endian; AMF3 objects are handed
 * to Amf3 without it. Compression builds its result in a separate buffer and replaces the content
 * only on success.
 */
#include "platform/io/ByteArray.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <zlib.h>

#include "platform/io/Amf3.h"

namespace platform {

void ByteArray::setLength(std::size_t n) {
    m_data.resize(n, 0);
    // This also applies when growing: with length 4 and position 10, setLength(6) moves the
    // position to 6.
    if (m_pos > n) m_pos = n;
}

void ByteArray::clear() {
    m_data.clear();
    m_pos = 0;
}

// Comparing n with what remains, instead of adding it to the position, avoids overflow for huge
// lengths. A position past the end counts as 0 bytes available.
void ByteArray::need(std::size_t n, const char* what) const {
    if (bytesAvailable() < n) {
        throw EOFError(std::string("End of file was encountered reading ") + what + ": " + std::to_string(n) +
                       " bytes needed, " + std::to_string(bytesAvailable()) + " available");
    }
}

// With length 4 and position 6, writing 2 bytes first zero-fills bytes 4 and 5, then grows the
// buffer to 8. The resize may reallocate, so p must not point into m_data when the buffer grows;
// writeBytes() copies first for that reason.
void ByteArray::put(const uint8_t* p, std::size_t n) {
    if (m_pos > m_data.size()) m_data.resize(m_pos, 0);
    const std::size_t end = m_pos + n;
    if (end > m_data.size()) m_data.resize(end);
    // An empty source may have a null pointer, which memmove must not be given even for zero
    // bytes.
    if (n > 0) std::memmove(m_data.data() + m_pos, p, n);
    m_pos = end;
}

template <class T>
T ByteArray::readNumber(const char* what) {
    need(sizeof(T), what);
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, m_data.data() + m_pos, sizeof(T));
    // Bytes are reversed only when the stream order differs from the host's. On a little-endian
    // host in Big mode, 01 02 becomes 02 01 in memory and reads as 258. The memcpy calls avoid
    // unaligned access.
    const bool swap = (m_endian == Endian::Big) != (std::endian::native == std::endian::big);
    if (swap) std::reverse(raw, raw + sizeof(T));
    T v;
    std::memcpy(&v, raw, sizeof(T));
    m_pos += sizeof(T);
    return v;
}

template <class T>
void ByteArray::writeNumber(T v) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    const bool swap = (m_endian == Endian::Big) != (std::endian::native == std::endian::big);
    if (swap) std::reverse(raw, raw + sizeof(T));
    put(raw, sizeof(T));
}

bool ByteArray::readBoolean() { return readNumber<uint8_t>("a boolean") != 0; }
int8_t ByteArray::readByte() { return readNumber<int8_t>("a byte"); }
uint8_t ByteArray::readUnsignedByte() { return readNumber<uint8_t>("an unsigned byte"); }
int16_t ByteArray::readShort() { return readNumber<int16_t>("a short"); }
uint16_t ByteArray::readUnsignedShort() { return readNumber<uint16_t>("an unsigned short"); }
int32_t ByteArray::readInt() { return readNumber<int32_t>("an int"); }
uint32_t ByteArray::readUnsignedInt() { return readNumber<uint32_t>("an unsigned int"); }
float ByteArray::readFloat() { return readNumber<float>("a float"); }
double ByteArray::readDouble() { return readNumber<double>("a double"); }

std::string ByteArray::readUTF() {
    const std::size_t start = m_pos;
    const uint16_t n = readUnsignedShort();
    // The length prefix has already been consumed here, so the position is rewound before failing.
    // need() then surely throws, counting the prefix: a length of 10 with 4 bytes left reports 12
    // needed, 6 available.
    if (bytesAvailable() < n) {
        m_pos = start;
        need(std::size_t(n) + 2, "a UTF string");
    }
    return readUTFBytes(n);
}

// The bytes are copied as they are: UTF-8 is not validated and embedded zero bytes are kept.
std::string ByteArray::readUTFBytes(std::size_t length) {
    need(length, "UTF bytes");
    std::string s(reinterpret_cast<const char*>(m_data.data() + m_pos), length);
    m_pos += length;
    return s;
}

std::string ByteArray::readMultiByte(std::size_t length, std::string_view) { return readUTFBytes(length); }

void ByteArray::readBytes(ByteArray& dest, std::size_t offset, std::size_t length) {
    if (length == 0) length = bytesAvailable();
    need(length, "bytes");
    // Reading into itself goes through a copy, because the resize may reallocate the source and
    // the two ranges may overlap. In both branches only the reader's position advances; a separate
    // dest keeps its own.
    if (&dest == this) {
        const Bytes copy(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos),
                         m_data.begin() + static_cast<std::ptrdiff_t>(m_pos + length));
        m_pos += length;
        if (offset + length > m_data.size()) m_data.resize(offset + length, 0);
        std::copy(copy.begin(), copy.end(), m_data.begin() + static_cast<std::ptrdiff_t>(offset));
        return;
    }
    if (offset + length > dest.m_data.size()) dest.m_data.resize(offset + length, 0);
    std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos), length,
                dest.m_data.begin() + static_cast<std::ptrdiff_t>(offset));
    m_pos += length;
}

// Here a length of 0 means no bytes, unlike readBytes(), where it means all that remain.
Bytes ByteArray::readRaw(std::size_t length) {
    need(length, "bytes");
    Bytes out(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos),
              m_data.begin() + static_cast<std::ptrdiff_t>(m_pos + length));
    m_pos += length;
    return out;
}

void ByteArray::writeBoolean(bool v) { writeNumber<uint8_t>(v ? 1 : 0); }
// Only the low 8 bits are kept: -1 writes 0xFF and 300 writes 44. writeShort() keeps the low 16
// bits likewise.
void ByteArray::writeByte(int v) { writeNumber<uint8_t>(static_cast<uint8_t>(v)); }
void ByteArray::writeShort(int v) { writeNumber<uint16_t>(static_cast<uint16_t>(v)); }
void ByteArray::writeInt(int32_t v) { writeNumber<int32_t>(v); }
void ByteArray::writeUnsignedInt(uint32_t v) { writeNumber<uint32_t>(v); }
void ByteArray::writeFloat(float v) { writeNumber<float>(v); }
void ByteArray::writeDouble(double v) { writeNumber<double>(v); }

void ByteArray::writeUTF(std::string_view s) {
    // Checked before the prefix is written, so a refused string leaves the buffer and position
    // untouched.
    if (s.size() > 0xFFFF) throw IOError("writeUTF: string of " + std::to_string(s.size()) + " bytes is too long");
    writeNumber<uint16_t>(static_cast<uint16_t>(s.size()));
    writeUTFBytes(s);
}

void ByteArray::writeUTFBytes(std::string_view s) { put(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

void ByteArray::writeMultiByte(std::string_view s, std::string_view) { writeUTFBytes(s); }

void ByteArray::writeBytes(const ByteArray& src, std::size_t offset, std::size_t length) {
    // An offset past the source's end writes nothing, and returning here keeps the subtractions
    // below from wrapping. An explicit length is stricter: 5 bytes from offset 8 of a 10-byte
    // source throws.
    if (offset > src.length()) return;
    if (length == 0) length = src.length() - offset;
    if (length > src.length() - offset) throw IOError("writeBytes: range past the end of the source");
    if (&src == this) {
        const Bytes copy(m_data.begin() + static_cast<std::ptrdiff_t>(offset),
                         m_data.begin() + static_cast<std::ptrdiff_t>(offset + length));
        put(copy.data(), copy.size());
        return;
    }
    put(src.m_data.data() + offset, length);
}

void ByteArray::writeRaw(const uint8_t* data, std::size_t n) { put(data, n); }

AmfValue ByteArray::readObject() {
    // Handles an empty remainder, or a position past the end, before a pointer is formed from
    // m_pos.
    if (bytesAvailable() == 0) need(1, "an object");
    std::size_t used = 0;
    auto r = Amf3::decode(m_data.data() + m_pos, bytesAvailable(), &used);
    if (!r) {
        // Truncation becomes EOFError so a caller can tell input that more bytes may complete from
        // input that is malformed. The position moves only after success.
        if (r.error().code == Amf3::ERROR_TRUNCATED) throw EOFError(r.error().message);
        throw IOError(r.error().message);
    }
    m_pos += used;
    return std::move(r).value();
}

void ByteArray::writeObject(const AmfValue& value) {
    const Bytes enc = Amf3::encode(value);
    put(enc.data(), enc.size());
}

void ByteArray::compress(CompressionAlgorithm algorithm) {
    z_stream zs{};
    // 15 selects the zlib wrapper with header and checksum, and the negative value raw deflate.
    // uncompress() must be given the same algorithm.
    const int windowBits = algorithm == CompressionAlgorithm::Zlib ? 15 : -15;
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw IOError("compress: zlib set-up failed");
    }
    // deflateBound() sizes the output for the worst case, so a single Z_FINISH call can complete
    // the stream; any result other than Z_STREAM_END is a failure.
    Bytes out(deflateBound(&zs, static_cast<uLong>(m_data.size())));
    zs.next_in = m_data.data();
    zs.avail_in = static_cast<uInt>(m_data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = ::deflate(&zs, Z_FINISH);
    const std::size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw IOError("compress: zlib failed");
    out.resize(produced);
    m_data = std::move(out);
    m_pos = m_data.size();
}

void ByteArray::uncompress(CompressionAlgorithm algorithm, std::size_t maxSize) {
    z_stream zs{};
    const int windowBits = algorithm == CompressionAlgorithm::Zlib ? 15 : -15;
    if (inflateInit2(&zs, windowBits) != Z_OK) throw IOError("uncompress: zlib set-up failed");
    Bytes out;
    uint8_t buf[32768];
    zs.next_in = m_data.data();
    zs.avail_in = static_cast<uInt>(m_data.size());
    int rc = Z_OK;
    do {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = ::inflate(&zs, Z_NO_FLUSH);
        // Empty content also ends here, since inflate cannot make progress without input. zlib's
        // state has no destructor, so inflateEnd() precedes each throw in this loop.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw IOError(std::string("Error #2058: There was an error decompressing the data") +
                          (zs.msg ? std::string(" (") + zs.msg + ")" : std::string()));
        }
        const std::size_t got = sizeof buf - zs.avail_out;
        // Tested before appending, so the output never exceeds maxSize; exactly maxSize bytes are
        // accepted.
        if (out.size() + got > maxSize) {
            inflateEnd(&zs);
            throw IOError("uncompress: data inflates past " + std::to_string(maxSize) + " bytes");
        }
        out.insert(out.end(), buf, buf + got);
        // The input ran out before the end marker and this pass produced nothing, so the stream is
        // incomplete.
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            inflateEnd(&zs);
            throw IOError("Error #2058: There was an error decompressing the data (truncated stream)");
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    m_data = std::move(out);
    m_pos = 0;
}

}  // namespace platform
