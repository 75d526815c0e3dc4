// ToggleButton: a button that stays down when pressed and comes up when pressed again, with a text colour
// of its own. Locked keeps the user from releasing it once it is down; code can still release it. The
// change signal comes for every change of its value, by the user or by code.
#pragma once

#include "platform/qt/colorref.h"

#include <QPushButton>

class ToggleButton : public QPushButton {
    Q_OBJECT

public:
    explicit ToggleButton(const QString& caption, QWidget* parent = nullptr);

    [[nodiscard]] bool value() const { return isChecked(); }
    void setValue(bool down) { setChecked(down); }
    [[nodiscard]] bool locked() const noexcept { return locked_; }
    void setLocked(bool locked) noexcept { locked_ = locked; }
    [[nodiscard]] platqt::ColorRef foreColor() const noexcept { return foreColor_; }
    void setForeColor(platqt::ColorRef color);

signals:
    void change();

protected:
    void nextCheckState() override;

private:
    bool locked_ = false;
    platqt::ColorRef foreColor_ = 0;
};
