// Moving a child control by the last size change of its window: the anchor flags say which edges
// follow the window's right and bottom edges.
#pragma once

namespace drovane {

// A rectangle by its edges, in the coordinates of the window that holds the control.
struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Edges&) const = default;
};

// Anchor flags: one horizontal value in the low nibble and one vertical value in the high nibble.
namespace anchor {
inline constexpr unsigned kStretchX = 0x04;     // right edge follows
inline constexpr unsigned kFollowRight = 0x05;  // both edges follow
inline constexpr unsigned kHalfLeft = 0x06;     // left edge half, right edge whole
inline constexpr unsigned kHalfRight = 0x08;    // right edge half
inline constexpr unsigned kFollowCentre = 0x0A; // both edges half
inline constexpr unsigned kStretchY = 0x40;     // bottom edge follows
inline constexpr unsigned kFollowBottom = 0x50; // both edges follow
} // namespace anchor

// The control's edges after its window grew by dx and dy (negative: shrank). Half of a change is cut
// toward zero; an unknown nibble leaves its direction as it was.
[[nodiscard]] Edges moveByAnchor(Edges control, int dx, int dy, unsigned flags) noexcept;

} // namespace drovane
