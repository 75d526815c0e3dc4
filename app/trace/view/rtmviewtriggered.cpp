// The triggered trace as the view draws it: the armed capture, the trigger's status, a capture read with
// its trigger mark, and the end (the last complete capture stays on show).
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

void CRtmView::drawTriggered(const TraceUpdate& update) {
    switch (update.step) {
    case TraceStep::Started:
        triggeredStarted(update);
        break;
    case TraceStep::Triggered:
        triggerFired(update);
        break;
    case TraceStep::Recording:
        setStatusText(kIdsTraceTriggerStatus4);
        break;
    case TraceStep::CaptureRead:
        captureRead(update);
        break;
    case TraceStep::Overwritten:
        // The samples on show are no longer the file's: Save must not write them over it.
        samplesLeftDocumentFile();
        break;
    case TraceStep::Ended:
        triggeredEnded(update);
        break;
    case TraceStep::Released:
        startButton_->setEnabled(update.startAllowed);
        settingsButton_->setEnabled(!session_.busy());
        break;
    default:
        break;
    }
}

void CRtmView::triggeredStarted(const TraceUpdate& update) {
    if (!update.rearmed) {
        if (m_pMeasurePanel != nullptr) {
            m_pMeasurePanel->ResetCursors();
        }
        ResetPlotAppearance();
        setWaveInfForPrintFileName(0, platqt::loadString(kIdsTraceCaptureFileName).c_str());
        UpdateChannelLegend();
        samplesLeftDocumentFile();
    }
    setStatusText(kIdsTraceWaitingTrigger);
    useScalingValue(scalingValue());
    startButton_->setEnabled(true);
    settingsButton_->setEnabled(false);
    if (!update.rearmed) {
        m_wndPlot.SetTrgPntX(-1);
        m_wndPlot.FuncGrpDraw(0);
        m_wndPlot.FuncGrpErase(0);
        const bool single = session_.singleCapture();
        setModeButtonsEnabled(false, single, !single);
    }
}

void CRtmView::triggerFired(const TraceUpdate& update) {
    setStatusText(kIdsTraceRunning);
    if (update.clearPlot) {
        // The next capture of the cycle is on its way: the previous one leaves the plot.
        if (m_pMeasurePanel != nullptr) {
            m_pMeasurePanel->ResetCursors();
        }
        ResetPlotAppearance();
        m_wndPlot.SetTrgPntX(-1);
        m_wndPlot.FuncGrpDraw(0);
        m_wndPlot.FuncGrpErase(0);
    }
}

void CRtmView::captureRead(const TraceUpdate& update) {
    const WvfHeader& header = traceContext().wvfHeader;
    if (header.trigKnown != 0) {
        // The mark on the analog channel that triggered (from 1); none for a digital trigger.
        m_wndPlot.SetTrgPntX(static_cast<std::int32_t>(header.trigIndex));
        m_wndPlot.SetTrgANCh(header.trigChannel);
    }
    SetupPlot(false, false);
    openToScrolling(update.count, 0);
    UpdateCursorReadouts(0, 1);
    captureEnd(update.count);
    m_wndTimeScroll->setValue(0);
    SetWindowStart(0, 0);
}

void CRtmView::triggeredEnded(const TraceUpdate& update) {
    BlinkModePicture(1);
    setStatusText(kIdsTraceStopped);
    const bool samples = traceContext().areas.hasSamples() && update.count > 0;
    if (update.userStop) {
        if (samples) {
            // The last complete capture of the cycle, which a trigger of the stopped one may have cleared.
            const WvfHeader& header = traceContext().wvfHeader;
            m_wndPlot.SetTrgPntX(header.trigKnown != 0 ? static_cast<std::int32_t>(header.trigIndex) : -1);
            m_wndPlot.SetTrgANCh(header.trigKnown != 0 ? header.trigChannel : 0);
            SetupPlot(false, true);
            openToScrolling(update.count, static_cast<int>(update.count) - 1);
        } else {
            m_wndTimeScroll->setEnabled(false);
        }
    }
    if (samples) {
        UpdateTriggeredPrintInfo();
    }
    UpdateRealTimePrintInfo();
    enableAfterTrace(update.startAllowed);
}
