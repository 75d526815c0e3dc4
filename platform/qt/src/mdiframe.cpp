#include "platform/qt/mdiframe.h"

#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>

namespace platqt {

CommandEvent::CommandEvent(unsigned id) : QEvent(eventType()), id_(id) {}

QEvent::Type CommandEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MdiFrame::MdiFrame() : mdiArea_(new QMdiArea(this)) {
    setCentralWidget(mdiArea_);
    connect(&commandUiTimer_, &QTimer::timeout, this, [this] { updateCommands(true); });
    menuSwitch_ =
        connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { showMenuOfActiveDocument(); });
}

MdiFrame::~MdiFrame() {
    // The base's destruction hides the child frames, which activates others: no menu is built then.
    disconnect(menuSwitch_);
}

ChildFrame* MdiFrame::activeChildFrame() const {
    return qobject_cast<ChildFrame*>(mdiArea_->activeSubWindow());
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

bool MdiFrame::OnCommand(unsigned id) {
    switch (id) {
    case kIdWindowCascade:
        mdiArea_->cascadeSubWindows();
        return true;
    case kIdWindowTileHorz:
        mdiArea_->tileSubWindows();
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
        OnCommand(static_cast<CommandEvent*>(event)->id());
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
