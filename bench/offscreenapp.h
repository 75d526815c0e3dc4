// The one QApplication of a benchmark program that draws, on the offscreen platform unless
// QT_QPA_PLATFORM names another; made at the first call.
#pragma once

class QApplication;

namespace benchapp {

QApplication& offscreenApplication();

} // namespace benchapp
