/*
 * Makes the button checkable, since setPressed works through setChecked, which Qt ignores
 * otherwise.
 */
#include "ui/controls/latchbutton.h"

LatchButton::LatchButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCheckable(true);
}
