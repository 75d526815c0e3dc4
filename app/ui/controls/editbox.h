// CUieEditBox: the value editor's edit box. Releasing Enter, Up, Down or Escape notifies the parent
// window (platqt::NotifyEvent with one of the codes below and the control's id as parameter). Enter, Up
// and Down stop there; Escape and every other key are then handled as by any edit box. A release that
// the keyboard's auto-repeat makes notifies nothing.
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
    void keyReleaseEvent(QKeyEvent* event) override;
};
