/*
 * Prints a job page by page inside a local event loop, with an abort dialog shown and the owner
 * disabled. Each step prints once and queues the next, so clicks are handled between pages; the
 * loop ends when the pages are done, fail, are aborted or lose their owner. Helpers work out the
 * page order, discard a job and report a failure.
 */
#include "platform/qt/printrun.h"

#include "platform/qt/abortdialog.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"

#include <algorithm>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace platqt {

namespace {

// The state of one run, shared by the loop's steps.
struct Run {
    Run(const std::function<PageStep(int)>& pages, const PrintRunHandlers& hooks)
        : printPage(pages), handlers(hooks) {}

    const std::function<PageStep(int)>& printPage;
    const PrintRunHandlers& handlers;
    QEventLoop loop;
    PrintRunEnd end = PrintRunEnd::Finished;
    bool cancelled = false;
    bool over = false;
    int next = 0;

    // An abortProc decides alone; the cancelled flag counts only without one.
    [[nodiscard]] bool goOn() const { return handlers.abortProc ? handlers.abortProc() : !cancelled; }

    void finish(PrintRunEnd how) {
        end = how;
        over = true;
        loop.quit();
    }

    void step() {
        // A queued step can still arrive after the run has ended, and must not print.
        if (over) {
            return;
        }
        if (!goOn()) {
            finish(PrintRunEnd::Aborted);
            return;
        }
        switch (printPage(next++)) {
        case PageStep::Failed:
            finish(PrintRunEnd::Failed);
            return;
        case PageStep::Done:
            // Asked again after the last page, so a cancel during that page still reports Aborted.
            finish(goOn() ? PrintRunEnd::Finished : PrintRunEnd::Aborted);
            return;
        case PageStep::More:
            QTimer::singleShot(0, &loop, [this] { step(); });
            return;
        }
    }
};

} // namespace

PrintRunEnd runPrintJob(QWidget* owner, const std::function<PageStep(int)>& printPage,
                        const PrintRunHandlers& handlers) {
    Run run(printPage, handlers);
    const QPointer<QWidget> ownerGuard(owner);
    const bool ownerWasEnabled = owner != nullptr && owner->isEnabled();

    // The callback holds the QPointer by reference, so it sees the dialog assigned here, or null
    // once that is gone. A dialogProc replaces the default cancel entirely, and cancelled then
    // stays false.
    QPointer<AbortDialog> dialog = new AbortDialog(owner, handlers.resource, [&run, &handlers, &dialog] {
        if (handlers.dialogProc) {
            handlers.dialogProc();
            return;
        }
        run.cancelled = true;
        if (dialog) {
            dialog->deleteLater();
        }
    });
    if (owner != nullptr) {
        owner->setEnabled(false);
        QObject::connect(owner, &QObject::destroyed, &run.loop,
                         [&run] { run.finish(PrintRunEnd::OwnerGone); });
    }
    dialog->setEnabled(true); // a window of a disabled owner is disabled with it
    dialog->show();
    dialog->cancelButton()->setFocus();
    if (handlers.dialogShown) {
        handlers.dialogShown(dialog);
    }

    // Queued rather than called, because quit has no effect on a loop that is not yet running.
    QTimer::singleShot(0, &run.loop, [&run] { run.step(); });
    run.loop.exec();
    run.over = true;

    // Null, and harmless to delete, if a cancel or the owner's destruction already removed the
    // dialog.
    delete dialog.data();
    if (ownerGuard) {
        // Puts back the former state, so an owner that was disabled before stays disabled.
        ownerGuard->setEnabled(ownerWasEnabled);
    }
    return run.end;
}

// Pages 1 to 2 in two copies give 1, 2, 1, 2 collated and 1, 1, 2, 2 otherwise. Copies below 1
// count as 1, and a reversed range gives no pages.
std::vector<int> printPageOrder(int firstPage, int lastPage, int copies, bool collate) {
    std::vector<int> order;
    if (lastPage < firstPage) {
        return order;
    }
    copies = std::max(copies, 1);
    const int outer = collate ? copies : 1;
    const int inner = collate ? 1 : copies;
    for (int pass = 0; pass < outer; ++pass) {
        for (int page = firstPage; page <= lastPage; ++page) {
            order.insert(order.end(), static_cast<std::size_t>(inner), page);
        }
    }
    return order;
}

void discardPrintJob(QPainter& painter, QPrinter& printer) {
    (void)printer.abort();
    if (painter.isActive()) {
        (void)painter.end();
    }
    // A PDF job may leave a partial file, removed only after the painter has ended and let go of
    // it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        (void)QFile::remove(printer.outputFileName());
    }
}

void showPrintFailed() {
    (void)frameworkMessageBox(loadString(kIdsPrintFailed), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace platqt
