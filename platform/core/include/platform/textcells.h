// How much room a text takes on a fixed-pitch page or list, where each character fills whole cells: a
// character of the East Asian wide and full-width ranges (Chinese characters, full-width punctuation)
// fills two cells, every other character one. A byte that is not valid UTF-8 counts as one character of
// one cell, as plat::utf8FitLength counts it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The cells s fills.
[[nodiscard]] std::size_t textCells(std::string_view s) noexcept;

// Byte length of the longest prefix of s that fills at most cells cells, never ending inside a
// character.
[[nodiscard]] std::size_t cellFitLength(std::string_view s, std::size_t cells) noexcept;

// s with blanks after it (padCellsRight) or before it (padCellsLeft) until it fills cells cells; a text
// that fills them already stays as it is.
[[nodiscard]] std::string padCellsRight(std::string s, std::size_t cells);
[[nodiscard]] std::string padCellsLeft(std::string s, std::size_t cells);

// One run of s whose characters are all wide or all narrow: bytes [offset, offset + length), starting in
// cell firstCell.
struct CellRun {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::size_t firstCell = 0;
    bool wide = false;
    bool operator==(const CellRun&) const = default;
};

// s cut into its runs, in order; an empty text has none.
[[nodiscard]] std::vector<CellRun> cellRuns(std::string_view s);

} // namespace plat
