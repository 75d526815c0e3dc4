// The trace session's frame: its inputs, the checks every start makes, the poll timer and how a state is
// handed to the view.
#include "trace/acquisition/tracesession.h"

#include "ids/stringids.h"
#include "platform/index.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/settings.h"

#include <algorithm>
#include <QMetaObject>
#include <utility>

namespace drovane {

// Every input is one step: the texts it collects reach the view with the update that ends it, or, when it
// ended without one, with an update of their own.
class TraceSession::Step {
public:
    // Steps are counted because one may open inside another; only the outermost, whose end brings
    // the count back to 0, hands over texts left behind.
    explicit Step(TraceSession& session) : session_(session) { ++session_.collecting_; }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() {
        if (--session_.collecting_ == 0 && !session_.texts_.empty()) {
            // Keeps the default step, Polled, so the view gets the texts without being told to
            // draw.
            TraceUpdate update;
            update.realTime = session_.context_.settings.nMode == 0;
            update.startAllowed = session_.startAllowed();
            session_.hand(std::move(update));
        }
    }

private:
    TraceSession& session_;
};

// The collector passed to link_ captures this during construction. It reads collecting_ and
// texts_, which are declared before link_ and so exist by then; keep that order.
TraceSession::TraceSession(TraceContext& context, CScopeCommon& scope, CInvSelect& select,
                           TraceRequest& request, RowTypeTable& rowTypes, Hooks hooks,
                           TraceLibraryCalls library)
    : context_(context), m_Scope(scope), m_Request(request), m_nRowType(rowTypes), hooks_(std::move(hooks)),
      library_(std::move(library)), link_(scope, select, collector()) {
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    context_.session = this;
}

TraceSession::~TraceSession() {
    // Must run first, while the worker, the links and the capture area still exist.
    end();
    // Another session may have entered itself in the context since; its pointer is left alone.
    if (context_.session == this) {
        context_.session = nullptr;
    }
}

TraceMessages TraceSession::collector() {
    return TraceMessages([this](const std::string& text) {
        // Inside a step a link's text waits for the update that ends it. Outside a step no update
        // would follow, so the text goes straight to the context's messages.
        if (collecting_ > 0) {
            texts_.push_back(text);
        } else {
            context_.messages.showText(text);
        }
    });
}

void TraceSession::say(std::uint32_t id) {
    texts_.push_back(platqt::loadString(id));
}

void TraceSession::say(std::uint32_t id, int number) {
    const std::string value = plat::formatInt(number);
    texts_.push_back(plat::fillPlaceholders(platqt::loadString(id), "%d", {value}));
}

void TraceSession::sayText(std::string text) {
    texts_.push_back(std::move(text));
}

void TraceSession::hand(TraceUpdate update) {
    update.texts.insert(update.texts.end(), std::make_move_iterator(texts_.begin()),
                        std::make_move_iterator(texts_.end()));
    // Emptied before the signal goes out, so that a step begun by the view while it handles the
    // update does not hand over the same texts again.
    texts_.clear();
    // No tick runs while the view shows the texts.
    const PollHold hold = update.texts.empty() ? PollHold() : holdPoll();
    emit updated(update);
}

TraceSession::PollHold::PollHold(TraceSession& session) : session_(&session) {
    ++session.holds_;
    session.timer_.stop();
}

// The source is emptied, so one hold is ended once, however often it is moved.
TraceSession::PollHold::PollHold(PollHold&& other) noexcept
    : session_(std::exchange(other.session_, nullptr)) {}

TraceSession::PollHold& TraceSession::PollHold::operator=(PollHold&& other) noexcept {
    if (this != &other) {
        release();
        session_ = std::exchange(other.session_, nullptr);
    }
    return *this;
}

TraceSession::PollHold::~PollHold() {
    release();
}

void TraceSession::PollHold::release() {
    // The QPointer turns null when the session is destroyed, which lets a hold outlive it.
    // session_ is cleared before endHold, so a second release does nothing.
    if (TraceSession* session = session_.data(); session != nullptr) {
        session_ = nullptr;
        session->endHold();
    }
}

void TraceSession::endHold() {
    // With two holds open, the first to end leaves a count of 1 and the poll stays stopped.
    if (--holds_ > 0) {
        return;
    }
    if (traceRuns(context_.areas)) {
        timer_.start();
    }
    if (heldOutcome_) {
        // Taken after the code that raised the box has finished its step.
        QMetaObject::invokeMethod(
            this, [this, outcome = *std::exchange(heldOutcome_, std::nullopt)] { takeOutcome(outcome); },
            Qt::QueuedConnection);
    }
}

void TraceSession::startPoll() {
    // A start under a hold need not be remembered: endHold starts the timer itself if a trace runs
    // by then.
    if (holds_ == 0) {
        timer_.start();
    }
}

// --- Inputs ---

void TraceSession::press() {
    const Step step(*this);
    if (context_.settings.nMode != 0) {
        ToggleTriggeredTrace();
    } else {
        ToggleRealTimeTrace();
    }
}

void TraceSession::tick() {
    const Step step(*this);
    if (context_.settings.nMode != 0) {
        triggeredTick();
        return;
    }
    if (traceRuns(context_.areas) && link_.linkOpen()) {
        realTimeTick();
        return;
    }
    TraceUpdate update;
    update.fromTick = true;
    update.startAllowed = startAllowed();
    hand(std::move(update));
}

void TraceSession::takeOutcome(const CaptureOutcome& outcome) {
    // Only the outcome of the capture read last ends anything, and only that capture.
    if (!outstanding_ || outcome.id != captureId_) {
        return;
    }
    // The outcome is kept with outstanding_ still true, so busy() goes on answering true. When it
    // is delivered again it passes the id check above once more.
    if (holds_ > 0) {
        heldOutcome_ = outcome;
        return;
    }
    const Step step(*this);
    // Cleared before either branch, so startAllowed() already answers for the time after this
    // capture.
    outstanding_ = false;
    if (stoppedByUser_ || !traceRuns(context_.areas)) {
        releaseStoppedCapture(outcome);
        return;
    }
    finishCapture(outcome);
}

void TraceSession::setSingleCapture(bool single) {
    m_bSingleCapture = single ? 1 : 0;
    m_bClearOnTrigger = 0;
}

void TraceSession::end() {
    // The timer and a waiting outcome go first, so neither can begin a step on a session that is
    // being taken down.
    timer_.stop();
    heldOutcome_.reset();
    if (outstanding_ || traceRuns(context_.areas)) {
        // A stopped capture may still be read after the mode was switched to real time, so an
        // outstanding read leads here whatever the mode says.
        if (context_.settings.nMode != 0 || outstanding_) {
            // The blocked read ends when the drive's trace is stopped and its link closed.
            if (link_.linkOpen()) {
                std::int16_t status = 0;
                (void)library_.TrgTraceCtrl(link_.netHandle(), link_.station(), 0, 0, &status);
            }
            link_.CloseTraceLink(m_Request);
        }
        if (context_.settings.nMode == 0 && traceRuns(context_.areas)) {
            (void)library_.setTraceStopFlg(1);
        }
    }
    // The job reads into captureArea_, so the worker has to end before that area is cleared below.
    worker_.stop();
    outstanding_ = false;
    // Ends the links of a real-time trace, after the stop flag; it has nothing left to do if they
    // were closed above.
    link_.CloseTraceLinks();
    setState(kTraceIdle);
    m_bRepeatActive = 0;
    // Its buffers belong to the library, which frees them with every other area.
    captureArea_ = TraceArea{};
}

std::uint32_t TraceSession::shownCount() const noexcept {
    const TraceAreas& areas = context_.areas;
    if (context_.settings.nDigitalCount >= 1) {
        // The count is a plain field of a library structure. The acquire load pairs with a release
        // store of the count, so samples written before that store are visible to whoever reads up
        // to it.
        return std::atomic_ref<const std::uint32_t>(areas.b.count).load(std::memory_order_acquire);
    }
    return areas.sampleCount();
}

// --- Shared steps of the starts ---

bool TraceSession::checkStart() {
    // A refusal here adds no text of its own, unlike a missing folder.
    if (hooks_.confirmDriveAccess && !hooks_.confirmDriveAccess()) {
        return false;
    }
    if (GetExeFolder(m_szProgramFolder) != 0) {
        say(kIdsTraceNoFolder);
        return false;
    }
    return true;
}

bool TraceSession::checkChannels(bool all) {
    TraceSettings& settings = context_.settings;
    const auto analog = static_cast<std::uint16_t>(settings.nAnalogCount);
    const auto digital = static_cast<std::uint16_t>(settings.nDigitalCount);
    // The unsigned casts catch negative counts: -1 analog and 2 digital channels add up to 1, but
    // -1 becomes 65535 and exceeds the analog limit.
    if (settings.nAnalogCount + settings.nDigitalCount < 1 || analog > kTraceAnalogChannels ||
        digital > kTraceChannels) {
        say(kIdsTraceChannelCount);
        return false;
    }
    int failed = 0;
    if (link_.CheckStations(settings, m_nRowType, &failed, all) < 0) {
        // The text names the connection row, not the channel: if channel index 2 failed and uses
        // row 5, the user reads 5. The clamp keeps the index within the array.
        say(kIdsTraceScalingFailed, settings.nStationRow[plat::toIndex(std::clamp(failed, 0, 7))]);
        return false;
    }
    return true;
}

void TraceSession::KillTraceTimers() {
    timer_.stop();
}

} // namespace drovane
