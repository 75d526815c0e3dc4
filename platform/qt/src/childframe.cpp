#include "platform/qt/childframe.h"

#include "platform/qt/document.h"
#include "platform/qt/view.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QString>

namespace platqt {

ChildFrame::ChildFrame() {
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                const bool active = now.testFlag(Qt::WindowActive);
                View* view = GetActiveView();
                if (view != nullptr && active != before.testFlag(Qt::WindowActive)) {
                    view->OnActivateView(active, active ? view : nullptr, active ? nullptr : view);
                }
            });
}

ChildFrame::~ChildFrame() {
    // The sub-window's own destructor still reports a state change, when this frame is gone.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void ChildFrame::setView(View* view) {
    setWidget(view);
}

View* ChildFrame::GetActiveView() const {
    return qobject_cast<View*>(widget());
}

Document* ChildFrame::GetActiveDocument() const {
    const View* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

void ChildFrame::ActivateFrame() {
    show();
    if (QMdiArea* area = mdiArea()) {
        area->setActiveSubWindow(this);
    }
}

void ChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    const Document* document = GetActiveDocument();
    if (addToTitle && document != nullptr) {
        setWindowTitle(QString::fromStdString(document->GetTitle()));
    }
}

void ChildFrame::destroyFrame() {
    if (View* view = GetActiveView()) {
        if (Document* document = view->GetDocument()) {
            document->RemoveView(view);
        }
    }
    hide();
    // Out of the MDI area at once: until the deferred delete runs, the area would keep this frame as its
    // active window, and the main window would route commands and their enabling to a view whose
    // document is gone. The area activates the next frame now.
    if (QMdiArea* area = mdiArea()) {
        area->removeSubWindow(this);
        // The area activates the next window only while it knows the main window to be the active one.
        if (area->activeSubWindow() == nullptr) {
            const QList<QMdiSubWindow*> recent = area->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = recent.rbegin(); it != recent.rend(); ++it) {
                if ((*it)->isVisible() && !(*it)->isMinimized()) {
                    area->setActiveSubWindow(*it);
                    break;
                }
            }
        }
    }
    deleteLater();
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    Document* document = GetActiveDocument();
    if (document != nullptr && !document->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    if (document != nullptr && document->views().size() == 1) {
        document->OnCloseDocument(); // destroys this frame with the document's other frames
    } else {
        destroyFrame();
    }
}

} // namespace platqt
