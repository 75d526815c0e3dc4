// The column list's choice of the function-code page's optional columns: one mask in TevraINV.ini
// [FuncList] ItemList ("%lx"), read by the column list and by the page. Item k of the list stands for bit
// k and grid column 6 + k; the first six items have a column (6 to 11), the other seven are kept in the
// mask but show no column. A missing, empty or unreadable key shows every column.
#pragma once

#include <string_view>

namespace drovane {

inline constexpr int kColumnItemCount = 13;
inline constexpr int kFirstOptionalColumn = 6;
inline constexpr unsigned long kEveryColumn = ~0UL;

// The mask of a stored text: hexadecimal digits with an optional "0x", blanks around them aside;
// kEveryColumn for any other text.
[[nodiscard]] unsigned long parseColumnMask(std::string_view text) noexcept;

// The stored mask, or kEveryColumn.
[[nodiscard]] unsigned long readColumnMask();

// Stores mask as "%lx"; true on success.
bool writeColumnMask(unsigned long mask);

// Whether column is shown under mask when the items start at column first: columns before the items and
// from first + count on always are, the others by their bit.
[[nodiscard]] bool isColumnShown(unsigned long mask, int first, int column,
                                 int count = kColumnItemCount) noexcept;

} // namespace drovane
