// The function-code page's search without widgets: splitting the search text into terms, folding case
// and width, and deciding whether the texts of one row match.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drovane::chart {

// How a search compares.
struct FindMode {
    bool matchAll = true;        // every term must be found; else one is enough
    bool caseSensitive = false;  // else both sides are upper-cased
    bool widthSensitive = false; // else both sides are mapped to half-width characters
};

// The terms of a search text: blanks separate them, and a term that begins with a double quote runs to
// its closing quote, blanks included; a term's quotes are then removed (a quote left unclosed cuts the
// term there).
[[nodiscard]] std::vector<std::string> ParseFindTerms(std::string_view text);

// text (UTF-8) with a-z and the full-width a-z upper-cased (upper), and the full-width forms U+FF01 ..
// U+FF5E and the ideographic space U+3000 made their half-width ASCII forms (half).
[[nodiscard]] std::string MapCase(std::string_view text, bool upper, bool half);

// Whether a row whose searched cells are cells matches terms already folded as mode says (MapCase); the
// cells are folded here. Without terms every row matches when every term is needed, else none.
[[nodiscard]] bool matchesTerms(std::span<const std::string_view> cells, std::span<const std::string> terms,
                                const FindMode& mode);

} // namespace drovane::chart
