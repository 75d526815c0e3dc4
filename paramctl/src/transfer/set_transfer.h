// What the whole-set transfers share: the station of a connection row, the word coding of a code with
// the scale of a read or write, the progress words and the connection type.
#pragma once

#include "kestrom/paramset.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrom::transfer {

// The station of a connection row given as decimal text; the row's failure (-3, -5) when the connection
// file cannot give one.
[[nodiscard]] short stationOfRow(const char* rowText, int& station);

// The same, and KORV.SET must be readable (its failure, -3, otherwise): what a bulk transfer on an open
// link checks before its first exchange.
[[nodiscard]] short stationOfRowWithSettings(const char* rowText, int& station);

// The drive values that scale the codes of attributes 19, 22 and 37.
struct Scale {
    double n03 = 0.0;
    double u97 = 0.0;
    double u98 = 0.0;
};

// A code's value from its transfer word (main coding, the code's special-value flags), with the display
// flags and step the word gives.
struct WordReading {
    double value = 0.0;
    std::uint16_t dispFlags = 0;
    double step = 0.0;
};
[[nodiscard]] WordReading readWord(const SPrdFnc_Data& rec, std::uint16_t word, const Scale& scale);
[[nodiscard]] inline double valueOfWord(const SPrdFnc_Data& rec, std::uint16_t word, const Scale& scale) {
    return readWord(rec, word, scale).value;
}

// The transfer word of a value; nullopt when the value has no word (not a finite number, or an
// attribute that converts no value).
[[nodiscard]] std::optional<std::uint16_t> wordOfValue(const SPrdFnc_Data& rec, double value,
                                                       const Scale& scale);

// The value as the user sees it: the text of the word the value is sent as (empty without a word).
[[nodiscard]] std::string shownValue(const SPrdFnc_Data& rec, double value, const Scale& scale);

// True for a record in use (display flags not 0).
[[nodiscard]] inline bool inUse(const SPrdFnc_Data& rec) noexcept {
    return rec.wDispFlags != 0;
}

// The value of the code called name, when the set has it.
[[nodiscard]] std::optional<double> valueOfCode(const SPrdPara_Data& set, const char* name);

// The steps done of a transfer: each advance adds to nProgressDone while it stays below
// nProgressTotal; a transfer that went past it ends with done = total (settle).
class Progress {
public:
    explicit Progress(SPrdPara_Data& set) : set_(set) {}
    void advance(int n);
    void settle();

private:
    SPrdPara_Data& set_;
    bool reached_ = false;
};

// True when the caller asked the transfer to stop.
[[nodiscard]] bool cancelled(SPrdPara_Data& set);

// The connection type of the link library (its low byte): 2 is a copy adapter.
[[nodiscard]] int connectionType();
inline constexpr int kCopyAdapter = 2;

} // namespace kestrom::transfer
