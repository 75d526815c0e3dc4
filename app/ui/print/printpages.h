// How many lines of a printed list fit a page, and how many pages a list takes.
#pragma once

namespace drovane {

// The text lines of 13 points that fit a page pageHeightMm millimetres high below a 12 mm margin at
// either end and an 18-point header, less one; at least 1, however small the page.
[[nodiscard]] int linesPerPage(int pageHeightMm) noexcept;

// The pages that lines of a list and headerLines take at perPage lines a page; at least 1.
[[nodiscard]] int printPageCount(int lines, int headerLines, int perPage) noexcept;

} // namespace drovane
