/*
 * Keeps two colours and puts both into the palette through applyColors, which the constructor and
 * each setter call, so the painting itself stays QLineEdit's.
 */
#include "ui/controls/coloredit.h"

#include "platform/qt/systemcolor.h"

#include <QPalette>

CColorEdit::CColorEdit(QWidget* parent)
    : QLineEdit(parent), bkColor_(platqt::systemColor(platqt::COLOR_3DFACE).value_or(0)) {
    applyColors();
}

void CColorEdit::SetBkColor(platqt::ColorRef color) {
    bkColor_ = color;
    applyColors();
}

void CColorEdit::SetTextColor(platqt::ColorRef color) {
    textColor_ = color;
    applyColors();
}

void CColorEdit::SetReadOnly(int flag) {
    if (flag != 1) {
        // White replaces the stored colour, so an earlier SetBkColor is lost: flag 2 ends white
        // and read-only, flag 0 white and editable.
        bkColor_ = platqt::makeColorRef(255, 255, 255);
    }
    applyColors();
    setReadOnly(flag != 0);
}

void CColorEdit::applyColors() {
    // In every state, disabled and read-only too.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, platqt::fromColorRef(bkColor_));
    colors.setColor(QPalette::Text, platqt::fromColorRef(textColor_));
    setPalette(colors);
    repaint();
}
