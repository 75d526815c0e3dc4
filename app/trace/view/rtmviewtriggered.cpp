// The triggered trace: the start by the user and the re-arm of a repeat cycle (the drive set up and
// armed on one link), the worker that waits for the recording, what the view makes of a capture once it
// has been read, the status tick and the stops.
#include "ids/functioncodes.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/settings.h"
#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/triggeredcapture.h"
#include "trace/settings/tracetrigger.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"

#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <utility>

using namespace drovane;

namespace {

constexpr std::int16_t kTrgFound = 0x0001;
constexpr std::int16_t kTrgStatus4 = 0x0004;
constexpr std::uint32_t kStsErrors = 0xC000;
constexpr int kDigitalCarrier = 4;
constexpr int kErrStopped = 6;

} // namespace

int CRtmView::ToggleTriggeredTrace() {
    TraceContext& context = traceContext();
    if (context.areas.traceState != kTraceIdle) {
        // --- The user's stop ---
        m_bRepeatActive = 0;
        context.areas.traceState = kTraceStopping;
        std::int16_t status = 0;
        if (link_.linkOpen() && TrgTraceCtrl(link_.netHandle(), link_.station(), 0, 0, &status) != 0) {
            messages().show(kIdsTraceStopFailed);
        }
        context.areas.traceState = kTraceIdle;
        // The blocked read ends now, or finds the link closed when it has not begun; either way its
        // completion finds the stop done and counts as stopped.
        captureStopped_ = captureWorkerAlive();
        link_.CloseTraceLink(m_Request);
        KillTraceTimers();
        BlinkModePicture(1);
        setStatusText(kIdsTraceStopped);
        const std::uint32_t count = shownCount();
        if (context.areas.hasSamples() && count > 0) {
            // The last complete capture of the cycle, which a trigger of the stopped one may have cleared.
            const WvfHeader& header = context.wvfHeader;
            m_wndPlot.SetTrgPntX(header.trigKnown != 0 ? static_cast<std::int32_t>(header.trigIndex) : -1);
            SetupPlot(false, true);
            openToScrolling(count, static_cast<int>(count) - 1);
            UpdateTriggeredPrintInfo();
        } else {
            m_wndTimeScroll->setEnabled(false);
        }
        UpdateRealTimePrintInfo();
        setModeButtonsEnabled(true, true, true);
        return 1;
    }
    // --- The user's start ---
    if (m_bSingleCapture == 0 && m_bRepeatActive != 0) {
        // A press between two captures of a cycle whose re-arm failed ends the cycle.
        m_bRepeatActive = 0;
        return 1;
    }
    if (!checkStart() || !checkChannels(false)) {
        return 0;
    }
    TraceSettings& settings = context.settings;
    TraceTriggerBlock& block = context.triggerBlock;
    const int kind = CheckTriggerSources(settings, block);
    if (kind == -2) {
        messages().show(kIdsTraceMixedTriggerSources);
        return 0;
    }
    if (kind == -1) {
        messages().show(kIdsTraceNoTriggerSource);
        return 0;
    }
    BuildDigitalTriggerBits(settings, block);
    ClearUnusedDigitalTriggerBits(settings, block);
    if (settings.nAnalogCount + settings.nDigitalCount == 0) {
        messages().show(kIdsTraceNoChannelAfterApply);
        return 0;
    }
    if (m_pMeasurePanel != nullptr) {
        m_pMeasurePanel->ResetCursors();
    }
    m_nLastCount = 0;
    m_bFirstDraw = 0;
    ResetPlotAppearance();
    if (openAndArmTriggered(true) == 0) {
        return 0;
    }
    setWaveInfForPrintFileName(0, platqt::loadString(kIdsTraceCaptureFileName).c_str());
    UpdateChannelLegend();
    beginTriggeredCapture();
    m_wndPlot.SetTrgPntX(-1);
    m_wndPlot.FuncGrpDraw(0);
    m_wndPlot.FuncGrpErase(0);
    m_bClearOnTrigger = 0;
    m_bRepeatActive = m_bSingleCapture == 0 ? 1 : 0;
    setModeButtonsEnabled(false, m_bSingleCapture != 0, m_bSingleCapture == 0);
    return 1;
}

