// What both trace modes share: the start/stop command, the timers, the mode commands and picture, the
// period and time-base tables, the capture end and the print information the trace library keeps for the
// printer.
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/services.h"
#include "messages/messages.h"
#include "platform/index.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/settings.h"
#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/triggeredcapture.h"
#include "trace/scope/tracetables.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmview.h"

#include <array>
#include <ctime>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace drovane;

namespace {

constexpr int kTracePollMs = 50;
constexpr int kCaptureErrorTextSize = 400;
// Ticks between two changes of the mode picture while a trace runs.
constexpr int kBlinkTicks = 10;

std::string localTimeText(std::uint32_t formatId) {
    const std::string format = platqt::loadString(formatId);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 64> text{};
    if (std::strftime(text.data(), text.size(), format.c_str(), &local) == 0) {
        return {};
    }
    return text.data();
}

std::string millisecondsText(int ms) {
    return plat::formatInt(ms) + "[ms]";
}

} // namespace

void CRtmView::OnTraceStartStop() {
    int done = 0;
    if (traceContext().settings.nMode != 0) {
        if (!startButton_->isEnabled()) {
            return;
        }
        done = ToggleTriggeredTrace();
    } else {
        done = ToggleRealTimeTrace();
    }
    if (done == 0) {
        startButton_->setEnabled(true);
    }
}

