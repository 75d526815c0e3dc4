// What CScopeCommon's look-ups hand back, and the line styles of the plot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace drovane {

// A source whose values have two ranges (its data format 22, 23 or 37).
[[nodiscard]] constexpr bool isDualRange(int dataFormat) noexcept {
    return dataFormat == 22 || dataFormat == 23 || dataFormat == 37;
}

// The line-style table's entries of the horizontal and the vertical grid lines (after the eight graphs).
inline constexpr int kHorizontalGrid = 8;
inline constexpr int kVerticalGrid = 9;

// One analog source as the views use it.
struct AnalogSourceInfo {
    std::int32_t nMaxCommData = 0;
    std::string formula; // "Nmax" replaced by the scaling value
    std::uint16_t nSign = 0;
    std::string name;
    std::string formula2;
    std::string text3;
    std::uint16_t nWord3 = 0;
    std::uint16_t nWord4 = 0;
    std::string text4;
    std::uint16_t nUnitNo = 0;
    double maxValue = 0.0;
    double minValue = 0.0;
    std::uint16_t nDataFormat = 0;
};

// The record at a list position.
struct AnalogPick {
    int index = 0; // its byIndex
    std::string name;
};

struct DigitalEntryInfo {
    int fileNo = 0;
    int bitPos = 0;
    int fncKind = 0;
    int fncNo = 0;
};

struct DigitalName {
    std::string name;
    std::string blockName;
};

struct DigitalPlace {
    int block = 0;
    int entry = 0;
};

// The content of a list box as the logic decides it; the window copies it into its control.
struct ComboItems {
    std::vector<std::string> texts;
    std::vector<long> keys; // per item, what the list stands for (a block, an entry, a transfer word)
    int selected = -1;
    bool enabled = true;

    void clear() {
        texts.clear();
        keys.clear();
        selected = -1;
        enabled = true;
    }
    void add(std::string text, long key) {
        texts.push_back(std::move(text));
        keys.push_back(key);
    }
};

// A source value with its transfer word, the text of that word and the unit text.
struct ScaledLevel {
    double value = 0.0;
    std::uint16_t word = 0;
    std::uint16_t displayFlags = 0; // of the value text: bit 1 hexadecimal
    std::string text;
    std::string unit;
};

struct LevelText {
    std::string unit;
    std::string number;
};

// Colour, line kind and width of a graph or grid line.
struct TraceLineStyle {
    std::int32_t nColor = 0;
    std::int32_t nKind = 0;
    std::int32_t nThickness = 0;

    friend bool operator==(const TraceLineStyle&, const TraceLineStyle&) = default;
};
// Graphs 1..8, the horizontal grid, the vertical grid.
inline constexpr int kTraceLineStyles = 10;
using TraceLineStyles = std::array<TraceLineStyle, kTraceLineStyles>;

} // namespace drovane