int CRtmView::openAndArmTriggered(bool userStart) {
    TraceSettings& settings = traceContext().settings;
    if (GetExeFolder(m_szProgramFolder) != 0) {
        m_szMessage = plat::fillPlaceholders(platqt::loadString(kIdsTraceNoProgramFolder), "%s",
                                             {std::string(m_szProgramFolder.data())});
        messages().showText(m_szMessage);
        return 0;
    }
    if (link_.linkOpen()) {
        link_.CloseTraceLink(m_Request);
    }
    if (link_.ProbeStations(m_Request, settings) == 0) {
        return 0;
    }
    m_Request.handleIndex = 0;
    const int station = m_Request.stations[0];
    if (userStart) {
        if (!m_Scope.IsTrigEnabled(settings.nTypeIndex[0])) {
            if (station != SRVPRD_STATION_SIMULATOR) {
                messages().show(kIdsTraceNoTriggerCapability);
                return 0;
            }
        } else if (station != SRVPRD_STATION_SIMULATOR) {
            // Older drives answer W87 with their trace revision; every revision is accepted, so the
            // answer is not looked at.
            short value = 0;
            short status = 0;
            (void)srvPrd_Para_OneFuncComRd(station, code::kW87.number, code::kW87.group, &value, &status);
        }
    }
    if (link_.OpenTraceLink(m_Request) == 0) {
        return 0;
    }
    return armTriggeredCapture() ? 1 : 0;
}

bool CRtmView::armTriggeredCapture() {
    TraceContext& context = traceContext();
    TraceSettings& settings = context.settings;
    TraceTriggerBlock& block = context.triggerBlock;
    // The drive samples at the period the time axis is drawn with, from the position the settings give.
    triggerblock::setPeriodCode(block, settings.nPeriodCode);
    triggerblock::setTriggerPosition(block, settings.nTrigPosition);
    TriggerCatalog catalog;
    if (const int trigger = analogTriggerChannel(settings); trigger >= 0) {
        const int type = settings.nTypeIndex[static_cast<std::size_t>(trigger)];
        catalog.records = GetAnalogCatalog(type);
        catalog.sourceCount = m_Scope.GetAnalogCount(std::max(type, 0) + 1);
        catalog.sourceCode =
            GetSourceCode(type, settings.bySource[static_cast<std::size_t>(trigger)], nullptr);
    }
    if (!BuildTriggerSource(settings, catalog, m_TrigSource, block)) {
        link_.CloseTraceLink(m_Request);
        messages().show(kIdsTraceNoTriggerSource);
        return false;
    }
    const TriggerSourceInfo& s = m_TrigSource;
    (void)WriteSourceInf(s.nTrigChannel, s.wFullScale, s.wSign, static_cast<std::uint16_t>(s.nLevelPct),
                         s.fLevel, s.wRising, s.wPosition, s.wCarrier, s.wDigEnable.data(),
                         s.wDigCond.data());
    (void)TraceStop(link_.netHandle(), link_.station());
    (void)WriteLtrsTriggInf(0, m_szProgramFolder.data(), block.bytes.data(), settings.nTrigEdge.data());
    if (WriteTraceParameter(link_.netHandle(), link_.station(), 0, m_szProgramFolder.data(),
                            block.bytes.data()) == 0) {
        link_.CloseTraceLink(m_Request);
        messages().show(kIdsTraceLinkFailed);
        return false;
    }
    std::int16_t status = 0;
    if (TrgTraceCtrl(link_.netHandle(), link_.station(), 1, 0, &status) != 0) {
        link_.CloseTraceLink(m_Request);
        messages().show(kIdsTraceArmFailed);
        return false;
    }
    return true;
}

void CRtmView::beginTriggeredCapture() {
    TraceContext& context = traceContext();
    TraceAreas& areas = context.areas;
    areas.traceState = kTraceRunning;
    setStatusText(kIdsTraceWaitingTrigger);
    m_nLastCount = 0;
    m_nNmax = 1500;
    plot_.nmax = m_nNmax;
    nameArea(captureArea_.name, "S1");
    m_nTimeBaseMs = GetTimeBase();
    // Allocated anew for every capture: whatever had the library free its areas since (a file loaded)
    // freed these buffers too. Without them the library's read fails for want of memory.
    if (GetTraceDataArea(1, &captureArea_, m_Scope.ReadMaxByteSize()) == 0) {
        captureArea_ = TraceArea{};
    }
    capture_ = std::make_unique<TriggeredCapture>();
    connect(capture_.get(), &TriggeredCapture::finished, this,
            [this](const CaptureOutcome& outcome) { onCaptureFinished(outcome); });
    context.captureWorkerAlive = true;
    (void)capture_->start(m_Request, captureArea_, static_cast<std::uint16_t>(m_nTimeBaseMs));
    traceTimer(IDT_TRACE_TRIGGERED).start();
    context.bTraceModified = 1;
    startButton_->setEnabled(true);
    settingsButton_->setEnabled(false);
}

