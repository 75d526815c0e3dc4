/*
 * Asks for printer settings and shows print previews, through an installed handler if there is one
 * and otherwise through Qt's own dialogs. A preview holds no pages itself: whenever Qt's dialog
 * wants them painted, the request's callbacks run again from the first page and draw into the
 * dialog's printer. The request is used by reference, so it must stay alive until the call
 * returns.
 */
#include "platform/qt/printdialog.h"

#include "platform/qt/devicecontext.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QString>
#include <utility>

namespace platqt {

namespace {

PrintDialogHandler& installedDialogHandler() {
    static PrintDialogHandler handler;
    return handler;
}

PrintPreviewHandler& installedPreviewHandler() {
    static PrintPreviewHandler handler;
    return handler;
}

std::unique_ptr<QPrinter> showQtPrintDialog(const PrintDialogRequest& request) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCopyCount(request.copies);
    printer->setCollateCopies(request.collate);
    // Direct printing skips the dialog only if the system has a default printer; without one the
    // user is still asked.
    if (request.direct && !QPrinterInfo::defaultPrinter().isNull()) {
        return printer;
    }
    QPrintDialog dialog(printer.get(), request.owner);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize |
                                                       QAbstractPrintDialog::PrintCollateCopies;
    if (request.pageRange) {
        options |= QAbstractPrintDialog::PrintPageRange;
        // An unknown last page becomes INT_MAX, so the dialog sets no real upper limit on the
        // range.
        dialog.setMinMax(request.minPage, request.maxPage == kPageUnknown ? INT_MAX : request.maxPage);
    }
    dialog.setOptions(options);
    dialog.setEnabled(true); // a printout disables its owner first, which would disable the dialog too
    if (dialog.exec() != QDialog::Accepted) {
        // Null tells the caller that the user cancelled; the printer made above is discarded.
        return nullptr;
    }
    return printer;
}

// Draws the pages of a preview into the preview's printer.
void paintPreview(const PrintPreviewRequest& request, QPrinter& printer) {
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return;
    }
    // Declared after the painter, so it is destroyed before the painter it draws with.
    DeviceContext dc(painter);
    if (request.begin) {
        request.begin(dc);
    }
    for (int page = request.firstPage; page <= request.lastPage; ++page) {
        // A page is prepared before newPage, so a refused page leaves no blank sheet: with pages 1
        // to 5 and page 3 refused, two pages come out. Without a prepare callback nothing is
        // drawn, but begin and end still run.
        if (!request.prepare || !request.prepare(dc, page)) {
            break;
        }
        if (page > request.firstPage) {
            printer.newPage();
        }
        if (request.draw) {
            request.draw(dc, page);
        }
    }
    if (request.end) {
        request.end(dc);
    }
}

void showRealPreview(const PrintPreviewRequest& request) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, request.owner);
    if (!request.title.empty()) {
        dialog.setWindowTitle(QString::fromStdString(request.title));
    }
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&request](QPrinter* target) { paintPreview(request, *target); });
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
        if (request.pagesShown >= 2) {
            preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
        }
        // The start page once, when the pages first exist; later the user leafs through freely.
        const int startIndex = request.startPage - request.firstPage + 1;
        // Shared, because the lambda's own copies are const and the flag must keep its value from
        // one signal to the next.
        auto started = std::make_shared<bool>(false);
        QObject::connect(preview, &QPrintPreviewWidget::previewChanged, preview,
                         [preview, startIndex, started] {
                             if (!*started && preview->pageCount() > 0) {
                                 *started = true;
                                 // Preview pages count from 1: first page 3 and start page 5 give
                                 // index 3. The clamp matters when prepare ended the preview
                                 // early: with only two pages, index 3 becomes 2.
                                 preview->setCurrentPage(std::clamp(startIndex, 1, preview->pageCount()));
                             }
                         });
    }
    dialog.exec();
}

} // namespace

std::unique_ptr<QPrinter> showPrintDialog(const PrintDialogRequest& request) {
    // A copy, so that a handler may replace itself while it answers.
    const PrintDialogHandler handler = installedDialogHandler();
    return handler ? handler(request) : showQtPrintDialog(request);
}

// Returns the previous handler, so that the caller can put it back; an empty handler brings back
// Qt's dialog.
PrintDialogHandler setPrintDialogHandler(PrintDialogHandler handler) {
    return std::exchange(installedDialogHandler(), std::move(handler));
}

void showPrintPreview(const PrintPreviewRequest& request) {
    // Copied for the same reason as in showPrintDialog.
    const PrintPreviewHandler handler = installedPreviewHandler();
    if (handler) {
        handler(request);
        return;
    }
    showRealPreview(request);
}

PrintPreviewHandler setPrintPreviewHandler(PrintPreviewHandler handler) {
    return std::exchange(installedPreviewHandler(), std::move(handler));
}

} // namespace platqt
