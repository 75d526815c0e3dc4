/*
 * Checks the values that components pass around: ids, variants, stored properties and event
 * arguments. Sample plays the part of an object with properties, and its single exchange routine
 * runs against a stream or a bag, for writing or reading. In the stream the position alone tells
 * which value is which, so both directions must visit the values in the same order. The bag finds
 * them by key, which lets a missing one take its default.
 */
#include "platform/component/eventsource.h"
#include "platform/component/guid.h"
#include "platform/component/propertybag.h"
#include "platform/component/propertystream.h"
#include "platform/component/variant.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using plat::com::Guid;
using plat::com::OleColor;
using plat::com::Variant;
using Type = Variant::Type;

TEST(Guid, ParsesAndFormatsBothCases) {
    // Being constexpr, the id is parsed at compile time and the static_asserts check its fields
    // there. The last two text groups share data4 byte by byte: "BF88" fills the first two bytes
    // and "041E7549BEEA" the other six.
    constexpr Guid g = plat::com::makeGuid("{a2b1d671-77f3-4c42-bf88-041e7549beea}");
    static_assert(g.data1 == 0xA2B1D671u && g.data2 == 0x77F3 && g.data3 == 0x4C42);
    static_assert(g.data4[0] == 0xBF && g.data4[7] == 0xEA);
    EXPECT_EQ(g.toString(), "{A2B1D671-77F3-4C42-BF88-041E7549BEEA}");
    EXPECT_EQ(Guid::parse(g.toString()), g);
}

TEST(Guid, RefusesMalformedText) {
    // Apart from the empty text, each one has a single defect: no braces, a digit short, a letter
    // that is not hexadecimal, a plus sign for a dash, or a character after the closing brace.
    for (const char* text :
         {"", "A2B1D671-77F3-4C42-BF88-041E7549BEEA", "{A2B1D671-77F3-4C42-BF88-041E7549BEE}",
          "{A2B1D671-77F3-4C42-BF88-041E7549BEEG}", "{A2B1D671+77F3-4C42-BF88-041E7549BEEA}",
          "{A2B1D671-77F3-4C42-BF88-041E7549BEEA}x"}) {
        EXPECT_FALSE(Guid::parse(text)) << text;
    }
}

// In rows whose result is a failure, expected is a mere filler: the loop compares the output only
// after S_OK.
struct Conversion {
    Variant from;
    Type to;
    plat::com::HResult result;
    Variant expected;
};

TEST(Variant, ChangeTypeAsADispatchSetterNeedsIt) {
    std::int32_t slot = 0;
    // Int32 and Color convert by keeping the 32 bits, so -1 becomes 0xFFFFFFFF and 0x80000005
    // becomes -2147483643. A number outside the target's range is an overflow, as 3e9 is above
    // 2147483647, while text that is no number is a type mismatch. The address of slot converts
    // only to its own reference type.
    const std::vector<Conversion> cases = {
        {Variant(7), Type::Float, plat::com::S_OK, Variant(7.0f)},
        {Variant(2.5f), Type::Int32, plat::com::S_OK, Variant(2)}, // halves to even
        {Variant(3.5f), Type::Int32, plat::com::S_OK, Variant(4)},
        {Variant(-2.5f), Type::Int32, plat::com::S_OK, Variant(-2)},
        {Variant(3e9f), Type::Int32, plat::com::DISP_E_OVERFLOW, Variant()},
        {Variant(std::numeric_limits<float>::quiet_NaN()), Type::Int32, plat::com::DISP_E_OVERFLOW,
         Variant()},
        {Variant(-1), Type::Color, plat::com::S_OK, Variant(OleColor{0xFFFFFFFFu})},
        {Variant(OleColor{0x80000005u}), Type::Int32, plat::com::S_OK,
         Variant(static_cast<std::int32_t>(0x80000005u))},
        {Variant(4294967295.0f), Type::Color, plat::com::DISP_E_OVERFLOW, Variant()}, // rounds to 2^32
        {Variant("4294967295"), Type::Color, plat::com::S_OK, Variant(OleColor{0xFFFFFFFFu})},
        {Variant(" 42 "), Type::Int32, plat::com::S_OK, Variant(42)},
        {Variant("1.25"), Type::Float, plat::com::S_OK, Variant(1.25f)},
        {Variant("1,5"), Type::Float, plat::com::DISP_E_TYPEMISMATCH, Variant()},
        {Variant("abc"), Type::Int32, plat::com::DISP_E_TYPEMISMATCH, Variant()},
        {Variant(-12), Type::String, plat::com::S_OK, Variant("-12")},
        {Variant(0.1f), Type::String, plat::com::S_OK, Variant("0.1")},
        {Variant(OleColor{65280}), Type::String, plat::com::S_OK, Variant("65280")},
        {Variant(), Type::Int32, plat::com::S_OK, Variant(0)},
        {Variant(), Type::String, plat::com::S_OK, Variant("")},
        {Variant(&slot), Type::Int32, plat::com::DISP_E_TYPEMISMATCH, Variant()},
        {Variant(5), Type::Int32Ref, plat::com::DISP_E_TYPEMISMATCH, Variant()},
        {Variant(&slot), Type::Int32Ref, plat::com::S_OK, Variant(&slot)},
    };
    for (const auto& c : cases) {
        Variant out;
        EXPECT_EQ(c.from.changeType(c.to, out), c.result)
            << static_cast<int>(c.from.type()) << "->" << static_cast<int>(c.to);
        if (c.result == plat::com::S_OK) {
            EXPECT_EQ(out, c.expected);
        }
    }
}

// One pass over a fixed set of values, as an object's exchange runs it.
struct Sample {
    std::int32_t number = -5;
    float real = 1.5f;
    OleColor colour{0x00FF8000u};
    std::string text = "宋体";

