// CColorButton: a push button that shows one colour: the whole button filled with m_crColor inside a
// sunken edge, no text and no focus or pressed look. The owner writes m_crColor and calls update(); a
// click reaches it as any button's.
#pragma once

#include "platform/qt/colorref.h"

#include <QPushButton>

class CColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);

    platqt::ColorRef m_crColor = platqt::makeColorRef(0, 0, 255);

protected:
    void paintEvent(QPaintEvent* event) override;
};
