// What both trace modes share: the start/stop command, what the session hands over, the mode commands and
// picture, the period and time-base tables, the capture end and the print information the trace library
// keeps for the printer.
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
#include "trace/acquisition/tracesession.h"
#include "trace/scope/tracetables.h"
#include "trace/view/graphpanel.h"
#include "trace/view/measurepanel.h"
#include "trace/view/rtmdoc.h"
#include "trace/view/rtmview.h"

#include <array>
#include <ctime>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace drovane;

namespace {

// Ticks between two changes of the mode picture while a trace runs.
constexpr int kBlinkTicks = 10;

// Formats the current local time with the strftime pattern held in a string resource. The pattern
// therefore has to be a valid strftime format, and the result must fit 64 characters with its
// terminator.
std::string localTimeText(std::uint32_t formatId) {
    const std::string format = platqt::loadString(formatId);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 64> text{};
    if (std::strftime(text.data(), text.size(), format.c_str(), &local) == 0) {
        // strftime returns 0 for a text that does not fit and for an empty result. The buffer's
        // contents are unspecified after an overflow, so an empty string is returned instead of
        // the buffer.
        return {};
    }
    return text.data();
}

std::string millisecondsText(int ms) {
    return plat::formatInt(ms) + "[ms]";
}

} // namespace

// Both hooks are called later by the session. The first asks the main window and answers yes where
// there is no main window.
TraceSession::Hooks CRtmView::sessionHooks() {
    TraceSession::Hooks hooks;
    hooks.confirmDriveAccess = [] {
        CMainFrame* frame = theApp.mainFrameWindow();
        return frame == nullptr || frame->ConfirmDriveAccess();
    };
    // Reads the pointer at each call, so a catalogue loaded anew is seen without setting the hooks
    // again. The view keeps ownership and the session gets nullptr while none is loaded.
    hooks.analogCatalog = [this] { return m_pAnalogCatalog.get(); };
    return hooks;
}

void CRtmView::OnTraceStartStop() {
    // In a triggered mode the command can arrive while its button is disabled; it is dropped then.
    // In real time the button's state does not hold it back.
    if (traceContext().settings.nMode != 0 && !startButton_->isEnabled()) {
        return;
    }
    // From idle, the button goes off before the press, so a second click cannot come in between.
    // The updates handed to onTraceUpdate carry startAllowed, which switches it on again. With a
    // session already busy the button is left as it is, for the stop.
    if (!session_.busy()) {
        startButton_->setEnabled(false);
    }
    session_.press();
}

void CRtmView::OnCaptureDone() {}

void CRtmView::OnTimer(int /*id*/) {
    session_.tick();
}

// The session's results reach the window here: blink first, then the drawing for the mode, then
// the texts, so a message appears over a window that already shows the new state.
void CRtmView::onTraceUpdate(const TraceUpdate& update) {
    // The tick that ends a trace does not count towards the blink.
    if (update.fromTick && update.step != TraceStep::Ended) {
        BlinkModePicture(0);
    }
    // A refused start has nothing to draw. Neither drawing path runs, so the status text and both
    // buttons, start among them, are set here.
    if (update.step == TraceStep::Refused) {
        setStatusText(kIdsTraceStopped);
        startButton_->setEnabled(update.startAllowed);
        settingsButton_->setEnabled(!session_.busy());
    } else if (update.realTime) {
        drawRealTime(update);
    } else {
        drawTriggered(update);
    }
    for (const std::string& text : update.texts) {
        messages().showText(text);
    }
}

void CRtmView::enableAfterTrace(bool startAllowed) {
    setModeButtonsEnabled(true, true, true);
    startButton_->setEnabled(startAllowed);
    settingsButton_->setEnabled(!session_.busy());
}

// More than a getter: in a triggered mode it also writes the period into the .WVF header and the
// plot's sample time. In real time it changes neither. A caller that must leave the times of the
// samples on show alone should use shownSamplePeriodMs() instead.
int CRtmView::GetSamplePeriod() {
    TraceContext& context = traceContext();
    const int period = context.shownSamplePeriodMs();
    if (context.settings.nMode != 0) {
        context.wvfHeader.samplePeriodMs = static_cast<std::int16_t>(period);
        m_wndPlot.SetSampleTime(period);
    }
    return period;
}

int CRtmView::GetTimeBase() {
    return timeBaseOfSettings(traceContext().settings);
}

// --- Mode picture and mode commands ---

const QPixmap* CRtmView::modePicture() const {
    return &m_pModeBitmap[plat::toIndex(currentPicture_)];
}

// The index must be 0 to 3, in the order of m_pModeBitmap. It is remembered so that modePicture()
// can name the picture on show.
void CRtmView::setModePicture(int index) {
    currentPicture_ = index;
    m_wndModePicture->setPixmap(m_pModeBitmap[plat::toIndex(index)]);
}

// With how equal to 1, the count and phase start again and the steady picture shows. Any other
// value counts one tick. In a triggered mode the picture is 2 at first, changes to 3 on the tenth
// tick and returns to 2 on the twentieth; real time does the same with 0 and 1.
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

// The mode and period code must be in the settings before this runs, because the list is filled
// for them and the choice is then read back. Without a graph panel nothing happens.
void CRtmView::refillTimeBases() {
    if (m_pGraphPanel != nullptr) {
        m_pGraphPanel->FillTimeBaseList();
        m_pGraphPanel->StoreTimeBase();
    }
}

void CRtmView::OnRealTimeMode() {
    TraceSettings& settings = traceContext().settings;
    modeButtons_[0]->setChecked(true);
    // A repeated click on the mode already in use skips this block and so keeps the period chosen
    // since. A real change replaces the period code.
    if (settings.nMode != 0) {
        settings.nMode = 0;
        settings.nPeriodCode = 7;
        refillTimeBases();
        setModePicture(0);
    }
    // Hands the session its own value back, so the choice between single and repeat outlives a
    // spell in real time.
    session_.setSingleCapture(session_.singleCapture());
}

