// The real-time trace: its start, the 50 ms tick that draws what the library's fill thread has published,
// the end the library reports, and the stop.
#include "ids/stringids.h"
#include "platform/index.h"
#include "platform/qt/resourcetext.h"
#include "settings/settings.h"
#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/tracetables.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace drovane;

namespace {

constexpr std::uint16_t kTrgWaiting = 0x1000;
constexpr std::uint16_t kTrgRebuilt = 0x2000;
constexpr std::uint32_t kStsDone = 0x2000;
constexpr std::uint32_t kStsReadError = 0x4000;
constexpr std::uint32_t kStsLinkError = 0x8000;
constexpr std::uint32_t kStsEnded = 0xE000;
// The channel of area A that carries the digital word.
constexpr int kRealTimeDigitalCarrier = 4;

} // namespace

int CRtmView::ToggleRealTimeTrace() {
    return traceContext().areas.traceState == kTraceIdle ? startRealTime() : stopRealTime();
}

int CRtmView::startRealTime() {
    TraceContext& context = traceContext();
    TraceSettings& settings = context.settings;
    TraceAreas& areas = context.areas;
    if (!checkStart()) {
        return 0;
    }
    if (m_pMeasurePanel != nullptr) {
        m_pMeasurePanel->ResetCursors();
    }
    if (areas.hasSamples()) {
        m_wndPlot.SetTrgPntX(-1);
        m_wndPlot.FuncGrpDraw(0);
        m_wndPlot.FuncGrpErase(0);
    }
    if (!checkChannels(true)) {
        return 0;
    }
    m_nLastCount = 0;
    m_bFirstDraw = 0;
    ResetPlotAppearance();
    if (GetExeFolder(m_szProgramFolder) != 0) {
        messages().show(kIdsTraceNoFolderAgain);
        return 0;
    }
    KillTraceTimers();
    if (link_.linkOpen()) {
        link_.CloseTraceLinks();
    }
    if (link_.OpenTraceLinks(m_Request, settings, true) == 0) {
        messages().show(kIdsTraceLinkFailed);
        return 0;
    }
    const int scaling = m_Scope.ReadMaxValues(m_Request, settings, true);
    PrepareChannelSources();
    if (scaling != 0) {
        link_.CloseTraceLinks();
        setStatusText(kIdsTraceStopped);
        return 0;
    }
    // A start drops a loaded trace: the catalogue ranges take the default scaling again.
    m_nNmax = 1500;
    plot_.nmax = m_nNmax;
    if (m_Request.bufferBytes <= 0) {
        m_Request.bufferBytes = m_Scope.ReadMaxByteSize();
    }
    if (!ensureShownArea(static_cast<std::uint32_t>(m_Request.bufferBytes) / 4)) {
        link_.CloseTraceLinks();
        setStatusText(kIdsTraceStopped);
        return 0;
    }
    setWaveInfForPrintFileName(1, platqt::loadString(kIdsTraceNewFileName).c_str());
    setMonitorKind(m_nCurTab);

    m_Request.realTime = 1;
    m_Request.programFolder = m_szProgramFolder.data();
    m_Request.triggerBlock = context.triggerBlock.bytes.data();
    m_Request.analogCount = settings.nAnalogCount;
    m_Request.digitalCount = settings.nDigitalCount;
    m_Request.closing = 0;
    for (int i = 0; i < kTraceChannels; ++i) {
        m_Request.channelKinds[plat::toIndex(i)] = settings.nChannelKind[plat::toIndex(i)];
        m_Request.fncKinds[plat::toIndex(i)] = settings.byFncKind[plat::toIndex(i)];
        m_Request.fncNos[plat::toIndex(i)] = settings.byFncNo[plat::toIndex(i)];
        m_Request.bitPositions[plat::toIndex(i)] = settings.byBitPos[plat::toIndex(i)];
    }

    setStatusText(kIdsTraceRunning);
    UpdateChannelLegend();
    areas.traceState = kTraceRunning;
    startButton_->setEnabled(true);
    settingsButton_->setEnabled(false);
    nameArea(areas.a.name, "R1");
    for (TraceBitArea* bits : {&areas.b, &areas.c}) {
        std::fill(std::begin(bits->name), std::end(bits->name), '\0');
        std::atomic_ref<std::uint32_t>(bits->count).store(0, std::memory_order_release);
        nameArea(bits->name, "R1");
    }
    const bool digital = settings.nDigitalCount >= 1;
    realTimeFlags_ = 0;
    if (TrgRealTimeTrace1(&m_Request, -1, 0, &areas.a, digital ? &areas.b : nullptr,
                          digital ? &areas.c : nullptr, &areas.realTime, GetSamplePeriod(), 0, 0,
                          &realTimeFlags_, 0, 0, GetTimeBase()) == 0) {
        const std::int16_t code = getErrStatus();
        link_.CloseTraceLinks();
        setStatusText(kIdsTraceStopped);
        areas.traceState = kTraceIdle;
        settingsButton_->setEnabled(true);
        showStartError(code);
        return 0;
    }
    m_bFirstDraw = 1;
    sampleLimitShown_ = false;
    m_wndTimeScroll->setRange(0, 1);
    m_wndTimeScroll->setValue(1);
    m_wndCursorScroll->setRange(0, 1);
    m_wndCursorScroll->setValue(1);
    m_nCursorPos = 1;
    m_wndCursorScrollV->setValue(0);
    traceTimer(IDT_TRACE_REALTIME).start();
    context.bTraceModified = 1;
    setModeButtonsEnabled(true, false, false);
    return 1;
}

