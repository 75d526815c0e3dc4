#include "ui/controls/togglebutton.h"

ToggleButton::ToggleButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, &ToggleButton::change);
}

void ToggleButton::setForeColor(platqt::ColorRef color) {
    foreColor_ = color;
    // The disabled group keeps the style's grey, so that a disabled button never looks usable.
    QPalette colors = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::ButtonText, platqt::fromColorRef(color));
    }
    setPalette(colors);
}

void ToggleButton::nextCheckState() {
    if (locked_ && isChecked()) {
        return;
    }
    QPushButton::nextCheckState();
}
