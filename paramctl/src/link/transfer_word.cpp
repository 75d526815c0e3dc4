// The one-word write converts with the main coding: the records it is handed are set records, whose
// attributes are main-coding numbers since the table load, or records that their callers fill with
// attributes meant for the main coding (the trial run and the auto-tuning page take them from model
// settings and from set records). Converting those with the single-write coding would send another word
// for most attributes (3 is tenths in one and hundredths in the other).
#include "link/transfer_word.h"

#include "convert/main_coding.h"
#include "kestrom/result.h"
#include "link/status_map.h"
#include "link/word_exchange.h"
#include "lumeqa/lumeqa.h"

#include <array>
#include <cmath>

namespace kestrom::link {

namespace {

constexpr std::uint8_t kAttributeU98Scale = 19;
constexpr std::uint8_t kAttributeN03Scale = 22;
constexpr std::uint8_t kAttributeN03Mantissa = 37;

constexpr WordAddress kN03{LUMEQA_N03_NUMBER, LUMEQA_N03_GROUP};
constexpr WordAddress kU98{LUMEQA_U98_NUMBER, LUMEQA_U98_GROUP};

[[nodiscard]] std::uint8_t attributeOf(const SPrdFnc_Data& record) noexcept {
    return static_cast<std::uint8_t>(record.wAttribute & 0xFFU);
}

} // namespace

ScaleCode scaleCodeOf(const SPrdFnc_Data& record) noexcept {
    switch (attributeOf(record)) {
    case kAttributeU98Scale:
        return ScaleCode::U98;
    case kAttributeN03Scale:
    case kAttributeN03Mantissa:
        return ScaleCode::N03;
    default:
        return ScaleCode::None;
    }
}

std::optional<std::uint16_t> transferWordOf(const SPrdFnc_Data& record, double scaleValue) {
    if (!std::isfinite(record.dValue)) {
        return std::nullopt;
    }
    const ScaleCode scale = scaleCodeOf(record);
    convert::MainCoding coding;
    coding.attribute = attributeOf(record);
    coding.n03 = scale == ScaleCode::N03 ? scaleValue : 0.0;
    coding.u98 = scale == ScaleCode::U98 ? scaleValue : 0.0;
    coding.specialFlags = record.bSpecial;
    return convert::convertMain(coding, std::nullopt, record.dValue, true).word;
}

short readScaleValue(int handle, int station, ScaleCode code, double& value, std::uint16_t& status) {
    value = 0.0;
    status = 0;
    if (code == ScaleCode::None) {
        return SRVPRD_OK;
    }
    std::array<std::uint16_t, 1> word{};
    const short r = readWords(handle, station, code == ScaleCode::N03 ? kN03 : kU98, word, status);
    const short result = exchangeOrStatusResult(r, status);
    if (result == SRVPRD_ERR_ABSENT) {
        status = 0;
        return SRVPRD_OK;
    }
    if (result != SRVPRD_OK) {
        return result;
    }
    // n03 and u98 are plain numbers on the drive: the word is the value.
    value = word[0];
    return SRVPRD_OK;
}

} // namespace kestrom::link
