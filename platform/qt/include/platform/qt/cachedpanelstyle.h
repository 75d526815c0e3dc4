// The frame and background of a line edit drawn once and then copied: a box whose text changes many times
// a second (a read-out under a moving cursor) otherwise strokes its rounded frame again on every new text,
// which costs more than the text. The picture is the one the application's style (as it is when the first
// box takes the copy) draws; a box of another size, state or palette gets its own copy, and a painter that
// scales or rotates is drawn to directly. Meant for a line edit of its own, not the edit part of a combo or
// spin box, whose frame a style may draw differently.
//
// User-interface thread only.
#pragma once

class QLineEdit;

namespace platqt {

// Draws the box's frame and background through the copy from now on.
void useCachedPanel(QLineEdit& box);

} // namespace platqt
