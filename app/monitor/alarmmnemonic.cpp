/*
 * Looks up an alarm code's short name by using the code as the table position.
 */
#include "monitor/alarmmnemonic.h"

#include <array>

namespace drovane {

namespace {

// Order matters: an entry inserted in the middle would rename every later code. Code 12, for
// instance, is "FrE".
constexpr std::array<std::string_view, 60> kMnemonics{
    "---", "OC1", "OC2", "OC3", "OC",   "EF",   "OU1", "OU2", "OU3", "OU",  "LU",  "Lin",
    "FrE", "ACF", "FUS", "DCF", "PbF",  "OH1",  "OH2", "OH3", "OH4", "OH",  "dbH", "OL1",
    "OL2", "OLU", "OL",  "OS",  "Pg",   "nrb",  "CnU", "Er1", "Er2", "Er3", "Er4", "Er5",
    "Er6", "Er7", "Er8", "Er9", "Er11", "Er13", "Erd", "ErL", "OL3", "OL4", "OPL", "ErE",
    "ErA", "Erb", "ErC", "ErF", "d0",   "ErP",  "ErH", "Ert", "Ero", "ECF", "CoF", "dbA"};

} // namespace

std::string_view alarmMnemonic(unsigned code) noexcept {
    // The last position is 59, so 60 already gives "Err".
    return code < kMnemonics.size() ? kMnemonics[code] : std::string_view("Err");
}

} // namespace drovane
