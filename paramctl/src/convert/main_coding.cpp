/*
 * Converts between 16-bit transfer words and engineering values, with the decimals, step and text
 * needed to show them. A constant table maps the attribute byte to a Kind, and that Kind selects
 * the branch in readWord for word to value and in writeValue for value to word. convertMain runs
 * one or both directions and merges their results, then lets the special word 0x7FFF override
 * value, word and text. mainDisplay takes just the display data from the same write path. Kinds
 * whose scale is not fixed by the attribute take it from the word, the value or the settings in
 * MainCoding.
 */
#include "convert/main_coding.h"

#include "convert/scaled_word.h"
#include "platform/text.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace kestrom::convert {

namespace {

// Other must stay the first enumerator: makeKinds value-initializes its table, so an attribute
// that is not listed there gets the value 0. A new kind needs a branch in both readWord and
// writeValue, or it falls through to the plain word at their ends.
enum class Kind : std::uint8_t {
    Other,          // word as it is, hexadecimal text without the hexadecimal flag
    Word,           // word as it is, decimal text
    SignedWord,     // signed word
    Scaled,         // word times 0.1, 0.01 or 0.001 (attributes 3, 5, 7)
    SignedScaled,   // signed word times 0.1, 0.01 or 0.001 (attributes 4, 6, 8)
    Doubled,        // word times 2
    WholeValue,     // word as it is, text of the value
    Hundredths,     // word / 100, or word - 60000 above 60000
    SignAndScale,   // sign, scale and magnitude
    NoText,         // word as it is, no text
    Hex,            // word as it is, hexadecimal
    CapacityScaled, // scale by u98
    SpeedScaled,    // scale by n03
    Unconverted,    // neither word nor value changes
    Mantissa,       // mantissa word, scales 0.01 .. 10
    Rating,         // as Hundredths, with the horsepower rating
    SpeedMantissa,  // mantissa word, scales by n03
    FineMantissa,   // mantissa word, scales 0.001 .. 1
    SignMagnitude,  // sign bit 15 and 13-bit magnitude
};

constexpr std::array<Kind, 256> makeKinds() {
    std::array<Kind, 256> k{};
    const auto set = [&k](std::initializer_list<int> attributes, Kind kind) {
        for (const int a : attributes) {
            k.at(static_cast<std::size_t>(a)) = kind;
        }
    };
    set({1, 20, 28, 33, 35, 67, 68, 74}, Kind::Word);
    set({2, 29, 75}, Kind::SignedWord);
    set({3, 5, 7}, Kind::Scaled);
    set({4, 6, 8}, Kind::SignedScaled);
    set({9}, Kind::Doubled);
    set({10}, Kind::WholeValue);
    set({11}, Kind::Hundredths);
    set({12}, Kind::SignAndScale);
    set({13}, Kind::NoText);
    set({14, 15, 16, 17, 18, 21, 26, 27, 40, 41, 42,  43,  44, 60,
         61, 62, 63, 64, 65, 66, 69, 70, 71, 72, 125, 126, 127},
        Kind::Hex);
    set({19}, Kind::CapacityScaled);
    set({22}, Kind::SpeedScaled);
    set({23}, Kind::Unconverted);
    set({24}, Kind::Mantissa);
    set({25}, Kind::Rating);
    set({37}, Kind::SpeedMantissa);
    set({45}, Kind::FineMantissa);
    set({73}, Kind::SignMagnitude);
    return k;
}

// With 256 entries, a lookup by an 8-bit attribute cannot go out of range.
constexpr std::array<Kind, 256> kinds = makeKinds();

// Bits 14 and 15 select one of the four exponents and the low 14 bits hold the mantissa. Writing
// 123.4 skips exponent -2, whose limit is 100, and takes -1, whose limit is 1000: mantissa 1234
// with field 1 gives 0x44D2.
constexpr ScaledWordFormat mantissaFormat{0x3FFF, 14, {-2, -1, 0, 1}, 4, 4};
constexpr ScaledWordFormat fastMantissaFormat{0x3FFF, 14, {-1, 0, 1, 2}, 4, 4};
constexpr ScaledWordFormat fineMantissaFormat{0x3FFF, 14, {-3, -2, -1, 0}, 4, 4};
constexpr std::uint16_t signMagnitudeMask = 0x1FFF;
constexpr std::uint16_t specialWord = 0x7FFF;
constexpr double specialValue = 32767.0;
// Hundredths reach 600.00 at word 60000; the words above that carry whole numbers, up to 5535 for
// 65535.
constexpr double hundredthsOffset = 60000.0;
constexpr double hundredthsWholeLimit = 600.0;

// Exponent -2 gives two decimals and step 0.01; exponent 1 gives no decimals and step 10. Decimals
// alone therefore cannot restore a positive exponent.
Display scaleDisplay(int exponent, bool isSigned = false) {
    return {exponent < 0 ? -exponent : 0, powerOfTen(exponent), false, isSigned};
}

const ScaledWordFormat& mantissaFormatOf(Kind kind, double n03) {
    if (kind == Kind::FineMantissa) {
        return fineMantissaFormat;
    }
    // Above an n03 of 600, attribute 37 moves from the scales 0.01 to 10 up to 0.1 to 100. Reading
    // and writing must use the same n03, or the value is off by a factor of ten.
    return (kind == Kind::SpeedMantissa && n03 > hundredthsWholeLimit) ? fastMantissaFormat : mantissaFormat;
}

// Scale (power of ten) of the attributes whose scale follows n03 or u98.
int settingExponent(Kind kind, const MainCoding& c) {
    // Both results are negative, which lets the callers use the negated decimals of the display as
    // the exponent.
    if (kind == Kind::CapacityScaled) {
        return c.u98 <= 13.0 ? -2 : -1;
    }
    return c.n03 <= hundredthsWholeLimit ? -2 : -1;
}

int fixedExponent(std::uint8_t attribute) {
    return -((attribute - 1) / 2);
} // 3, 4: -1; 5, 6: -2; 7, 8: -3

std::string hexText(std::uint16_t word) {
    return "0x" + plat::formatHex(word);
}

// A value without an exact table entry gets step 0 and leaves the text as it was. Passing null for
// the text skips it.
Display ratingDisplay(double value, RatingDirection direction, std::string* text) {
    Display d{0, 0.0, false, false};
    if (const auto i = findRating(value)) {
        d.decimals = ratingDecimals(*i);
        d.step = ratingStep(*i, direction);
        if (text != nullptr) {
            *text = ratingText(*i);
        }
    }
    return d;
}

struct Reading {
    std::optional<double> value;
    Display display;
    std::string text;
};

Reading readWord(Kind kind, const MainCoding& c, std::uint16_t word) {
    const double w = word;
    switch (kind) {
    case Kind::Other:
        return {w, {}, hexText(word)};
    case Kind::Word:
        return {w, {}, plat::formatInt(word)};
    case Kind::NoText:
        return {w, {}, {}};
    case Kind::Hex:
        return {w, {0, 1.0, true, false}, hexText(word)};
    case Kind::SignedWord: {
        const double v = signedWord(word);
        return {v, {0, 1.0, false, true}, plat::formatFixed(v, 0)};
    }
    case Kind::Scaled:
    case Kind::SignedScaled: {
        // Attribute 6 with word 0xFF9C shows the path: the signed word is -100, the exponent is
        // -2, and the result is -1 with the text -1.00.
        const bool isSigned = kind == Kind::SignedScaled;
        const Display d = scaleDisplay(fixedExponent(c.attribute), isSigned);
        const double v = applyScale(isSigned ? signedWord(word) : w, -d.decimals);
        return {v, d, plat::formatFixed(v, d.decimals)};
    }
    case Kind::Doubled:
        return {w * 2.0, {0, 2.0, false, false}, plat::formatFixed(w * 2.0, 0)};
    case Kind::WholeValue:
        return {w, {}, plat::formatFixed(w, 0)};
    case Kind::Hundredths:
    case Kind::Rating: {
        // Word 12345 reads as 123.45 and 61500 as 1500. The comparison is strict, so 60000 itself
        // is still 600.00.
        const double v = w > hundredthsOffset ? w - hundredthsOffset : w / 100.0;
        if (kind == Kind::Rating) {
            // The rating lookup compares exactly, and whole ratings survive the division: 7500 /
            // 100.0 is exactly 75, which finds the entry 075.
            Reading r{v, {}, {}};
            r.display = ratingDisplay(v, c.direction, &r.text);
            return r;
        }
        return {v, scaleDisplay(-2), plat::formatFixed(v, 2)};
    }
    case Kind::SignAndScale: {
        const SignedReading r = readSignAndScale(word);
        const Display d = scaleDisplay(r.exponent, true);
        return {r.value, d, plat::formatFixed(r.value, d.decimals)};
    }
    case Kind::CapacityScaled:
    case Kind::SpeedScaled: {
        const Display d = scaleDisplay(settingExponent(kind, c), kind == Kind::CapacityScaled);
        const double v = applyScale(w, -d.decimals);
        return {v, d, plat::formatFixed(v, d.decimals)};
    }
    case Kind::Unconverted:
        // The empty value leaves the caller's value alone, while the empty text still clears the
        // caller's text.
        return {std::nullopt, scaleDisplay(-2, true), {}};
    case Kind::Mantissa:
    case Kind::SpeedMantissa:
    case Kind::FineMantissa: {
        const ScaledReading r = readScaledWord(mantissaFormatOf(kind, c.n03), word);
        const Display d = scaleDisplay(r.exponent);
        return {r.value, d, plat::formatFixed(r.value, d.decimals)};
    }
    case Kind::SignMagnitude: {
        const double magnitude = word & signMagnitudeMask;
        // Bits 13 and 14 are ignored. A zero magnitude drops the sign, so 0x8000 reads as 0 and
        // not as a negative zero.
        const double v = ((word & signBit) != 0 && magnitude != 0.0) ? -magnitude : magnitude;
        return {v, {0, 1.0, false, true}, plat::formatFixed(v, 0)};
    }
    }
    return {w, {}, hexText(word)};
}

struct Writing {
    std::optional<std::uint16_t> word;
    Display display;
    std::string text;
};

// Conversions that divide by a fractional step round to the nearest step: a value such as 0.29 is
// 28.999... hundredths in binary and would otherwise lose a step.
Writing writeValue(Kind kind, const MainCoding& c, double v) {
    switch (kind) {
    case Kind::Other:
    case Kind::Word:
    case Kind::NoText:
    case Kind::WholeValue:
        return {truncatedWord(v), {}, {}};
    case Kind::Hex:
        return {truncatedWord(v), {0, 1.0, true, false}, {}};
    case Kind::SignedWord:
        return {roundedWord(v), {0, 1.0, false, true}, {}};
    case Kind::Scaled:
    case Kind::SignedScaled: {
        const Display d = scaleDisplay(fixedExponent(c.attribute), kind == Kind::SignedScaled);
        return {roundedWord(removeScale(v, -d.decimals)), d, {}};
    }
    case Kind::Doubled:
        return {roundedWord(v / 2.0), {0, 2.0, false, false}, {}};
    case Kind::Hundredths:
    case Kind::Rating: {
        // The inverse of the read split: 600 rounds to word 60000, while 1500 becomes 61500. Above
        // 600 the fraction is lost, so 1500.7 gives 61500 as well.
        const std::uint16_t word =
            v > hundredthsWholeLimit ? truncatedWord(v + hundredthsOffset) : roundedWord(v * 100.0);
        if (kind == Kind::Rating) {
            Writing w{word, {}, {}};
            // The text stays empty for a value outside the table, and convertMain then keeps the
            // text it already has.
            w.display = ratingDisplay(v, c.direction, &w.text);
            return w;
        }
        return {word, scaleDisplay(-2), {}};
    }
    case Kind::SignAndScale: {
        // The display follows the scale chosen for this value, so its decimals and step can change
        // from one value to the next.
        const ScaledWriting w = writeSignAndScale(v);
        return {w.word, scaleDisplay(w.exponent, true), {}};
    }
    case Kind::CapacityScaled:
    case Kind::SpeedScaled: {
        const Display d = scaleDisplay(settingExponent(kind, c), kind == Kind::CapacityScaled);
        return {roundedWord(removeScale(v, -d.decimals)), d, {}};
    }
    case Kind::Unconverted:
        return {std::nullopt, scaleDisplay(-2, true), {}};
    case Kind::Mantissa:
    case Kind::SpeedMantissa:
    case Kind::FineMantissa: {
        const ScaledWriting w = writeScaledWord(mantissaFormatOf(kind, c.n03), v);
        return {w.word, scaleDisplay(w.exponent), {}};
    }
    case Kind::SignMagnitude: {
        // Truncation takes the magnitude first and the sign is added as a bit, so -100.9 becomes
        // 0x8064: magnitude 100 with bit 15 set.
        const auto magnitude =
            static_cast<std::uint16_t>(clampedMagnitude(std::trunc(std::fabs(v)), signMagnitudeMask));
        return {static_cast<std::uint16_t>(magnitude | (v < 0.0 ? signBit : 0U)), {0, 1.0, false, true}, {}};
    }
    }
    return {truncatedWord(v), {}, {}};
}

// "OFF" or "999" when the special flags give the word 0x7FFF that meaning.
std::string_view specialLabel(int flags) {
    // Both bits of a mask must be set, so 0x04 without 0x80 means nothing. With 0x85 both masks
    // match, and the order of the tests makes it OFF.
    if ((flags & 0x84) == 0x84) {
        return "OFF";
    }
    if ((flags & 0x81) == 0x81) {
        return "999";
    }
    return {};
}

} // namespace

