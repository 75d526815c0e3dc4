// The view's print commands: print, direct print and preview, run through the view's print hooks.
#include "platform/qt/childframe.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/printdialog.h"
#include "platform/qt/printinfo.h"
#include "platform/qt/printrun.h"
#include "platform/qt/view.h"

#include <algorithm>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QPrinter>
#include <QString>

namespace platqt {

namespace {

// The printable area of the context's device in its logical units.
QRect pageRect(const DeviceContext& dc) {
    // The result depends on the mapping in force, so callers prepare the context first.
    return dc.DPtoLP(QRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)));
}

// Clears a flag when the scope ends, unless its owner went away meanwhile.
class PrintingFlag {
public:
    PrintingFlag(View* view, bool& flag) : view_(view), flag_(flag) { flag_ = true; }
    // A copy would clear the flag as soon as it went out of scope, while the job still runs.
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;
    ~PrintingFlag() {
        // The flag is a member of the view, so writing to it after the view is gone would touch
        // freed memory.
        if (view_) {
            flag_ = false;
        }
    }

private:
    QPointer<View> view_;
    bool& flag_;
};

} // namespace

bool View::OnCommand(unsigned id) {
    switch (id) {
    case kIdFilePrint:
        OnFilePrint();
        return true;
    case kIdFilePrintDirect:
        OnFilePrintDirect();
        return true;
    case kIdFilePrintPreview:
        OnFilePrintPreview();
        return true;
    case kIdFileClose:
        if (ChildFrame* frame = GetParentFrame()) {
            frame->close();
        }
        // The command counts as handled even when the view has no frame to close.
        return true;
    default:
        return false;
    }
}

void View::OnUpdateCommand(unsigned /*id*/, CommandUi& /*ui*/) {}

bool View::OnPreparePrinting(PrintInfo& info) {
    return DoPreparePrinting(info);
}

bool View::DoPreparePrinting(PrintInfo& info) {
    // A preview needs no dialog and offers the full range of pages.
    if (info.preview) {
        info.fromPage = info.minPage;
        info.toPage = info.maxPage;
        return true;
    }
    PrintDialogRequest request;
    request.owner = window();
    request.direct = info.directPrint;
    request.minPage = info.minPage;
    request.maxPage = info.maxPage;
    info.printer = showPrintDialog(request);
    // No printer means no job, and the false result makes printJob() stop.
    if (!info.printer) {
        return false;
    }
    const QPrinter& printer = *info.printer;
    // QPrinter reports page 0 when no range was set, and the whole document is then printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // The chosen range is cut to the document's: 5 to 20 out of pages 1 to 10 becomes 5 to 10.
        info.fromPage = std::max(printer.fromPage(), info.minPage);
        info.toPage = std::min(printer.toPage(), info.maxPage);
    } else {
        info.fromPage = info.minPage;
        info.toPage = info.maxPage;
    }
    return true;
}

void View::OnBeginPrinting(DeviceContext& /*dc*/, PrintInfo& /*info*/) {}

void View::OnPrepareDC(DeviceContext& /*dc*/, PrintInfo* info) {
    // With an unknown page count only page 1 is printed, unless an override decides otherwise:
    // page 2 sets continuePrinting to false and ends the run.
    if (info != nullptr && info->maxPage == kPageUnknown) {
        info->continuePrinting = info->currentPage == 1;
    }
}

void View::OnPrint(DeviceContext& dc, PrintInfo& /*info*/) {
    OnDraw(dc);
}

void View::OnEndPrinting(DeviceContext& /*dc*/, PrintInfo& /*info*/) {}

void View::OnDraw(DeviceContext& /*dc*/) {}

void View::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DeviceContext dc(painter);
    // Null tells OnPrepareDC() that this is for the screen and not for a print job.
    OnPrepareDC(dc, nullptr);
    OnDraw(dc);
}

void View::OnFilePrint() {
    printJob(false);
}

void View::OnFilePrintDirect() {
    printJob(true);
}

