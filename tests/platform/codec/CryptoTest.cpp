/*
 * Pins the digest, text and cipher codecs to fixed vectors and to their own inverses, then feeds
 * the decoders and the cipher input they must refuse. A refusal comes back as a result whose ok()
 * is false, not as an exception. Dereferencing a result directly means success is part of what the
 * test takes for granted.
 */
#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"
#include "platform/codec/Md5.h"
#include "platform/codec/TripleDes.h"

using namespace platform;

TEST(Md5, KnownDigests) {
    EXPECT_EQ(Md5::hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Base64, RoundTripsAndMatchesKnownVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, enc] : vectors) {
        EXPECT_EQ(Base64::encode(std::string_view(plain)), enc);
        auto d = Base64::decode(enc);
        ASSERT_TRUE(d.ok()) << enc;
        EXPECT_EQ(toString(*d), plain);
    }
    // Every byte value passes through once, zero and those above 0x7F included. 256 is 3 * 85 + 1,
    // so the encoded text also ends in a two-character pad.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = uint8_t(i);
    EXPECT_EQ(*Base64::decode(Base64::encode(all)), all);
    EXPECT_EQ(toString(*Base64::decode("Zm9v\r\nYmFy")), "foobar");  // wrapped lines
    EXPECT_EQ(toString(*Base64::decode("Zm8")), "fo");               // padding left off
}

TEST(Base64, RefusesBadInput) {
    // One fault each: a foreign character, a lone digit (6 bits make no byte), pads misplaced or
    // too many, and in "Zh==" leftover bits that are not zero: h is 33, binary 100001, and only
    // its top two bits belong to the byte.
    for (const char* bad : {"Zm9v!", "Z", "Zg=a", "Zg===", "=Zg=", "Zh==", "Zm9=v"}) {
        EXPECT_FALSE(Base64::decode(bad).ok()) << bad;
    }
}

TEST(Hex, RoundTripsAndRefusesBadDigits) {
    EXPECT_EQ(Hex::encode({0x00, 0xAB, 0xff}), "00abff");
    EXPECT_EQ(Hex::encode({0xAB}, true), "AB");
    EXPECT_EQ(*Hex::decode("00ABff"), (Bytes{0x00, 0xAB, 0xFF}));
    EXPECT_FALSE(Hex::decode("abc").ok());
    EXPECT_FALSE(Hex::decode("zz").ok());
}

TEST(TripleDes, MatchesAKnownVectorAndRoundTrips) {
    // Three-key EDE with k1 = k2 = k3 is single DES: the classic DES vector.
    const Bytes k1 = *Hex::decode("133457799BBCDFF1");
    Bytes key;
    for (int i = 0; i < 3; ++i) key.insert(key.end(), k1.begin(), k1.end());
    const TripleDes::Options ecbRaw{TripleDes::Mode::Ecb, TripleDes::Padding::None, {}};
    auto c = TripleDes::encrypt(key, *Hex::decode("0123456789ABCDEF"), ecbRaw);
    ASSERT_TRUE(c.ok()) << c.error().message;
    EXPECT_EQ(Hex::encode(*c, true), "85E813540F0AB405");

    // Sixteen bytes instead of 24: the two-key form has to be accepted too.
    const Bytes key16 = *Hex::decode("0123456789abcdeffedcba9876543210");
    const Bytes plain = toBytes("twelve bytes");
    const TripleDes::Options cbc{TripleDes::Mode::Cbc, TripleDes::Padding::Pkcs5, Bytes(8, 7)};
    auto enc = TripleDes::encrypt(key16, plain, cbc);
    ASSERT_TRUE(enc.ok());
    EXPECT_EQ(enc->size(), 16u);  // padded to whole blocks
    EXPECT_EQ(*TripleDes::decrypt(key16, *enc, cbc), plain);
    // A single block without padding: what the score check text uses.
    const Bytes block{0, 0, 0x30, 0x39, 0, 0, 0, 0};
    auto one = TripleDes::encrypt(key, block, ecbRaw);
    ASSERT_EQ(one->size(), 8u);
    EXPECT_EQ(*TripleDes::decrypt(key, *one, ecbRaw), block);
}

TEST(TripleDes, RefusesBadKeysAndBlocks) {
    const TripleDes::Options raw{TripleDes::Mode::Ecb, TripleDes::Padding::None, {}};
    // In turn: a 10-byte key, a 7-byte block with no padding to fill it, ciphertext that is not
    // whole 8-byte blocks, and CBC without an initialisation vector.
    EXPECT_FALSE(TripleDes::encrypt(Bytes(10), Bytes(8), raw).ok());
    EXPECT_FALSE(TripleDes::encrypt(Bytes(24), Bytes(7), raw).ok());
    EXPECT_FALSE(TripleDes::decrypt(Bytes(24), Bytes(9), {}).ok());
    EXPECT_FALSE(TripleDes::encrypt(Bytes(24), Bytes(8), {TripleDes::Mode::Cbc, TripleDes::Padding::None, {}}).ok());
}
