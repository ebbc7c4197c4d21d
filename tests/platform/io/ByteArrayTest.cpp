/*
 * Exercises a growable byte buffer whose reads and writes share one position. Values written in
 * sequence are read back in the same order after the position is set to 0, in either byte order.
 * Further tests cover copying ranges between arrays and compressing the content in place. Failing
 * calls are checked for what they leave behind as well as for the exception: the position or the
 * content must be as it was before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/codec/Hex.h"
#include "platform/io/ByteArray.h"

using platform::ByteArray;
using platform::CompressionAlgorithm;
using platform::Endian;
using platform::EOFError;
using platform::Hex;
using platform::IOError;

TEST(ByteArray, WritesNumbersInBothByteOrdersAndReadsThemBack) {
    for (Endian e : {Endian::Big, Endian::Little}) {
        ByteArray b;
        b.setEndian(e);
        b.writeBoolean(true);
        b.writeByte(-2);
        b.writeShort(-300);
        b.writeInt(-70000);
        b.writeUnsignedInt(0xDEADBEEF);
        b.writeFloat(1.5f);
        b.writeDouble(-0.1);
        b.writeUTF("héllo");
        b.writeUTFBytes("xyz");
        EXPECT_EQ(b.position(), b.length());
        b.setPosition(0);
        EXPECT_TRUE(b.readBoolean());
        EXPECT_EQ(b.readByte(), -2);
        EXPECT_EQ(b.readShort(), -300);
        EXPECT_EQ(b.readInt(), -70000);
        EXPECT_EQ(b.readUnsignedInt(), 0xDEADBEEFu);
        EXPECT_EQ(b.readFloat(), 1.5f);
        EXPECT_EQ(b.readDouble(), -0.1);
        EXPECT_EQ(b.readUTF(), "héllo");
        // writeUTFBytes stores no length, so the reader has to know the 3. writeUTF puts a 16-bit
        // byte count first, seen below as 0002 before 6162.
        EXPECT_EQ(b.readMultiByte(3, "utf-8"), "xyz");
        EXPECT_EQ(b.bytesAvailable(), 0u);
    }
    ByteArray big;  // big-endian by default
    big.writeInt(0x01020304);
    big.writeUTF("ab");
    EXPECT_EQ(Hex::encode(big.bytes()), "0102030400026162");
    big.setPosition(0);
    EXPECT_EQ(big.readUnsignedByte(), 1);
    // The position is 1 after the single byte, so this reads the middle bytes 02 03: values need
    // no alignment.
    EXPECT_EQ(big.readUnsignedShort(), 0x0203);
}

TEST(ByteArray, ReadsPastTheEndThrowEofAndKeepThePosition) {
    ByteArray b = ByteArray::fromString("abc");
    b.setPosition(1);
    EXPECT_THROW(b.readInt(), EOFError);
    EXPECT_EQ(b.position(), 1u);
    EXPECT_THROW(b.readUTFBytes(3), EOFError);
    EXPECT_THROW(b.readDouble(), EOFError);
    ByteArray lying;
    lying.writeShort(10);  // claims 10 bytes, has 1
    lying.writeByte('x');
    lying.setPosition(0);
    EXPECT_THROW(lying.readUTF(), EOFError);
    // The two length bytes were readable, but the failure of the text behind them takes the
    // position back to before the length.
    EXPECT_EQ(lying.position(), 0u);
    b.setPosition(100);  // beyond the end: reads fail, writes zero-fill
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_THROW(b.readByte(), EOFError);
    // Writing at 100 makes the length 101 and fills the gap from 3 to 99 with zeros. Shortening to
    // 2 then pulls the position back to the new end.
    b.writeByte(1);
    EXPECT_EQ(b.length(), 101u);
    EXPECT_EQ(b[50], 0);
    b.setLength(2);
    EXPECT_EQ(b.position(), 2u);
    // The 16-bit length in front of the text can count no further than 65535.
    EXPECT_THROW(ByteArray().writeUTF(std::string(70000, 'a')), IOError);
}

TEST(ByteArray, CopiesRangesBetweenArrays) {
    ByteArray src = ByteArray::fromString("0123456789");
    ByteArray dst = ByteArray::fromString("ab");
    src.setPosition(4);
    // The arguments are the offset in the target and the count: "456" is taken from the source's
    // position and put at index 1 of `dst`, replacing "b" and growing the array. writeBytes
    // differs: its offset is in the source, whose position plays no part, and without a count it
    // copies to the end.
    src.readBytes(dst, 1, 3);
    EXPECT_EQ(dst.toString(), "a456");
    EXPECT_EQ(src.position(), 7u);
    ByteArray out;
    out.writeBytes(src, 8);
    out.writeBytes(src, 0, 2);
    EXPECT_EQ(out.toString(), "8901");
    EXPECT_THROW(out.writeBytes(src, 5, 10), IOError);
}

TEST(ByteArray, CompressesAndInflatesBothFormats) {
    const std::string text(5000, 'q');
    for (auto algo : {CompressionAlgorithm::Zlib, CompressionAlgorithm::Deflate}) {
        ByteArray b = ByteArray::fromString(text);
        b.compress(algo);
        EXPECT_LT(b.length(), 100u);
        EXPECT_EQ(b.position(), b.length());
        // Raw deflate has no such header, so uncompress must be given the format the data was
        // compressed with.
        if (algo == CompressionAlgorithm::Zlib) {
            EXPECT_EQ(b[0], 0x78);  // zlib header
        }
        b.uncompress(algo);
        EXPECT_EQ(b.position(), 0u);
        EXPECT_EQ(b.toString(), text);
    }
}

TEST(ByteArray, RefusesDamagedOrOversizedStreamsKeepingTheContent) {
    ByteArray junk = ByteArray::fromString("definitely not zlib");
    EXPECT_THROW(junk.uncompress(), IOError);
    EXPECT_EQ(junk.toString(), "definitely not zlib");

    ByteArray cut = ByteArray::fromString(std::string(5000, 'z'));
    cut.compress();
    // Nearly all of the stream is intact, yet an unfinished one must fail as a whole and not leave
    // partly inflated content.
    cut.setLength(cut.length() - 4);  // loses the end of the stream
    const auto before = cut.bytes();
    EXPECT_THROW(cut.uncompress(), IOError);
    EXPECT_EQ(cut.bytes(), before);

    ByteArray bomb = ByteArray::fromString(std::string(1 << 20, '\0'));
    bomb.compress();
    // The stream is valid but holds 1 MiB, far over the limit of 1000 bytes passed here.
    EXPECT_THROW(bomb.uncompress(CompressionAlgorithm::Zlib, 1000), IOError);
}
