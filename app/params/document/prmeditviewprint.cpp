// The parameter view's printing: the parameter list in one column, in twips (y upwards), a seven-line
// header on the first page and a footer on every page.
#include "ids/stringids.h"
#include "Kestrom.h"
#include "params/document/prmdataset.h"
#include "params/document/prmeditview.h"
#include "params/document/prmviewpages.h"
#include "params/print/prmprintlayout.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/printinfo.h"
#include "platform/qt/resources.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "ui/print/celltext.h"

#include <QDateTime>
#include <QLocale>
#include <string>
#include <string_view>
#include <vector>

namespace {

using drovane::PrmPrintLayout;

// The value of m_nPrintKind for which printHeader adds the compared file and the compared model.
constexpr int kPrintKindCompared = 2;
constexpr int kModelItem = 3;
constexpr int kTitleSize = 260;
// The header of page 1 and the rules around every body's column title.
constexpr int kHeaderRuleTop = -692;
constexpr int kHeaderRuleBottom = -724;
constexpr int kTitleY = -800;
constexpr int kSubtitleY = -1060;
constexpr int kModelY = -1320;
constexpr int kHeaderEndTop = -1592;
constexpr int kHeaderEndBottom = -1624;
// These distances are subtracted from a base y, either the body's top or the y at which the body
// ended, so this rule runs from 12 to 44 twips below that base.
constexpr int kBodyRuleTop = 12;
constexpr int kBodyRuleBottom = 44;
constexpr int kColumnTitle = 120;
constexpr int kBodyThinTop = 416;
constexpr int kBodyThinBottom = 432;
// The footer.
constexpr int kFooterY = -100;
constexpr int kFooterRight = 100;
// Added to -height: on a page 16838 twips high the page number stands at y -16478. The date stamp
// and the list's title use kFooterY instead and so stand near the top edge.
constexpr int kPageNumberLift = 360;

// Expects index to name a size in millimetres (HORZSIZE or VERTSIZE); 210 mm comes to about 11,905
// twips.
int twipsOfCaps(const platqt::DeviceContext& dc, int index) {
    return drovane::twipsOfMillimetres(dc.GetDeviceCaps(index));
}

// y grows upwards, so bottom is the smaller number: top -692 with bottom -724 gives a bar 32 twips
// thick.
void rule(platqt::DeviceContext& dc, int width, int top, int bottom) {
    dc.FillSolidRect(
        QRect(QPoint(PrmPrintLayout::kRuleInset, top), QPoint(width - PrmPrintLayout::kRuleInset, bottom)),
        0);
}

platqt::LogFont printFont() {
    platqt::LogFont font;
    font.height = -PrmPrintLayout::kFontHeight;
    font.faceName = platqt::loadString(drovane::kIdsPrintFontFace);
    return font;
}

} // namespace

// The data of one print run, held in info.userData from OnBeginPrinting to OnEndPrinting. The
// entries of lines are views into the text buffers of list, so list must not be replaced or
// rewritten while lines is in use.
struct CPrmEditView::PrintJob {
    std::unique_ptr<SPrdPrint_Data> list = std::make_unique<SPrdPrint_Data>();
    std::string title;
    std::vector<std::string_view> lines;
};

// The pointer form of any_cast gives null for an empty userData or another type instead of
// throwing, so a run without a list yields null. The result is valid only while the job lives.
const SPrdPrint_Data* CPrmEditView::printList(const platqt::PrintInfo& info) {
    const auto* job = std::any_cast<std::shared_ptr<PrintJob>>(&info.userData);
    return job != nullptr && *job ? (*job)->list.get() : nullptr;
}

