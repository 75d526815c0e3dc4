// The control's window: paints through the plot model and turns the window's input into what the control
// does with it (the Space key, the four stock mouse events).
#pragma once

#include "platform/component/dispatch.h"

#include <QWidget>

namespace wavomat {

class ControlObject;

class WavomatWindow final : public QWidget {
    Q_OBJECT

public:
    WavomatWindow(ControlObject& owner, QWidget* parent);

    // The cursor of every control window, present and future: the wait cursor or the arrow.
    static void setClassCursor(bool wait);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fireMouse(plat::com::DispId event, Qt::MouseButtons buttons, const QMouseEvent& input) const;
    void placementChanged();

    ControlObject& owner_;
};

} // namespace wavomat
