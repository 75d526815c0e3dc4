#include "framework/mainframe.h"

#include "platform/qt/resources.h"

#include <QString>

namespace {

// The size of a window whose placement was never saved.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(std::uint32_t resourceId) {
    setWindowTitle(QString::fromStdString(platqt::loadString(resourceId)));
    resize(kDefaultWidth, kDefaultHeight);
    return true;
}

void CMainFrame::RestoreWindowPlacement(bool maximized) {
    if (maximized) {
        showMaximized();
    } else {
        show();
    }
}
