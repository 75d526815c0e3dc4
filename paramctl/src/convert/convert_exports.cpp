// The exported conversion functions: pointer checks and buffer copies around the codings.
#include "convert/main_coding.h"
#include "convert/single_coding.h"
#include "convert/value_text.h"
#include "kestrom/convert.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <span>

namespace {

using kestrom::convert::RatingDirection;

// Attribute 25 reads the step argument as the direction of the step it reports.
RatingDirection directionOf(const double* step) {
    // The step must be read before the conversion result is stored, because the same pointer later
    // receives the reported step.
    return step == nullptr ? RatingDirection::None : kestrom::convert::ratingDirectionOfStep(*step);
}

void copyText(char* out, const std::string& text) {
    // The bound is a fixed size, so out must point to at least SRVPRD_VALUE_TEXT_SIZE characters.
    plat::copyBounded(std::span<char>(out, SRVPRD_VALUE_TEXT_SIZE), text);
}

std::uint8_t lowByte(short attribute) {
    // The high byte is dropped: 0x0119 selects attribute 25, just as 0x0019 does.
    return static_cast<std::uint8_t>(static_cast<unsigned short>(attribute) & 0xFFU);
}

} // namespace

// Null pointers switch off single outputs, and outputs without a result keep the caller's content.
// The step is both input and output: a caller that wants a direction for attribute 25 must set it
// again before each call, since it comes back as a distance.
short srvPrd_wZokusei_XRd(short attribute, unsigned short word, double* valueOut, double valueIn,
                          short* wordOut, unsigned short* dispFlags, double* step, char* text, double n03,
                          int /*u97*/, double u98, int specialFlags) {
    const kestrom::convert::MainCoding coding{lowByte(attribute), n03, u98, specialFlags, directionOf(step)};
    // The word is read only when valueOut is given, so a caller that wants just the text of a word
    // must still pass valueOut.
    const auto wordToRead = valueOut != nullptr ? std::optional<std::uint16_t>(word) : std::nullopt;
    const kestrom::convert::MainResult r =
        kestrom::convert::convertMain(coding, wordToRead, valueIn, wordOut != nullptr);
    if (valueOut != nullptr && r.value) {
        *valueOut = *r.value;
    }
    if (wordOut != nullptr && r.word) {
        *wordOut = static_cast<short>(*r.word);
    }
    if (text != nullptr && r.text) {
        copyText(text, *r.text);
    }
    if (dispFlags != nullptr) {
        *dispFlags = r.display.flags();
    }
    if (step != nullptr) {
        *step = r.display.step;
    }
    return 0;
}

// Follows the same null-pointer rules as srvPrd_wZokusei_XRd, but here the step is output only and
// the maximum plays no part.
short srvPrd_wZokusei_Rd(short attribute, double /*max*/, unsigned short word, double* valueOut,
                         double valueIn, unsigned short* wordOut, unsigned short* dispFlags, double* step,
                         int /*reserved*/) {
    const auto wordToRead = valueOut != nullptr ? std::optional<std::uint16_t>(word) : std::nullopt;
    const kestrom::convert::SingleResult r =
        kestrom::convert::convertSingle(lowByte(attribute), wordToRead, valueIn, wordOut != nullptr);
    if (valueOut != nullptr && r.value) {
        *valueOut = *r.value;
    }
    if (wordOut != nullptr && r.word) {
        *wordOut = *r.word;
    }
    if (dispFlags != nullptr) {
        *dispFlags = r.display.flags();
    }
    if (step != nullptr) {
        *step = r.display.step;
    }
    return 0;
}

short srvPrd_wDecimalPoint_XRd(short attribute, double n03) {
    return static_cast<short>(kestrom::convert::mainDecimals(lowByte(attribute), n03));
}

short srvPrd_Double_to_Char2(double value, unsigned short dispFlags, int /*reserved*/, char* out) {
    if (out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    const std::string text = kestrom::convert::shortValueText(value, dispFlags);
    // A text that fills the whole buffer leaves no room for the terminator, so it is refused
    // instead of being cut to a different number.
    if (text.empty() || text.size() >= static_cast<std::size_t>(SRVPRD_VALUE_TEXT_SIZE)) {
        out[0] = '\0';
        return SRVPRD_ERR_GENERAL;
    }
    copyText(out, text);
    return 0;
}

// Accepts the call and writes nothing.
short srvPrd_fprintf(const char* /*format*/, ...) {
    return 0;
}
