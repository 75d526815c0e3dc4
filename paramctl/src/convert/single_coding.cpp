#include "convert/single_coding.h"

#include "convert/scaled_word.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace kestrom::convert {

namespace {

enum class Kind : std::uint8_t {
    Word,         // word as it is (also every number without a row)
    WordStep2,    // word as it is, step 2
    Scaled,       // word times 0.1, 0.01 or 0.001
    SignedScaled, // signed word times 0.01, 0.1 or 0.001
    Hex,          // word as it is, hexadecimal
    Quarter,      // word as it is; the word 0 stands for 0.75
    SignAndScale, // sign, scale and magnitude as in the main coding
    Ranged,       // 14-bit magnitude, scales 0.01, 0.1, 1
    Hundreds,     // signed word / 100, whole part
    Fraction,     // signed word in units of 10 / 16384, whole part
    Tens,         // 14-bit magnitude, times 10 with scale field 1
};

constexpr std::array<Kind, 256> makeKinds() {
    std::array<Kind, 256> k{};
    const auto set = [&k](std::initializer_list<int> attributes, Kind kind) {
        for (const int a : attributes) {
            k.at(static_cast<std::size_t>(a)) = kind;
        }
    };
    set({1}, Kind::WordStep2);
    set({2, 3, 4}, Kind::Scaled);
    set({5, 6, 7, 8}, Kind::SignedScaled);
    set({9, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 32, 35, 36, 37, 125, 126, 127}, Kind::Hex);
    set({10}, Kind::Quarter);
    set({12}, Kind::SignAndScale);
    set({13}, Kind::Ranged);
    set({16}, Kind::Hundreds);
    set({25}, Kind::Fraction);
    set({30}, Kind::Tens);
    return k;
}

constexpr std::array<Kind, 256> kinds = makeKinds();

constexpr ScaledWordFormat rangedFormat{0x3FFF, 14, {-2, -1, 0, 0}, 3, 4};
constexpr ScaledWordFormat tensFormat{0x3FFF, 14, {0, 1, 0, 0}, 2, 4};
constexpr double quarterValue = 0.75;
constexpr double fractionWords = 16384.0; // words per 10 units of value

// Scale (power of ten) of the fixed-scale attributes.
int scaledExponent(std::uint8_t attribute) {
    switch (attribute) {
    case 2:
    case 6:
        return -1;
    case 4:
    case 8:
        return -3;
    default:
        return -2; // 3, 5, 7
    }
}

Display scaledDisplay(int exponent, bool isSigned) {
    return {exponent < 0 ? -exponent : 0, powerOfTen(exponent), false, isSigned};
}

// Display data without a written word.
Display baseDisplay(Kind kind, std::uint8_t attribute) {
    switch (kind) {
    case Kind::Word:
        return {};
    case Kind::WordStep2:
        return {0, 2.0, false, false};
    case Kind::Scaled:
        return scaledDisplay(scaledExponent(attribute), false);
    case Kind::SignedScaled:
        return scaledDisplay(scaledExponent(attribute), true);
    case Kind::Hex:
        return {0, 1.0, true, false};
    case Kind::Quarter:
        return {2, 1.0, false, false};
    case Kind::SignAndScale:
        return {2, 0.01, false, true};
    case Kind::Ranged:
        return {2, 0.01, false, false};
    case Kind::Hundreds:
        return {};
    case Kind::Fraction:
        return {1, 0.1, false, true};
    case Kind::Tens:
        return {};
    }
    return {};
}

double readWord(Kind kind, std::uint8_t attribute, std::uint16_t word) {
    switch (kind) {
    case Kind::Scaled:
        return applyScale(word, scaledExponent(attribute));
    case Kind::SignedScaled:
        return applyScale(signedWord(word), scaledExponent(attribute));
    case Kind::Quarter:
        return word == 0 ? quarterValue : word;
    case Kind::SignAndScale:
        return readSignAndScale(word).value;
    case Kind::Ranged:
        return readScaledWord(rangedFormat, word).value;
    case Kind::Hundreds:
        return std::trunc(signedWord(word) / 100.0);
    case Kind::Fraction:
        return std::trunc(signedWord(word) * 10.0 / fractionWords);
    case Kind::Tens:
        return readScaledWord(tensFormat, word).value;
    default:
        return word;
    }
}

struct Writing {
    std::uint16_t word;
    std::optional<double> step; // the write scale of the attributes that have one
};

// Conversions that divide by a fractional step round to the nearest step, as in the main coding.
Writing writeValue(Kind kind, std::uint8_t attribute, double v) {
    switch (kind) {
    case Kind::Scaled:
    case Kind::SignedScaled:
        return {roundedWord(removeScale(v, scaledExponent(attribute))), {}};
    case Kind::Quarter:
        return {v == quarterValue ? std::uint16_t{0} : truncatedWord(v), {}};
    case Kind::SignAndScale: {
        const ScaledWriting w = writeSignAndScale(v);
        return {w.word, powerOfTen(w.exponent)};
    }
    case Kind::Ranged:
    case Kind::Tens: {
        const ScaledWriting w = writeScaledWord(kind == Kind::Ranged ? rangedFormat : tensFormat, v);
        return {w.word, powerOfTen(w.exponent)};
    }
    case Kind::Hundreds:
        return {roundedWord(v * 100.0), {}};
    case Kind::Fraction:
        return {roundedWord(v * fractionWords / 10.0), {}};
    default:
        return {truncatedWord(v), {}};
    }
}

} // namespace

SingleResult convertSingle(std::uint8_t attribute, std::optional<std::uint16_t> wordToRead, double valueIn,
                           bool writeWord) {
    const Kind kind = kinds.at(attribute);
    SingleResult result;
    result.display = baseDisplay(kind, attribute);
    if (wordToRead) {
        result.value = readWord(kind, attribute, *wordToRead);
    }
    if (writeWord) {
        const Writing w = writeValue(kind, attribute, valueIn);
        result.word = w.word;
        if (w.step) {
            result.display.step = *w.step;
        }
    }
    return result;
}

} // namespace kestrom::convert
