#include "platform/qt/mdiframe.h"

#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/view.h"
#include "platform/qt/windowtiling.h"

#include <algorithm>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QStyle>
#include <QUrl>
#include <string>
#include <vector>

namespace platqt {

CommandEvent::CommandEvent(unsigned id, Source source) : QEvent(eventType()), id_(id), source_(source) {}

QEvent::Type CommandEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MdiFrame::MdiFrame() : mdiArea_(new QMdiArea(this)) {
    // Scroll bars where a document window reaches beyond the area, as the window system's own client
    // area has them: the main window keeps its size whatever its document windows ask for.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    connect(&commandUiTimer_, &QTimer::timeout, this, [this] { updateCommands(true); });
    menuSwitch_ = connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        holdFocusIn(window);
        showMenuOfActiveDocument();
    });
}

MdiFrame::~MdiFrame() {
    // The base's destruction hides the child frames, which activates others: no menu is built then.
    disconnect(menuSwitch_);
}

ChildFrame* MdiFrame::activeChildFrame() const {
    return qobject_cast<ChildFrame*>(mdiArea_->activeSubWindow());
}

void MdiFrame::holdFocusIn(QMdiSubWindow* window) {
    if (window == nullptr || !window->isVisible()) {
        return;
    }
    // The area gives the focus to the window it activates only while this main window is the active
    // window, and only to a part of it already shown. Otherwise the focus stays where it was, in the
    // window active before: when this main window becomes active again (the window system hands it back
    // a while after a box or a print dialog has closed), the focus returns there and that window comes
    // back to the front with its menu. The focus is kept in the active window, whichever way it came.
    const QWidget* focus = focusWidget();
    if (focus == window || window->isAncestorOf(focus)) {
        return;
    }
    window->setFocus(Qt::ActiveWindowFocusReason);
}

View* MdiFrame::activeView() const {
    const ChildFrame* frame = activeChildFrame();
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}

Document* MdiFrame::GetActiveDocument() const {
    const ChildFrame* frame = activeChildFrame();
    return frame != nullptr ? frame->GetActiveDocument() : nullptr;
}

void MdiFrame::DragAcceptFiles(bool accept) {
    setAcceptDrops(accept);
}

void MdiFrame::postCommand(unsigned id) {
    QCoreApplication::postEvent(this, new CommandEvent(id));
}

QRect MdiFrame::clientArea() const {
    const QSize size = mdiArea_->viewport()->size();
    return QRect(QPoint(0, 0), isVisible() && !size.isEmpty() ? size : this->size());
}

QPoint MdiFrame::nextFramePosition() const {
    int shown = 0;
    for (const QMdiSubWindow* window : mdiArea_->subWindowList()) {
        shown += window->isVisible() ? 1 : 0;
    }
    // Back to the corner once the next step would start past the middle of the area.
    const QSize half = clientArea().size() / 2;
    const int step = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const int steps = std::max(1, std::min(half.width(), half.height()) / step + 1);
    const int offset = (shown % steps) * step;
    return {offset, offset};
}

void MdiFrame::keepInClientArea(ChildFrame& frame) const {
    if (frame.isMaximized() || frame.isMinimized()) {
        return;
    }
    const QRect area = clientArea();
    QRect placed = frame.geometry();
    // A window that may shrink keeps its corner and gives up what reaches beyond the area; one that may
    // not moves back until it fits, or to the area's edge.
    const QSize room(std::max(0, area.width() - std::max(0, placed.left())),
                     std::max(0, area.height() - std::max(0, placed.top())));
    placed.setSize(placed.size().boundedTo(room).expandedTo(frame.minimumSize()));
    placed.moveLeft(std::clamp(placed.left(), 0, std::max(0, area.width() - placed.width())));
    placed.moveTop(std::clamp(placed.top(), 0, std::max(0, area.height() - placed.height())));
    if (placed != frame.geometry()) {
        frame.setGeometry(placed);
    }
}

void MdiFrame::keepFramesInClientArea() const {
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (auto* frame = qobject_cast<ChildFrame*>(window); frame != nullptr && frame->isVisible()) {
            keepInClientArea(*frame);
        }
    }
}

