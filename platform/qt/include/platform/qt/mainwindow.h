// The program's main window, as far as the platform layer needs to know it: boxes without another owner
// belong to it. The main frame registers itself when it is created and is forgotten when it is destroyed.
#pragma once

class QWidget;

namespace platqt {

// Registers window as the main window (nullptr clears it). The registration follows the window's
// lifetime: a destroyed main window reads back as none.
void setMainWindow(QWidget* window);

// The registered main window, or nullptr.
[[nodiscard]] QWidget* mainWindow();

} // namespace platqt
