// The wait cursor over the whole program for the life of the scope. User-interface thread only.
#pragma once

#include <QApplication>
#include <QCursor>

namespace platqt {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace platqt