void CRtmView::showStartError(int code) {
    if (code >= 100 && code <= 104) {
        m_szMessage = platqt::loadString(kIdsTraceStartErrorBase + static_cast<std::uint32_t>(code - 100));
    } else {
        m_szMessage = traceErrorText(code);
    }
    messages().showText(m_szMessage);
}

void CRtmView::realTimeTick() {
    TraceContext& context = traceContext();
    TraceAreas& areas = context.areas;
    const TraceSettings& settings = context.settings;
    m_nTrgStatus = getTrgStatus(&m_wTrgChannel, &m_wTrgPoint);
    const auto trigger = static_cast<std::uint16_t>(m_nTrgStatus);
    if ((trigger & kTrgWaiting) != 0) {
        m_nLastCount = 0;
        return;
    }
    if ((trigger & kTrgRebuilt) != 0) {
        m_nLastCount = 0;
    }
    m_nSorvinStatus = static_cast<std::uint16_t>(getStatus());
    if ((m_nSorvinStatus & kStsEnded) != 0) {
        endRealTime();
        return;
    }
    const std::uint32_t count = areas.sampleCount();
    if (count <= m_nLastCount) {
        return;
    }
    m_nLastCount = count;
    if (settings.nDigitalCount > 0 &&
        TrgDigitalMemSeparation(&areas.a, kRealTimeDigitalCarrier, &areas.b, &areas.c) == 0) {
        KillTraceTimers();
        // The library would fill on without anyone drawing: the whole stop, then the message.
        (void)setTraceStopFlg(1);
        finishRealTime();
        messages().show(kIdsTraceSeparationFailed);
        return;
    }
    if (m_nCurTab == 1 && m_nPrevTab != 1) {
        UpdateChannelLegend();
        m_nPrevTab = m_nCurTab;
    }
    if (areas.hasSamples()) {
        const std::uint32_t n = shownCount();
        m_wndPlot.SetCursolXdat(static_cast<std::int32_t>(n - 1) * context.wvfHeader.samplePeriodMs);
        UpdateCursorReadouts(static_cast<int>(n) - 1, 1);
    }
    UpdateRealTimePlot();
    ApplyGraphPanelChanges();
}

