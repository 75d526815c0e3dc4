// The trace view's save button, its clipboard copy and its print hooks. Pages follow the plot's span from
// the start of the trace on show; each printed page is drawn by a clone of the plot that lives for that
// page only.
#include "ids/resourceids.h"
#include "platform/qt/printinfo.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/view/rtmdoc.h"
#include "trace/view/rtmview.h"
#include "trace/view/traceviewhooks.h"

void CRtmView::OnSaveTrace() {
    if (auto* document = dynamic_cast<CRtmDoc*>(GetDocument()); document != nullptr) {
        document->OnSaveTrace();
    }
}

void CRtmView::OnCopyToClipboard() {
    drovane::copyPlotToClipboard(m_wndPlot);
}

bool CRtmView::OnPreparePrinting(platqt::PrintInfo& info) {
    const drovane::TraceContext& trace = drovane::traceContext();
    m_nPrintPageCount = drovane::setTracePrintPages(trace, m_wndPlot, m_nWindowStart, info);
    m_nPrintPage = 1;
    SetChannelNames(drovane::traceChannelNames(trace));
    return DoPreparePrinting(info);
}

void CRtmView::OnPrint(platqt::DeviceContext& dc, platqt::PrintInfo& info) {
    m_nPrintPage = info.currentPage;
    if (!drovane::printTracePage(dc, this, m_wndPlot, m_nPrintPage, m_nPrintPageCount, m_ChannelNames)) {
        info.continuePrinting = false;
    }
}

bool CRtmView::fileCommand(unsigned id) {
    switch (id) {
    case drovane::kIdcTraceSave:
        OnSaveTrace();
        return true;
    case drovane::kIdcTraceCopy:
        OnCopyToClipboard();
        return true;
    default:
        return false;
    }
}
