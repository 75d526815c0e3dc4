/*
 * Titles the document from its template and puts off the closing of its window while the sheet is
 * busy, by refusing the close and queuing a new one for when the sheet is idle.
 */
#include "monitor/sheet/mnt2doc.h"

#include "monitor/sheet/drivemonitorsheet.h"
#include "monitor/sheet/monitor2view.h"
#include "platform/qt/childframe.h"
#include "platform/qt/doctemplate.h"

#include <QPointer>

CMnt2Doc::CMnt2Doc() = default;

CMnt2Doc::~CMnt2Doc() = default;

bool CMnt2Doc::OnNewDocument() {
    if (const platqt::DocTemplate* owner = GetDocTemplate()) {
        SetTitle(owner->GetDocString(platqt::DocTemplate::Field::DocName));
    }
    return platqt::Document::OnNewDocument();
}

bool CMnt2Doc::CanCloseFrame(platqt::ChildFrame* frame) {
    const auto* view = frame != nullptr ? dynamic_cast<CMonitor2View*>(frame->GetActiveView()) : nullptr;
    CDriveMonitorPropSheet* sheet = view != nullptr ? view->sheet() : nullptr;
    if (sheet != nullptr && sheet->IsRefreshBusy()) {
        // The cursor also marks that a close is already waiting, so repeated closes are refused
        // without registering a second callback.
        if (!waitCursor_) {
            waitCursor_.emplace();
            sheet->StopActivePage();
            sheet->whenIdle([guarded = QPointer<platqt::ChildFrame>(frame)] {
                if (guarded) {
                    // Queued, so the close starts from the event loop and not inside the sheet's
                    // callback; guarded is null if the frame has gone by then.
                    QMetaObject::invokeMethod(guarded, &QWidget::close, Qt::QueuedConnection);
                }
            });
        }
        return false;
    }
    waitCursor_.reset();
    return platqt::Document::CanCloseFrame(frame);
}
