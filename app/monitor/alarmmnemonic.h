// The short names a drive shows for its alarm codes, as the trial run and the alarm page show them.
#pragma once

#include <string_view>

namespace drovane {

// The mnemonic of an alarm code: "---" for 0 (no alarm), "OC1".."dbA" for 1..59, "Err" for every code
// from 60 on.
[[nodiscard]] std::string_view alarmMnemonic(unsigned code) noexcept;

} // namespace drovane