QTimer& CRtmView::traceTimer(int id) {
    QTimer*& timer = id == IDT_TRACE_REALTIME ? realTimeTimer_ : triggeredTimer_;
    if (timer == nullptr) {
        timer = new QTimer(this);
        timer->setInterval(kTracePollMs);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    return *timer;
}

bool CRtmView::timerArmed(int id) const {
    const QTimer* timer = id == IDT_TRACE_REALTIME ? realTimeTimer_ : triggeredTimer_;
    return timer != nullptr && timer->isActive();
}

void CRtmView::OnTimer(int id) {
    if (traceContext().settings.nMode == 0) {
        BlinkModePicture(0);
        if (id == IDT_TRACE_REALTIME && link_.linkOpen()) {
            realTimeTick();
        }
        return;
    }
    triggeredTick();
}

void CRtmView::KillTraceTimers() {
    for (const int id : {IDT_TRACE_REALTIME, IDT_TRACE_TRIGGERED}) {
        traceTimer(id).stop();
    }
    settingsButton_->setEnabled(traceContext().areas.traceState != kTraceRunning && !captureWorkerAlive());
}

void CRtmView::showWithTimerHeld(int id, const std::string& text) {
    QTimer& timer = traceTimer(id);
    const bool armed = timer.isActive();
    timer.stop();
    messages().showText(text);
    if (armed && traceContext().areas.traceState == kTraceRunning) {
        timer.start();
    }
}

int CRtmView::GetSamplePeriod() {
    TraceContext& context = traceContext();
    const int period = samplePeriodMs(context.settings.nPeriodCode);
    if (context.settings.nMode != 0) {
        context.wvfHeader.samplePeriodMs = static_cast<std::int16_t>(period);
        m_wndPlot.SetSampleTime(period);
    }
    return period;
}

int CRtmView::GetTimeBase() {
    return timeBaseOfSettings(traceContext().settings);
}

void CRtmView::PrepareChannelSources() {
    if (m_pAnalogCatalog) {
        m_Scope.StoreDataFormats(*m_pAnalogCatalog, traceContext().settings, m_Request);
    }
}

// --- Mode picture and mode commands ---

const QPixmap* CRtmView::modePicture() const {
    return &m_pModeBitmap[plat::toIndex(currentPicture_)];
}

void CRtmView::setModePicture(int index) {
    currentPicture_ = index;
    m_wndModePicture->setPixmap(m_pModeBitmap[plat::toIndex(index)]);
}

void CRtmView::BlinkModePicture(short how) {
    const int steady = traceContext().settings.nMode != 0 ? 2 : 0;
    if (how == 1) {
        m_nBlinkPhase = 0;
        blinkTicks_ = 0;
        setModePicture(steady);
        return;
    }
    if (++blinkTicks_ < kBlinkTicks) {
        return;
    }
    blinkTicks_ = 0;
    m_nBlinkPhase = static_cast<std::int16_t>(m_nBlinkPhase == 0 ? 1 : 0);
    setModePicture(steady + m_nBlinkPhase);
}

void CRtmView::setModeButtonsEnabled(bool realTime, bool single, bool repeat) {
    modeButtons_[0]->setEnabled(realTime);
    modeButtons_[1]->setEnabled(single);
    modeButtons_[2]->setEnabled(repeat);
}

void CRtmView::refillTimeBases() {
    if (m_pGraphPanel != nullptr) {
        m_pGraphPanel->FillTimeBaseList();
        m_pGraphPanel->StoreTimeBase();
    }
}

void CRtmView::OnRealTimeMode() {
    TraceSettings& settings = traceContext().settings;
    modeButtons_[0]->setChecked(true);
    if (settings.nMode != 0) {
        settings.nMode = 0;
        settings.nPeriodCode = 7;
        refillTimeBases();
        setModePicture(0);
    }
    m_bClearOnTrigger = 0;
}

void CRtmView::OnSingleTriggerMode() {
    TraceSettings& settings = traceContext().settings;
    modeButtons_[1]->setChecked(true);
    if (settings.nMode == 0 || m_bSingleCapture == 0) {
        settings.nMode = 1;
        settings.nPeriodCode = 3;
        m_bSingleCapture = 1;
        refillTimeBases();
        setModePicture(2);
    }
    m_bClearOnTrigger = 0;
}

void CRtmView::OnRepeatTriggerMode() {
    TraceSettings& settings = traceContext().settings;
    modeButtons_[2]->setChecked(true);
    if (settings.nMode == 0 || m_bSingleCapture == 1) {
        settings.nMode = 1;
        settings.nPeriodCode = 3;
        m_bSingleCapture = 0;
        refillTimeBases();
        setModePicture(2);
    }
    m_bClearOnTrigger = 0;
}

// --- Shared steps of the starts and stops ---

bool CRtmView::checkStart() {
    if (CMainFrame* frame = theApp.mainFrameWindow(); frame != nullptr && !frame->ConfirmDriveAccess()) {
        return false;
    }
    if (GetExeFolder(m_szProgramFolder) != 0) {
        messages().show(kIdsTraceNoFolder);
        return false;
    }
    startButton_->setEnabled(false);
    return true;
}

bool CRtmView::checkChannels(bool all) {
    TraceSettings& settings = traceContext().settings;
    const auto analog = static_cast<std::uint16_t>(settings.nAnalogCount);
    const auto digital = static_cast<std::uint16_t>(settings.nDigitalCount);
    if (settings.nAnalogCount + settings.nDigitalCount < 1 || analog > kTraceAnalogChannels ||
        digital > kTraceChannels) {
        messages().show(kIdsTraceChannelCount);
        return false;
    }
    int failed = 0;
    if (link_.CheckStations(settings, m_nRowType, &failed, all) < 0) {
        messages().show(kIdsTraceScalingFailed,
                        settings.nStationRow[plat::toIndex(std::clamp(failed, 0, 7))]);
        return false;
    }
    return true;
}

std::string CRtmView::traceErrorText(int code) {
    std::array<char, kCaptureErrorTextSize> text{};
    (void)srvPrd_ErrString_Get_Trc(static_cast<std::int16_t>(code), kCaptureErrorTextSize, text.data());
    return text.data();
}

std::uint32_t CRtmView::shownCount() const {
    const TraceAreas& areas = traceContext().areas;
    if (traceContext().settings.nDigitalCount >= 1) {
        return std::atomic_ref<const std::uint32_t>(areas.b.count).load(std::memory_order_acquire);
    }
    return areas.sampleCount();
}

void CRtmView::openToScrolling(std::uint32_t count, int position) {
    const int last = static_cast<int>(count) - 1;
    m_nLastIndex = last;
    m_wndTimeScroll->setEnabled(true);
    m_wndTimeScroll->setRange(0, last);
    m_wndTimeScroll->setValue(position);
    m_wndCursorScroll->setRange(0, last);
    m_wndCursorScroll->setValue(position);
    m_nCursorPos = position;
    m_wndCursorScrollV->setValue(0);
}

bool CRtmView::ensureShownArea(std::uint32_t samples) {
    TraceAreas& areas = traceContext().areas;
    if (areas.a.channels[0] != nullptr && areas.a.capacity >= samples && areas.statusSamples >= samples) {
        return true;
    }
    const int bytes = std::max(m_Scope.ReadMaxByteSize(), static_cast<int>(samples) * 4);
    // The plot lets go of the buffers before the library replaces them.
    memory_.release();
    plot_.statusBuffer = nullptr;
    if (GetTraceDataArea(1, &areas.a, bytes) == 0 || !allocateStatusBuffer(areas, bytes)) {
        messages().show(kIdsTraceNoSampleArea);
        return false;
    }
    return true;
}

void CRtmView::captureEnd(std::uint32_t count) {
    TraceContext& context = traceContext();
    WvfHeader& header = context.wvfHeader;
    header.format = 1;
    header.kind = 1;
    header.sampleCount = count;
    // The scaling value in use, so that a saved trace reloads as it was shown.
    context.settings.nNmax = static_cast<std::int16_t>(m_nNmax);
    header.settings = context.settings;
    // Each analog channel's conversion, so that a saved trace has its gains without a read-out.
    for (int c = 0; c < std::min<int>(context.settings.nAnalogCount, kTraceAnalogChannels); ++c) {
        (void)StoreChannelConversion(c);
    }
}

// --- Print information ---

void CRtmView::UpdateTriggeredPrintInfo() {
    const TraceSettings& settings = traceContext().settings;
    setWaveInfForPrintFileName(0, platqt::loadString(kIdsTraceCaptureFileName).c_str());
    setWaveInfForPrintTimeStamp(0, localTimeText(kIdsTraceCaptureTimeFormat).c_str());
    setWaveInfForPrintGraph(0, millisecondsText(GetTimeBase()).c_str(),
                            millisecondsText(GetSamplePeriod()).c_str(), settings.nTrigEdge.data(),
                            settings.nTrigCond.data());
    UpdateChannelPrintInfo();
}

void CRtmView::UpdateRealTimePrintInfo() {
    const TraceSettings& settings = traceContext().settings;
    setWaveInfForPrintTimeStamp(1, localTimeText(kIdsTraceTimeStampFormat).c_str());
    setWaveInfForPrintGraph(1, millisecondsText(GetTimeBase()).c_str(),
                            millisecondsText(GetSamplePeriod()).c_str(), settings.nTrigEdge.data(),
                            settings.nTrigCond.data());
    UpdateChannelPrintInfo();
}

void CRtmView::UpdateChannelPrintInfo() {
    TraceContext& context = traceContext();
    TraceSettings& settings = context.settings;
    int decimals = 0;
    for (int i = 0; i < kTraceChannels; ++i) {
        int percent = 0;
        std::string level;
        std::string unit;
        if (i < settings.nAnalogCount && i < kTraceAnalogChannels &&
            settings.bTrigSource[plat::toIndex(i)] != 0) {
            const int type = settings.nTypeIndex[plat::toIndex(i)];
            const int index = GetSourceCode(type, settings.bySource[plat::toIndex(i)], nullptr);
            const auto source = plot_.analogSource(i);
            const bool isSigned = source && source->nSign == 1;
            const ScaledLevel scaled =
                m_Scope.PercentToValue(GetAnalogCatalog(type), m_Request, i, index, false, 0,
                                       isSigned ? -100 : 0, 100, settings.nTrigLevelPct[plat::toIndex(i)]);
            if (source && !source->formula.empty() && source->formula.front() != '0' &&
                source->formula.find('/') != std::string::npos) {
                decimals = parseConversionFormula(source->formula).decimals;
            }
            level = formatFixedDecimals(settings.fTrigLevel[plat::toIndex(i)], decimals);
            settings.nTrigLevelInt =
                static_cast<std::int16_t>((settings.fTrigLevel[plat::toIndex(i)] * 10 + 6) / 10);
            settings.szTrigLevel.assign(scaled.unit);
            unit = scaled.unit;
            percent = settings.nTrigLevelPct[plat::toIndex(i)];
        }
        // The analog conditions and modes are four; the digital channels give none.
        const bool analogSlot = i < kTraceAnalogChannels;
        setWaveInfForPrintTrgInf(1, i, settings.nChannelKind[plat::toIndex(i)],
                                 settings.bTrigSource[plat::toIndex(i)], settings.nTrigEdge[plat::toIndex(i)],
                                 analogSlot ? settings.nTrigCond[plat::toIndex(i)] : 0,
                                 analogSlot ? settings.nTrigMode[plat::toIndex(i)] : 0, settings.nTrigOption,
                                 percent, level.c_str(), unit.c_str());
    }
    context.wvfHeader.settings = settings;
}

// --- The view goes ---

void CRtmView::endAcquisition() {
    TraceContext& context = traceContext();
    for (QTimer* timer : {realTimeTimer_, triggeredTimer_}) {
        if (timer != nullptr) {
            timer->stop();
        }
    }
    if (capture_) {
        // The blocked read ends when the drive's trace is stopped; the worker is then joined.
        if (link_.linkOpen()) {
            std::int16_t status = 0;
            (void)TrgTraceCtrl(link_.netHandle(), link_.station(), 0, 0, &status);
        }
        link_.CloseTraceLink(m_Request);
        capture_.reset();
        context.captureWorkerAlive = false;
    }
    if (context.settings.nMode == 0 && context.areas.traceState != kTraceIdle) {
        (void)setTraceStopFlg(1);
    }
    context.areas.traceState = kTraceIdle;
    if (captureArea_.channels[0] != nullptr) {
        // Its buffers belong to the library, which frees them with every other area.
        captureArea_ = TraceArea{};
    }
}
