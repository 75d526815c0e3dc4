// What the resizable dialog and page bases share: remembering a resize, and moving a child control by
// the size change of the last resize through its anchor flags (anchor.h).
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace drovane::scalable {

// The sizes before and after the last resize, and the window's rectangle on the screen at the last
// resize that found a child window.
struct ResizeRecord {
    QSize& sizePrev;
    QSize& sizeNow;
    QRect& rcWindow;
};

// Records that window now has the client size newSize. True when its controls are due to move
// (OnScale): the window has a child window and had a size before (the first is the one it was made
// with).
bool recordResize(const QWidget& window, QSize newSize, const ResizeRecord& record);

// Moves control by the change from sizePrev to sizeNow as flags say, and repaints it. Nothing for none.
void moveControl(QWidget* control, QSize sizePrev, QSize sizeNow, unsigned flags);

} // namespace drovane::scalable
