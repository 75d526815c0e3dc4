// ScrollBar: a QScrollBar whose value moves repaint only where its handle was and where it now is, and
// nothing when the handle stays on the same pixels. A plain QScrollBar repaints its whole length for a
// step of one; a cursor bar stepped by the keys then spends more on its own paint than the plot spends
// on the cursor it moves. Between its ends the bar's picture depends on the value only through the
// handle's place, as the styles draw it.
//
// Every other change (range, orientation, size, style, a press or hover of a part) repaints as
// QScrollBar does, and so does a move to or from either end of the range, where a style may draw the
// arrows differently. The picture after a move is the one a full paint at the new value gives.
//
// A click on the bar gives it the keyboard focus, as a scroll-bar control of a form takes it, so that the
// arrow keys then step the bar and not the control that had the focus before: Left a step back, Right a
// step on (QScrollBar inverts its controls for the wheel, which turns a horizontal bar's arrows round).
//
// User-interface thread only.
#pragma once

#include <QRect>
#include <QScrollBar>

namespace platqt {

class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The handle's rectangle at the slider's position now, with the margin a style's outline may take.
    [[nodiscard]] QRect handleRect() const;
    [[nodiscard]] bool atEnd() const;

    // The handle as last painted; empty until the first paint.
    QRect paintedHandle_;
    // Whether the slider was at either end when it was last painted or moved.
    bool wasAtEnd_ = true;
};

} // namespace platqt
