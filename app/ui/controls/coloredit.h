// CColorEdit: an edit box in colours of its own: background (default the 3-D face colour) and text
// (default black). Each setter redraws at once.
#pragma once

#include "platform/qt/colorref.h"

#include <QLineEdit>

class CColorEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CColorEdit(QWidget* parent = nullptr);

    void SetBkColor(platqt::ColorRef color);
    void SetTextColor(platqt::ColorRef color);
    // flag 1 keeps the background, any other value makes it white; then read-only as flag says (non-zero).
    void SetReadOnly(int flag);

    [[nodiscard]] platqt::ColorRef bkColor() const noexcept { return bkColor_; }
    [[nodiscard]] platqt::ColorRef textColor() const noexcept { return textColor_; }

private:
    void applyColors();

    platqt::ColorRef bkColor_;
    platqt::ColorRef textColor_ = 0;
};
