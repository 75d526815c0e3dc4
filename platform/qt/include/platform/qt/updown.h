// UpDown: the up-down control, a pair of arrow buttons beside an edit box (its buddy) that step a position
// within a range. Holding a button repeats the step; the Up and Down keys step too, pressed in the control
// or in its buddy.
//
// The range runs from lower to upper in either order: the up arrow moves the position toward upper, the
// down arrow toward lower, so with upper below lower the up arrow lowers it. Before each step the owner's
// delta handler hears the position and the step's signed change of it (the step count), even at either end
// of the range; it may refuse the step. A step not refused moves the position, kept within the range, and
// emits positionChanged when it changed. A new control has the range 100 (lower) to 0 (upper) and the
// position 0.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace platqt {

class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int lower, int upper);
    [[nodiscard]] int lower() const noexcept { return lower_; }
    [[nodiscard]] int upper() const noexcept { return upper_; }

    // The position, kept within the range.
    void setPos(int pos);
    [[nodiscard]] int pos() const noexcept { return pos_; }

    // Asked before each step with the position and the step's change of it; true refuses the step.
    using DeltaHandler = std::function<bool(int pos, int delta)>;
    void setDeltaHandler(DeltaHandler handler) { deltaHandler_ = std::move(handler); }

    // The edit box whose Up and Down keys step the control (nullptr: none).
    void setBuddy(QWidget* buddy);
    [[nodiscard]] QWidget* buddy() const { return buddy_.data(); }

    // One step as the arrows make it: up toward upper, down toward lower.
    void step(bool up);

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void positionChanged(int pos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QPointer<QWidget> buddy_;
    DeltaHandler deltaHandler_;
    int lower_ = 100;
    int upper_ = 0;
    int pos_ = 0;
};

} // namespace platqt