// Makes the list once per run; the later callbacks read it from info.userData. When it cannot be
// made, userData stays empty, which OnPrepareDC takes as the signal to stop and OnPrint as the
// signal to draw nothing.
void CPrmEditView::OnBeginPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) {
    dc.SetMapMode(platqt::MM_TWIPS);
    const platqt::LogFont previous = dc.SelectFont(printFont());
    const int width = twipsOfCaps(dc, platqt::HORZSIZE);
    // Measured while the print font is selected, because the line length depends on it. The floor
    // of 1 keeps the division below from dividing by zero; 11000 usable twips at an average of 110
    // give 100 characters.
    const int average = std::max(1, dc.GetTextMetrics().aveCharWidth);
    const int charsPerLine = (width - 2 * PrmPrintLayout::kRuleInset) / average;
    dc.SelectFont(previous);

    // Without a chart page both members keep the values they had before.
    if (const drovane::PrmChartPage* chart = chartPage()) {
        const drovane::PrmTreeState state = chart->GetTreeState();
        m_bPaged = state.paged;
        m_nPrintKind = state.printKind;
    }
    // Cleared before the new list is made, so that a failure cannot leave an earlier run's list to
    // be printed.
    info.userData.reset();
    const CPrmDataSet* set = GetDataSet();
    auto job = std::make_shared<PrintJob>();
    if (set != nullptr &&
        srvPrd_ParaPrint_Mak(set, job->list.get(), 0, 0, m_nPrintKind, m_bPaged, charsPerLine) == SRVPRD_OK) {
        char title[kTitleSize] = {};
        (void)srvPrd_ParaTitle_Rd(set, nullptr, nullptr, nullptr, nullptr, nullptr, title);
        job->title = std::string(plat::bufferText(title));
        // Keeps the index into szLine within bounds whatever count the list reports; a negative
        // count gives no lines.
        const int count = std::clamp(job->list->nLineCount, 0, SRVPRD_PRINT_LINES);
        for (int i = 0; i < count; ++i) {
            job->lines.push_back(plat::bufferText(job->list->szLine[i]));
        }
        info.userData = job;
    }
    CUieSheetView::OnBeginPrinting(dc, info);
    const PrmPrintLayout layout{twipsOfCaps(dc, platqt::VERTSIZE)};
    // Set after the base class call, so this page count is the one that stands. If the list
    // failed, lines is empty and the count is that of zero lines.
    info.maxPage = layout.pageCount(static_cast<int>(job->lines.size()));
}

void CPrmEditView::OnPrepareDC(platqt::DeviceContext& dc, platqt::PrintInfo* info) {
    if (info != nullptr) {
        dc.SetMapMode(platqt::MM_TWIPS);
        // A list that could not be made prints nothing.
        if (printList(*info) == nullptr || (m_bPaged != 0 && m_nPrintPageCount < info->currentPage)) {
            // A paged run also ends here: with m_nPrintPageCount at 3, page 4 stops it. When
            // m_bPaged is 0 that limit is not applied.
            info->continuePrinting = false;
        }
    }
    CUieSheetView::OnPrepareDC(dc, info);
}

// Draws one page from the stored job: the header on page 1, the column title between its rules,
// the items placed by layoutPrintBody, then the footer below the last of them.
void CPrmEditView::OnPrint(platqt::DeviceContext& dc, platqt::PrintInfo& info) {
    const auto* held = std::any_cast<std::shared_ptr<PrintJob>>(&info.userData);
    if (held == nullptr || !*held) {
        return;
    }
    const PrintJob& job = **held;
    const SPrdPrint_Data& list = *job.list;
    const int width = twipsOfCaps(dc, platqt::HORZSIZE);
    const int height = twipsOfCaps(dc, platqt::VERTSIZE);
    const int page = info.currentPage;
    const platqt::LogFont previous = dc.SelectFont(printFont());
    dc.SetBkMode(platqt::TRANSPARENT);
    dc.SetTextAlign(platqt::TA_LEFT | platqt::TA_TOP);
    if (page == 1) {
        printHeader(dc, job, width);
    }
    const int top = PrmPrintLayout::bodyTop(page);
    const std::string header = plat::oneLine(plat::bufferText(list.szHeader));
    rule(dc, width, top - kBodyRuleTop, top - kBodyRuleBottom);
    dc.TextOut(PrmPrintLayout::kTextLeft, top - kColumnTitle, header);
    rule(dc, width, top - kBodyThinTop, top - kBodyThinBottom);

    PrmPrintLayout layout{height};
    // Must be read while the print font is selected, as the layout works with that font's line
    // height.
    layout.textHeight = dc.GetTextMetrics().height;
    const drovane::PrmPrintBody body =
        drovane::layoutPrintBody(layout, page, std::span<const std::string_view>(job.lines));
    for (const drovane::PrmPrintItem& item : body.items) {
        switch (item.kind) {
        case drovane::PrmPrintItem::Kind::Text:
            drovane::textOutOnCells(dc, PrmPrintLayout::kTextLeft, item.y,
                                    plat::oneLine(job.lines[static_cast<std::size_t>(item.line - 1)]));
            break;
        case drovane::PrmPrintItem::Kind::ColumnTitle:
            dc.TextOut(PrmPrintLayout::kTextLeft, item.y, header);
            break;
        case drovane::PrmPrintItem::Kind::Rule:
        case drovane::PrmPrintItem::Kind::ThinRule:
            rule(dc, width, item.y, item.bottom);
            break;
        }
    }
    // nextY is where the body ended, so the closing rule follows the text on a partly filled page.
    printFooter(dc, info, job, width, height, body.nextY);
    dc.SelectFont(previous);
}

