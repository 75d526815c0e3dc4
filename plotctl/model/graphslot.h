// One graph Y1..Y8 of the plot: what it shows (an analog channel or digital bits of one) and where, as the
// layout pass fixes it. Positions are in the logical space of Haba x Takasa units, y downwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace wavomat {

// A text with the origin of its top left corner.
struct PlacedText {
    std::string text;
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct GraphSlot {
    std::int32_t Number = 0;     // 1..8, fixed when the control is built
    std::int32_t Enabled = 0;    // bound to a source in the last layout: laid out and painted
    std::int32_t Bound = 0;      // has traces to build; cleared by erasing the graph
    std::int32_t Digital = 0;    // digital bits instead of an analog channel
    std::int32_t Marked = 0;     // carries the selection mark
    std::int32_t TraceCount = 0; // 1 for an analog graph, the number of shown bits for a digital one
    std::int32_t Channel = 0;    // the carrying analog channel 1..4
    std::array<std::int32_t, 8> BitFlags{}; // bit b + 1 of the carrying channel is shown here
    std::array<std::int32_t, 8>
        RecordOwner{}; // per trace record: the bit (digital) or graph (analog) using it

    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::int32_t Middle = 0;      // (Top + Bottom) / 2
    std::int32_t ZeroY = 0;       // y of the value 0
    std::int32_t RefY = 0;        // y of the reference line
    std::int32_t UpperLabelY = 0; // y of the first and second Y label before centring
    std::int32_t LowerLabelY = 0;
    std::int32_t TickBottom = 0; // lower end of the division ticks, top of the X texts
    std::int32_t ShowXTexts = 0; // the X texts stand under this graph (row layout)

    // Y labels; in the row layout a fourth text after the counted ones holds the unit text, drawn upwards.
    std::int32_t LabelCount = 0;
    std::array<PlacedText, 8> Labels;
    // Texts of a packed digital area: "Ch%d:" and a line of Y#Text per shown bit, drawn upwards.
    std::int32_t PackLabelCount = 0;
    std::array<PlacedText, 8> PackLabels;

    // The range: raw edges (64 bits: every element type fits) and engineering edges.
    std::int64_t RawMax = 0;
    std::int64_t RawMin = 0;
    float Upper = 0;
    float Lower = 0;

    // The carrying channel's conversion (CH#Conv).
    std::int32_t Gain = 1;
    std::int32_t Divisor = 1;
    std::int32_t Offset = 0;
    std::int32_t Decimals = 0;
};

} // namespace wavomat