void CRtmView::UpdateRealTimePlot() {
    const TraceAreas& areas = traceContext().areas;
    const std::uint32_t n = shownCount();
    m_wndPlot.SetTraceSTCnt(static_cast<std::int32_t>(n));
    if (n > areas.a.capacity) {
        if (!sampleLimitShown_) {
            sampleLimitShown_ = true;
            showWithTimerHeld(IDT_TRACE_REALTIME, platqt::loadString(kIdsTraceSampleLimit));
        }
        return;
    }
    if (m_bFirstDraw != 0) {
        m_bFirstDraw = 0;
        m_wndPlot.FuncGrpErase(0);
        SetupPlot(false, false);
        m_wndPlot.FuncGrpDraw(0);
        UpdateCursorReadouts(static_cast<int>(areas.sampleCount()) - 1, 0);
    } else if ((static_cast<std::uint16_t>(m_nTrgStatus) & kTrgRebuilt) != 0) {
        SetupPlot(false, false);
        ResetOffRingBuffSts();
    } else {
        m_wndPlot.FuncGrpRealRflash();
        m_wndPlot.FuncGrpXMove(0, 1);
    }
}

void CRtmView::endRealTime() {
    TraceContext& context = traceContext();
    KillTraceTimers();
    (void)setTraceStopFlg(1);
    if ((m_nSorvinStatus & kStsDone) != 0) {
        messages().show(kIdsTraceFinished);
    } else if (context.areas.traceState != kTraceIdle) {
        int code = 3;
        if ((m_nSorvinStatus & (kStsLinkError | kStsReadError)) == (kStsLinkError | kStsReadError)) {
            code = getErrStatus();
        } else if ((m_nSorvinStatus & kStsLinkError) != 0) {
            code = 2;
        }
        m_szMessage = traceErrorText(code);
        messages().showText(m_szMessage);
        messages().show(kIdsTraceErrorStopped);
        m_Request.command = 0;
        if (MultiInvTraceCommand(&m_Request) == 0) {
            messages().show(kIdsTraceStationsNotStopped);
        }
    }
    m_nSorvinStatus &= 0x3FFF;
    finishRealTime();
}

int CRtmView::stopRealTime() {
    KillTraceTimers();
    traceContext().areas.traceState = kTraceStopping;
    // Returns once the fill thread has ended: nothing is written below the count from here on.
    (void)setTraceStopFlg(1);
    finishRealTime();
    return 1;
}

void CRtmView::finishRealTime() {
    TraceContext& context = traceContext();
    TraceAreas& areas = context.areas;
    BlinkModePicture(1);
    if (link_.linkOpen()) {
        link_.CloseTraceLinks();
    }
    setStatusText(kIdsTraceStopped);
    // The library has stopped: the cursors and scrolling below work on the trace as it stands.
    areas.traceState = kTraceIdle;
    // The samples published after the last tick are drawn too.
    const std::uint32_t count = areas.sampleCount();
    if (count > m_nLastCount && areas.hasSamples()) {
        if (context.settings.nDigitalCount <= 0 ||
            TrgDigitalMemSeparation(&areas.a, kRealTimeDigitalCarrier, &areas.b, &areas.c) != 0) {
            m_wndPlot.SetTraceSTCnt(static_cast<std::int32_t>(shownCount()));
            m_wndPlot.FuncGrpRealRflash();
        }
        m_nLastCount = count;
    }
    const std::uint32_t shown = areas.hasSamples() ? shownCount() : 0;
    if (shown > 0) {
        const int last = static_cast<int>(shown) - 1;
        openToScrolling(shown, last);
        m_wndPlot.SetCursolEnable(1);
        m_wndPlot.SetCursolEnableB(0);
        m_wndPlot.SetYkCursolEnable(0);
        m_wndPlot.SetYkCursolEnableB(0);
        PlaceCursors(last);
        m_wndPlot.FuncGrpDraw(1);
    } else {
        m_wndTimeScroll->setEnabled(false);
    }
    captureEnd(shown);
    UpdateRealTimePrintInfo();
    setModeButtonsEnabled(true, true, true);
    startButton_->setEnabled(true);
    settingsButton_->setEnabled(true);
}
