#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/codec/Hex.h"
#include "platform/io/Amf3.h"
#include "platform/io/ByteArray.h"

using platform::Amf3;
using platform::AmfMember;
using platform::AmfValue;
using platform::Bytes;
using platform::Hex;

namespace {
Bytes hex(const char* h) { return *Hex::decode(h); }
std::string enc(const AmfValue& v) { return Hex::encode(Amf3::encode(v)); }
}  // namespace

TEST(Amf3, EncodesTheStandardWireForms) {
    struct Case {
        AmfValue value;
        const char* bytes;
    };
    const Case cases[] = {
        {AmfValue(), "00"},
        {AmfValue::null(), "01"},
        {AmfValue::boolean(false), "02"},
        {AmfValue::boolean(true), "03"},
        {AmfValue::integer(1), "0401"},
        {AmfValue::integer(128), "048100"},
        {AmfValue::integer(-1), "04ffffffff"},
        {AmfValue::integer(268435455), "04bfffffff"},
        {AmfValue::integer(268435456), "0541b0000000000000"},  // beyond 29 bits: a double
        {AmfValue::number(0.5), "053fe0000000000000"},
        {AmfValue::string("hello"), "060b68656c6c6f"},
        {AmfValue::string(""), "0601"},
        {AmfValue::date(0), "08010000000000000000"},
        {AmfValue::byteArray({1, 2}), "0c050102"},
        {AmfValue::array({AmfValue::string("ab"), AmfValue::string("ab")}), "090501060561620600"},
        {AmfValue::object({AmfMember{"a", AmfValue::integer(1)}}), "0a0b010361040101"},
        // Two objects of one shape: the second refers to the first one's traits.
        {AmfValue::array({AmfValue::object(), AmfValue::object()}), "0905010a0b01010a0101"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(enc(c.value), c.bytes);
        auto back = Amf3::decode(hex(c.bytes));
        ASSERT_TRUE(back.ok()) << c.bytes << ": " << back.error().message;
        EXPECT_EQ(*back, c.value) << c.bytes;
    }
}

TEST(Amf3, RoundTripsNestedValuesThroughJson) {
    const auto j = nlohmann::ordered_json::parse(
        R"({"name":"user","level":12,"big":4294967296,"ratio":0.25,"flags":[true,false,null],
            "items":{"coin":5,"energy":-3},"nested":[[1,2],{"k":"v"}],"empty":{}})");
    const AmfValue v = AmfValue::fromJson(j);
    auto back = Amf3::decode(Amf3::encode(v));
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->toJson(), j);
    EXPECT_EQ(back->find("level")->type(), AmfValue::Type::Integer);
    EXPECT_EQ(back->find("big")->type(), AmfValue::Type::Double);

    AmfValue withKinds = AmfValue::object(
        {AmfMember{"when", AmfValue::date(1.5e12)}, AmfMember{"raw", AmfValue::byteArray({0, 255})},
         AmfMember{"mixed", AmfValue::array({AmfValue::integer(7)}, {AmfMember{"key", AmfValue::null()}})}});
    auto kinds = Amf3::decode(Amf3::encode(withKinds));
    ASSERT_TRUE(kinds.ok());
    EXPECT_EQ(*kinds, withKinds);
    EXPECT_EQ(kinds->toJson().dump(), R"({"when":1500000000000.0,"raw":"AP8=","mixed":{"key":null,"0":7}})");
}

TEST(Amf3, ReadsReferencesAsCopies) {
    // [obj, <ref to obj>]: the array is object 0, the inner object 1.
    auto v =
        Amf3::decode(hex("0905010a0b010361040101"
                         "0a02"));
    ASSERT_TRUE(v.ok()) << v.error().message;
    ASSERT_EQ(v->dense().size(), 2u);
    EXPECT_EQ(v->dense()[0], v->dense()[1]);
    EXPECT_EQ(v->dense()[1].find("a")->asInteger(), 1);
}

TEST(Amf3, KeepsAClassNameOnlyAsData) {
    // Typed object "com.Foo" with one sealed member x = 5 and no dynamic part.
    auto v = Amf3::decode(hex("0a130f636f6d2e466f6f03780405"));
    ASSERT_TRUE(v.ok()) << v.error().message;
    EXPECT_EQ(v->className(), "com.Foo");
    EXPECT_EQ(v->find("x")->asInteger(), 5);
    EXPECT_EQ(v->toJson().dump(), R"({"x":5})");
}

