#include "platform/textcells.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plat {

namespace {

// One character of a UTF-8 text: its code point (0 for a byte that starts no valid sequence) and bytes.
struct CellChar {
    char32_t code = 0;
    std::size_t bytes = 1;
};

CellChar cellCharAt(std::string_view s, std::size_t pos) noexcept {
    const auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t bytes = 1;
    char32_t code = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        bytes = 4;
        code = lead & 0x07U;
    } else if (lead >= 0xE0) {
        bytes = lead < 0xF0 ? 3 : 1;
        code = lead & 0x0FU;
    } else if (lead >= 0xC0) {
        bytes = 2;
        code = lead & 0x1FU;
    }
    if (lead >= 0x80 && bytes == 1) {
        return {0, 1};
    }
    for (std::size_t i = 1; i < bytes; ++i) {
        if (pos + i >= s.size() || (static_cast<unsigned char>(s[pos + i]) & 0xC0U) != 0x80U) {
            return {0, 1};
        }
        code = (code << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3FU);
    }
    return {code, bytes};
}

// The East Asian wide and full-width blocks.
constexpr std::array<std::pair<char32_t, char32_t>, 11> kWideRanges{{
    {0x1100, 0x115F},   // Hangul Jamo initials
    {0x2E80, 0x303E},   // CJK radicals, Kangxi, ideographic description, CJK symbols and punctuation
    {0x3041, 0x33FF},   // kana, Bopomofo, Hangul compatibility, CJK compatibility
    {0x3400, 0x4DBF},   // CJK extension A
    {0x4E00, 0x9FFF},   // CJK unified ideographs
    {0xA000, 0xA4CF},   // Yi
    {0xAC00, 0xD7A3},   // Hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE30, 0xFE4F},   // CJK compatibility forms
    {0xFF00, 0xFF60},   // full-width forms
    {0x20000, 0x3FFFD}, // CJK extensions B and later
}};

bool isWideChar(char32_t code) noexcept {
    if (code == 0xFFE0 || (code > 0xFFE0 && code <= 0xFFE6)) {
        return true; // full-width signs
    }
    return std::any_of(kWideRanges.begin(), kWideRanges.end(),
                       [code](const auto& range) { return code >= range.first && code <= range.second; });
}

std::size_t cellsOf(char32_t code) noexcept {
    return isWideChar(code) ? 2 : 1;
}

} // namespace

std::size_t textCells(std::string_view s) noexcept {
    std::size_t cells = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const CellChar c = cellCharAt(s, pos);
        cells += cellsOf(c.code);
        pos += c.bytes;
    }
    return cells;
}

std::size_t cellFitLength(std::string_view s, std::size_t cells) noexcept {
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const CellChar c = cellCharAt(s, pos);
        if (used + cellsOf(c.code) > cells) {
            break;
        }
        used += cellsOf(c.code);
        pos += c.bytes;
    }
    return pos;
}

std::string padCellsRight(std::string s, std::size_t cells) {
    const std::size_t filled = textCells(s);
    if (filled < cells) {
        s.append(cells - filled, ' ');
    }
    return s;
}

std::string padCellsLeft(std::string s, std::size_t cells) {
    const std::size_t filled = textCells(s);
    if (filled < cells) {
        s.insert(0, cells - filled, ' ');
    }
    return s;
}

std::vector<CellRun> cellRuns(std::string_view s) {
    std::vector<CellRun> runs;
    std::size_t cell = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const CellChar c = cellCharAt(s, pos);
        const bool wide = isWideChar(c.code);
        if (runs.empty() || runs.back().wide != wide) {
            runs.push_back({pos, 0, cell, wide});
        }
        runs.back().length += c.bytes;
        cell += cellsOf(c.code);
        pos += c.bytes;
    }
    return runs;
}

} // namespace plat