void View::printJob(bool direct) {
    // Printing and preview share this flag, so neither can start while the other is running.
    if (printing_) {
        return;
    }
    // The view can be destroyed while the job is under way; self turns null then, and is tested
    // before the view is used again.
    const QPointer<View> self(this);
    const PrintingFlag flag(this, printing_);
    PrintInfo info;
    info.directPrint = direct;
    // An override may return true without having set a printer, so that is checked as well.
    if (!OnPreparePrinting(info) || !info.printer || !self) {
        return;
    }
    QPrinter& printer = *info.printer;
    // The name has to be set before begin(), which starts the document.
    if (printer.docName().isEmpty() && document_ != nullptr) {
        printer.setDocName(QString::fromStdString(document_->GetTitle()));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        showPrintFailed();
        return;
    }
    DeviceContext dc(painter);
    OnBeginPrinting(dc, info);
    // OnBeginPrinting may have learnt how many pages the document has.
    info.toPage = std::clamp(info.toPage, info.minPage, std::max(info.minPage, info.maxPage));

    int page = info.fromPage;
    // The callback handles one page per call. index counts the calls from 0, while page holds the
    // document's own number, so a range starting at page 5 has index 0 there.
    const PrintRunEnd end = runPrintJob(window(), [&](int index) {
        if (!self || page > info.toPage) {
            return PageStep::Done;
        }
        info.currentPage = page;
        OnPrepareDC(dc, &info);
        // This is how a document of unknown length ends its job.
        if (!info.continuePrinting) {
            return PageStep::Done;
        }
        // begin() has already opened the first sheet. The later ones are opened only after
        // OnPrepareDC() agreed, so no blank page follows the last one.
        if (index > 0 && !printer.newPage()) {
            return PageStep::Failed;
        }
        // Worked out for each page, since OnPrepareDC() may have changed the mapping.
        info.drawRect = pageRect(dc);
        OnPrint(dc, info);
        ++page;
        return page > info.toPage ? PageStep::Done : PageStep::More;
    });

    if (!self) {
        discardPrintJob(painter, printer);
        return;
    }
    // Called after a failed or cancelled run too, so that it can undo what OnBeginPrinting() set
    // up.
    OnEndPrinting(dc, info);
    if (end == PrintRunEnd::Finished) {
        // Ending the painter completes the document and can itself fail.
        if (!painter.end()) {
            showPrintFailed();
        }
        return;
    }
    // An unfinished run is thrown away, but only a failure is reported; a cancelled one ends
    // quietly.
    discardPrintJob(painter, printer);
    if (end == PrintRunEnd::Failed) {
        showPrintFailed();
    }
}

void View::OnFilePrintPreview() {
    if (printing_) {
        return;
    }
    const QPointer<View> self(this);
    const PrintingFlag flag(this, printing_);
    PrintInfo info;
    info.preview = true;
    if (!OnPreparePrinting(info) || !self) {
        return;
    }
    PrintPreviewRequest request;
    request.owner = window();
    request.title = document_ != nullptr ? document_->GetTitle() : std::string();
    request.firstPage = info.minPage;
    request.lastPage = std::max(info.maxPage, info.minPage);
    // OnPreparePrinting() may have chosen the page to open with; it is kept within the offered
    // pages.
    request.startPage = std::clamp(info.currentPage, request.firstPage, request.lastPage);
    request.pagesShown = info.previewPages >= 2 ? 2 : 1;
    // The callbacks refer to local variables of this method, so they must not be called after it
    // returns.
    request.begin = [this, &self, &info](DeviceContext& dc) {
        // The prepare callback may have left this false when it passed the last page.
        info.continuePrinting = true;
        if (self) {
            OnBeginPrinting(dc, info);
        }
    };
    request.prepare = [this, &self, &info](DeviceContext& dc, int page) {
        if (!self) {
            return false;
        }
        if (page > info.maxPage) {
            return false; // OnBeginPrinting counted fewer pages than the preview offered
        }
        info.currentPage = page;
        OnPrepareDC(dc, &info);
        // False tells the preview that this page does not exist.
        return info.continuePrinting;
    };
    request.draw = [this, &self, &info](DeviceContext& dc, int /*page*/) {
        if (self) {
            info.drawRect = pageRect(dc);
            OnPrint(dc, info);
        }
    };
    request.end = [this, &self, &info](DeviceContext& dc) {
        if (self) {
            OnEndPrinting(dc, info);
        }
    };
    showPrintPreview(request);
}

} // namespace platqt
