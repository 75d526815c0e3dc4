// The one QApplication of a benchmark program that draws, on the offscreen platform unless
// QT_QPA_PLATFORM names another; made at the first call.
#pragma once

#include <QObject>

class QApplication;

namespace benchapp {

QApplication& offscreenApplication();

// Counts the paint events of the widgets it is installed on: a benchmark that times a paint shows that
// one took place.
struct PaintCounter : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override;
    int paints = 0;
};

} // namespace benchapp
