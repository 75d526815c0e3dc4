/*
 * Carries a code and a 32-bit parameter to a receiver through Qt's event queue, as an event whose
 * type is registered once, on first use.
 */
#include "platform/qt/notifyevent.h"

#include <QCoreApplication>

namespace platqt {

NotifyEvent::NotifyEvent(int code, std::uint32_t param) : QEvent(eventType()), code_(code), param_(param) {}

QEvent::Type NotifyEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void postNotify(QObject* receiver, int code, std::uint32_t param) {
    if (receiver != nullptr) {
        QCoreApplication::postEvent(receiver, new NotifyEvent(code, param));
    }
}

} // namespace platqt
