// Control-wide results of the layout pass, in the logical space of Haba x Takasa units, and the fixed
// constants it places by.
#pragma once

#include "plotgeometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wavomat {

// The X divisions and their time texts.
struct XDivisions {
    std::array<std::int32_t, 10> DivisionX{}; // x of divisions 1..10
    std::vector<std::string> XLabels;         // text 0, then one per labelled division
    std::vector<std::int32_t> XLabelX;        // their x
};

struct PlotLayout {
    // Constants.
    std::int32_t MarginTop = 5;
    std::int32_t MarginBottom = 5;
    std::int32_t MarginLeft = 5;
    std::int32_t MarginRight = 10;
    std::int32_t GraphGap = 10;  // between rows
    std::int32_t TickLength = 5; // the tick band under a reference line
    std::int32_t TextGap = 5;    // between the Y label column and the graphs

    std::int32_t TextLeft = 0;     // x of the first digital-pack text column
    std::int32_t CaptionX = 0;     // x of the upright Y#Text captions
    std::int32_t UnitX = 0;        // x of the upright unit texts
    std::int32_t LabelColumnX = 0; // start of the Y label column
    std::int32_t LabelRight = 5;   // its right end
    std::int32_t GraphLeft = 0;
    std::int32_t XUnitX = 0; // x of the X unit text
    std::int32_t GraphWidth = 0;
    std::int32_t XCaptionX = 0; // origin of XText
    std::int32_t XCaptionY = 0;
    float PixelsPerSample = 0;
    std::int32_t DivisionCount = 10;
    // Absent until the first X pass and after one that had no time span to divide.
    std::optional<XDivisions> xDivisions;
    std::int32_t XLabelY = 0; // y of the X texts (grid layout)
    std::int32_t FirstGraphTop = 0;
    std::int32_t LowestGraphBottom = 0;   // raised by the point builder to the lowest graph drawn
    std::array<float, 8> DivisionValue{}; // engineering value per 60 units of each analog graph

    // Display order (row layout): the numbers of the enabled graphs sorted by their IndexY# keys. The Space
    // key moves the mark from the current entry to the next, and from the last back to the first.
    std::array<std::int32_t, 8> GraphOrder{};
    std::int32_t orderCount = 0;
    std::int32_t orderCurrent = 0;

    RectXY refresh; // the part of the control that a real-time refresh redraws
};

} // namespace wavomat