void CPrmEditView::printHeader(platqt::DeviceContext& dc, const PrintJob& job, int width) const {
    rule(dc, width, kHeaderRuleTop, kHeaderRuleBottom);
    const CPrmDataSet* set = GetDataSet();
    std::string title =
        plat::fillPlaceholders(platqt::loadString(drovane::kIdsPrintTitle), "%s", {job.title});
    const bool compared = m_nPrintKind == kPrintKindCompared;
    if (compared && set != nullptr && set->szCompareFile[0] != '\0') {
        title += " / " + std::string(plat::bufferText(set->szCompareFile));
    }
    dc.TextOut(PrmPrintLayout::kTextLeft, kTitleY, title);
    dc.TextOut(PrmPrintLayout::kTextLeft, kSubtitleY,
               plat::fillPlaceholders(platqt::loadString(drovane::kIdsPrintSubtitle), "%s",
                                      {platqt::loadString(drovane::kIdsPrintSubtitleText)}));
    char model[SRVPRD_INFO_TEXT_SIZE] = {};
    // If there is no set or the read fails, only the model line is left out; the closing rule
    // keeps its fixed place, so the body below does not move.
    if (set != nullptr && srvPrd_Para_Ctl_Inf_Rd(const_cast<CPrmDataSet*>(set)->set(), kModelItem, nullptr,
                                                 model) == SRVPRD_OK) {
        const std::string_view text = plat::bufferText(model);
        const std::string line =
            compared ? plat::fillPlaceholders(platqt::loadString(drovane::kIdsPrintModelCompared), "%s",
                                              {text, plat::bufferText(set->szCompareModel)})
                     : plat::fillPlaceholders(platqt::loadString(drovane::kIdsPrintModel), "%s", {text});
        dc.TextOut(PrmPrintLayout::kTextLeft, kModelY, line);
    }
    rule(dc, width, kHeaderEndTop, kHeaderEndBottom);
}

void CPrmEditView::printFooter(platqt::DeviceContext& dc, const platqt::PrintInfo& info, const PrintJob& job,
                               int width, int height, int lowest) const {
    rule(dc, width, lowest - kBodyRuleTop, lowest - kBodyRuleBottom);
    // Read once, so that date and time belong to the same instant. It is read anew for every page,
    // so the pages of a long run can carry different times.
    const QDateTime now = QDateTime::currentDateTime();
    const std::string stamp = QLocale::system().toString(now.date(), QLocale::ShortFormat).toStdString() +
                              " - " + now.time().toString(QStringLiteral("HH:mm:ss")).toStdString();
    // With right alignment the x passed to TextOut is the text's right edge, and with centre
    // alignment its middle.
    dc.SetTextAlign(platqt::TA_RIGHT | platqt::TA_TOP);
    dc.TextOut(width - kFooterRight, kFooterY, stamp);
    dc.SetTextAlign(platqt::TA_LEFT | platqt::TA_TOP);
    dc.TextOut(PrmPrintLayout::kTextLeft, kFooterY, plat::bufferText(job.list->szTitle));
    dc.SetTextAlign(platqt::TA_CENTER | platqt::TA_TOP);
    dc.TextOut(width / 2, -height + kPageNumberLift,
               plat::formatInt(info.currentPage) + " / " + plat::formatInt(info.maxPage));
    dc.SetTextAlign(platqt::TA_LEFT | platqt::TA_TOP);
}

void CPrmEditView::OnEndPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) {
    info.userData.reset();
    CUieSheetView::OnEndPrinting(dc, info);
}