std::vector<QMdiSubWindow*> MdiFrame::listedWindows() const {
    std::vector<QMdiSubWindow*> listed;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() || window->isMinimized()) {
            listed.push_back(window);
        }
    }
    return listed;
}

void MdiFrame::activateListed(std::size_t index) {
    const std::vector<QMdiSubWindow*> windows = listedWindows();
    if (index >= windows.size()) {
        return;
    }
    QMdiSubWindow* window = windows[index];
    if (window->isMinimized()) {
        window->showNormal();
    }
    mdiArea_->setActiveSubWindow(window);
}

void MdiFrame::cascade() {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        if (window->isVisible() && !window->isMinimized()) {
            if (window->isMaximized()) {
                window->showNormal();
            }
            windows.push_back(window);
        }
    }
    if (windows.empty()) {
        return;
    }
    // Every window is as large as the area allows once the steps of the cascade are taken from it, so
    // that each keeps its title bar in view and none is left the size it had in a tile; the windows
    // start again in the corner where the steps would pass the middle of the area.
    const QRect area = clientArea();
    const int step = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const int steps = std::max(1, std::min(area.width(), area.height()) / 2 / step + 1);
    const int used = std::min(static_cast<int>(windows.size()), steps) - 1;
    const QSize size(std::max(0, area.width() - used * step), std::max(0, area.height() - used * step));
    int placed = 0;
    for (QMdiSubWindow* window : windows) {
        const int offset = (placed % steps) * step;
        window->setGeometry(QRect(QPoint(offset, offset), size.boundedTo(window->maximumSize())));
        window->raise();
        ++placed;
    }
    keepFramesInClientArea();
}

void MdiFrame::tile() {
    std::vector<QMdiSubWindow*> windows;
    std::vector<TiledWindow> shapes;
    for (QMdiSubWindow* window : listedWindows()) {
        if (window->isMinimized()) {
            continue;
        }
        if (window->isMaximized()) {
            window->showNormal();
        }
        const bool fixedSize = window->minimumSize() == window->maximumSize();
        windows.push_back(window);
        shapes.push_back({fixedSize, fixedSize ? window->size() : window->minimumSizeHint()});
    }
    const std::vector<QRect> places = tileWindows(clientArea(), shapes);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->setGeometry(places[i]);
    }
    keepFramesInClientArea();
}

bool MdiFrame::OnCommand(unsigned id) {
    if (id >= kIdWindowFirstChild && id <= kIdWindowLastChild) {
        activateListed(id - kIdWindowFirstChild);
        return true;
    }
    switch (id) {
    case kIdWindowCascade:
        cascade();
        return true;
    case kIdWindowTileHorz:
        tile();
        return true;
    case kIdAppExit:
        close();
        return true;
    default:
        break;
    }
    if (View* view = activeView(); view != nullptr && view->OnCommand(id)) {
        return true;
    }
    if (Document* document = GetActiveDocument(); document != nullptr && document->OnCommand(id)) {
        return true;
    }
    Application* app = Application::instance();
    return app != nullptr && app->OnCommand(id);
}

bool MdiFrame::event(QEvent* event) {
    if (event->type() == CommandEvent::eventType()) {
        const auto* command = static_cast<CommandEvent*>(event);
        // What the user chose may have been disabled while it waited, by the command before it.
        if (command->source() != CommandEvent::Source::Chosen ||
            commandUi(command->id(), GetActiveDocument(), activeView()).enabled) {
            OnCommand(command->id());
        }
        return true;
    }
    return QMainWindow::event(event);
}

void MdiFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MdiFrame::dropEvent(QDropEvent* event) {
    std::vector<std::string> files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            files.push_back(url.toLocalFile().toStdString());
        }
    }
    event->acceptProposedAction();
    activateWindow();
    Application* app = Application::instance();
    for (const std::string& file : files) {
        if (app != nullptr) {
            app->OpenDocumentFile(file);
        }
    }
}

void MdiFrame::closeEvent(QCloseEvent* event) {
    Application* app = Application::instance();
    if (app != nullptr) {
        if (!app->SaveAllModified()) {
            event->ignore();
            return;
        }
        app->CloseAllDocuments();
    }
    QMainWindow::closeEvent(event);
}

} // namespace platqt