TEST(Amf3, RefusesMalformedInputClearly) {
    struct Case {
        const char* bytes;
        const char* inMessage;
    };
    const Case cases[] = {
        {"", "truncated"},
        {"06", "truncated"},
        {"060b6865", "truncated"},     // string shorter than its length
        {"0600", "string reference"},  // reference to a string never read
        {"0a00", "object reference"},  // reference to an object never read
        {"0a0b010361"
         "0a0001",
         "still being read"},  // an object holding itself
        {"0a01", "traits reference"},
        {"0a07056162", "externalizable"},
        {"0d0300", "unsupported marker"},       // int vector
        {"11", "unsupported marker"},           // dictionary
        {"09ffffff7f01", "exceeds the input"},  // huge dense count
        {"0c8f01", "truncated"},                // byte array longer than the input
    };
    for (const auto& c : cases) {
        auto r = Amf3::decode(hex(c.bytes));
        ASSERT_FALSE(r.ok()) << c.bytes;
        EXPECT_NE(r.error().message.find(c.inMessage), std::string::npos) << c.bytes << ": " << r.error().message;
        // The kind is a code, not something to find in the text.
        EXPECT_EQ(r.error().code,
                  std::string(c.inMessage) == "truncated" ? Amf3::ERROR_TRUNCATED : Amf3::ERROR_MALFORMED)
            << c.bytes;
    }
    // Every cut of a valid encoding fails cleanly.
    const Bytes full = Amf3::encode(AmfValue::fromJson(nlohmann::ordered_json::parse(R"({"a":[1,"x",{"b":2.5}]})")));
    for (std::size_t n = 0; n < full.size(); ++n) {
        EXPECT_FALSE(Amf3::decode(full.data(), n).ok()) << n;
    }
}

TEST(Amf3, BoundsDepthAndReferenceBlowUp) {
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "090301";  // array of one array of one ...
    deep += "01";
    auto d = Amf3::decode(hex(deep.c_str()));
    ASSERT_FALSE(d.ok());
    EXPECT_NE(d.error().message.find("deeper"), std::string::npos);

    // Each array holds two references to the one before it, so the values
    // double at each step: 2^50 of them from some 300 bytes.
    const int levels = 50;
    std::string bomb = "09" + Hex::encode({uint8_t(levels << 1 | 1)}) + "01";
    bomb += "0905010a0b01010a04";  // object 1: [ {} (object 2), ref 2 ]
    for (int k = 1; k < levels; ++k) {
        const int prev = k == 1 ? 1 : k + 1;
        const std::string ref = "09" + Hex::encode({uint8_t(prev << 1)});
        bomb += "090501" + ref + ref;
    }
    auto b = Amf3::decode(hex(bomb.c_str()));
    ASSERT_FALSE(b.ok());
    EXPECT_NE(b.error().message.find("too many values"), std::string::npos) << b.error().message;

    Amf3::Limits tight;
    tight.maxValues = 100;
    Bytes many = Amf3::encode(AmfValue::array(std::vector<AmfValue>(200, AmfValue::integer(1))));
    auto m = Amf3::decode(many.data(), many.size(), tight);
    ASSERT_FALSE(m.ok());
    EXPECT_NE(m.error().message.find("too many values"), std::string::npos);
}

TEST(Amf3, ByteArrayReadsAndWritesObjectsAtItsPosition) {
    platform::ByteArray b;
    b.writeObject(AmfValue::string("{\"a\":1}"));
    b.writeObject(AmfValue::integer(3));
    b.setPosition(0);
    EXPECT_EQ(b.readObject().asString(), "{\"a\":1}");
    EXPECT_EQ(b.readObject().asInteger(), 3);
    EXPECT_THROW(b.readObject(), platform::EOFError);
    platform::ByteArray bad = platform::ByteArray::fromString("\x11");
    EXPECT_THROW(bad.readObject(), platform::IOError);
    EXPECT_EQ(bad.position(), 0u);
    // A byte array cut short is the end of the input; a malformed one is not.
    platform::ByteArray cut = platform::ByteArray::fromString(std::string("\x0c\x8f\x01", 3));
    EXPECT_THROW(cut.readObject(), platform::EOFError);
    try {
        bad.readObject();
        ADD_FAILURE();
    } catch (const platform::EOFError&) {
        ADD_FAILURE() << "a malformed value is not an end of input";
    } catch (const platform::IOError&) {
    }
}
