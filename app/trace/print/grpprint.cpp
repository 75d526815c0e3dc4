/*
 * Prints one page of a trace with the help of a second plot control that has no window. The
 * constructors fetch the wave information, build the header lines and fill the clone from the
 * screen plot; SelectPage then shifts the clone to the page's stretch of time, and Draw paints
 * plot, frame, texts and legend. The owner has to set nPageCount and the channel names before
 * Draw. Draw takes its measures from grpPrintGeometry and the legend's line styles from the clone.
 */
#include "trace/print/grpprint.h"

#include "ids/stringids.h"
#include "platform/component/creation.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/embeddedcontrol.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "sorvin/sorvin.h"
#include "trace/print/grpprintlayout.h"
#include "wavomat/identity.h"

#include <QPainter>

namespace drovane {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kFrameDrop = 60;
constexpr int kTextGap = 30;

template <std::size_t N>
std::string_view field(const char (&text)[N]) {
    return plat::bufferText(text);
}

struct GraphPen {
    std::int32_t (CWavomat::*style)() const;
    std::int32_t (CWavomat::*width)() const;
    std::uint32_t (CWavomat::*color)() const;
};

// Indexed by channel number less one: entry 0 reads the Y1 line, entry 7 the Y8 line. The member
// pointers let the legend loop in Draw pick its getters by index.
constexpr std::array<GraphPen, 8> kGraphPens = {{
    {&CWavomat::GetY1Line, &CWavomat::GetY1LnBor, &CWavomat::GetY1LnCl},
    {&CWavomat::GetY2Line, &CWavomat::GetY2LnBor, &CWavomat::GetY2LnCl},
    {&CWavomat::GetY3Line, &CWavomat::GetY3LnBor, &CWavomat::GetY3LnCl},
    {&CWavomat::GetY4Line, &CWavomat::GetY4LnBor, &CWavomat::GetY4LnCl},
    {&CWavomat::GetY5Line, &CWavomat::GetY5LnBor, &CWavomat::GetY5LnCl},
    {&CWavomat::GetY6Line, &CWavomat::GetY6LnBor, &CWavomat::GetY6LnCl},
    {&CWavomat::GetY7Line, &CWavomat::GetY7LnBor, &CWavomat::GetY7LnCl},
    {&CWavomat::GetY8Line, &CWavomat::GetY8LnBor, &CWavomat::GetY8LnCl},
}};

} // namespace

// Outside a template, if constexpr still compiles the branch it drops, so every property in the
// table needs a getter and a setter on CWavomat, even one above the limit. The fixed colours are
// set after the table, or copied screen colours could replace them.
void copyPlotForPrint(const CWavomat& from, CWavomat& to) {
    constexpr plat::com::DispId kLastCopied = 323;
#define WAVOMAT_PROPERTY(dispId, name, type, kind, def, key, position)                                       \
    if constexpr ((dispId) >= 1 && (dispId) <= kLastCopied) {                                                \
        to.Set##name(from.Get##name());                                                                      \
    }
#include "wavomat/wavomatinterface.def"
    to.SetBackColor(from.GetBackColor());
    to.SetAxisColor(0);
    to.SetSubXAxisCl(0);
    to.SetXYTxtBkClr(kWhite);
}

} // namespace drovane

CGrpPrintType::CGrpPrintType(int kind) : nKind(kind) {
    // Has to run before the header lines are built, since both take their text from the buffers it
    // fills.
    getWaveInfForPrint(kind, &m_WaveInfo);
    m_strHeader1 = plat::fillPlaceholders(platqt::loadString(drovane::kIdsTracePrintFile), "%s",
                                          {drovane::field(m_WaveInfo.fileName)});
    m_strHeader2 = plat::fillPlaceholders(platqt::loadString(drovane::kIdsTracePrintTime), "%s",
                                          {drovane::field(m_WaveInfo.timeStamp)});
}

CGrpPrintType::~CGrpPrintType() = default;

CGrpPrint::CGrpPrint(int kind, QWidget* /*parent*/, drovane::CWavomat& screen) : CGrpPrintType(kind) {
    bCurrent = kind != 0;
    std::shared_ptr<plat::com::Unknown> object;
    // Nothing is stored until the control exists and offers both interfaces, so an early return
    // leaves embedded_ null, which hasClone and Draw test, and nPageSpan at 0.
    if (plat::com::failed(plat::com::createInstance(wavomat::kControlClassId, object))) {
        return;
    }
    auto dispatch = plat::com::queryInterface<plat::com::Dispatch>(object);
    auto embedded = plat::com::queryInterface<plat::qt::EmbeddedControl>(object);
    if (!dispatch || !embedded) {
        return;
    }
    // The clone draws only into the printer: it gets a place but never a window.
    const QRect rect(screen.GetHidari(), screen.GetUe(), screen.GetHaba(), screen.GetTakasa());
    static_cast<void>(embedded->setObjectRects(rect, rect));
    object_ = std::move(object);
    embedded_ = std::move(embedded);
    clone_.attach(std::move(dispatch));
    // copyPlotForPrint does not carry the zoom over, so it is set here. Resizing and drawing come
    // after the copy because they have to work on the copied properties.
    clone_.SetZoom(1);
    drovane::copyPlotForPrint(screen, clone_);
    clone_.FuncGrpRsize();
    clone_.FuncGrpDraw(0);
    nPageSpan = screen.GetAxisXScale();
}

