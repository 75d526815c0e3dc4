// Packed BCD numbers: byte 0 holds the decimals (bits 4..7) and the sign (bit 0), then width / 2 bytes of
// BCD digits, most significant first; width 16 is a 32-bit signed number in bytes 1..4 instead.
#include "convert/value_text.h"
#include "convert/word_math.h"
#include "kestrom/convert.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr int binaryWidth = 16;
constexpr std::size_t binaryBytes = 4;

// The width counts digits, two per byte, so a number takes 4 or 5 bytes with byte 0 included.
bool isDigitWidth(int width) {
    return width == 6 || width == 8;
}

// The nibble can hold 0 to 15, more than either digit width, so callers compare it with the width
// before they subtract.
int bcdDecimals(const unsigned char* bcd) {
    return bcd[0] >> 4;
}

bool bcdNegative(const unsigned char* bcd) {
    return (bcd[0] & 1U) != 0;
}

// The digit bytes as hexadecimal digits, two per byte.
std::string bcdDigits(const unsigned char* bcd, int width) {
    std::string digits;
    for (int i = 1; i <= width / 2; ++i) {
        digits += plat::formatHex(bcd[i], 2);
    }
    return digits;
}

// The sign comes from the two's complement pattern, not from bit 0 of byte 0: FF FF FF FE reads as
// -2.
std::int32_t readBinary(const unsigned char* bcd) {
    std::uint32_t v = 0;
    for (std::size_t i = 1; i <= binaryBytes; ++i) {
        v = (v << 8) | bcd[i];
    }
    return static_cast<std::int32_t>(v);
}

void writeBinary(std::int32_t value, unsigned char* out) {
    auto v = static_cast<std::uint32_t>(value);
    out[0] = 0;
    // Fills from the least significant byte backwards and stops at index 1, so the 0 in byte 0
    // stays.
    for (std::size_t i = binaryBytes; i >= 1; --i) {
        out[i] = static_cast<unsigned char>(v & 0xFFU);
        v >>= 8;
    }
}

unsigned digitValue(char c) {
    return static_cast<unsigned>(c - '0');
}

} // namespace

