#include "convert/single_coding.h"

#include "convert/scaled_word.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace kestrom::convert {

namespace {

enum class SingleKind : std::uint8_t {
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

constexpr std::array<SingleKind, 256> makeSingleKinds() {
    std::array<SingleKind, 256> k{};
    const auto set = [&k](std::initializer_list<int> attributes, SingleKind kind) {
        for (const int a : attributes) {
            k.at(static_cast<std::size_t>(a)) = kind;
        }
    };
    set({1}, SingleKind::WordStep2);
    set({2, 3, 4}, SingleKind::Scaled);
    set({5, 6, 7, 8}, SingleKind::SignedScaled);
    set({9, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 32, 35, 36, 37, 125, 126, 127}, SingleKind::Hex);
    set({10}, SingleKind::Quarter);
    set({12}, SingleKind::SignAndScale);
    set({13}, SingleKind::Ranged);
    set({16}, SingleKind::Hundreds);
    set({25}, SingleKind::Fraction);
    set({30}, SingleKind::Tens);
    return k;
}

constexpr std::array<SingleKind, 256> kSingleKinds = makeSingleKinds();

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
Display baseDisplay(SingleKind kind, std::uint8_t attribute) {
    switch (kind) {
    case SingleKind::Word:
        return {};
    case SingleKind::WordStep2:
        return {0, 2.0, false, false};
    case SingleKind::Scaled:
        return scaledDisplay(scaledExponent(attribute), false);
    case SingleKind::SignedScaled:
        return scaledDisplay(scaledExponent(attribute), true);
    case SingleKind::Hex:
        return {0, 1.0, true, false};
    case SingleKind::Quarter:
        return {2, 1.0, false, false};
    case SingleKind::SignAndScale:
        return {2, 0.01, false, true};
    case SingleKind::Ranged:
        return {2, 0.01, false, false};
    case SingleKind::Hundreds:
        return {};
    case SingleKind::Fraction:
        return {1, 0.1, false, true};
    case SingleKind::Tens:
        return {};
    }
    return {};
}

double readWord(SingleKind kind, std::uint8_t attribute, std::uint16_t word) {
    switch (kind) {
    case SingleKind::Scaled:
        return applyScale(word, scaledExponent(attribute));
    case SingleKind::SignedScaled:
        return applyScale(signedWord(word), scaledExponent(attribute));
    case SingleKind::Quarter:
        return word == 0 ? quarterValue : word;
    case SingleKind::SignAndScale:
        return readSignAndScale(word).value;
    case SingleKind::Ranged:
        return readScaledWord(rangedFormat, word).value;
    case SingleKind::Hundreds:
        return std::trunc(signedWord(word) / 100.0);
    case SingleKind::Fraction:
        return std::trunc(signedWord(word) * 10.0 / fractionWords);
    case SingleKind::Tens:
        return readScaledWord(tensFormat, word).value;
    default:
        return word;
    }
}

struct SingleWriting {
    std::uint16_t word;
    std::optional<double> step; // the write scale of the attributes that have one
};

// Conversions that divide by a fractional step round to the nearest step, as in the main coding.
SingleWriting writeValue(SingleKind kind, std::uint8_t attribute, double v) {
    switch (kind) {
    case SingleKind::Scaled:
    case SingleKind::SignedScaled:
        return {roundedWord(removeScale(v, scaledExponent(attribute))), {}};
    case SingleKind::Quarter:
        return {v == quarterValue ? std::uint16_t{0} : truncatedWord(v), {}};
    case SingleKind::SignAndScale: {
        const ScaledWriting w = writeSignAndScale(v);
        return {w.word, powerOfTen(w.exponent)};
    }
    case SingleKind::Ranged:
    case SingleKind::Tens: {
        const ScaledWriting w = writeScaledWord(kind == SingleKind::Ranged ? rangedFormat : tensFormat, v);
        return {w.word, powerOfTen(w.exponent)};
    }
    case SingleKind::Hundreds:
        return {roundedWord(v * 100.0), {}};
    case SingleKind::Fraction:
        return {roundedWord(v * fractionWords / 10.0), {}};
    default:
        return {truncatedWord(v), {}};
    }
}

} // namespace

SingleResult convertSingle(std::uint8_t attribute, std::optional<std::uint16_t> wordToRead, double valueIn,
                           bool writeWord) {
    const SingleKind kind = kSingleKinds.at(attribute);
    SingleResult result;
    result.display = baseDisplay(kind, attribute);
    if (wordToRead) {
        result.value = readWord(kind, attribute, *wordToRead);
    }
    if (writeWord) {
        const SingleWriting w = writeValue(kind, attribute, valueIn);
        result.word = w.word;
        if (w.step) {
            result.display.step = *w.step;
        }
    }
    return result;
}

} // namespace kestrom::convert
