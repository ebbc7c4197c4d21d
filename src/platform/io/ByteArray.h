#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/io/AmfValue.h"
#include "platform/io/IOErrors.h"

namespace platform {

enum class Endian { Big, Little };
enum class CompressionAlgorithm { Zlib, Deflate };

/// A growable byte buffer with a read/write position, as the runtime has it.
///
/// Reads past the end throw EOFError and leave the position unchanged;
/// failed inflation throws IOError and leaves the content unchanged. That is
/// the one failure design of this class: callers that read outside bytes
/// catch IOError (EOFError is one). Writing past the end grows the buffer;
/// setting the position past the end is allowed (the next write zero-fills).
/// Multi-byte numbers use `endian`, big-endian by default.
class ByteArray {
public:
    /// Inflation stops with IOError beyond this many bytes unless told otherwise.
    static constexpr std::size_t kDefaultMaxInflated = 64u * 1024u * 1024u;

    ByteArray() = default;
    explicit ByteArray(Bytes bytes) : m_data(std::move(bytes)) {}
    static ByteArray fromString(std::string_view s) { return ByteArray(toBytes(s)); }

    std::size_t length() const { return m_data.size(); }
    /// Grows with zeros or truncates; the position is clamped to the new length.
    void setLength(std::size_t n);
    std::size_t position() const { return m_pos; }
    void setPosition(std::size_t p) { m_pos = p; }
    std::size_t bytesAvailable() const { return m_pos < m_data.size() ? m_data.size() - m_pos : 0; }
    Endian endian() const { return m_endian; }
    void setEndian(Endian e) { m_endian = e; }
    void clear();

    const Bytes& bytes() const { return m_data; }
    Bytes& bytes() { return m_data; }
    std::string toString() const { return std::string(m_data.begin(), m_data.end()); }
    uint8_t operator[](std::size_t i) const { return m_data.at(i); }

    bool readBoolean();
    int8_t readByte();
    uint8_t readUnsignedByte();
    int16_t readShort();
    uint16_t readUnsignedShort();
    int32_t readInt();
    uint32_t readUnsignedInt();
    float readFloat();
    double readDouble();
    /// A 16-bit length (in `endian`), then that many bytes of UTF-8.
    std::string readUTF();
    std::string readUTFBytes(std::size_t length);
    /// Only UTF-8 is supported; other charset names read as UTF-8.
    std::string readMultiByte(std::size_t length, std::string_view charSet);
    /// Copies `length` bytes (all available when 0) into `dest` at `offset`.
    void readBytes(ByteArray& dest, std::size_t offset = 0, std::size_t length = 0);
    Bytes readRaw(std::size_t length);

    void writeBoolean(bool v);
    void writeByte(int v);
    void writeShort(int v);
    void writeInt(int32_t v);
    void writeUnsignedInt(uint32_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    /// Throws IOError when the UTF-8 form is longer than 65535 bytes.
    void writeUTF(std::string_view s);
    void writeUTFBytes(std::string_view s);
    void writeMultiByte(std::string_view s, std::string_view charSet);
    /// Writes `length` bytes (all from `offset` when 0) of `src`.
    void writeBytes(const ByteArray& src, std::size_t offset = 0, std::size_t length = 0);
    void writeRaw(const uint8_t* data, std::size_t n);
    void writeRaw(const Bytes& b) { writeRaw(b.data(), b.size()); }

    /// Compresses the whole content; the position moves to the end.
    void compress(CompressionAlgorithm algorithm = CompressionAlgorithm::Zlib);
    /// Inflates the whole content; the position moves to 0. Throws IOError
    /// on a damaged stream or one that inflates past `maxSize`.
    void uncompress(CompressionAlgorithm algorithm = CompressionAlgorithm::Zlib,
                    std::size_t maxSize = kDefaultMaxInflated);
    /// Reads one AMF3 value at the position and moves past it; throws
    /// IOError (EOFError when truncated) and leaves the position on failure.
    AmfValue readObject();
    /// Writes the AMF3 encoding of `value` at the position.
    void writeObject(const AmfValue& value);

    void deflate() { compress(CompressionAlgorithm::Deflate); }
    void inflate() { uncompress(CompressionAlgorithm::Deflate); }

    bool operator==(const ByteArray& o) const { return m_data == o.m_data; }

private:
    void need(std::size_t n, const char* what) const;
    void put(const uint8_t* p, std::size_t n);
    template <class T>
    T readNumber(const char* what);
    template <class T>
    void writeNumber(T v);

    Bytes m_data;
    std::size_t m_pos = 0;
    Endian m_endian = Endian::Big;
};

}  // namespace platform
