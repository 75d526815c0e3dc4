// TraceSession: the acquisition of the trace window, apart from the window that shows it. It is the one
// writer of TraceState and owns what a capture runs on: the 50 ms poll timer, the links to the inverters
// with their locks, the arming of a triggered capture and the repeat cycle, the capture area a triggered
// recording is read into, one worker for its life (a triggered capture is a job with an id, its outcome one
// typed value with that id) and the trace library's real-time fill thread, which it stops on every path.
// It decodes the library's status words itself.
//
// The view commands it (press, the mode) and is handed each state once it is final (updated): the first
// draw of a real-time trace, samples grown, the area rebuilt, a capture read, a trace ended, with the texts
// to show. The view draws, then shows the texts; the session has finished its step by then, so a box never
// stands in the middle of one, and no tick runs while it is shown.
//
// A stopped capture's read may still run: no start is taken until its outcome has come, and an outcome
// whose id is not the running capture's ends only its own capture. A repeat cycle re-arms in the turn of
// the outcome that ended the capture before, without an idle turn with the link open.
//
// User-interface thread only; the worker's job touches only its own copy of the request and the capture
// area.
#pragma once

#include "platform/qt/worker.h"
#include "sorvin/tracearea.h"
#include "sorvin/tracerequest.h"
#include "trace/acquisition/capturejob.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/tracelibrary.h"
#include "trace/acquisition/tracelink.h"
#include "trace/acquisition/tracemessages.h"
#include "trace/scope/invselect.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/tracesourcecatalog.h"
#include "trace/settings/triggersource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

namespace drovane {

// What the session hands the view.
enum class TraceStep : std::uint8_t {
    Polled,      // a tick with nothing to draw: the mode picture blinks
    Started,     // a trace runs: real time waiting for its samples, or the drive armed
    Refused,     // a press that started nothing; its texts say why
    FirstDraw,   // real time: the first samples, or the first after the library waited: drawn whole
    Grown,       // real time: samples added since the last tick
    Rebuilt,     // real time: the full area was rebuilt: drawn whole
    Triggered,   // triggered: the trigger fired
    Recording,   // triggered: armed, and the trigger has not fired yet
    CaptureRead, // triggered: a capture became the set on show
    Overwritten, // triggered: a capture overwrote the samples on show but cannot be shown (no bits)
    Ended,       // the trace is idle again
    Released,    // the outcome of a stopped capture came: a trace may start again
};

struct TraceUpdate {
    TraceStep step = TraceStep::Polled;
    bool realTime = true;           // the mode it is of
    std::uint32_t count = 0;        // samples on show: the first bit area's with digital channels, else A's
    bool rearmed = false;           // Started: the next capture of a repeat cycle, not the user's start
    bool clearPlot = false;         // Triggered: a cycle's next capture is on its way: the last one goes
    bool userStop = false;          // Ended: by the user's press
    bool tail = false;              // Ended: samples came after the last tick (separated): draw them
    bool startAllowed = true;       // the start button may be pressed
    bool fromTick = false;          // handed by a tick of the poll timer
    std::vector<std::string> texts; // to show once drawn, in order
};

// TraceState.
[[nodiscard]] inline bool traceRuns(const TraceAreas& areas) noexcept {
    return areas.traceState == kTraceRunning;
}

class TraceSession : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // The drive-access gate of the main window; empty: access allowed.
        std::function<bool()> confirmDriveAccess;
        // The analog catalogue on show, nullptr while there is none.
        std::function<const TraceAnalogCatalog*()> analogCatalog;
    };

    // request: the view's, which the plot's set-up reads too; the session keeps the links' handles, the
    // stations and the scaling values in it.
    TraceSession(TraceContext& context, CScopeCommon& scope, CInvSelect& select, TraceRequest& request,
                 RowTypeTable& rowTypes, Hooks hooks, TraceLibraryCalls library = traceLibrary());
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;
    ~TraceSession() override;

    // --- Inputs ---
    // The start/stop button: starts a trace of the live settings' mode when none runs, else stops it.
    void press();
    // The poll timer's tick.
    void tick();
    // The outcome of a capture, on the user-interface thread.
    void takeOutcome(const CaptureOutcome& outcome);
    // Single capture or repeat cycle, for the next triggered start; a mode command also forgets a clearing
    // of the plot on the next trigger.
    void setSingleCapture(bool single);
    // Stops whatever runs, without texts: the drive's trace, the fill thread, the links, the worker (joined).
    void end();

    // Holds the poll while the window shows a box of its own: no tick runs, and the outcome of a capture
    // that comes meanwhile waits, until the last hold ends; then the poll goes on while a trace runs, and
    // the outcome is taken in a turn of its own. A hold may outlive the session.
    class PollHold {
    public:
        PollHold() = default;
        explicit PollHold(TraceSession& session);
        PollHold(PollHold&& other) noexcept;
        PollHold& operator=(PollHold&& other) noexcept;
        PollHold(const PollHold&) = delete;
        PollHold& operator=(const PollHold&) = delete;
        ~PollHold();

    private:
        void release();
        QPointer<TraceSession> session_;
    };
    [[nodiscard]] PollHold holdPoll() { return PollHold(*this); }

    // --- State ---
    [[nodiscard]] std::int32_t state() const noexcept { return context_.areas.traceState; }
    // A trace runs, or the read of a stopped capture has not ended.
    [[nodiscard]] bool busy() const noexcept { return traceRuns(context_.areas) || outstanding_; }
    [[nodiscard]] bool captureOutstanding() const noexcept { return outstanding_; }
    [[nodiscard]] bool startAllowed() const noexcept { return !outstanding_ || traceRuns(context_.areas); }
    [[nodiscard]] bool polling() const noexcept { return timer_.isActive(); }
    [[nodiscard]] bool pollHeld() const noexcept { return holds_ > 0; }
    [[nodiscard]] bool repeatActive() const noexcept { return m_bRepeatActive != 0; }
    [[nodiscard]] bool singleCapture() const noexcept { return m_bSingleCapture != 0; }
    [[nodiscard]] std::uint64_t captureId() const noexcept { return captureId_; }
    [[nodiscard]] const TriggerSourceInfo& triggerSource() const noexcept { return m_TrigSource; }
    [[nodiscard]] const TraceArea& captureArea() const noexcept { return captureArea_; }
    [[nodiscard]] TraceLink& link() noexcept { return link_; }
    // The library's calls the session makes; a test wraps one around the real call. A capture takes the
    // table as it is when the capture starts.
    [[nodiscard]] TraceLibraryCalls& library() noexcept { return library_; }
    // The samples on show: the first bit area's count with digital channels, else A's.
    [[nodiscard]] std::uint32_t shownCount() const noexcept;

    static constexpr int kPollMs = 50;

