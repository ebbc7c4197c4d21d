/*
 * Drives a ByteArray through up to 64 mixed reads. The first input byte sets the byte order by its
 * low bit and also the starting case, and the loop walks the ten cases from there until the buffer
 * runs out or a read throws IOError.
 */
#include <cstddef>
#include <cstdint>

#include "platform/io/ByteArray.h"

// The first byte picks a sequence of reads; the rest is the buffer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::ByteArray b(platform::Bytes(data + 1, data + size));
    uint8_t ops = data[0];
    b.setEndian(ops & 1 ? platform::Endian::Little : platform::Endian::Big);
    try {
        for (int i = 0; i < 64 && b.bytesAvailable() > 0; ++i) {
            // A first byte of 5 means little-endian, then readShort, the two uncompress cases and
            // readFloat. The sum is an int, so 255 + 1 is 256 and does not wrap.
            switch ((ops + i) % 10) {
                case 0:
                    (void)b.readInt();
                    break;
                case 1:
                    (void)b.readUTF();
                    break;
                case 2:
                    (void)b.readDouble();
                    break;
                case 3:
                    (void)b.readUTFBytes(b.readUnsignedByte());
                    break;
                case 4:
                    (void)b.readObject();
                    break;
                case 5:
                    (void)b.readShort();
                    break;
                case 6: {
                    // Inflating a copy leaves b itself unchanged for the next read.
                    platform::ByteArray copy = b;
                    copy.uncompress(platform::CompressionAlgorithm::Zlib, 1u << 20);
                    break;
                }
                case 7: {
                    platform::ByteArray copy = b;
                    copy.uncompress(platform::CompressionAlgorithm::Deflate, 1u << 20);
                    break;
                }
                case 8:
                    (void)b.readFloat();
                    break;
                default:
                    (void)b.readBoolean();
                    break;
            }
        }
    } catch (const platform::IOError&) {
    }
    return 0;
}