// When a word is both read and written, the value comes from the read, and the word and display
// from the write. The text comes from the read unless the write has one of its own.
MainResult convertMain(const MainCoding& coding, std::optional<std::uint16_t> wordToRead, double valueIn,
                       bool writeWord) {
    const Kind kind = kinds.at(coding.attribute);
    const std::string_view special = specialLabel(coding.specialFlags);
    MainResult result;
    // A plain read (every value text a page shows) takes nothing from the value it is given, but the
    // sign-and-scale display: the value is converted only when something takes from it.
    const bool usesValue = writeWord || !wordToRead || kind == Kind::SignAndScale;
    // The empty Writing appears only for a plain read of another kind than sign-and-scale, where
    // the display taken from it is replaced by that of the word below.
    Writing written = usesValue ? writeValue(kind, coding, valueIn) : Writing{};
    result.display = written.display;
    if (wordToRead) {
        Reading r = readWord(kind, coding, *wordToRead);
        result.value = r.value;
        result.text = std::move(r.text);
        // The sign-and-scale attribute reports the display of the value it is given, not of the word.
        if (kind != Kind::SignAndScale) {
            result.display = r.display;
        }
        // The override ignores the scale of the attribute: with attribute 3 the word 0x7FFF would
        // read as 3276.7, but with a label it reads as 32767. The display stays that of the
        // attribute.
        if (!special.empty() && *wordToRead == specialWord) {
            result.value = specialValue;
            result.text = std::string(special);
        }
    }
    if (writeWord) {
        result.word = written.word;
        result.display = written.display;
        if (!written.text.empty()) {
            result.text = std::move(written.text);
        }
        // This runs last so that the special word replaces whatever the conversion made of 32767,
        // even for the kind that writes no word. The comparison is exact.
        if (!special.empty() && valueIn == specialValue) {
            result.word = specialWord;
            result.text = std::string(special);
        }
    }
    return result;
}

Display mainDisplay(const MainCoding& coding, double valueIn) {
    const Kind kind = kinds.at(coding.attribute);
    // Passing no text avoids building the rating text; for other kinds the converted word is
    // simply discarded.
    if (kind == Kind::Rating) {
        return ratingDisplay(valueIn, coding.direction, nullptr);
    }
    return writeValue(kind, coding, valueIn).display;
}

// Attributes whose scale lies in the word get the decimals of their finest scale, 2 for attribute
// 24 and 3 for 45, so a given word may show fewer.
int mainDecimals(std::uint8_t attribute, double n03) noexcept {
    switch (attribute) {
    case 3:
    case 4:
        return 1;
    case 5:
    case 6:
    case 12:
    case 13:
    case 24:
        return 2;
    case 7:
    case 8:
    case 45:
        return 3;
    case 22:
    case 23:
    case 37:
        // The same limit as in settingExponent, so that attribute 22 has matching decimals in both
        // places.
        return n03 <= hundredthsWholeLimit ? 2 : 1;
    default:
        return 0;
    }
}

} // namespace kestrom::convert