int CRtmView::StartTriggeredTrace() {
    TraceContext& context = traceContext();
    if (context.areas.traceState != kTraceIdle) {
        return 1;
    }
    if (GetExeFolder(m_szProgramFolder) != 0) {
        messages().show(kIdsTraceNoFolder);
        stopAfterFailedRearm();
        return 0;
    }
    if (!checkChannels(false) || openAndArmTriggered(false) == 0) {
        stopAfterFailedRearm();
        return 0;
    }
    beginTriggeredCapture();
    m_bClearOnTrigger = 1;
    return 1;
}

void CRtmView::OnCaptureDone() {
    // A press that ended the cycle may have come before this queued command.
    if (traceContext().settings.nMode != 0 && m_bRepeatActive != 0) {
        (void)StartTriggeredTrace();
    }
}

void CRtmView::stopAfterFailedRearm() {
    if (link_.linkOpen()) {
        link_.CloseTraceLink(m_Request);
    }
    traceContext().areas.traceState = kTraceIdle;
    KillTraceTimers();
    BlinkModePicture(1);
    setStatusText(kIdsTraceStopped);
    setModeButtonsEnabled(true, true, true);
    startButton_->setEnabled(true);
}

void CRtmView::onCaptureFinished(const CaptureOutcome& outcome) {
    TraceContext& context = traceContext();
    // The worker's job has emitted its last signal: it ends at once.
    capture_.reset();
    context.captureWorkerAlive = false;
    traceTimer(IDT_TRACE_TRIGGERED).stop();
    m_nTrgStatus = outcome.trgStatus;
    m_wTrgChannel = outcome.trgChannel;
    m_wTrgPoint = outcome.trgPoint;
    m_nSorvinStatus = static_cast<std::uint16_t>(outcome.status);
    ++capturesHandled_;
    const bool stopped = std::exchange(captureStopped_, false);
    if (outcome.read != 0) {
        if (CollectCapture()) {
            UpdateCursorReadouts(0, 1);
            captureEnd(shownCount());
            m_wndTimeScroll->setValue(0);
            SetWindowStart(0, 0);
        }
    } else if (outcome.error == kErrStopped || stopped) {
        messages().show(kIdsTraceFinished);
    } else if (outcome.error != 0) {
        messages().showText(traceErrorText(outcome.error));
        messages().show(kIdsTraceErrorStopped);
    }
    if (m_bRepeatActive != 0 && context.areas.traceState != kTraceIdle) {
        context.areas.traceState = kTraceIdle;
        QMetaObject::invokeMethod(
            this, [this] { OnCommand(kIdcTraceCaptureDone); }, Qt::QueuedConnection);
    } else if (context.areas.traceState != kTraceIdle) {
        StopTriggeredTrace();
    } else {
        // The user's stop came first and did the rest.
        KillTraceTimers();
    }
}

