// The status bar's texts about the connection rows, from the language library in use.
#pragma once

#include <cstdint>
#include <string>

namespace drovane {

// String id with its "%d" filled with the number of the row at index rowIndex (index 0 is row 1).
[[nodiscard]] std::string rowText(std::uint32_t id, int rowIndex);

// The connection text of a row: string 14425 for the row, then the text of its connection state (string
// 14420 + state, or 14424 for a state outside 0..3).
[[nodiscard]] std::string connectionStatusText(int rowIndex, int state);

// The status bar's connection pane: the connection text of the row polled last, or, while the connection
// file cannot be read, that it cannot (string 10800): the row named then may not exist at all.
[[nodiscard]] std::string connectionPaneText(bool fileRead, int rowIndex, int state);

} // namespace drovane
