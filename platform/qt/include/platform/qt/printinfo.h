// What a view's print hooks know of one print job or preview.
#pragma once

#include <any>
#include <memory>
#include <QRect>

class QPrinter;

namespace platqt {

// A page number meaning "not known yet": the job then runs until a view's OnPrepareDC says it ends.
inline constexpr int kPageUnknown = 0xFFFF;

struct PrintInfo {
    PrintInfo();
    PrintInfo(const PrintInfo&) = delete;
    PrintInfo& operator=(const PrintInfo&) = delete;
    ~PrintInfo();

    // The pages the document has; OnPreparePrinting sets them, the print dialog offers them.
    int minPage = 1;
    int maxPage = kPageUnknown;
    // The pages to print, as the print dialog left them (the document's pages unless the user chose).
    int fromPage = 1;
    int toPage = kPageUnknown;
    // The page being printed. In OnPreparePrinting of a preview: the page the preview shows first.
    int currentPage = 1;
    // Pages a preview shows side by side: 1 or 2.
    int previewPages = 1;
    // The view's own data for the job (OnBeginPrinting to OnEndPrinting).
    std::any userData;
    // Cleared by OnPrepareDC to end a job whose length was not known.
    bool continuePrinting = true;
    bool preview = false;
    // Printing to the default printer without the print dialog.
    bool directPrint = false;
    // The page's printable area in logical units, set after OnPrepareDC for each page.
    QRect drawRect;
    // The printer of the job, once the print dialog (or the default printer) gave one; none in a preview.
    std::unique_ptr<QPrinter> printer;
};

} // namespace platqt
