/*
 * Shifts a rectangle's edges by a window's size change, working out the horizontal and the
 * vertical direction separately from the two nibbles of the flags.
 */
#include "ui/sheets/anchor.h"

namespace drovane {

Edges moveByAnchor(Edges control, int dx, int dy, unsigned flags) noexcept {
    // A dx of 5 gives 2 and a dx of -5 gives -2; growing by 1 five times moves a half edge by 0,
    // not by 2.
    const int halfX = dx / 2;
    switch (flags & 0x0Fu) {
    case anchor::kStretchX:
        control.right += dx;
        break;
    case anchor::kFollowRight:
        control.left += dx;
        control.right += dx;
        break;
    case anchor::kHalfLeft:
        control.left += halfX;
        control.right += dx;
        break;
    case anchor::kHalfRight:
        control.right += halfX;
        break;
    case anchor::kFollowCentre:
        control.left += halfX;
        control.right += halfX;
        break;
    default:
        break;
    }
    switch (flags & 0xF0u) {
    case anchor::kStretchY:
        control.bottom += dy;
        break;
    case anchor::kFollowBottom:
        control.top += dy;
        control.bottom += dy;
        break;
    default:
        break;
    }
    return control;
}

} // namespace drovane
