// The settings line of KORV.SET: parsing and formatting, and reading and writing the file.
#pragma once

#include "kestrom/linksettings.h"

#include <string>
#include <string_view>

namespace kestrom::files {

// The defaults that stand when KORV.SET is missing or a field is.
[[nodiscard]] SPrdSup_Data defaultLinkSettings() noexcept;

// Takes the settings line's fields into sup, which holds the defaults; fields that are missing or
// refused keep what sup holds.
void parseSettingsLine(std::string_view line, SPrdSup_Data& sup) noexcept;

// The time-out as the file writes it: "<n>ms", or "<s>.<tenths>s" from 1,000 ms on when that is exact.
[[nodiscard]] std::string timeOutText(int milliseconds);

// The settings line of sup, model kind, port and baud rate by the writing rules (without line end).
[[nodiscard]] std::string settingsLine(const SPrdSup_Data& sup);

// Reads KORV.SET into sup (defaults first). Returns 0, or -3 when it cannot be read.
[[nodiscard]] short readLinkSettings(SPrdSup_Data& sup);

// Writes KORV.SET as the title and the settings line of sup. Returns 0, -3 or -2.
[[nodiscard]] short writeLinkSettings(const SPrdSup_Data& sup);

} // namespace kestrom::files

namespace kestrom {

// The baud text of a baud index: 0 "2400", 1 "4800", 2 "9600", 3 "19200", any other "38400".
[[nodiscard]] std::string_view baudRateText(int index) noexcept;

} // namespace kestrom
