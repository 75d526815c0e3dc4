/*
 * Runs a text report from the print dialog to the finished job. A subclass's Print calls
 * storeTexts and then printOut, which disables the owner, lets PrintSetup obtain and measure the
 * printer, and hands over to DoPrint. DoPrint collects the body through the subclass, paginates it
 * completely and then draws page by page through a canvas. The hooks hold the state shared by a
 * report class: its printing flag, abort flag and abort dialog.
 */
#include "ui/print/reportprinter.h"

#include "ids/stringids.h"
#include "platform/qt/printdialog.h"
#include "platform/qt/printrun.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "ui/print/celltext.h"
#include "ui/print/qtreportcanvas.h"

#include <algorithm>
#include <array>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <span>
#include <utility>

namespace drovane {

namespace {

constexpr int kMargin = 100; // 10 mm
constexpr int kBodyTenthsOfPoint = 100;
constexpr const char* kTitleFace = "宋体";

// The body font: the fixed-pitch face of the printed lists, 10 points in 0.1 mm.
platqt::LogFont bodyFont() {
    platqt::LogFont font;
    // 10 * 254 / 72 gives 35 in whole numbers, so the height is -35.
    font.height = -(kBodyTenthsOfPoint / 10 * 254 / 72);
    font.pitchAndFamily = platqt::FIXED_PITCH | platqt::FF_MODERN;
    font.faceName = platqt::loadString(kIdsPrintFontFace);
    return font;
}

void copyText(std::span<char> field, const char* text) {
    plat::copyBounded(field, text != nullptr ? std::string_view(text) : std::string_view());
}

// Clears a class's printing flag when a printout ends.
class PrintingScope {
public:
    // Raises the flag itself, so it must be created only after the flag was found clear; a nested
    // call would otherwise clear it for the outer printout.
    explicit PrintingScope(bool& flag) : flag_(flag) { flag_ = true; }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;
    ~PrintingScope() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

ReportPrinter::ReportPrinter(std::string_view jobName, TitleLook look)
    : jobName_(jobName), titleLook_(look) {}

ReportPrinter::~ReportPrinter() = default;

// Takes millimetres and keeps 0.1 mm; zero or a negative value leaves that margin alone.
// storeTexts puts the margins back to 10 mm, so values set before it are lost.
void ReportPrinter::SetMargins(int top, int bottom, int left, int right) {
    const auto set = [](int& margin, int millimetres) {
        if (millimetres > 0) {
            margin = millimetres * 10;
        }
    };
    set(topMargin_, top);
    set(bottomMargin_, bottom);
    set(leftMargin_, left);
    set(rightMargin_, right);
}

// Also resets the title's size, slant and weight and the margins, so each printout starts from the
// same defaults.
void ReportPrinter::storeTexts(const char* title, const char* header1, const char* header2,
                               const char* header3, int totalLines, int ruleEvery) {
    copyText(m_szTitle, title);
    copyText(m_szHeader[0], header1);
    copyText(m_szHeader[1], header2);
    copyText(m_szHeader[2], header3);
    m_nTotalLines = totalLines;
    m_nRuleEvery = ruleEvery;
    titlePointSize_ = 10;
    titleItalic_ = 1;
    titleWeight_ = platqt::FW_BOLD;
    topMargin_ = bottomMargin_ = leftMargin_ = rightMargin_ = kMargin;
}

int ReportPrinter::printOut(QWidget* owner, const ReportAbortHooks& hooks) {
    if (hooks.printing) {
        return 0;
    }
    const PrintingScope scope(hooks.printing);
    hooks.userAbort = 0;
    owner_ = owner;
    // The owner can be destroyed while the dialog or the job is running; the guard then turns null
    // and the widget is not touched again.
    const QPointer<QWidget> ownerGuard(owner);
    // Remembered so that an owner that was already disabled is not enabled afterwards.
    const bool ownerWasEnabled = owner != nullptr && owner->isEnabled();
    if (owner != nullptr) {
        owner->setEnabled(false);
    }
    // Leaving the dialog without a printer counts as a cancel, so the caller gets 1.
    const PrintOutcome outcome = PrintSetup() ? DoPrint(hooks) : PrintOutcome::Cancelled;
    if (ownerGuard) {
        ownerGuard->setEnabled(ownerWasEnabled);
    }
    switch (outcome) {
    case PrintOutcome::Printed:
    case PrintOutcome::Cancelled:
        return 1;
    case PrintOutcome::Refused:
        // Only now: a box over the disabled owner would be disabled with it.
        platqt::showPrintFailed();
        return 0;
    // Returns 0 without a message, as the window it would belong to no longer exists.
    case PrintOutcome::OwnerGone:
        break;
    }
    return 0;
}

platqt::LogFont ReportPrinter::titleFont() const {
    platqt::LogFont font;
    font.height = -(titlePointSize_ * 254 / 72);
    font.weight = titleWeight_;
    font.italic = titleItalic_ != 0;
    font.charSet = titleLook_.charSet;
    font.quality = titleLook_.quality;
    font.pitchAndFamily = titleLook_.pitchAndFamily;
    font.faceName = kTitleFace;
    return font;
}

// Stores the printer and its measurements for DoPrint. The fonts are measured in 0.1 mm mapping
// mode, and the page size, which comes in millimetres, is multiplied by 10 to match: 190 becomes
// 1900.
bool ReportPrinter::PrintSetup() {
    platqt::PrintDialogRequest request;
    request.owner = owner_;
    request.pageRange = false;
    request.copies = 1;
    request.collate = true;
    printer_ = platqt::showPrintDialog(request);
    if (!printer_) {
        return false;
    }
    platqt::DeviceContext dc(*printer_);
    dc.SetMapMode(platqt::MM_LOMETRIC);
    dc.SelectFont(bodyFont());
    const platqt::TextMetrics body = dc.GetTextMetrics();
    lineHeight_ = body.height + body.externalLeading;
    aveCharWidth_ = body.aveCharWidth;
    pageWidth_ = dc.GetDeviceCaps(platqt::HORZSIZE) * 10;
    pageHeight_ = dc.GetDeviceCaps(platqt::VERTSIZE) * 10;
    dc.SelectFont(titleFont());
    const platqt::TextMetrics title = dc.GetTextMetrics();
    titleLineHeight_ = title.height + title.externalLeading;

    // Copies of the derived values for this object; paginate works them out again from the same
    // metrics.
    const report::ReportGeometry geometry = report::reportGeometry(metrics());
    headerHeight_ = geometry.headerHeight;
    lineStep_ = geometry.lineStep;
    linesFirstPage_ = geometry.linesFirstPage;
    linesLaterPages_ = geometry.linesLaterPages;
    charsPerLine_ = geometry.charsPerLine;
    return true;
}

report::ReportMetrics ReportPrinter::metrics() const {
    report::ReportMetrics m;
    m.pageWidth = pageWidth_;
    m.pageHeight = pageHeight_;
    m.lineHeight = lineHeight_;
    m.aveCharWidth = aveCharWidth_;
    m.titleLineHeight = titleLineHeight_;
    m.top = topMargin_;
    m.bottom = bottomMargin_;
    m.left = leftMargin_;
    m.right = rightMargin_;
    return m;
}

// Needs printTime_ to be set. collectBody is where the subclass's lines are read, so calling this
// twice would read them twice.
report::ReportContent ReportPrinter::content() {
    report::ReportContent c;
    c.title = plat::bufferText(m_szTitle);
    const QDate date = printTime_.date();
    const QTime time = printTime_.time();
    c.dateTime = report::formatReportTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                          time.second());
    for (std::size_t k = 0; k < c.header.size(); ++k) {
        c.header[k] = plat::bufferText(m_szHeader[k]);
    }
    c.sections = collectBody();
    c.ruleEvery = m_nRuleEvery;
    return c;
}

ReportPrinter::PrintOutcome ReportPrinter::DoPrint(const ReportAbortHooks& hooks) {
    printTime_ = QDateTime::currentDateTime();
    // Takes the printer out of the member, so another job needs PrintSetup again. Declared before
    // the painter, it is also destroyed after it.
    const std::unique_ptr<QPrinter> printer = std::move(printer_);
    {
        // The inner block ends this measuring context before the painter opens on the same
        // printer.
        platqt::DeviceContext measure(*printer);
        measure.SetMapMode(platqt::MM_LOMETRIC);
        measure.SelectFont(bodyFont());
        // The width must be taken the way QtReportCanvas draws the line, with tab stops if it has
        // a tab and on cells if not, or lines would be cut at the wrong place.
        pages_ = report::paginate(metrics(), content(), [&measure](std::string_view line) {
            return line.find('\t') != std::string_view::npos ? measure.GetTabbedTextExtent(line).width()
                                                             : cellTextWidth(measure, line);
        });
    }
    pageCount_ = static_cast<int>(pages_.size());
    // The copies become entries in the page order. The dialog's count and collation must therefore
    // be read before the printer's own count is set to 1, which keeps it from multiplying them
    // again.
    const std::vector<int> order =
        platqt::printPageOrder(1, pageCount_, printer->copyCount(), printer->collateCopies());
    printer->setCopyCount(1);
    printer->setDocName(QString::fromStdString(jobName_));

    QPainter painter;
    if (!painter.begin(printer.get())) {
        return PrintOutcome::Refused;
    }
    platqt::DeviceContext dc(painter);
    dc.SetMapMode(platqt::MM_LOMETRIC);
    QtReportCanvas canvas(dc, bodyFont(), titleFont());

    platqt::PrintRunHandlers handlers;
    handlers.abortProc = hooks.abortProc;
    handlers.dialogProc = hooks.abortDlgProc;
    handlers.dialogShown = [&hooks](platqt::AbortDialog* dialog) { hooks.abortDialog = dialog; };
    handlers.resource = hooks.resource;
    const platqt::PrintRunEnd end = platqt::runPrintJob(
        owner_,
        [&](int index) {
            // Opening the painter already started the first page, so a new one is requested only
            // from the second step on.
            if (index > 0 && !printer->newPage()) {
                return platqt::PageStep::Failed;
            }
            // The order holds page numbers from 1, as PrintPage expects.
            PrintPage(canvas, order[static_cast<std::size_t>(index)]);
            return static_cast<std::size_t>(index) + 1 < order.size() ? platqt::PageStep::More
                                                                      : platqt::PageStep::Done;
        },
        handlers);
    // Drops the shared pointer however the run ended, so the hooks don't keep a dialog of a
    // finished job.
    hooks.abortDialog.clear();

    switch (end) {
    case platqt::PrintRunEnd::Finished:
        // Ending the painter can still fail after the last page was drawn, and that counts as a
        // refusal.
        return painter.end() ? PrintOutcome::Printed : PrintOutcome::Refused;
    case platqt::PrintRunEnd::Aborted:
        platqt::discardPrintJob(painter, *printer);
        return PrintOutcome::Cancelled;
    case platqt::PrintRunEnd::Failed:
        platqt::discardPrintJob(painter, *printer);
        return PrintOutcome::Refused;
    case platqt::PrintRunEnd::OwnerGone:
        break;
    }
    platqt::discardPrintJob(painter, *printer);
    return PrintOutcome::OwnerGone;
}

void ReportPrinter::PrintPage(report::ReportCanvas& canvas, int page) {
    report::drawPage(pages_[static_cast<std::size_t>(page - 1)], canvas);
}

// Reads until getLine returns 0, so a source has to return 0 at some point. A non-zero return with
// length 0 is kept as a blank line.
std::vector<std::string> ReportPrinter::readLines(const std::function<int(char*, int*, int)>& getLine) {
    std::vector<std::string> lines;
    std::array<char, kLineBufferSize> buffer{};
    for (;;) {
        // Cleared before each call, so the end of a longer line can't show up behind a shorter
        // one.
        buffer.fill('\0');
        int length = 0;
        if (getLine(buffer.data(), &length, kLineBufferSize) == 0) {
            break;
        }
        // The reported length is limited to the buffer, and the text also stops at the first zero
        // byte: "abc" with length 10 keeps 3 bytes.
        std::string_view line(buffer.data(),
                              static_cast<std::size_t>(std::clamp(length, 0, kLineBufferSize)));
        line = line.substr(0, line.find('\0'));
        lines.emplace_back(line.substr(0, plat::utf8FitLength(line, line.size())));
    }
    return lines;
}

} // namespace drovane
