#include "offscreenapp.h"

#include <QApplication>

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
    static QApplication app(argc, argv);
    return app;
}

} // namespace benchapp
