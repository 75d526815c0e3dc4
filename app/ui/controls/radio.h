// CUieRadio: a radio button that tells its parent window when it gets the focus (UIEN_RADIO_FOCUS) and
// when Enter is released on it (UIEN_RADIO_ENTER, which it keeps to itself); the parameter is its
// control id.
#pragma once

#include <QRadioButton>

inline constexpr int UIEN_RADIO_FOCUS = 213;
inline constexpr int UIEN_RADIO_ENTER = 214;

class CUieRadio : public QRadioButton {
    Q_OBJECT

public:
    explicit CUieRadio(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
