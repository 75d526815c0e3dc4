// The information window's arithmetic: how many 12-pixel lines a text area holds, how far its text
// scrolls, where a stored placement may put the window, and where each scroll request moves the text.
// Plain functions of their arguments, so that the window only applies them.
#pragma once

#include <optional>

namespace drovane {

inline constexpr int kInfoLineHeight = 12; // one scroll unit
inline constexpr int kInfoMargin = 2;      // between the client edge and the text

// The lines of a page, one more than fit whole: (height - 2) / 12 + 1.
[[nodiscard]] int infoPageLines(int textAreaHeight) noexcept;

// The last scroll position for a text of textHeight (both texts and their two gaps; 0 without a code)
// in a text area of textAreaHeight: (textHeight + 2 - textAreaHeight) / 12 + 1, truncated toward zero,
// and never below 0.
[[nodiscard]] int infoScrollMax(int textAreaHeight, int textHeight) noexcept;

struct InfoRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool keepSize = false; // the window keeps its own size and moves to (x, y)
    bool operator==(const InfoRect&) const = default;
};

// Where the window goes for a stored rectangle on a screen of the given size: the rectangle itself when
// it is at least 50 by 20 pixels and lies on the screen (a left part of at least 10 pixels, the top from
// -2 to 10 pixels above the bottom), else (300, 100) in the window's own size.
[[nodiscard]] InfoRect infoPlacement(int x, int y, int width, int height, int screenWidth,
                                     int screenHeight) noexcept;

// The client rectangle for a placement of the whole frame: the stored size is the frame's (the window
// saves its frame), so the frame's own width and height above its client come off; a size that would be
// left under one pixel becomes one. A placement that keeps the window's size is returned as it is.
[[nodiscard]] InfoRect infoClientPlacement(const InfoRect& frame, int frameExtraWidth,
                                           int frameExtraHeight) noexcept;

enum class InfoScroll { LineUp, LineDown, PageUp, PageDown, Position, Top, Bottom };

// The position a scroll request leads to from pos within 0 .. max; track is the position asked for by
// Position.
[[nodiscard]] int infoScrollTo(InfoScroll request, int pos, int max, int pageLines, int track = 0) noexcept;

// The position one wheel step leads to (down a line for a negative delta, up otherwise), or none when
// that leaves 0 .. max.
[[nodiscard]] std::optional<int> infoWheelTo(int pos, int delta, int max) noexcept;

} // namespace drovane
