/*
 * Titles the multi-drive monitor's document from its template and delays closing the window until
 * a running pass has ended.
 */
#include "monitor/multi/multimonitordoc.h"

#include "monitor/multi/multimonitordlg.h"
#include "monitor/multi/multimonitorview.h"
#include "platform/qt/childframe.h"
#include "platform/qt/doctemplate.h"

#include <QPointer>

CMultiMonitorDoc::CMultiMonitorDoc() = default;

CMultiMonitorDoc::~CMultiMonitorDoc() = default;

bool CMultiMonitorDoc::OnNewDocument() {
    if (const platqt::DocTemplate* owner = GetDocTemplate()) {
        SetTitle(owner->GetDocString(platqt::DocTemplate::Field::DocName));
    }
    return platqt::Document::OnNewDocument();
}

// waitCursor_ also marks that a close is already pending, so repeated attempts add no second
// waiter. The queued close comes back through this function, finds the dialog idle, drops the
// cursor and lets the base class decide. The guarded pointer covers a frame destroyed in the
// meantime.
bool CMultiMonitorDoc::CanCloseFrame(platqt::ChildFrame* frame) {
    const auto* view = frame != nullptr ? dynamic_cast<CMultiMonitorView*>(frame->GetActiveView()) : nullptr;
    CMultiMonitorDlg* dialog = view != nullptr ? view->dialog() : nullptr;
    if (dialog != nullptr && dialog->IsBusy() != 0) {
        if (!waitCursor_) {
            waitCursor_.emplace();
            (void)dialog->StopRead();
            dialog->whenIdle([guarded = QPointer<platqt::ChildFrame>(frame)] {
                if (guarded) {
                    QMetaObject::invokeMethod(guarded, &QWidget::close, Qt::QueuedConnection);
                }
            });
        }
        return false;
    }
    waitCursor_.reset();
    return platqt::Document::CanCloseFrame(frame);
}