// With width 6, the bytes 21 12 34 56 mean two decimals and a minus sign: the digits 123456 split
// after the fourth and give -1234.56. With 3A as the third byte the digits end at 123, so out
// receives -123 along with the error.
short srvPrd_Bcd_to_Double(const unsigned char* bcd, int width, double* out) {
    if (bcd == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    if (width == binaryWidth) {
        *out = readBinary(bcd);
        return 0;
    }
    if (!isDigitWidth(width) || bcdDecimals(bcd) > width) {
        return SRVPRD_ERR_BCD_DIGITS;
    }
    std::string digits = bcdDigits(bcd, width);
    // The check above keeps this difference from going negative, which would wrap to a huge count
    // in the unsigned type.
    const auto wholeCount = static_cast<std::size_t>(width - bcdDecimals(bcd));
    // A digit A..F ends the number: the value read up to it is kept and reported with the BCD error.
    const std::size_t bad = digits.find_first_not_of("0123456789");
    const bool valid = bad == std::string::npos;
    if (!valid) {
        digits.resize(bad);
    }
    std::string text = digits.substr(0, wholeCount);
    if (digits.size() > wholeCount) {
        text += "." + digits.substr(wholeCount);
    }
    const double magnitude = text.empty() ? 0.0 : plat::parseDouble(text).value_or(0.0);
    *out = bcdNegative(bcd) ? -magnitude : magnitude;
    return valid ? short{0} : SRVPRD_ERR_BCD_DIGITS;
}

// Unlike srvPrd_Bcd_to_Double, this refuses the binary width and copies digits A to F into the
// text without an error.
short srvPrd_Bcd_to_DoubleChar(const unsigned char* bcd, int width, char* out) {
    if (bcd == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    out[0] = '\0';
    if (!isDigitWidth(width) || bcdDecimals(bcd) > width) {
        return SRVPRD_ERR_BCD_DIGITS;
    }
    const std::string digits = bcdDigits(bcd, width);
    const auto wholeCount = static_cast<std::size_t>(width - bcdDecimals(bcd));
    std::string whole = digits.substr(0, wholeCount);
    // Just the first digit is blanked, not the whole run of zeros: 001234 with two decimals and no
    // sign becomes two spaces and then 012.34.
    if (!whole.empty() && whole[0] == '0') {
        whole[0] = ' ';
    }
    std::string text = (bcdNegative(bcd) ? "-" : " ") + whole;
    if (wholeCount < digits.size()) {
        text += "." + digits.substr(wholeCount);
    }
    // The copy has no bound, so the caller's buffer must hold the sign, the digits, the point and
    // the terminator: 11 bytes for width 8.
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = '\0';
    return 0;
}

short srvPrd_Double_to_Bcd(double value, int dispFlags, int width, unsigned char* out) {
    if (out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    if (width == binaryWidth) {
        constexpr double low = std::numeric_limits<std::int32_t>::min();
        constexpr double high = std::numeric_limits<std::int32_t>::max();
        // Clamping comes before the cast because converting a double outside the integer's range
        // is undefined; NaN and the infinities become 0.
        const double whole = std::isfinite(value) ? std::clamp(std::trunc(value), low, high) : 0.0;
        writeBinary(static_cast<std::int32_t>(whole), out);
        return 0;
    }
    // BCD holds decimal digits only: a hexadecimal display flag does not apply.
    const auto flags = static_cast<unsigned short>(static_cast<unsigned>(dispFlags) & ~2U);
    const int decimals = kestrom::convert::flagDecimals(flags);
    if (!isDigitWidth(width) || decimals > width) {
        return SRVPRD_ERR_BCD_DIGITS;
    }
    const auto text = kestrom::fileValueText(value, flags, kestrom::ValueTextMode::Padded);
    if (!text) {
        return SRVPRD_ERR_BCD_DIGITS;
    }
    std::string digits;
    std::copy_if(text->begin(), text->end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    // The number's own digits are the last ones; leading zeros of the template may be dropped, others not.
    const auto count = static_cast<std::size_t>(width);
    if (digits.size() > count) {
        const std::size_t excess = digits.size() - count;
        // For width 6, 00123456 has an excess of 2 and its first nonzero digit at index 2, so it
        // fits. 01234567 has that digit at index 1, and cutting it would change the number. All
        // zeros give npos and pass.
        if (digits.find_first_not_of('0') < excess) {
            return SRVPRD_ERR_BCD_DIGITS;
        }
        digits.erase(0, excess);
    }
    // Padding on the left keeps the decimals aligned at the end: the text -12.34 with two decimals
    // and width 6 gives 001234 and the bytes 21 00 12 34.
    digits.insert(0, count - digits.size(), '0');
    out[0] =
        static_cast<unsigned char>((static_cast<unsigned>(decimals) << 4) | ((*text)[0] == '-' ? 1U : 0U));
    for (std::size_t i = 0; i < count / 2; ++i) {
        out[i + 1] =
            static_cast<unsigned char>((digitValue(digits[2 * i]) << 4) | digitValue(digits[2 * i + 1]));
    }
    return 0;
}

// Each decimal digit takes four bits, so 1234 becomes 0x1234, which is 4660. A negative value
// gives the negated packed number, -4660 for -1234, rather than a sign bit.
short srvPrd_int_to_Bcd(int value, int* out) {
    if (out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // Widening before the negation matters for the smallest int, whose magnitude does not fit an
    // int.
    std::int64_t rest = value < 0 ? -static_cast<std::int64_t>(value) : value;
    std::int64_t result = 0;
    for (int shift = 0; rest != 0; shift += 4, rest /= 10) {
        result |= (rest % 10) << shift;
    }
    // 79999999 packs to 0x79999999 and still fits; 80000000 does not, and then out keeps its old
    // content.
    if (result > std::numeric_limits<int>::max()) {
        return SRVPRD_ERR_BCD_DIGITS;
    }
    *out = static_cast<int>(value < 0 ? -result : result);
    return 0;
}
