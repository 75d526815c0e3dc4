// CUiePushButton: a button that repeats while it is held. Pressing it posts UIEN_PUSH_DOWN to the parent
// window, each tick of its repeat timer (every 500 ms) posts UIEN_PUSH_REPEAT while the parent is the
// active window, and releasing it sends UIEN_PUSH_UP; a tick while another window is active releases it.
// The notification's parameter is the button's control id.
#pragma once

#include <QPushButton>
#include <QTimer>

inline constexpr int UIEN_PUSH_DOWN = 201;
inline constexpr int UIEN_PUSH_UP = 202;
inline constexpr int UIEN_PUSH_REPEAT = 203;

class CUiePushButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int IDT_PUSH_REPEAT = 1111;

    explicit CUiePushButton(const QString& text = QString(), QWidget* parent = nullptr);

    // A tick of timer id.
    void OnTimer(int id);
    [[nodiscard]] bool isHeld() const noexcept { return m_bPressed != 0; }

    int m_nRepeatInterval = 500;

private:
    void press();
    void release();

    std::uint8_t m_bPressed = 0;
    QTimer repeat_;
};
