// The notification a child control posts to its parent window: a small code and a parameter (usually the
// control's id), as the system's controls tell their parents of keys and clicks. The parent takes it in
// event() (or an event filter) by NotifyEvent::eventType().
#pragma once

#include <cstdint>
#include <QEvent>

class QObject;

namespace platqt {

class NotifyEvent : public QEvent {
public:
    NotifyEvent(int code, std::uint32_t param);

    // The one event type of every notification.
    [[nodiscard]] static QEvent::Type eventType();

    [[nodiscard]] int code() const noexcept { return code_; }
    [[nodiscard]] std::uint32_t param() const noexcept { return param_; }

private:
    int code_;
    std::uint32_t param_;
};

// Posts a notification to receiver; the event loop delivers it. Nothing for a null receiver.
// User-interface thread.
void postNotify(QObject* receiver, int code, std::uint32_t param);

} // namespace platqt
