/*
 * Turns the numbers stored for a code into the texts of parameter files and print lists. A caller
 * first takes an Influence from the set, from its codes or from its header, and passes it along
 * with each record. Both text functions send the value through convert and hand the resulting
 * flags to fileValueText, with fallbackText as the last resort.
 */
#include "files/value_texts.h"

#include "convert/value_text.h"
#include "kestrom/convert.h"
#include "platform/text.h"
#include "query/func_lookup.h"

#include <cmath>
#include <utility>

namespace kestrom::files {

namespace {

constexpr unsigned kHexFlag = 0x02;
constexpr unsigned short kSpecialWord = 0x7FFF;

double codeValue(const SPrdPara_Data& set, std::string_view name) noexcept {
    const int index = findFunc(set, name);
    return index > 0 ? record(set, index).dValue : 0.0;
}

struct Converted {
    unsigned short word = 0;
    unsigned short flags = 0;
    std::string text; // the special-value or rating text, when there is one
};

// withText false skips the text, which the file values do not use.
Converted convert(const SPrdFnc_Data& rec, double value, int specialFlags, const Influence& in,
                  bool withText = true) {
    Converted c;
    short word = 0;
    // The buffer starts empty, so a conversion that writes no text leaves c.text empty, which
    // printValue takes as the sign to format the number.
    char text[SRVPRD_VALUE_TEXT_SIZE] = {};
    srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, value, &word, &c.flags, nullptr,
                        withText ? text : nullptr, in.n03, in.u97, in.u98, specialFlags);
    c.word = static_cast<unsigned short>(word);
    if (withText) {
        c.text = plat::bufferText(text);
    }
    return c;
}

// "%8.2f" of a value that has no file value text.
std::string fallbackText(double value) {
    const std::string text = std::isnan(value)   ? std::string("nan")
                             : std::isinf(value) ? std::string(value < 0 ? "-inf" : "inf")
                                                 : plat::formatFixed(value, 2);
    // Short texts are padded on the left to eight characters: 1.5 becomes "1.50" with four blanks
    // before it. Longer texts are kept whole.
    return text.size() < 8 ? std::string(8 - text.size(), ' ') + text : text;
}

} // namespace

Influence currentInfluence(const SPrdPara_Data& set) noexcept {
    const double u97 = codeValue(set, "u97");
    // Casting NaN or an infinity to int is undefined, so such a u97 counts as 0.
    return {codeValue(set, "n03"), std::isfinite(u97) ? static_cast<int>(std::trunc(u97)) : 0,
            codeValue(set, "u98")};
}

Influence headerInfluence(const SPrdPara_Data& set) noexcept {
    return {set.dN03, set.nInitSet, set.dU98};
}

std::string parameterFileValue(const SPrdFnc_Data& rec, double value, const Influence& in) {
    const Converted c = convert(rec, value, rec.bSpecial, in, false);
    const bool hex = (c.flags & kHexFlag) != 0 || rec.bHex != 0;
    // Either hex mark, from the attribute or from the record, replaces all display flags with 0.
    auto text = fileValueText(value, hex ? 0 : c.flags, ValueTextMode::Compact);
    return text ? std::move(*text) : fallbackText(value);
}

std::string printValue(const SPrdFnc_Data& rec, double value, int specialFlags, const Influence& in) {
    Converted c = convert(rec, value, specialFlags, in);
    if (!c.text.empty()) {
        return std::move(c.text);
    }
    const auto text = fileValueText(value, c.flags, ValueTextMode::Compact);
    return text ? *text : fallbackText(value);
}

int defaultSpecialFlags(const SPrdFnc_Data& rec, const Influence& in) {
    int flags = rec.bSpecial;
    const Converted c = convert(rec, rec.dDefault, 0, in);
    if (c.word == kSpecialWord) {
        if ((flags & 0x04) != 0) {
            flags = 0x84;
        }
        // Tests rec.bSpecial because flags may already be 0x84, which no longer has bit 0. Bit 0
        // therefore wins over bit 2: with the word 0x7FFF, a bSpecial of 0x05 first gives 0x84 and
        // then 0x81.
        if ((rec.bSpecial & 0x01) != 0) {
            flags = 0x81;
        }
    }
    return flags;
}

} // namespace kestrom::files
