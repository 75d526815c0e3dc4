// Test helper: answers the print dialog and the print preview in place of the user and records each, so
// that no test waits on a modal window or a printer. The dialog gets a PDF printer (or a printer the test
// builds); the preview draws the pages it would show into images.
#pragma once

#include "platform/qt/printdialog.h"

#include <deque>
#include <functional>
#include <memory>
#include <QImage>
#include <QPrinter>
#include <string>
#include <vector>

namespace testsupport {

// A printer on A4 paper that writes a PDF file to path.
[[nodiscard]] std::unique_ptr<QPrinter> makePdfPrinter(const std::string& path);

// The number of pages of a PDF file as its page tree says; -1 when the file or its tree cannot be read.
[[nodiscard]] int pdfPageCount(const std::string& path);

// A word of a PDF page where pdftotext (poppler-utils) finds it, in points from the page's top left.
struct PdfWord {
    int page = 0; // 1-based
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    std::string text; // UTF-8, with pdftotext's HTML escapes
};

// Every word of a PDF file, page by page in reading order; empty when pdftotext cannot read the file.
[[nodiscard]] std::vector<PdfWord> pdfWords(const std::string& path);

class PrintAnswerer {
public:
    PrintAnswerer();
    PrintAnswerer(const PrintAnswerer&) = delete;
    PrintAnswerer& operator=(const PrintAnswerer&) = delete;
    ~PrintAnswerer();

    // Queues the answer to the next print dialog: a PDF printer to path with the copies and collation
    // chosen, and the pages from..to when from is above 0. Without a queued answer a dialog is cancelled.
    void printToPdf(std::string path, int copies = 1, bool collate = true, int fromPage = 0, int toPage = 0);
    // Queues a printer that make builds, for a printer of the test's own.
    void printWith(std::function<std::unique_ptr<QPrinter>()> make);
    void cancel();

    [[nodiscard]] const std::vector<platqt::PrintDialogRequest>& dialogs() const noexcept { return dialogs_; }

    // One preview as it was shown.
    struct Preview {
        int firstPage = 0;
        int lastPage = 0;
        int startPage = 0;
        int pagesShown = 0;
        std::vector<int> pages;     // the pages drawn, in order
        std::vector<QImage> images; // one A4 image of each, white where nothing was drawn
    };
    [[nodiscard]] const std::vector<Preview>& previews() const noexcept { return previews_; }

    // The resolution of preview images, in pixels per inch.
    void setPreviewDpi(int dpi) { previewDpi_ = dpi; }

private:
    std::unique_ptr<QPrinter> answerDialog(const platqt::PrintDialogRequest& request);
    void answerPreview(const platqt::PrintPreviewRequest& request);

    std::deque<std::function<std::unique_ptr<QPrinter>()>> answers_;
    std::vector<platqt::PrintDialogRequest> dialogs_;
    std::vector<Preview> previews_;
    int previewDpi_ = 50;
    platqt::PrintDialogHandler previousDialog_;
    platqt::PrintPreviewHandler previousPreview_;
};

// An A4 image of dpi pixels per inch, white, that knows its resolution (its device context maps
// millimetres right).
[[nodiscard]] QImage makeA4Image(int dpi);

} // namespace testsupport
