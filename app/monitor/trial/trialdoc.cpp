/*
 * Titles the document from its template and lets a window close in two passes. The first is
 * refused while the dialog does its closing writes, and their completion closes the frame again,
 * which then passes. The engaged wait cursor also marks that the writes were begun.
 */
#include "monitor/trial/trialdoc.h"

#include "monitor/trial/trialview.h"
#include "platform/qt/childframe.h"
#include "platform/qt/doctemplate.h"

#include <QPointer>

CTrialDoc::CTrialDoc() = default;

CTrialDoc::~CTrialDoc() = default;

bool CTrialDoc::OnNewDocument() {
    if (const platqt::DocTemplate* owner = GetDocTemplate()) {
        SetTitle(owner->GetDocString(platqt::DocTemplate::Field::DocName));
    }
    return platqt::Document::OnNewDocument();
}

bool CTrialDoc::CanCloseFrame(platqt::ChildFrame* frame) {
    const auto* view = frame != nullptr ? dynamic_cast<CTrialView*>(frame->GetActiveView()) : nullptr;
    CTrialRunDlg* dialog = view != nullptr ? view->dialog() : nullptr;
    if (dialog != nullptr && !dialog->closeDone()) {
        if (!waitCursor_) {
            waitCursor_.emplace();
            dialog->beginClose([guarded = QPointer<platqt::ChildFrame>(frame)] {
                if (guarded) {
                    // Queued, so the frame closes from the event loop, not inside the dialog's
                    // callback.
                    QMetaObject::invokeMethod(guarded, &QWidget::close, Qt::QueuedConnection);
                }
            });
        }
        return false;
    }
    waitCursor_.reset();
    return platqt::Document::CanCloseFrame(frame);
}
