#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/io/ByteArray.h"

namespace norvo2 {

/// A little-endian cursor over the bytes of an art package, with the
/// primitive types of the format. Every read is bounded: running past the
/// end throws platform::EOFError and leaves the cursor where it was.
class MovieByteStream {
public:
    /// Over a new empty buffer.
    MovieByteStream();
    /// Over `shared` itself (not a copy).
    explicit MovieByteStream(std::shared_ptr<platform::ByteArray> shared);

    platform::ByteArray& bytes() { return *m_bytes; }
    const std::shared_ptr<platform::ByteArray>& buffer() const { return m_bytes; }

    void writeSI8(int v) { m_bytes->writeByte(v); }
    void writeUI8(unsigned v) { m_bytes->writeByte(static_cast<int>(v & 0xFF)); }
    void writeSI16(int v) { m_bytes->writeShort(v); }
    void writeUI16(unsigned v) { m_bytes->writeShort(static_cast<int>(v & 0xFFFF)); }
    void writeSI32(int32_t v) { m_bytes->writeInt(v); }
    void writeUI32(uint32_t v) { m_bytes->writeUnsignedInt(v); }
    /// UTF-8 bytes, then a zero byte.
    void writeString(const std::string& s);

    int8_t readSI8() { return m_bytes->readByte(); }
    int16_t readSI16() { return m_bytes->readShort(); }
    int32_t readSI32() { return m_bytes->readInt(); }
    uint8_t readUI8() { return m_bytes->readUnsignedByte(); }
    uint16_t readUI16() { return m_bytes->readUnsignedShort(); }
    uint32_t readUI32() { return m_bytes->readUnsignedInt(); }
    float readFLOAT() { return m_bytes->readFloat(); }
    double readDOUBLE() { return m_bytes->readDouble(); }
    /// One to five bytes of 7 bits each, lowest group first.
    uint32_t readEncodedU32();
    /// The bytes up to the next zero byte as UTF-8; the zero is stepped over.
    std::string readString();
    /// Steps over a rectangle (5-bit field width, four fields, byte-padded).
    void consumeRect();
    /// Steps over a colour transform with alpha.
    void consumeCXFORMWITHALPHA();

private:
    void skip(size_t n);
    std::shared_ptr<platform::ByteArray> m_bytes;
};

}  // namespace norvo2
