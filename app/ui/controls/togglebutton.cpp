#include "ui/controls/togglebutton.h"

ToggleButton::ToggleButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, &ToggleButton::change);
}

void ToggleButton::setForeColor(platqt::ColorRef color) {
    foreColor_ = color;
    QPalette colors = palette();
    colors.setColor(QPalette::ButtonText, platqt::fromColorRef(color));
    setPalette(colors);
}

void ToggleButton::nextCheckState() {
    if (locked_ && isChecked()) {
        return;
    }
    QPushButton::nextCheckState();
}
