/*
 * Searches a row's cell texts for the terms of a typed search. ParseFindTerms splits the text,
 * MapCase folds case and width on UTF-8 bytes, and matchesTerms looks for each term as a substring
 * of the cells. matchesTerms folds the cells only: the caller must pass the terms through MapCase
 * with the same mode first, or a lower-case term would miss its upper-cased cell.
 */
#include "params/chart/prmfindlogic.h"

#include "platform/text.h"

#include <algorithm>

namespace drovane::chart {

namespace {

constexpr char kQuote = '"';
constexpr char kBlank = ' ';

std::string_view trimLeft(std::string_view s) noexcept {
    const std::size_t p = s.find_first_not_of(" \t\r\n");
    return p == std::string_view::npos ? std::string_view() : s.substr(p);
}

// The term's quotes: leading quotes removed, then cut at its last quote.
std::string unquoted(std::string_view term) {
    if (term.find(kQuote) == std::string_view::npos) {
        return std::string(term);
    }
    // For a term of nothing but quotes the search gives npos, and remove_prefix past the end is
    // undefined; the min turns that into an empty term.
    term.remove_prefix(std::min(term.find_first_not_of(kQuote), term.size()));
    const std::size_t last = term.rfind(kQuote);
    return std::string(last == std::string_view::npos ? term : term.substr(0, last));
}

void addTerm(std::vector<std::string>& terms, std::string_view term) {
    if (!term.empty()) {
        terms.push_back(unquoted(term));
    }
}

} // namespace

std::vector<std::string> ParseFindTerms(std::string_view text) {
    std::vector<std::string> terms;
    std::string_view t = plat::trim(text);
    while (!t.empty()) {
        // Each round takes one term off the front. For ab "c d" e the first stop is the blank
        // after ab; next comes a quote, so the term runs on to the blank after the closing quote
        // and gives c d; e has no separator left and ends the loop.
        const std::size_t p = t.find_first_of("\" ");
        std::size_t separator = p;
        if (p != std::string_view::npos && t[p] == kQuote) {
            const std::size_t q = t.find(kQuote, p + 1);
            // An unclosed quote leaves no separator, so the rest of the text, blanks included,
            // becomes the last term.
            separator = q == std::string_view::npos ? q : t.find(kBlank, q);
        }
        if (separator == std::string_view::npos) {
            addTerm(terms, t);
            break;
        }
        addTerm(terms, t.substr(0, separator));
        t = trimLeft(t.substr(separator + 1));
    }
    return terms;
}

std::string MapCase(std::string_view text, bool upper, bool half) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A')
                                                        : static_cast<char>(c));
            continue;
        }
        // Three-byte forms: U+3000 is E3 80 80, U+FF01..U+FF5E are EF BC 81 .. EF BD 9E.
        if (i + 2 < text.size() && (c == 0xE3 || c == 0xEF)) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            // Rebuilds the code point from the 4, 6 and 6 payload bits: EF BD 81 gives U+FF41.
            // Upper-casing makes it U+FF21, and half width then gives 0xFF21 - 0xFF01 + 0x21 =
            // 0x41, the letter A.
            const unsigned code = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            const bool threeBytes = (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80;
            if (threeBytes && ((code >= 0xFF01 && code <= 0xFF5E) || code == 0x3000)) {
                unsigned mapped = code;
                if (upper && code >= 0xFF41 && code <= 0xFF5A) {
                    mapped = code - 0x20;
                }
                if (half) {
                    const unsigned ascii = mapped == 0x3000 ? 0x20 : mapped - 0xFF01 + 0x21;
                    out.push_back(static_cast<char>(ascii));
                } else {
                    out.push_back(static_cast<char>(0xE0 | (mapped >> 12)));
                    out.push_back(static_cast<char>(0x80 | ((mapped >> 6) & 0x3F)));
                    out.push_back(static_cast<char>(0x80 | (mapped & 0x3F)));
                }
                // Two here and one from the loop step skip the whole three-byte form.
                i += 2;
                continue;
            }
        }
        // Other multi-byte characters pass through byte by byte. Their continuation bytes are 0x80
        // to 0xBF, so they are never taken for ASCII or for the lead bytes tested above.
        out.push_back(static_cast<char>(c));
    }
    return out;
}

bool matchesTerms(std::span<const std::string_view> cells, std::span<const std::string> terms,
                  const FindMode& mode) {
    if (terms.empty()) {
        return mode.matchAll;
    }
    // Hits are gathered over the whole row, so with matchAll the terms may lie in different cells.
    std::vector<bool> hit(terms.size(), false);
    const bool upper = !mode.caseSensitive;
    const bool half = !mode.widthSensitive;
    std::string folded;
    for (const std::string_view cell : cells) {
        std::string_view text = cell;
        if (upper || half) {
            folded = MapCase(cell, upper, half);
            // The view points into folded, which lives outside the loop; it stays valid until the
            // next cell is folded.
            text = folded;
        }
        for (std::size_t k = 0; k < terms.size(); ++k) {
            if (text.find(terms[k]) != std::string_view::npos) {
                hit[k] = true;
                if (!mode.matchAll) {
                    return true;
                }
            }
        }
    }
    // When one term is enough, reaching this point means that none was found.
    return mode.matchAll && std::all_of(hit.begin(), hit.end(), [](bool h) { return h; });
}

} // namespace drovane::chart
