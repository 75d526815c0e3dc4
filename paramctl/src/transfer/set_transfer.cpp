/*
 * Finds stations from row texts, converts transfer words to values and back, and keeps a
 * transfer's progress count. Both directions of conversion use one coding built from the record's
 * attribute, its special flags and the scale, so a record needs its final attribute and flags
 * before a word is converted.
 */
#include "transfer/set_transfer.h"

#include "convert/main_coding.h"
#include "convert/value_text.h"
#include "kestrom/connectedset.h"
#include "kestrom/linksettings.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"

#include <climits>
#include <cmath>

namespace kestrom::transfer {

namespace {

convert::MainCoding codingOf(const SPrdFnc_Data& rec, const Scale& scale) {
    convert::MainCoding coding;
    coding.attribute = static_cast<std::uint8_t>(rec.wAttribute & 0xFFU);
    coding.n03 = scale.n03;
    coding.u98 = scale.u98;
    coding.specialFlags = rec.bSpecial;
    return coding;
}

} // namespace

short stationOfRow(const char* rowText, int& station) {
    station = 0;
    // A null text counts as an empty one and takes the same path as a text that is no number.
    const auto row = plat::parseInteger(plat::trim(rowText == nullptr ? "" : rowText));
    // A text that is no row number names no row: the connection file answers it as out of range.
    const short rowNumber = row && *row >= SHRT_MIN && *row <= SHRT_MAX ? static_cast<short>(*row) : short{0};
    return srvPrd_AmpData_Rd(rowNumber, 0, nullptr, &station, nullptr, nullptr);
}

short stationOfRowWithSettings(const char* rowText, int& station) {
    if (const short r = stationOfRow(rowText, station); r != SRVPRD_OK) {
        return r;
    }
    SPrdSup_Data sup{};
    return srvPrd_Set_Rd(&sup);
}

WordReading readWord(const SPrdFnc_Data& rec, std::uint16_t word, const Scale& scale) {
    const convert::MainResult r = convert::convertMain(codingOf(rec, scale), word, 0.0, false);
    // Without a converted value the result falls back to the record's present value, while flags
    // and step still come from the conversion.
    return {r.value.value_or(rec.dValue), r.display.flags(), r.display.step};
}

std::optional<std::uint16_t> wordOfValue(const SPrdFnc_Data& rec, double value, const Scale& scale) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return convert::convertMain(codingOf(rec, scale), std::nullopt, value, true).word;
}

std::string shownValue(const SPrdFnc_Data& rec, double value, const Scale& scale) {
    const auto word = wordOfValue(rec, value, scale);
    if (!word) {
        return {};
    }
    // The word is converted back, so the text shows the value after the rounding of the word, not
    // the number passed in.
    const convert::MainResult read = convert::convertMain(codingOf(rec, scale), *word, 0.0, false);
    return convert::shortValueText(read.value.value_or(value), read.display.flags());
}

std::optional<double> valueOfCode(const SPrdPara_Data& set, const char* name) {
    const short index = srvPrd_Func_Get(&set, name);
    if (!isValidIndex(set, index)) {
        return std::nullopt;
    }
    // The index counts from 1 here, unlike the positions in stFunc.
    return record(set, index).dValue;
}

void Progress::advance(int n) {
    const int done = progressDone(set_).load();
    // With 95 of 100 done, advance(4) stores 99, but advance(5) leaves 95 and only notes that the
    // end was reached. The total thus appears only through settle().
    if (done + n < progressTotal(set_).load()) {
        progressDone(set_).store(done + n);
    } else {
        reached_ = true;
    }
}

void Progress::settle() {
    if (reached_) {
        progressDone(set_).store(progressTotal(set_).load());
    }
}

bool cancelled(SPrdPara_Data& set) {
    return cancelWord(set).load() == SRVPRD_ERR_CANCEL;
}

int connectionType() {
    return GetConnectType() & 0xFF;
}

} // namespace kestrom::transfer
