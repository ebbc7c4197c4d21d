/*
 * Reads and writes a package's fields through one ByteArray whose position is the only cursor, so
 * whoever shares the buffer moves it too. Variable-length reads either check the end before moving
 * or restore the position before rethrowing.
 */
#include "norvo2/loaders/MovieByteStream.h"

#include <algorithm>

namespace norvo2 {

MovieByteStream::MovieByteStream() : MovieByteStream(std::make_shared<platform::ByteArray>()) {}

// Sets byte order and rewinds on the shared buffer itself, so its other holders see both changes;
// `shared` must not be null.
MovieByteStream::MovieByteStream(std::shared_ptr<platform::ByteArray> shared) : m_bytes(std::move(shared)) {
    m_bytes->setEndian(platform::Endian::Little);
    m_bytes->setPosition(0);
}

void MovieByteStream::writeString(const std::string& s) {
    m_bytes->writeUTFBytes(s);
    m_bytes->writeByte(0);
}

// Stops at the first byte without its high bit: AC 02 gives 0x2C + (2 << 7) = 300. A fifth byte
// ends the number whatever its high bit says, and only its low 4 bits fit.
uint32_t MovieByteStream::readEncodedU32() {
    const size_t start = m_bytes->position();
    uint32_t result = 0;
    try {
        for (int i = 0; i < 5; ++i) {
            const uint8_t b = m_bytes->readUnsignedByte();
            result |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
    } catch (...) {
        m_bytes->setPosition(start);
        throw;
    }
    return result;
}

std::string MovieByteStream::readString() {
    const auto& d = m_bytes->bytes();
    const size_t start = m_bytes->position();
    if (start >= d.size()) throw platform::EOFError("text runs past the end");
    const auto zero = std::find(d.begin() + static_cast<std::ptrdiff_t>(start), d.end(), uint8_t{0});
    if (zero == d.end()) throw platform::EOFError("text without its terminating zero");
    std::string s(d.begin() + static_cast<std::ptrdiff_t>(start), zero);
    m_bytes->setPosition(static_cast<size_t>(zero - d.begin()) + 1);
    return s;
}

void MovieByteStream::skip(size_t n) {
    if (n > m_bytes->bytesAvailable()) throw platform::EOFError("field runs past the end");
    m_bytes->setPosition(m_bytes->position() + n);
}

void MovieByteStream::consumeRect() {
    const size_t start = m_bytes->position();
    const int n = readUI8() >> 3;
    // The first byte holds the 5-bit width and 3 field bits, leaving 4n - 3: n = 15 skips 57 bits
    // as 8 bytes, n = 0 skips none.
    const int bits = 4 * n - 3;
    try {
        if (bits > 0) skip(static_cast<size_t>((bits + 7) / 8));
    } catch (...) {
        m_bytes->setPosition(start);
        throw;
    }
}

void MovieByteStream::consumeCXFORMWITHALPHA() {
    const size_t start = m_bytes->position();
    const uint8_t b = readUI8();
    const int n = (b >> 2) & 0x0F;
    int bits = 0;
    if (b & 0x80) bits += 4 * n;
    if (b & 0x40) bits += 4 * n;
    // Two flags and the 4-bit width leave 2 bits of the first byte to the fields: both flags with
    // n = 9 leave 70 bits, 9 bytes.
    bits -= 2;
    try {
        if (bits > 0) skip(static_cast<size_t>((bits + 7) / 8));
    } catch (...) {
        m_bytes->setPosition(start);
        throw;
    }
}

}  // namespace norvo2