    bool exchange(plat::com::PropertyExchange& px) {
        std::uint32_t version = 0x00010000;
        // The version goes first in both directions, so a stream starts with its four bytes and a
        // reader can refuse the data before touching any value.
        if (!px.exchangeVersion(version, 0x00010000)) {
            return false;
        }
        Variant v[4] = {Variant(number), Variant(real), Variant(colour), Variant(text)};
        // The defaults differ from the member initialisers, 1 against -5 for the number, so a test
        // can tell a default that was taken from a field that was left alone.
        const Variant defs[4] = {Variant(1), Variant(2.0f), Variant(OleColor{3}), Variant("def")};
        const char* keys[4] = {"Number", "Real", "Colour", "Text"};
        for (int i = 0; i < 4; ++i) {
            if (!px.exchange(keys[i], v[i], defs[i])) {
                return false;
            }
        }
        // The fields are assigned only after all four exchanges succeeded, so a load that fails
        // midway leaves the object as it was.
        if (px.isLoading()) {
            number = v[0].asInt32();
            real = v[1].asFloat();
            colour = v[2].asColor();
            text = v[3].asString();
        }
        return true;
    }
};

TEST(PropertyStream, WritesValuesInOrderLittleEndianAndReadsThemBack) {
    Sample saved;
    plat::com::PropertyStreamWriter writer;
    ASSERT_TRUE(saved.exchange(writer));
    // The lengths are given because a zero byte would otherwise end the literal. In order: the
    // version, -5 as 0xFFFFFFFB, 1.5f as 0x3FC00000, the colour, and the text's length in bytes, 6
    // for two characters of three bytes each, followed by the text without a terminator.
    const std::string expected = std::string("\x00\x00\x01\x00", 4) + std::string("\xFB\xFF\xFF\xFF", 4) +
                                 std::string("\x00\x00\xC0\x3F", 4) + std::string("\x00\x80\xFF\x00", 4) +
                                 std::string("\x06\x00\x00\x00", 4) + "宋体";
    EXPECT_EQ(writer.bytes(), expected);

    // Starts from other values than the saved ones, so the comparisons below cannot pass on the
    // initialisers alone.
    Sample loaded{0, 0, {}, ""};
    plat::com::PropertyStreamReader reader(writer.bytes());
    ASSERT_TRUE(loaded.exchange(reader));
    EXPECT_EQ(loaded.number, -5);
    EXPECT_EQ(loaded.real, 1.5f);
    EXPECT_EQ(loaded.colour, OleColor{0x00FF8000u});
    EXPECT_EQ(loaded.text, "宋体");
}

TEST(PropertyStream, ShortStreamFails) {
    Sample saved;
    plat::com::PropertyStreamWriter writer;
    ASSERT_TRUE(saved.exchange(writer));
    // The cuts at 0 and 3 fall in the version, 10 falls in the real number at bytes 8 to 11, and
    // the last one takes a single byte off the text.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{10}, writer.bytes().size() - 1}) {
        Sample loaded;
        plat::com::PropertyStreamReader reader(std::string_view(writer.bytes()).substr(0, cut));
        EXPECT_FALSE(loaded.exchange(reader)) << cut;
    }
}

TEST(PropertyBag, MissingKeysTakeDefaultsAndValuesConvert) {
    plat::com::PropertyBag bag;
    bag.write("Number", Variant("17"));
    bag.write("Text", Variant(3));
    Sample loaded;
    plat::com::PropertyBagReader reader(bag);
    // The bag holds no version key either, and loading still has to succeed.
    ASSERT_TRUE(loaded.exchange(reader));
    EXPECT_EQ(loaded.number, 17);
    EXPECT_EQ(loaded.real, 2.0f);
    EXPECT_EQ(loaded.colour, OleColor{3});
    EXPECT_EQ(loaded.text, "3");

    // The key is present now but does not convert, which must fail the load instead of falling
    // back to the default 2.0.
    bag.write("Real", Variant("not a number"));
    plat::com::PropertyBagReader bad(bag);
    EXPECT_FALSE(loaded.exchange(bad));
}

TEST(PropertyBag, WriterKeepsKeysAndVersion) {
    Sample saved;
    plat::com::PropertyBag bag;
    plat::com::PropertyBagWriter writer(bag);
    ASSERT_TRUE(saved.exchange(writer));
    // Four properties and the version, which is stored as an entry of its own ahead of them.
    ASSERT_EQ(bag.entries().size(), 5u);
    EXPECT_EQ(bag.entries()[0].first, plat::com::kBagVersionKey);
    EXPECT_EQ(*bag.read("Colour"), Variant(OleColor{0x00FF8000u}));
    EXPECT_EQ(bag.read("colour"), nullptr); // keys compare exactly
}

TEST(EventConnections, FiresToEveryHandlerUntilDisconnected) {
    plat::com::EventConnections events;
    std::vector<int> heard;
    const auto first = events.advise([&](plat::com::DispId id, std::span<const Variant> args) {
        heard.push_back(id * 10 + static_cast<int>(args.size()));
    });
    const auto second =
        events.advise([&](plat::com::DispId id, std::span<const Variant>) { heard.push_back(id); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    const Variant args[2] = {Variant(1), Variant(2)};
    events.fire(-6, args);
    events.unadvise(first);
    // This id names no connection, and the call must leave the second handler connected.
    events.unadvise(12345);
    events.fire(-7, {});
    // The first handler turns id -6 with two arguments into -6 * 10 + 2 = -58 and runs before the
    // second, which adds -6. After its removal only the second hears -7.
    EXPECT_EQ(heard, (std::vector<int>{-58, -6, -7}));
}

} // namespace
