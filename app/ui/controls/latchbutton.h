// LatchButton: a push button that shows itself pressed while its owner says that what it stands for is in
// use (setPressed), such as the jump in use among a row of jump buttons. A click reaches the owner as any
// button's and changes nothing of the look by itself.
#pragma once

#include <QPushButton>

class LatchButton : public QPushButton {
    Q_OBJECT

public:
    explicit LatchButton(const QString& text = QString(), QWidget* parent = nullptr);

    void setPressed(bool pressed) { setChecked(pressed); }
    [[nodiscard]] bool isPressed() const { return isChecked(); }

protected:
    void nextCheckState() override {}
};