CGrpPrint::~CGrpPrint() = default;

// The move is worked out from the clone's own sample time and offset, but with the span saved from
// the screen plot.
void CGrpPrint::SelectPage(int page) {
    const std::int32_t offset =
        drovane::tracePageOffset(nPageSpan, clone_.GetSampleTime(), page, clone_.GetAxisXOffset());
    clone_.FuncGrpXMove(offset, 1);
}

// The page number only goes into the footer here; the plot shows the stretch SelectPage last
// chose, so that has to be called for the same page first. The title's text height h is the line
// spacing for the whole page.
void CGrpPrint::Draw(platqt::DeviceContext& dc, int page) {
    using namespace drovane;
    if (nPageCount == 0 || !embedded_) {
        return;
    }
    const std::string title = platqt::loadString(nKind == 1 ? kIdsTraceTitle : kIdsTraceCsvTriggeredTitle);
    const int h = dc.GetTextExtent(title).height();
    const int horzRes = dc.GetDeviceCaps(platqt::HORZRES);
    const GrpPrintGeometry g =
        grpPrintGeometry(horzRes, dc.GetDeviceCaps(platqt::VERTRES), h, clone_.GetTakasa());
    // The plot comes first so that the white strips filled next cover whatever it paints above the
    // graph or below the frame. save and restore keep the control's painter settings out of the
    // later drawing.
    if (QPainter* painter = dc.painter(); painter != nullptr && g.graphRight > 0 && g.graphBottom > g.top) {
        painter->save();
        embedded_->draw(*painter, QRect(0, g.top, g.graphRight, g.graphBottom - g.top));
        painter->restore();
    }
    dc.FillSolidRect(QRect(0, 0, horzRes + 1, g.top), kWhite);
    dc.FillSolidRect(QRect(0, g.graphBottom + kFrameDrop, horzRes + 1, g.pageHeight), kWhite);
    const platqt::PenSpec oldPen = dc.SelectPen({platqt::PS_SOLID, 1, 0});
    dc.MoveTo(0, g.top);
    dc.LineTo(g.graphRight, g.top);
    dc.LineTo(g.graphRight, g.graphBottom + kFrameDrop);
    dc.LineTo(0, g.graphBottom + kFrameDrop);
    dc.LineTo(0, g.top);

    dc.SetBkMode(platqt::TRANSPARENT);
    dc.SetTextAlign(platqt::TA_LEFT | platqt::TA_TOP);
    dc.TextOut(0, 0, title);
    dc.TextOut(0, h, m_strHeader1);
    dc.TextOut(0, 2 * h, m_strHeader2);

    int y = g.graphBottom + kFrameDrop + kTextGap;
    dc.SetTextAlign(platqt::TA_RIGHT | platqt::TA_TOP);
    dc.TextOut(g.graphRight, y, platqt::loadString(kIdsTracePrintSpan) + std::string(field(m_WaveInfo.span)));
    y += h;
    dc.TextOut(g.graphRight, y,
               platqt::loadString(kIdsTracePrintPeriod) + std::string(field(m_WaveInfo.period)));
    if (nKind == 0) {
        y += h;
        const std::uint32_t state =
            m_WaveInfo.anyTrigger != 0 ? kIdsTracePrintTriggered : kIdsTracePrintNoTrigger;
        dc.TextOut(g.graphRight, y, platqt::loadString(kIdsTracePrintTrigger) + platqt::loadString(state));
    }
    y += 2 * h;

    dc.SetTextAlign(platqt::TA_LEFT | platqt::TA_TOP);
    // Unnamed channels take no room: y moves on only after an entry is drawn, by two lines, one
    // for the text and one for the line sample under it.
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (m_ChannelNames[i].empty()) {
            continue;
        }
        std::string entry = traceLegendText(n, m_ChannelNames[i]) + ":";
        if (m_WaveInfo.levelFlags[i] != 0) {
            entry += platqt::loadString(kIdsTracePrintLevel) + std::string(field(m_WaveInfo.levelTexts[i]));
        }
        // Only channels 1 to 4 have a percent part, and its colon is written even when there is no
        // percentage.
        if (n <= 4) {
            entry += ":";
            if (m_WaveInfo.percentFlags[i] != 0) {
                entry += platqt::loadString(kIdsTracePrintPercent) +
                         std::string(field(m_WaveInfo.percentTexts[i]));
            }
        }
        dc.TextOut(0, y, entry);
        const GraphPen& pen = kGraphPens[i];
        // The plot's line width is scaled to the page and cut to a whole number: width 2 at scale
        // 3.7 gives 7.
        const int width = static_cast<int>((clone_.*pen.width)() * g.scale);
        dc.SelectPen({(clone_.*pen.style)(), width, (clone_.*pen.color)()});
        dc.MoveTo(0, y + h + h / 2);
        dc.LineTo(dc.GetTextExtent(entry).width(), y + h + h / 2);
        dc.SelectPen({platqt::PS_SOLID, 1, 0});
        y += 2 * h;
    }

    dc.SetTextAlign(platqt::TA_CENTER | platqt::TA_TOP);
    dc.TextOut(g.pageWidth / 2, g.pageHeight - h, tracePageFooter(page, nPageCount));
    dc.SelectPen(oldPen);
}
