#include "offscreenapp.h"

#include <QApplication>
#include <QEvent>
#include <QInputDevice>

namespace benchapp {

QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return true;
    }();
    static_cast<void>(offscreen);
    // Statics end in the reverse order of their making. Qt keeps its input devices in a list of its own,
    // made when the first device comes (a window shown, an event delivered), which would be after the
    // application and so gone before it: the application's end, which deletes its devices, would then
    // take them out of a list no longer there. Made first, the list outlives the application.
    static_cast<void>(QInputDevice::devices());
    static QApplication app(argc, argv);
    return app;
}

bool PaintCounter::eventFilter(QObject* /*watched*/, QEvent* event) {
    paints += event->type() == QEvent::Paint ? 1 : 0;
    return false;
}

} // namespace benchapp