bool CRtmView::CollectCapture() {
    TraceContext& context = traceContext();
    TraceAreas& areas = context.areas;
    const TraceSettings& settings = context.settings;
    WvfHeader& header = context.wvfHeader;
    if (!link_.linkOpen()) {
        return false;
    }
    if ((m_nSorvinStatus & kStsErrors) != 0) {
        (void)TraceStop(link_.netHandle(), 0x100);
        m_nSorvinStatus &= 0x3FFF;
        if (areas.traceState != kTraceIdle) {
            const std::string low = plat::formatInt(static_cast<int>(m_nSorvinStatus & 0xFF));
            const std::string high = plat::formatInt(static_cast<int>((m_nSorvinStatus >> 8) & 0xFF));
            const std::string text =
                plat::fillPlaceholders(platqt::loadString(kIdsTraceCaptureError), "%d", {low, high});
            messages().showText(plat::fillPlaceholders(text, "%s", {traceErrorText(3)}));
        }
        return false;
    }
    const std::uint32_t count =
        std::atomic_ref<const std::uint32_t>(captureArea_.count).load(std::memory_order_acquire);
    if (count <= m_nLastCount) {
        return false;
    }
    m_nLastCount = count;
    // The capture becomes the set on show.
    if (!ensureShownArea(count)) {
        return false;
    }
    for (std::size_t c = 0; c < captureArea_.channels.size(); ++c) {
        if (captureArea_.channels[c] != nullptr) {
            std::copy_n(captureArea_.channels[c], count, areas.a.channels[c]);
        }
    }
    if (std::uint16_t* status = getBankBuff(); status != nullptr) {
        std::fill_n(status, std::min(count, areas.statusSamples), std::uint16_t{0});
    }
    nameArea(areas.a.name, "S1");
    areas.a.first = 0;
    areas.a.last = count - 1;
    std::atomic_ref<std::uint32_t>(areas.a.count).store(count, std::memory_order_release);
    if (settings.nDigitalCount > 0 &&
        TrgDigitalMemSeparation(&areas.a, kDigitalCarrier, &areas.b, &areas.c) == 0) {
        messages().show(kIdsTraceSeparationFailed);
        return false;
    }
    header.trigKnown = 0;
    header.trigChannel = 0;
    if ((m_nTrgStatus & kTrgFound) != 0) {
        m_wndPlot.SetTrgPntX(m_wTrgPoint);
        if (m_nTrgStatus >= 0 && static_cast<std::int16_t>(m_wTrgChannel) > 0) {
            m_wndPlot.SetTrgANCh(m_wTrgChannel);
            header.trigChannel = static_cast<std::int16_t>(m_wTrgChannel);
        } else {
            m_wndPlot.SetTrgANCh(0);
        }
        header.trigKnown = 1;
        header.trigIndex = m_wTrgPoint;
    }
    SetupPlot(false, false);
    openToScrolling(shownCount(), 0);
    return true;
}

void CRtmView::StopTriggeredTrace() {
    TraceContext& context = traceContext();
    KillTraceTimers();
    BlinkModePicture(1);
    if (context.areas.hasSamples()) {
        UpdateTriggeredPrintInfo();
    }
    context.areas.traceState = kTraceIdle;
    settingsButton_->setEnabled(true);
    setStatusText(kIdsTraceStopped);
    if (link_.linkOpen()) {
        std::int16_t status = 0;
        if (TrgTraceCtrl(link_.netHandle(), link_.station(), 0, 0, &status) != 0) {
            messages().show(kIdsTraceStationsNotStopped);
        }
        link_.CloseTraceLink(m_Request);
    }
    UpdateRealTimePrintInfo();
    setModeButtonsEnabled(true, true, true);
    startButton_->setEnabled(true);
}

void CRtmView::triggeredTick() {
    TraceContext& context = traceContext();
    BlinkModePicture(0);
    m_nTrgStatus = getTrgStatus(&m_wTrgChannel, &m_wTrgPoint);
    if ((m_nTrgStatus & kTrgFound) != 0) {
        setStatusText(kIdsTraceRunning);
        if (m_bRepeatActive != 0 && m_bClearOnTrigger != 0) {
            // The next capture is on its way: the previous one leaves the plot.
            m_bClearOnTrigger = 0;
            BuildDigitalTriggerBits(context.settings, context.triggerBlock);
            ClearUnusedDigitalTriggerBits(context.settings, context.triggerBlock);
            if (m_pMeasurePanel != nullptr) {
                m_pMeasurePanel->ResetCursors();
            }
            m_nLastCount = 0;
            m_bFirstDraw = 0;
            ResetPlotAppearance();
            m_wndPlot.SetTrgPntX(-1);
            m_wndPlot.FuncGrpDraw(0);
            m_wndPlot.FuncGrpErase(0);
        }
    } else if ((m_nTrgStatus & kTrgStatus4) != 0) {
        setStatusText(kIdsTraceTriggerStatus4);
    }
}

bool CRtmView::waitForCapture(int timeoutMs) {
    const std::uint64_t handled = capturesHandled_;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(timeoutMs);
    while (capturesHandled_ == handled && limit.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // A re-arm the completion queued runs too.
    loop.processEvents();
    return capturesHandled_ != handled;
}
