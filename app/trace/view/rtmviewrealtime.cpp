// The real-time trace as the view draws it: the start, the samples each tick of the session hands over
// (drawn whole the first time and after a rebuild, else appended) and the end.
#include "ids/stringids.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/tracesession.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"

#include <QPushButton>
#include <QScrollBar>

using namespace drovane;

void CRtmView::drawRealTime(const TraceUpdate& update) {
    switch (update.step) {
    case TraceStep::Started:
        realTimeStarted();
        break;
    case TraceStep::FirstDraw:
    case TraceStep::Grown:
    case TraceStep::Rebuilt:
        if (m_nCurTab == 1 && m_nPrevTab != 1) {
            UpdateChannelLegend();
            m_nPrevTab = m_nCurTab;
        }
        if (traceContext().areas.hasSamples()) {
            const auto n = static_cast<std::int32_t>(update.count);
            m_wndPlot.SetCursolXdat((n - 1) * traceContext().shownSamplePeriodMs());
            UpdateCursorReadouts(n - 1, 1);
        }
        UpdateRealTimePlot(update);
        ApplyGraphPanelChanges();
        break;
    case TraceStep::Ended:
        realTimeEnded(update);
        break;
    default:
        break;
    }
}

void CRtmView::realTimeStarted() {
    if (m_pMeasurePanel != nullptr) {
        m_pMeasurePanel->ResetCursors();
    }
    m_wndPlot.SetTrgPntX(-1);
    m_wndPlot.FuncGrpErase(0);
    ResetPlotAppearance();
    // A start drops a loaded trace: the catalogue ranges take the drive's scaling value again.
    useScalingValue(scalingValue());
    setWaveInfForPrintFileName(1, platqt::loadString(kIdsTraceNewFileName).c_str());
    // The samples on show from here on are the new trace's, whatever file showed before.
    samplesLeftDocumentFile();
    setMonitorKind(m_nCurTab);
    setStatusText(kIdsTraceRunning);
    UpdateChannelLegend();
    startButton_->setEnabled(true);
    settingsButton_->setEnabled(false);
    m_wndTimeScroll->setRange(0, 1);
    m_wndTimeScroll->setValue(1);
    m_wndCursorScroll->setRange(0, 1);
    m_wndCursorScroll->setValue(1);
    m_nCursorPos = 1;
    m_wndCursorScrollV->setValue(0);
    setModeButtonsEnabled(true, false, false);
}

void CRtmView::UpdateRealTimePlot(const TraceUpdate& update) {
    m_wndPlot.SetTraceSTCnt(static_cast<std::int32_t>(update.count));
    switch (update.step) {
    case TraceStep::FirstDraw:
        m_wndPlot.FuncGrpErase(0);
        SetupPlot(false, false);
        m_wndPlot.FuncGrpDraw(0);
        UpdateCursorReadouts(static_cast<int>(traceContext().areas.sampleCount()) - 1, 0);
        break;
    case TraceStep::Rebuilt:
        SetupPlot(false, false);
        break;
    default:
        // Only the samples that came since are loaded and drawn.
        m_wndPlot.FuncGrpRealRflash();
        m_wndPlot.FuncGrpXMove(0, 1);
        break;
    }
}

void CRtmView::realTimeEnded(const TraceUpdate& update) {
    BlinkModePicture(1);
    setStatusText(kIdsTraceStopped);
    if (update.tail) {
        // The samples published after the last tick.
        m_wndPlot.SetTraceSTCnt(static_cast<std::int32_t>(update.count));
        m_wndPlot.FuncGrpRealRflash();
    }
    if (update.count > 0) {
        const int last = static_cast<int>(update.count) - 1;
        openToScrolling(update.count, last);
        m_wndPlot.SetCursolEnable(1);
        m_wndPlot.SetCursolEnableB(0);
        m_wndPlot.SetYkCursolEnable(0);
        m_wndPlot.SetYkCursolEnableB(0);
        PlaceCursors(last);
        m_wndPlot.FuncGrpDraw(1);
    } else {
        m_wndTimeScroll->setEnabled(false);
    }
    // A real-time trace has no trigger: an earlier capture's trigger point is not this trace's.
    WvfHeader& header = traceContext().wvfHeader;
    header.trigKnown = 0;
    header.trigIndex = 0;
    header.trigChannel = 0;
    captureEnd(update.count);
    UpdateRealTimePrintInfo();
    enableAfterTrace(update.startAllowed);
}
