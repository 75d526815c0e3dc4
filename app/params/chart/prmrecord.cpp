/*
 * Turns the fields of one function code into text by converting twice with srvPrd_wZokusei_XRd:
 * from the value to the transfer word, then from the word to its text. Hexadecimal codes mostly
 * skip this and print the number directly. The comparison of two sets is built on the same value
 * text, so a difference too small to show counts as no difference. Nothing is kept between calls,
 * and ClearRecord alone changes a record.
 */
#include "params/chart/prmrecord.h"

#include "drive/funccodenumber.h"
#include "kestrom/convert.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace drovane {

namespace {

constexpr int kMaxDecimals = 5;
// Each mask is bit 7 together with the bit that picks the text, and FormatValue wants all of its
// bits set: 0x80 alone matches neither.
constexpr std::uint8_t kSpecialOff = 0x84;
constexpr std::uint8_t kSpecialNines = 0x81;
constexpr int kSpecialWord = 0x7FFF;
constexpr int kCompareColumnWidth = 20;

int decimalsOf(unsigned dispFlags) noexcept {
    // The count sits in bits 8 to 11: flags 0x0200 give 2, and 0x0F00 gives 15, which is held at
    // 5.
    return std::min(static_cast<int>((dispFlags >> 8) & 0xF), kMaxDecimals);
}

std::string hexText(long long v) {
    // Without the mask a negative value would print as 16 digits; with it, -1 gives 0xFFFFFFFF.
    return "0x" + plat::formatHex(static_cast<unsigned long long>(v) & 0xFFFFFFFFULL);
}

// The word of value v, when the attribute converts it.
std::optional<std::uint16_t> wordOf(const SPrdFnc_Data& rec, double v, double n03, int u97, double u98,
                                    int special) {
    short word = 0;
    unsigned short flags = 0;
    double step = 0;
    // The null value pointer goes with the direction from v to word; the flags and the step are
    // received but not used here.
    if (srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, v, &word, &flags, &step, nullptr,
                            n03, u97, u98, special) != SRVPRD_OK) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(word);
}

// Attributes whose transfer word only the conversion knows.
bool wordFromConversion(int attribute) noexcept {
    // Both ends of a range belong to it. Attribute 13 lies between two ranges, so wordText scales
    // it by its decimals instead.
    constexpr std::array<std::pair<int, int>, 9> kRanges = {
        {{10, 12}, {14, 17}, {20, 25}, {37, 37}, {40, 41}, {43, 45}, {67, 68}, {73, 73}, {76, 78}}};
    return std::any_of(kRanges.begin(), kRanges.end(), [attribute](const auto& range) {
        return attribute >= range.first && attribute <= range.second;
    });
}

std::string wordText(const SPrdFnc_Data& rec, double n03, int u97, double u98) {
    const int attribute = rec.wAttribute;
    if (wordFromConversion(attribute)) {
        const auto word = wordOf(rec, rec.dValue, n03, u97, u98, rec.bSpecial);
        return word ? plat::formatHex(*word, 4) : std::string();
    }
    // The other attributes scale by the decimals of wDispFlags: 12.5 with flags 0x0200 becomes
    // 1250, shown as 04E2. Attribute 74 divides by ten instead, so 500 gives 50, or 0032, and 75
    // is taken unscaled. The casts drop any fraction, and the low 16 bits are kept, so -1 reads
    // FFFF.
    long long raw = 0;
    if (attribute == 74) {
        raw = static_cast<long long>(rec.dValue / 10.0);
    } else if (attribute == 75) {
        raw = static_cast<long long>(rec.dValue);
    } else {
        raw = static_cast<long long>(rec.dValue * std::pow(10.0, decimalsOf(rec.wDispFlags)));
    }
    return plat::formatHex(static_cast<std::uint16_t>(raw), 4);
}

