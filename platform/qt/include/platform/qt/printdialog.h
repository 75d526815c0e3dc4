// The print dialog and the print preview. Every print dialog of the program goes through
// showPrintDialog() and every preview through showPrintPreview(), so that a test can install handlers
// that answer in place of the user (a PDF printer, pages drawn into images) and no test ever waits on a
// modal window.
#pragma once

#include "platform/qt/printinfo.h"

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace platqt {

class DeviceContext;

struct PrintDialogRequest {
    QWidget* owner = nullptr;
    // No dialog: the default printer as it is set up. Where the machine has no default printer, the
    // dialog is shown all the same, so that the user can choose a printer or a file.
    bool direct = false;
    // The user may choose pages from minPage to maxPage (kPageUnknown: any page from minPage).
    bool pageRange = true;
    int minPage = 1;
    int maxPage = kPageUnknown;
    // What the dialog offers first.
    int copies = 1;
    bool collate = true;
};

// Shows the print dialog and returns the printer the user set up (its page range, copy count and
// collation as chosen), or nullptr when the user cancelled. While a handler is installed, the handler
// answers instead and nothing is shown. User-interface thread only.
std::unique_ptr<QPrinter> showPrintDialog(const PrintDialogRequest& request);

using PrintDialogHandler = std::function<std::unique_ptr<QPrinter>(const PrintDialogRequest&)>;

// Installs handler in place of the real dialog (an empty handler restores it) and returns the handler it
// replaces.
PrintDialogHandler setPrintDialogHandler(PrintDialogHandler handler);

// What a preview asks of the document it shows. The preview draws pages from firstPage on, each onto a
// context of its own device (a printer page, an image); begin and end run once around a drawing of the
// pages, on a context of the same kind.
struct PrintPreviewRequest {
    QWidget* owner = nullptr;
    std::string title; // UTF-8
    int firstPage = 1;
    int lastPage = kPageUnknown;
    int startPage = 1;  // the page shown first
    int pagesShown = 1; // 1 or 2 side by side
    std::function<void(DeviceContext&)> begin;
    // Prepares the context for page; false when the document has no such page (nothing is drawn).
    std::function<bool(DeviceContext&, int page)> prepare;
    std::function<void(DeviceContext&, int page)> draw;
    std::function<void(DeviceContext&)> end;
};

// Shows the preview as a modal window until the user closes it. While a handler is installed, the handler
// answers instead and nothing is shown. User-interface thread only.
void showPrintPreview(const PrintPreviewRequest& request);

using PrintPreviewHandler = std::function<void(const PrintPreviewRequest&)>;

// Installs handler in place of the real preview (an empty handler restores it) and returns the handler
// it replaces.
PrintPreviewHandler setPrintPreviewHandler(PrintPreviewHandler handler);

} // namespace platqt
