/*
 * Drives the AMF0 codec and the packet codec built on it without any network. Values are encoded
 * to bytes and decoded back, hand-written bytes check the decoder apart from the encoder, and
 * damaged bytes must come back as an error result with a code. The packet test then wraps AMF3
 * arguments in an AMF0 frame and reads them back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/io/Amf0.h"

using platform::Amf0;
using platform::AmfMember;
using platform::AmfPacket;
using platform::AmfValue;
using platform::Bytes;

namespace {

TEST(AmfPacketTest, PlainAmf0ValuesRoundTrip) {
    // 70000 bytes exceed the 65535 that a 16-bit string length can hold, so that entry forces the
    // long form with its 32-bit length.
    const std::vector<AmfValue> values = {
        AmfValue(),
        AmfValue::null(),
        AmfValue::boolean(true),
        AmfValue::number(-2.5),
        AmfValue::string("héllo"),
        AmfValue::string(std::string(70000, 'x')),  // a long string
        AmfValue::date(1.5e12),
        AmfValue::array({AmfValue::number(1), AmfValue::string("two")}),
        AmfValue::object({AmfMember{"a", AmfValue::number(1)}, AmfMember{"b", AmfValue::null()}}),
        AmfValue::object({AmfMember{"id", AmfValue::string("7")}}, "com.example.Offer"),
    };
    for (const auto& v : values) {
        Bytes out;
        Amf0::encode(v, out);
        // The consumed count must equal the encoded size; comparing values alone would miss a
        // decoder that leaves bytes unread.
        std::size_t used = 0;
        auto back = Amf0::decode(out.data(), out.size(), &used);
        ASSERT_TRUE(back.ok()) << back.error().message;
        EXPECT_EQ(*back, v);
        EXPECT_EQ(used, out.size());
    }
}

// References count complex values in the order they open: the outer array takes index 0 and the
// typed object index 1, so the closing 0x07, 0, 1 repeats the object. The eight bytes from 0x3F,
// 0xF0 are the double 1.0.
TEST(AmfPacketTest, HandWrittenAmf0DecodesTypedObjectsAsDataAndFollowsReferences) {
    // strict array [ typed object "x.Y" {n: 1}, reference 1 ]
    const Bytes in = {0x0A, 0, 0,    0,    2,                             //
                      0x10, 0, 3,    'x',  '.',  'Y',                     //
                      0,    1, 'n',  0x00, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,  //
                      0,    0, 0x09,                                      //
                      0x07, 0, 1};
    auto v = Amf0::decode(in.data(), in.size());
    ASSERT_TRUE(v.ok()) << v.error().message;
    ASSERT_EQ(v->dense().size(), 2u);
    EXPECT_EQ(v->dense()[0].className(), "x.Y");
    EXPECT_EQ(v->dense()[0].find("n")->asNumber(), 1);
    EXPECT_EQ(v->dense()[1], v->dense()[0]);
}

TEST(AmfPacketTest, BadInputIsRefusedWithItsKind) {
    struct Case {
        Bytes bytes;
        int code;
    };
    // Truncated means that the bytes end before the announced content does, as with length 5
    // followed by one letter. Malformed means that the bytes are there but cannot be valid:
    // reference 0 inside the first object points at that object while it is still open.
    const std::vector<Case> cases = {
        {{0x02, 0, 5, 'a'}, platform::Amf3::ERROR_TRUNCATED},               // string cut short
        {{0x0A, 0xFF, 0xFF, 0xFF, 0xFF}, platform::Amf3::ERROR_TRUNCATED},  // huge count, no values
        {{0x03, 0, 1, 'a', 0x07, 0, 0}, platform::Amf3::ERROR_MALFORMED},   // reference to itself
        {{0x04}, platform::Amf3::ERROR_MALFORMED},                          // movie clip
        {{0x09}, platform::Amf3::ERROR_MALFORMED},                          // stray end marker
        {{0x07, 0, 3}, platform::Amf3::ERROR_MALFORMED},                    // reference out of range
    };
    for (const auto& c : cases) {
        auto r = Amf0::decode(c.bytes.data(), c.bytes.size());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().code, c.code) << r.error().message;
    }
    // Nesting deeper than the limit.
    platform::Amf3::Limits limits;
    limits.maxDepth = 20;
    Bytes nested;
    // Five bytes open a strict array of one element, so this makes 30 levels around a single null.
    // The input is complete, which leaves the depth limit of 20 as the reason to refuse it.
    for (int i = 0; i < 30; ++i) nested.insert(nested.end(), {0x0A, 0, 0, 0, 1});
    nested.push_back(0x05);
    EXPECT_FALSE(Amf0::decode(nested.data(), nested.size(), limits).ok());
}

TEST(AmfPacketTest, PacketOfVersionThreeCarriesAmf3ValuesBothWays) {
    // The version is left at its default, which the check after decoding shows to be 3.
    AmfPacket p;
    p.headers.push_back({"Credentials", false, AmfValue::string("none")});
    p.messages.push_back({"EngineService.dispatchBatch", "/1",
                          AmfValue::array({AmfValue::object({AmfMember{"qySnid", AmfValue::string("1")}}),
                                           AmfValue::array({AmfValue::integer(5)}), AmfValue::integer(0)})});
    const Bytes bytes = p.encode();
    auto back = AmfPacket::decode(bytes);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->version, 3);
    EXPECT_EQ(back->headers, p.headers);
    EXPECT_EQ(back->messages, p.messages);
    // The argument list is an AMF0 strict array of AMF3 switches.
    const Bytes argList = {0x0A, 0, 0, 0, 3, 0x11};
    // A round trip would also pass if both directions shared a wrong layout, so the raw bytes are
    // searched for the array marker, the count 3 and the first switch marker 0x11.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), argList.begin(), argList.end()), bytes.end());

    // A reply of version 0 (plain AMF0) reads as well.
    AmfPacket plain;
    plain.version = 0;
    plain.messages.push_back({"/1/onResult", "null", AmfValue::object({AmfMember{"errorType", AmfValue::number(0)}})});
    auto r = AmfPacket::decode(plain.encode());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->messages[0].body.toJson()["errorType"], 0);

    // A cut packet is refused, never read past its end.
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_FALSE(AmfPacket::decode(cut).ok());
}

}  // namespace
