// The trace session's triggered capture: the user's start and the re-arm of a repeat cycle (the drive set up
// and armed on one link), the job that waits for the recording, what its outcome makes of the capture, the
// status tick and the stops.
#include "ids/functioncodes.h"
#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "platform/index.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/settings.h"
#include "sorvin/result.h"
#include "trace/acquisition/samplememory.h"
#include "trace/acquisition/tracesession.h"
#include "trace/acquisition/tracewords.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracetrigger.h"

#include <algorithm>
#include <utility>

namespace drovane {

namespace {

// The status word of a capture without its error bits.
constexpr std::uint16_t kCaptureStatusBits = 0x3FFF;
// TraceStop's station that means the station of the capture.
constexpr int kCaptureStation = 0x100;

} // namespace

// The one button both starts and stops: in any state but idle a press is a stop. A start goes
// through its checks before it touches the link, and each refusal from the checks, the trigger
// sources or the arming hands out one Refused update and leaves the state idle.
void TraceSession::ToggleTriggeredTrace() {
    if (context_.areas.traceState != kTraceIdle) {
        stopTriggeredByUser();
        return;
    }
    if (!startAllowed()) {
        return; // the read of a stopped capture has not ended: the button waits for it
    }
    TraceUpdate refused;
    refused.step = TraceStep::Refused;
    refused.realTime = false;
    if (!checkStart() || !checkChannels(false)) {
        hand(std::move(refused));
        return;
    }
    TraceSettings& settings = context_.settings;
    TraceTriggerBlock& block = context_.triggerBlock;
    // -2 means trigger sources of mixed kinds and -1 none at all; each has its own message, and
    // any other result lets the start go on.
    const int kind = CheckTriggerSources(settings, block);
    if (kind == -2 || kind == -1) {
        say(kind == -2 ? kIdsTraceMixedTriggerSources : kIdsTraceNoTriggerSource);
        hand(std::move(refused));
        return;
    }
    // The digital trigger bits are rebuilt from the settings as they stand at this press, because
    // armTriggeredCapture sends this block to the drive as it finds it.
    BuildDigitalTriggerBits(settings, block);
    ClearUnusedDigitalTriggerBits(settings, block);
    if (settings.nAnalogCount + settings.nDigitalCount == 0) {
        say(kIdsTraceNoChannelAfterApply);
        hand(std::move(refused));
        return;
    }
    m_nLastCount = 0;
    if (!openAndArmTriggered(true)) {
        hand(std::move(refused));
        return;
    }
    beginTriggeredCapture();
    // The first capture of a cycle has no predecessor to clear from the plot, so the flag is set
    // only by a re-arm. The repeat flag is set after arming has succeeded: a refused start leaves
    // no cycle behind.
    m_bClearOnTrigger = 0;
    m_bRepeatActive = m_bSingleCapture == 0 ? 1 : 0;
    TraceUpdate started;
    started.step = TraceStep::Started;
    started.realTime = false;
    hand(std::move(started));
}

// Brings one link from any condition to an armed drive: close what is open, probe the stations,
// open, then arm. A user start also checks that the drive can trigger; a re-arm skips that, its
// drive having passed at the start of the cycle. On false the caller has no link to close for a
// failed arming, since armTriggeredCapture closes it itself.
bool TraceSession::openAndArmTriggered(bool userStart) {
    TraceSettings& settings = context_.settings;
    // Non-zero is the failure here. The folder has to be known before arming, which passes it to
    // the library with the trigger data.
    if (GetExeFolder(m_szProgramFolder) != 0) {
        sayText(plat::fillPlaceholders(platqt::loadString(kIdsTraceNoProgramFolder), "%s",
                                       {std::string(m_szProgramFolder.data())}));
        return false;
    }
    if (link_.linkOpen()) {
        link_.CloseTraceLink(m_Request);
    }
    if (link_.ProbeStations(m_Request, settings) == 0) {
        return false;
    }
    m_Request.handleIndex = 0;
    const int station = m_Request.stations[0];
    // The check goes by the type of the first channel. The simulator is let through even when its
    // type has no trigger support, and it is not asked for W87.
    if (userStart) {
        if (!m_Scope.IsTrigEnabled(settings.nTypeIndex[0])) {
            if (station != SRVPRD_STATION_SIMULATOR) {
                say(kIdsTraceNoTriggerCapability);
                return false;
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
        return false;
    }
    return armTriggeredCapture();
}

// Needs an open link. The order matters: the block is completed first, the library gets the
// trigger source, a trace still running on the drive is stopped, the parameters are written, and
// only then is the drive armed, so that it cannot trigger on old conditions. Each failure closes
// the link before it returns false.
bool TraceSession::armTriggeredCapture() {
    TraceSettings& settings = context_.settings;
    TraceTriggerBlock& block = context_.triggerBlock;
    // The drive samples at the period the time axis is drawn with, from the position the settings give.
    triggerblock::setPeriodCode(block, settings.nPeriodCode);
    triggerblock::setTriggerPosition(block, settings.nTrigPosition);
    TriggerCatalog catalog;
    // Without an analog trigger channel the index is negative and the catalog keeps its defaults.
    if (const int trigger = analogTriggerChannel(settings); trigger >= 0) {
        const int type = settings.nTypeIndex[plat::toIndex(trigger)];
        const TraceAnalogCatalog* analog = hooks_.analogCatalog ? hooks_.analogCatalog() : nullptr;
        catalog.records = analog != nullptr ? &analogRecordsOf(*analog, type) : nullptr;
        // The type index counts from 0 and the argument from 1; a negative type is taken as 0. So
        // type 2 asks for 3, and type -1 asks for 1.
        catalog.sourceCount = m_Scope.GetAnalogCount(std::max(type, 0) + 1);
        const auto pick =
            m_Scope.GetAnalogByPosition(catalog.records, settings.bySource[plat::toIndex(trigger)]);
        catalog.sourceCode = pick ? pick->index : -1;
    }
    if (!BuildTriggerSource(settings, catalog, m_TrigSource, block)) {
        link_.CloseTraceLink(m_Request);
        say(kIdsTraceNoTriggerSource);
        return false;
    }
    const TriggerSourceInfo& s = m_TrigSource;
    (void)library_.WriteSourceInf(s.nTrigChannel, s.wFullScale, s.wSign,
                                  static_cast<std::uint16_t>(s.nLevelPct), s.fLevel, s.wRising, s.wPosition,
                                  s.wCarrier, s.wDigEnable.data(), s.wDigCond.data());
    (void)library_.TraceStop(link_.netHandle(), link_.station());
    (void)library_.WriteLtrsTriggInf(0, m_szProgramFolder.data(), block.bytes.data(),
                                     settings.nTrigEdge.data());
    // This call reports failure with 0, whereas TrgTraceCtrl below reports success with SORVIN_OK;
    // the two tests must not be made alike.
    if (library_.WriteTraceParameter(link_.netHandle(), link_.station(), 0, m_szProgramFolder.data(),
                                     block.bytes.data()) == 0) {
        link_.CloseTraceLink(m_Request);
        say(kIdsTraceLinkFailed);
        return false;
    }
    std::int16_t status = 0;
    // The third argument arms with 1; the stops further down send 0 in its place.
    if (library_.TrgTraceCtrl(link_.netHandle(), link_.station(), 1, 0, &status) != SORVIN_OK) {
        link_.CloseTraceLink(m_Request);
        say(kIdsTraceArmFailed);
        return false;
    }
    return true;
}

// Expects the drive armed and the link open. It prepares the buffers and leaves the blocking read
// to the worker, so the user-interface thread goes on with the status tick until takeOutcome is
// called.
void TraceSession::beginTriggeredCapture() {
    setState(kTraceRunning);
    m_nLastCount = 0;
    nameArea(captureArea_.name, "S1");
    // Allocated anew for every capture: whatever had the library free its areas since (a file loaded)
    // freed these buffers too. Without them the library's read fails for want of memory. No read can
    // fill the old ones: a start waits for the outcome of the capture before.
    if (library_.GetTraceDataArea(1, &captureArea_, m_Scope.ReadMaxByteSize()) == 0) {
        captureArea_ = TraceArea{};
        nameArea(captureArea_.name, "S1");
    }
    // The job carries its own copies of the request and of the library object but only a pointer
    // to captureArea_, which therefore has to stay in place and unused until the outcome arrives.
    CaptureJob job;
    job.id = ++captureId_;
    job.request = m_Request;
    job.area = &captureArea_;
    job.spanMs = static_cast<std::uint16_t>(timeBaseOfSettings(context_.settings));
    job.library = library_;
    // Cleared before the job is queued, so that a stop of the previous capture is not taken for a
    // stop of this one.
    stoppedByUser_ = false;
    outstanding_ = worker_.run([job = std::move(job)](std::stop_token) { return readCapture(job); },
                               [this](const CaptureOutcome& outcome) { takeOutcome(outcome); });
    startPoll();
    context_.bTraceModified = 1;
}

// Re-arms for the next capture of a cycle. It does nothing and returns true unless the state is
// idle, which is why finishCapture sets idle first. The channels are checked again, but the
// trigger sources are not, and any failure ends the whole cycle.
bool TraceSession::StartTriggeredTrace() {
    if (context_.areas.traceState != kTraceIdle) {
        return true;
    }
    if (GetExeFolder(m_szProgramFolder) != 0) {
        say(kIdsTraceNoFolder);
        stopAfterFailedRearm();
        return false;
    }
    if (!checkChannels(false) || !openAndArmTriggered(false)) {
        stopAfterFailedRearm();
        return false;
    }
    beginTriggeredCapture();
    // The previous capture stays on the plot while the drive waits; the first tick that finds the
    // new trigger clears it.
    m_bClearOnTrigger = 1;
    TraceUpdate started;
    started.step = TraceStep::Started;
    started.realTime = false;
    started.rearmed = true;
    hand(std::move(started));
    return true;
}

void TraceSession::stopAfterFailedRearm() {
    // The cycle ends here, with its boxes: the next press starts a new one.
    m_bRepeatActive = 0;
    // The link may be in either condition: still open from the previous capture when the channel
    // check failed, already closed when the arming failed.
    if (link_.linkOpen()) {
        link_.CloseTraceLink(m_Request);
    }
    setState(kTraceIdle);
    KillTraceTimers();
    TraceUpdate ended;
    ended.step = TraceStep::Ended;
    ended.realTime = false;
    ended.count = context_.areas.hasSamples() ? shownCount() : 0;
    hand(std::move(ended));
}

// Ends the cycle as well as the capture. The repeat flag goes first, so nothing that follows
// re-arms. A drive that refuses the stop is reported, yet the link is closed all the same and the
// state ends idle.
void TraceSession::stopTriggeredByUser() {
    m_bRepeatActive = 0;
    setState(kTraceStopping);
    std::int16_t status = 0;
    if (link_.linkOpen() &&
        library_.TrgTraceCtrl(link_.netHandle(), link_.station(), 0, 0, &status) != SORVIN_OK) {
        say(kIdsTraceStopFailed);
    }
    setState(kTraceIdle);
    // The blocked read ends now, or finds the link closed when it has not begun; its outcome then ends
    // that capture alone, and a start waits for it.
    stoppedByUser_ = outstanding_;
    link_.CloseTraceLink(m_Request);
    KillTraceTimers();
    TraceUpdate ended;
    ended.step = TraceStep::Ended;
    ended.realTime = false;
    ended.userStop = true;
    ended.startAllowed = startAllowed();
    ended.count = context_.areas.hasSamples() ? shownCount() : 0;
    hand(std::move(ended));
}

// Takes what the worker brought back, then decides between the next capture and the end. That
// decision does not depend on the read: a cycle goes on after a failed capture too, until the
// repeat flag is cleared.
void TraceSession::finishCapture(const CaptureOutcome& outcome) {
    KillTraceTimers();
    if (outcome.read != 0) {
        if (CollectCapture(outcome)) {
            TraceUpdate read;
            read.step = TraceStep::CaptureRead;
            read.realTime = false;
            read.count = shownCount();
            hand(std::move(read));
        }
    } else if (outcome.error == SORVIN_ERR_STOPPED) {
        say(kIdsTraceFinished);
    } else if (outcome.error != SORVIN_OK) {
        sayText(traceErrorText(outcome.error));
        say(kIdsTraceErrorStopped);
    }
    // An idle state here means the trace was already ended in the meantime, so neither branch runs
    // and no second Ended update goes out.
    if (m_bRepeatActive != 0 && context_.areas.traceState != kTraceIdle) {
        // The next capture of the cycle is armed in this turn: no press finds the link open between two.
        setState(kTraceIdle);
        (void)StartTriggeredTrace();
    } else if (context_.areas.traceState != kTraceIdle) {
        StopTriggeredTrace();
    }
}

// Ends a capture the user stopped. Samples that were read after all are not collected, so the set
// on show stays as it was; the update tells whether a new start is possible now.
void TraceSession::releaseStoppedCapture(const CaptureOutcome& outcome) {
    stoppedByUser_ = false;
    if (outcome.read == 0) {
        say(kIdsTraceFinished);
    }
    TraceUpdate released;
    released.step = TraceStep::Released;
    released.realTime = false;
    released.startAllowed = startAllowed();
    hand(std::move(released));
}

// Moves a finished recording from captureArea_ to the shown areas and notes the trigger in the
// header. False means there is no new capture to show, and finishCapture then sends no
// CaptureRead.
bool TraceSession::CollectCapture(const CaptureOutcome& outcome) {
    TraceAreas& areas = context_.areas;
    const TraceSettings& settings = context_.settings;
    WvfHeader& header = context_.wvfHeader;
    if (!link_.linkOpen()) {
        return false;
    }
    const auto status = static_cast<std::uint16_t>(outcome.status);
    if ((status & SORVIN_STS_ERRORS) != 0) {
        (void)library_.TraceStop(link_.netHandle(), kCaptureStation);
        // The message gives the rest of the word as two decimal bytes, low one first: 0x8123
        // leaves 0x0123, shown as 35 and 1.
        const auto rest = static_cast<std::uint16_t>(status & kCaptureStatusBits);
        if (areas.traceState != kTraceIdle) {
            const std::string low = plat::formatInt(static_cast<int>(rest & 0xFF));
            const std::string high = plat::formatInt(static_cast<int>((rest >> 8) & 0xFF));
            const std::string text =
                plat::fillPlaceholders(platqt::loadString(kIdsTraceCaptureError), "%d", {low, high});
            // The error text goes in last, so a %d inside it would not be taken for a placeholder.
            sayText(plat::fillPlaceholders(text, "%s", {traceErrorText(SORVIN_ERR_READ)}));
        }
        return false;
    }
    // The acquire load keeps the sample copies below from being moved ahead of the read of the
    // count.
    const std::uint32_t count =
        std::atomic_ref<const std::uint32_t>(captureArea_.count).load(std::memory_order_acquire);
    // beginTriggeredCapture sets the last count to 0, so an empty recording is turned away here
    // and count - 1 below cannot wrap.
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
    // Status words of the previous capture must not show beside the new samples; the smaller of
    // the two sizes bounds the write.
    if (std::uint16_t* words = library_.getBankBuff(); words != nullptr) {
        std::fill_n(words, std::min(count, areas.statusSamples), std::uint16_t{0});
    }
    nameArea(areas.a.name, "S1");
    areas.a.first = 0;
    // The last index is inclusive: 1000 samples run from 0 to 999.
    areas.a.last = count - 1;
    // The count is published after the samples and the range, so a reader that loads it with
    // acquire finds them complete.
    std::atomic_ref<std::uint32_t>(areas.a.count).store(count, std::memory_order_release);
    // By now area a holds the new samples, so a failed separation is reported as Overwritten: the
    // earlier set cannot be shown again.
    if (settings.nDigitalCount > 0 &&
        library_.TrgDigitalMemSeparation(&areas.a, SORVIN_DIGITAL_CHANNEL, &areas.b, &areas.c) == 0) {
        say(kIdsTraceSeparationFailed);
        TraceUpdate overwritten;
        overwritten.step = TraceStep::Overwritten;
        overwritten.realTime = false;
        hand(std::move(overwritten));
        return false;
    }
    // Cleared first, so the trigger of the last capture does not pass for this one's. trigIndex is
    // not reset and counts only while trigKnown is 1.
    header.trigKnown = 0;
    header.trigChannel = 0;
    const auto trigger = static_cast<std::uint16_t>(outcome.trgStatus);
    if ((trigger & SORVIN_TRG_FOUND) != 0) {
        // The analog channel that triggered, counted from 1; none for a digital trigger.
        if ((trigger & SORVIN_TRG_NO_CHANNEL) == 0 && static_cast<std::int16_t>(outcome.trgChannel) > 0) {
            header.trigChannel = static_cast<std::int16_t>(outcome.trgChannel);
        }
        header.trigKnown = 1;
        header.trigIndex = outcome.trgPoint;
    }
    return true;
}

// The program's own end of a capture whose outcome is already in. Unlike the user's stop it goes
// straight to idle and does not mark the update as a user stop.
void TraceSession::StopTriggeredTrace() {
    KillTraceTimers();
    setState(kTraceIdle);
    if (link_.linkOpen()) {
        std::int16_t status = 0;
        if (library_.TrgTraceCtrl(link_.netHandle(), link_.station(), 0, 0, &status) != SORVIN_OK) {
            say(kIdsTraceStationsNotStopped);
        }
        link_.CloseTraceLink(m_Request);
    }
    TraceUpdate ended;
    ended.step = TraceStep::Ended;
    ended.realTime = false;
    ended.count = context_.areas.hasSamples() ? shownCount() : 0;
    hand(std::move(ended));
}

// Hands out an update on each tick, even when no trace runs, so that startAllowed is kept current.
// A trigger found takes precedence over the armed bit.
void TraceSession::triggeredTick() {
    TraceUpdate update;
    update.realTime = false;
    update.fromTick = true;
    if (traceRuns(context_.areas)) {
        std::uint16_t channel = 0;
        std::uint16_t point = 0;
        const auto trigger = static_cast<std::uint16_t>(library_.getTrgStatus(&channel, &point));
        if ((trigger & SORVIN_TRG_FOUND) != 0) {
            update.step = TraceStep::Triggered;
            // Runs once per re-armed capture, because the flag is dropped at once; later ticks of
            // the same capture leave the plot alone.
            if (m_bRepeatActive != 0 && m_bClearOnTrigger != 0) {
                // The next capture is on its way: the previous one leaves the plot.
                m_bClearOnTrigger = 0;
                BuildDigitalTriggerBits(context_.settings, context_.triggerBlock);
                ClearUnusedDigitalTriggerBits(context_.settings, context_.triggerBlock);
                m_nLastCount = 0;
                update.clearPlot = true;
            }
        } else if ((trigger & SORVIN_TRG_ARMED) != 0) {
            update.step = TraceStep::Recording;
        }
    }
    update.startAllowed = startAllowed();
    hand(std::move(update));
}

} // namespace drovane
