// CUieEditBox: the value editor's edit box. Releasing Enter, Up, Down or Escape notifies the parent
// window (platqt::NotifyEvent with one of the codes below and the control's id as parameter). Enter, Up
// and Down stop there; Escape and every other key are then handled as by any edit box. A release that
// the keyboard's auto-repeat makes notifies nothing, and neither does the release of a key pressed
// elsewhere: the Escape that closed a preview is released here once the box has the focus again.
#pragma once

#include <QLineEdit>

// The codes of the notification.
inline constexpr int UIEN_ENTER = 210;
inline constexpr int UIEN_UP = 211;
inline constexpr int UIEN_DOWN = 212;
inline constexpr int UIEN_ESCAPE = 218;

class CUieEditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit CUieEditBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int pressedKey_ = 0; // the key last pressed here and not yet released; 0 for none
};
