// CUieToolTipButton: a button with a tool tip, shown by Qt when the mouse rests on it.
#pragma once

#include <QPushButton>
#include <string_view>

class CUieToolTipButton : public QPushButton {
    Q_OBJECT

public:
    explicit CUieToolTipButton(const QString& text = QString(), QWidget* parent = nullptr);

    void AttachToolTip(std::string_view text);
};
