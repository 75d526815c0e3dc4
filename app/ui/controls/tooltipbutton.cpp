/*
 * Sets a button's tool tip from UTF-8 text, decoded by length, so the view needs no terminating
 * null.
 */
#include "ui/controls/tooltipbutton.h"

CUieToolTipButton::CUieToolTipButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void CUieToolTipButton::AttachToolTip(std::string_view text) {
    setToolTip(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