// Equal to the bit, so that 0.0 and -0.0 (which may read differently) are not taken for one another.
bool sameBits(double a, double b) noexcept {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Appends text padded with blanks to width bytes, as "%-20s" does.
void appendPadded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (text.size() < width) {
        out.append(width - text.size(), ' ');
    }
}

} // namespace

bool IsHexCode(const SPrdFnc_Data& rec) noexcept {
    return (rec.wDispFlags & 0x2) != 0 || rec.bHex == 1;
}

std::string FormatValue(const SPrdFnc_Data& rec, int kind, double n03, int u97, double u98) {
    // Handled before the switch because the word is always that of dValue and depends on the
    // attribute, not on whether the code is hexadecimal.
    if (kind == kFieldWord) {
        return wordText(rec, n03, u97, u98);
    }
    double v = 0;
    switch (kind) {
    case kFieldValue:
        v = rec.dValue;
        break;
    case kFieldMax:
        v = rec.dMax;
        break;
    case kFieldMin:
        v = rec.dMin;
        break;
    case kFieldDefault:
        v = rec.dDefault;
        break;
    default:
        return {};
    }
    // The limits are plain numbers: no special value applies to them.
    const int special = (kind == kFieldMax || kind == kFieldMin) ? 0 : rec.bSpecial;
    const bool plainAttribute = rec.wAttribute == kAttributeHexPlain;
    if (IsHexCode(rec) && !plainAttribute) {
        // 0x84 is tested before 0x81, so flags 0x85 give OFF. Without a matching flag the word
        // prints as an ordinary 0x7FFF.
        if (static_cast<int>(v) == kSpecialWord) {
            if ((special & kSpecialOff) == kSpecialOff) {
                return "OFF";
            }
            if ((special & kSpecialNines) == kSpecialNines) {
                return "999";
            }
        }
        // The fraction is cut, not rounded: 26.9 gives 26, shown as 0x1A. The value has to fit an
        // int, as the cast is undefined beyond that range.
        return hexText(static_cast<long long>(static_cast<int>(v)));
    }
    const auto word = wordOf(rec, v, n03, u97, u98, special);
    if (!word) {
        return {};
    }
    // Reached by a code with bHex other than 0 and 1 and display bit 1 clear: it shows the
    // converted word in hexadecimal, where IsHexCode would show the value itself.
    if (rec.bHex != 0 && !plainAttribute) {
        return hexText(*word);
    }
    std::array<char, SRVPRD_VALUE_TEXT_SIZE> text{};
    unsigned short flags = 0;
    double step = 0;
    double value = 0;
    // The second conversion goes from the word back to text, so what is shown is what the transfer
    // word holds, not v itself. The number it also gives in value is not used.
    if (srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), *word, &value, 0, nullptr, &flags, &step,
                            text.data(), n03, u97, u98, special) != SRVPRD_OK) {
        return {};
    }
    return std::string(plat::bufferText(text));
}

int valueDecimals(const SPrdFnc_Data& rec, double value, double n03, int u97, double u98) noexcept {
    short word = 0;
    unsigned short flags = 0;
    double step = 0;
    // The status is not looked at: flags starts at 0, so a conversion that leaves it alone gives
    // no decimals. The special flags are passed as 0, which treats the value as a plain number.
    srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, value, &word, &flags, &step, nullptr,
                        n03, u97, u98, 0);
    return decimalsOf(flags);
}

std::string GetValueFormat(const SPrdFnc_Data& rec, double value, double n03, int u97, double u98) {
    if (IsHexCode(rec)) {
        return "0x%X";
    }
    return "%." + plat::formatInt(valueDecimals(rec, value, n03, u97, u98)) + "lf";
}

bool IsVisible(const SPrdFnc_Data& rec, int userLevel1, int userLevel2) noexcept {
    if ((rec.bVisible & 0x1) != 0) {
        return true;
    }
    // User level 2 opens both access levels, user level 1 only the first. Any other access level
    // is shown by bit 0 of bVisible alone.
    if (rec.nAccessLevel == 1) {
        return userLevel1 != 0 || userLevel2 != 0;
    }
    return rec.nAccessLevel == 2 && userLevel2 != 0;
}

