// One print job's pages on the user-interface thread: the abort dialog shows over the window that prints,
// which stays disabled, and the pages print one per turn of a local event loop, so that the program's
// windows keep repainting and the dialog's Cancel is heard between pages.
#pragma once

#include "platform/resourcelibrary.h"

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace platqt {

class AbortDialog;

// What one step of a job says.
enum class PageStep {
    More,   // a page printed; more follow
    Done,   // the job has no more pages (the step may have printed the last one)
    Failed, // the printer refused a page
};

enum class PrintRunEnd {
    Finished,  // every page printed
    Aborted,   // the user cancelled in the abort dialog
    Failed,    // a page failed
    OwnerGone, // the window that printed was destroyed
};

struct PrintRunHandlers {
    // Asked before each page and after the last: false stops the job as cancelled. Without it, the job
    // stops once the dialog's Cancel was pressed.
    std::function<bool()> abortProc;
    // The abort dialog's Cancel (and Escape, and its close button). Without it, Cancel hides the dialog
    // and the job stops before its next page.
    std::function<void()> dialogProc;
    // Told the dialog once it shows, for a printer class that keeps the dialog's handle.
    std::function<void(AbortDialog*)> dialogShown;
    // The library of the dialog's texts (nullptr: the library in use).
    std::shared_ptr<const plat::ResourceLibrary> resource;
};

// Runs printPage(0), printPage(1), ... one per turn of a local event loop until a step says Done or
// Failed, abortProc says stop, or owner is destroyed. Meanwhile owner is disabled and the abort dialog
// shows; afterwards the dialog is gone and owner, if it still exists, has its former enabled state
// back. The next page is scheduled only after a page returns, so a page never starts while another
// runs, even when a page's drawing shows a box of its own. owner may be nullptr.
PrintRunEnd runPrintJob(QWidget* owner, const std::function<PageStep(int index)>& printPage,
                        const PrintRunHandlers& handlers = {});

// The pages of a job of pages firstPage..lastPage in the order they go to the printer: with collation
// the whole job copies times (1..n, 1..n), without it each page copies times in a row (1, 1, 2, 2).
// A copy count below 1 counts as 1; an empty range gives no pages.
[[nodiscard]] std::vector<int> printPageOrder(int firstPage, int lastPage, int copies, bool collate);

// Discards a job that painter prints on printer: the printer drops it and a file it was writing to is
// removed, so that no partial document is left.
void discardPrintJob(QPainter& painter, QPrinter& printer);

// Tells the user that the printer refused the job, in the window framework's box.
void showPrintFailed();

} // namespace platqt