signals:
    void updated(const drovane::TraceUpdate& update);

private:
    // --- Real time (tracesessionrealtime.cpp) ---
    void ToggleRealTimeTrace();
    void startRealTime();
    void stopRealTime();
    void realTimeTick();
    // The end the library reported: stopped, texts, then the links.
    void endRealTime(std::uint16_t status);
    // What every real-time stop does after the fill thread ended: the samples after the last tick split,
    // links closed, idle.
    void finishRealTime(TraceUpdate& update);
    // Area A with room for samples and the status buffer; the plot lets go of the old buffers first.
    [[nodiscard]] bool ensureShownArea(std::uint32_t samples);

    // --- Triggered (tracesessiontriggered.cpp) ---
    void ToggleTriggeredTrace();
    void stopTriggeredByUser();
    // Probe, capability, link and arming; false after a failure (texts taken).
    [[nodiscard]] bool openAndArmTriggered(bool userStart);
    [[nodiscard]] bool armTriggeredCapture();
    void beginTriggeredCapture();
    // The re-arm of a repeat cycle, in the outcome's turn. False when it failed (the cycle's capture
    // stopped).
    bool StartTriggeredTrace();
    void stopAfterFailedRearm();
    void StopTriggeredTrace();
    void triggeredTick();
    // The capture read into the set on show, separated, the header's trigger. False when it is not kept.
    [[nodiscard]] bool CollectCapture(const CaptureOutcome& outcome);
    // The outcome of the running capture: drawn or told, then the next of the cycle armed or the stop.
    void finishCapture(const CaptureOutcome& outcome);
    // The outcome of a capture the user stopped: it ends that capture alone.
    void releaseStoppedCapture(const CaptureOutcome& outcome);

    // --- Shared (tracesession.cpp) ---
    class Step;
    friend class Step;
    [[nodiscard]] bool checkStart();
    [[nodiscard]] bool checkChannels(bool all);
    void KillTraceTimers();
    // Starts the poll unless a hold keeps it.
    void startPoll();
    void endHold();
    void setState(std::int32_t state) noexcept { context_.areas.traceState = state; }
    // Hands the view an update with the texts collected since the last one, the poll timer held while it
    // shows them.
    void hand(TraceUpdate update);
    void say(std::uint32_t id);
    void say(std::uint32_t id, int number);
    void sayText(std::string text);
    [[nodiscard]] TraceMessages collector();

    TraceContext& context_;
    CScopeCommon& m_Scope;
    TraceRequest& m_Request;
    RowTypeTable& m_nRowType;
    Hooks hooks_;
    TraceLibraryCalls library_;
    std::vector<std::string> texts_;
    int collecting_ = 0; // within a step: texts of the link wait for its update
    TraceLink link_;
    QTimer timer_;
    int holds_ = 0;
    std::optional<CaptureOutcome> heldOutcome_; // came while the poll was held
    platqt::Worker worker_{this};
    TraceArea captureArea_{};
    std::uint64_t captureId_ = 0; // the capture the worker reads or read last
    bool outstanding_ = false;    // its outcome has not come yet
    bool stoppedByUser_ = false;  // the user stopped it while it was read
    std::array<char, 260> m_szProgramFolder{};
    TriggerSourceInfo m_TrigSource;
    std::int32_t m_bSingleCapture = 1;
    std::int32_t m_bRepeatActive = 0;
    std::int32_t m_bClearOnTrigger = 0;
    std::uint32_t m_nLastCount = 0;
    bool m_bFirstDraw = false;
    bool wholeNext_ = false; // the library waited or rebuilt: the next draw loads whole
    bool sampleLimitShown_ = false;
    int realTimeFlags_ = 0; // the library's reserved words of a real-time start
};

} // namespace drovane

Q_DECLARE_METATYPE(drovane::TraceUpdate)