void CRtmView::OnSingleTriggerMode() {
    TraceSettings& settings = traceContext().settings;
    modeButtons_[1]->setChecked(true);
    // True when coming from real time or from repeat. It compares with the session's former kind,
    // which is why setSingleCapture follows at the end.
    if (settings.nMode == 0 || !session_.singleCapture()) {
        settings.nMode = 1;
        settings.nPeriodCode = 3;
        refillTimeBases();
        setModePicture(2);
    }
    session_.setSingleCapture(true);
}

void CRtmView::OnRepeatTriggerMode() {
    TraceSettings& settings = traceContext().settings;
    modeButtons_[2]->setChecked(true);
    // The mirror of the single command: changing from single to repeat also resets the period code
    // and refills the time list, although nMode stays 1.
    if (settings.nMode == 0 || session_.singleCapture()) {
        settings.nMode = 1;
        settings.nPeriodCode = 3;
        refillTimeBases();
        setModePicture(2);
    }
    session_.setSingleCapture(false);
}

// --- Shared steps of the drawing ---

std::uint32_t CRtmView::shownCount() const {
    return session_.shownCount();
}

// The ranges are set before the values because Qt holds a value within the current range. With 500
// samples both bars run from 0 to 499. A count of 0 gives a last index of -1, which Qt turns into
// a bar whose sole position is 0. Setting values from code raises no actionTriggered, so the
// scroll handlers do not run.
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

void CRtmView::captureEnd(std::uint32_t count) {
    TraceContext& context = traceContext();
    WvfHeader& header = context.wvfHeader;
    header.format = 1;
    header.kind = 1;
    header.sampleCount = count;
    // The scaling value in use, so that a saved trace reloads as it was shown.
    context.settings.nNmax = static_cast<std::int16_t>(m_nNmax);
    // Copied after the scaling value went into the settings; an earlier copy would save the former
    // one.
    header.settings = context.settings;
    // Each analog channel's conversion, so that a saved trace has its gains without a read-out.
    for (int c = 0; c < std::min<int>(context.settings.nAnalogCount, kTraceAnalogChannels); ++c) {
        (void)StoreChannelConversion(c);
    }
    samplesLeftDocumentFile();
}

void CRtmView::samplesLeftDocumentFile() {
    // A view without a document, or with one of another class, gives nullptr and is left alone.
    if (auto* document = dynamic_cast<CRtmDoc*>(GetDocument()); document != nullptr) {
        document->samplesReplaced();
    }
}

// --- Print information ---

void CRtmView::UpdateTriggeredPrintInfo() {
    const TraceSettings& settings = traceContext().settings;
    // The triggered record goes out with 0 as the first argument and has a file name text of its
    // own; the real-time one uses 1 and sets none.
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
    // A real-time capture has no trigger, whatever the trigger page holds for the next triggered one.
    const bool triggered = settings.nMode != 0;
    for (int i = 0; i < kTraceChannels; ++i) {
        int percent = 0;
        std::string level;
        std::string unit;
        // Zero in real time, so no channel enters the trigger branch below and each goes out with
        // an empty level, an empty unit and 0 percent.
        const int trigSource = triggered ? settings.bTrigSource[plat::toIndex(i)] : 0;
        if (i < settings.nAnalogCount && i < kTraceAnalogChannels && trigSource != 0) {
            const int type = settings.nTypeIndex[plat::toIndex(i)];
            // The settings hold the position among the selectable sources; this turns it into the
            // catalogue index, -1 when there is none.
            const int index = GetSourceCode(type, settings.bySource[plat::toIndex(i)], nullptr);
            const auto source = plot_.analogSource(i);
            const bool isSigned = source && source->nSign == 1;
            // A signed source spans -100 to 100 percent, another 0 to 100. The unit is what is
            // used of the result; the printed level comes from fTrigLevel.
            const ScaledLevel scaled =
                m_Scope.PercentToValue(GetAnalogCatalog(type), m_Request, i, index, false, 0,
                                       isSigned ? -100 : 0, 100, settings.nTrigLevelPct[plat::toIndex(i)]);
            if (source && !source->formula.empty() && source->formula.front() != '0' &&
                source->formula.find('/') != std::string::npos) {
                decimals = parseConversionFormula(source->formula).decimals;
            }
            level = formatFixedDecimals(settings.fTrigLevel[plat::toIndex(i)], decimals);
            // This field and szTrigLevel exist once, not per channel, so with several analog
            // trigger channels the last one in the loop sets them.
            settings.nTrigLevelInt =
                static_cast<std::int16_t>((settings.fTrigLevel[plat::toIndex(i)] * 10 + 6) / 10);
            settings.szTrigLevel.assign(scaled.unit);
            unit = scaled.unit;
            percent = settings.nTrigLevelPct[plat::toIndex(i)];
        }
        // The analog conditions and modes are four; the digital channels give none.
        const bool analogSlot = i < kTraceAnalogChannels;
        setWaveInfForPrintTrgInf(1, i, settings.nChannelKind[plat::toIndex(i)], trigSource,
                                 settings.nTrigEdge[plat::toIndex(i)],
                                 analogSlot ? settings.nTrigCond[plat::toIndex(i)] : 0,
                                 analogSlot ? settings.nTrigMode[plat::toIndex(i)] : 0, settings.nTrigOption,
                                 percent, level.c_str(), unit.c_str());
    }
    // Copied after the loop, since the loop itself writes trigger level fields into the settings.
    context.wvfHeader.settings = settings;
}