int FormatCompareLine(const SPrdFnc_Data& a, const SPrdFnc_Data& b, std::string& line1, std::string& line2,
                      double n03A, double n03B) {
    const std::string textA = FormatValue(a, kFieldValue, n03A, 0, 0);
    // Most codes of two sets agree: the same fields give the same text without a second conversion.
    const bool sameValue = a.wAttribute == b.wAttribute && a.bSpecial == b.bSpecial &&
                           a.wDispFlags == b.wDispFlags && a.bHex == b.bHex && sameBits(a.dValue, b.dValue) &&
                           sameBits(n03A, n03B);
    const std::string textB = sameValue ? textA : FormatValue(b, kFieldValue, n03B, 0, 0);
    // Name and title come from a alone; b supplies only its value, so the caller must pair records
    // of the same code.
    const std::string_view name = plat::bufferText(a.szName);
    // Built in place: a comparison formats every code, and the lines keep their room from the last one.
    line1.clear();
    appendPadded(line1, FuncCodeToNumber(name), 3);
    line1 += ": ";
    line1 += plat::bufferText(a.szTitle);
    line1 += '\t';
    // Padding never cuts: a text longer than 20 bytes stays whole and moves the rest of the line
    // along.
    appendPadded(line1, textA, kCompareColumnWidth);
    line1 += '\t';
    appendPadded(line1, textB, kCompareColumnWidth);
    line2.clear();
    appendPadded(line2, name, 3);
    line2 += '\t';
    line2 += textA;
    line2 += '\t';
    line2 += textB;
    // Tested after both lines are built, so the caller has usable text even for a code that is not
    // compared.
    if (a.nAccessLevel != 0 || a.bVisible == 0 || b.bVisible == 0) {
        return 0;
    }
    // Equal values count as the same even if their texts differ, for instance through other
    // special flags. Unequal values count as different only when the texts differ too: two values
    // that both show as 10.00 give 1.
    if (a.dValue == b.dValue) {
        return 1;
    }
    return textA != textB ? 2 : 1;
}

double StepValue(const SPrdFnc_Data& rec, int n) noexcept {
    const double stepped = rec.dValue + n * rec.dStep;
    // The limits are ordered first because std::clamp needs the lower one first, and a record may
    // hold them the other way round. From 9 with step 2 and limits 0 and 10, one step gives 11,
    // held at 10.
    return std::clamp(stepped, std::min(rec.dMin, rec.dMax), std::max(rec.dMin, rec.dMax));
}

void ClearRecord(SPrdFnc_Data& rec, std::string_view filler) noexcept {
    rec.nIndex = 0;
    rec.bChanged = 0;
    rec.nGroupCode = 0;
    rec.nNumber = 0;
    // Display flags of 0 also mark the code as not in use: spinValue then only beeps.
    rec.wDispFlags = 0;
    rec.wAttribute = 0;
    rec.bHex = 0;
    rec.dDefault = 0;
    rec.dMax = 0;
    rec.dMin = 0;
    rec.dStep = 0;
    rec.bVisible = 0;
    rec.bStopOnly = 0;
    rec.bReadOnly = 0;
    rec.dValue = 0;
    rec.nTransferMark = 0;
    plat::copyBounded(rec.szName, filler);
    plat::copyBounded(rec.szTitle, filler);
    // The unit and the category share one span: each part takes the filler within its own bytes.
    plat::copyBounded(std::span<char>(rec.szUnitCategory, SRVPRD_UNIT_SIZE), filler);
    plat::copyBounded(std::span<char>(rec.szUnitCategory + SRVPRD_UNIT_SIZE, SRVPRD_CATEGORY_SIZE), filler);
    plat::copyBounded(rec.szHelp, filler);
    plat::copyBounded(rec.szExtra, filler);
    for (auto& item : rec.szItemText) {
        plat::copyBounded(item, filler);
    }
}

} // namespace drovane
