/*
 * Stands in for the print dialog and the preview, and reads back how many pages a PDF has. Queued
 * answers are functions that build a printer, called only when a dialog asks for one. A preview is
 * played through in the order begin, then prepare and draw for each page, then end, with each page
 * drawn into an image of its own. The page count comes from scanning the file's raw bytes for the
 * root of the page tree.
 */
#include "testsupport/printanswerer.h"

#include "platform/qt/devicecontext.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <QPageSize>
#include <QPainter>
#include <string_view>
#include <utility>

namespace testsupport {

std::unique_ptr<QPrinter> makePdfPrinter(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

// The position after the spaces from at on.
std::size_t skipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    return at;
}

// The number after "/Count" in a dictionary's body, or nullopt.
std::optional<int> countOf(std::string_view body) {
    for (std::size_t at = body.find("/Count"); at != std::string_view::npos;
         at = body.find("/Count", at + 1)) {
        // The name "/Count" is 6 characters long. In "/Count 12" the digits start at offset 7 and
        // the loop below builds 1, then 12.
        std::size_t digits = skipSpaces(body, at + 6);
        if (digits == at + 6) {
            continue; // another name that begins so
        }
        int value = 0;
        const std::size_t first = digits;
        while (digits < body.size() && body[digits] >= '0' && body[digits] <= '9') {
            value = value * 10 + (body[digits] - '0');
            ++digits;
        }
        // No digit after the spaces means no number here, and the search goes on to the next
        // "/Count".
        if (digits > first) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

int pdfPageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1;
    }
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view text(file);
    // The root of the page tree: the dictionary of type Pages that has no parent. A dictionary is taken
    // from its "<<" to the first ">>", as the writers put /Type before any nested dictionary. The search
    // is a plain scan: a pattern search over the compressed streams between can run out of stack.
    for (std::size_t type = text.find("/Type"); type != std::string_view::npos;
         type = text.find("/Type", type + 1)) {
        const std::size_t name = skipSpaces(text, type + 5);
        // The name must be exactly /Pages: "/Type /Page" fails the comparison, and a longer name
        // that begins with /Pages fails the check of the character after it.
        if (text.compare(name, 6, "/Pages") != 0 ||
            (name + 6 < text.size() && (std::isalnum(static_cast<unsigned char>(text[name + 6])) != 0))) {
            continue;
        }
        // The dictionary's start is the first "<<" after the last ">>" before the type, or after
        // the file's beginning when there is none.
        const std::size_t closedBefore = text.rfind(">>", type);
        const std::size_t open =
            text.find("<<", closedBefore == std::string_view::npos ? 0 : closedBefore + 2);
        const std::size_t close = text.find(">>", type);
        // A "<<" found only behind the type does not open the dictionary that holds it.
        if (open == std::string_view::npos || open > type || close == std::string_view::npos) {
            continue;
        }
        const std::string_view body = text.substr(open + 2, close - open - 2);
        // A Pages node with a parent counts only its own branch, not the whole document.
        if (body.find("/Parent") != std::string_view::npos) {
            continue;
        }
        if (const std::optional<int> count = countOf(body)) {
            return *count;
        }
    }
    return -1;
}

QImage makeA4Image(int dpi) {
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // A4 is 210 x 297 mm, so 50 dpi gives 413 x 585 pixels after rounding.
    QImage image(static_cast<int>(std::lround(mm.width() / 25.4 * dpi)),
                 static_cast<int>(std::lround(mm.height() / 25.4 * dpi)), QImage::Format_RGB32);
    // An inch is 0.0254 m, so 50 dpi becomes 1969 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// The saved handlers are the last members, so the queue and the lists exist before either new
// handler can be called.
PrintAnswerer::PrintAnswerer()
    : previousDialog_(platqt::setPrintDialogHandler(
          [this](const platqt::PrintDialogRequest& request) { return answerDialog(request); })),
      previousPreview_(platqt::setPrintPreviewHandler(
          [this](const platqt::PrintPreviewRequest& request) { answerPreview(request); })) {}

PrintAnswerer::~PrintAnswerer() {
    platqt::setPrintPreviewHandler(std::move(previousPreview_));
    platqt::setPrintDialogHandler(std::move(previousDialog_));
}

void PrintAnswerer::printToPdf(std::string path, int copies, bool collate, int fromPage, int toPage) {
    answers_.emplace_back([path = std::move(path), copies, collate, fromPage, toPage] {
        auto printer = makePdfPrinter(path);
        printer->setCopyCount(copies);
        printer->setCollateCopies(collate);
        // With fromPage at 0 the printer keeps its default range, and no page range is set.
        if (fromPage > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(fromPage, toPage);
        }
        return printer;
    });
}

void PrintAnswerer::printWith(std::function<std::unique_ptr<QPrinter>()> make) {
    answers_.push_back(std::move(make));
}

void PrintAnswerer::cancel() {
    // A null printer is how the handler reports a cancelled dialog.
    answers_.emplace_back([] { return std::unique_ptr<QPrinter>(); });
}

std::unique_ptr<QPrinter> PrintAnswerer::answerDialog(const platqt::PrintDialogRequest& request) {
    dialogs_.push_back(request);
    if (answers_.empty()) {
        return nullptr;
    }
    // The function is taken off the queue before it runs, so the queue is already right if it asks
    // for more answers.
    const auto make = std::move(answers_.front());
    answers_.pop_front();
    return make();
}

void PrintAnswerer::answerPreview(const platqt::PrintPreviewRequest& request) {
    Preview shown{request.firstPage, request.lastPage, request.startPage, request.pagesShown, {}, {}};
    // The begin and end hooks need a device context but belong to no page, so they draw on an
    // image that is not kept.
    QImage scratch = makeA4Image(previewDpi_);
    {
        QPainter painter(&scratch);
        platqt::DeviceContext dc(painter);
        if (request.begin) {
            request.begin(dc);
        }
    }
    // Start page 3 with two pages shown gives 3 and 4. The last page cuts this short: with
    // lastPage 3 only page 3 is drawn.
    for (int page = request.startPage;
         page < request.startPage + request.pagesShown && page <= request.lastPage; ++page) {
        QImage image = makeA4Image(previewDpi_);
        QPainter painter(&image);
        platqt::DeviceContext dc(painter);
        // A page that prepare turns down ends the preview and is not recorded, but the end hook
        // below still runs.
        if (!request.prepare || !request.prepare(dc, page)) {
            break;
        }
        if (request.draw) {
            request.draw(dc, page);
        }
        // Painting must be over before the image is moved away, as the painter still refers to it.
        painter.end();
        shown.pages.push_back(page);
        shown.images.push_back(std::move(image));
    }
    {
        // The painter of the begin step ended with its block, which frees the image for a second
        // one.
        QPainter painter(&scratch);
        platqt::DeviceContext dc(painter);
        if (request.end) {
            request.end(dc);
        }
    }
    previews_.push_back(std::move(shown));
}

} // namespace testsupport
