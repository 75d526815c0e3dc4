// The trace session's real-time trace: the start, the tick that reads what the library's fill thread has
// published, the end the library reports, and the stop.
#include "ids/stringids.h"
#include "platform/index.h"
#include "settings/settings.h"
#include "sorvin/result.h"
#include "trace/acquisition/samplememory.h"
#include "trace/acquisition/tracesession.h"
#include "trace/acquisition/tracewords.h"
#include "trace/scope/tracetables.h"

#include <algorithm>
#include <utility>

namespace drovane {

// Any state but idle leads to the stop.
void TraceSession::ToggleRealTimeTrace() {
    if (context_.areas.traceState == kTraceIdle) {
        startRealTime();
    } else {
        stopRealTime();
    }
}

void TraceSession::startRealTime() {
    TraceSettings& settings = context_.settings;
    TraceAreas& areas = context_.areas;
    TraceUpdate refused;
    refused.step = TraceStep::Refused;
    refused.startAllowed = startAllowed();
    // Leaves without an update or a text, so the prepared refusal is not handed over.
    if (!startAllowed()) {
        return; // the read of a stopped capture has not ended: the button waits for it
    }
    if (!checkStart() || !checkChannels(true)) {
        hand(std::move(refused));
        return;
    }
    m_nLastCount = 0;
    m_bFirstDraw = false;
    if (GetExeFolder(m_szProgramFolder) != 0) {
        say(kIdsTraceNoFolderAgain);
        hand(std::move(refused));
        return;
    }
    KillTraceTimers();
    if (link_.linkOpen()) {
        link_.CloseTraceLinks();
    }
    // A press runs inside a step, so the link's own error text is already collected and comes
    // before this one in the same update.
    if (link_.OpenTraceLinks(m_Request, settings, true) == 0) {
        say(kIdsTraceLinkFailed);
        hand(std::move(refused));
        return;
    }
    // The result is judged only after the data formats are stored, so they are stored even when
    // this read fails.
    const int scaling = m_Scope.ReadMaxValues(m_Request, settings, true);
    if (const TraceAnalogCatalog* catalog = hooks_.analogCatalog ? hooks_.analogCatalog() : nullptr) {
        m_Scope.StoreDataFormats(*catalog, settings, m_Request);
    }
    if (scaling != 0) {
        link_.CloseTraceLinks();
        hand(std::move(refused));
        return;
    }
    // A size already in the request is kept; the library is asked only when there is none.
    if (m_Request.bufferBytes <= 0) {
        m_Request.bufferBytes = m_Scope.ReadMaxByteSize();
    }
    // A sample takes four bytes: a buffer of 40000 bytes asks for room for 10000 samples.
    if (!ensureShownArea(static_cast<std::uint32_t>(m_Request.bufferBytes) / 4)) {
        link_.CloseTraceLinks();
        hand(std::move(refused));
        return;
    }
    // The request points into m_szProgramFolder and the trigger block rather than copying them, so
    // both must stay alive as long as the request is used.
    m_Request.realTime = 1;
    m_Request.programFolder = m_szProgramFolder.data();
    m_Request.triggerBlock = context_.triggerBlock.bytes.data();
    m_Request.analogCount = settings.nAnalogCount;
    m_Request.digitalCount = settings.nDigitalCount;
    m_Request.closing = 0;
    for (int i = 0; i < kTraceChannels; ++i) {
        m_Request.channelKinds[plat::toIndex(i)] = settings.nChannelKind[plat::toIndex(i)];
        m_Request.fncKinds[plat::toIndex(i)] = settings.byFncKind[plat::toIndex(i)];
        m_Request.fncNos[plat::toIndex(i)] = settings.byFncNo[plat::toIndex(i)];
        m_Request.bitPositions[plat::toIndex(i)] = settings.byBitPos[plat::toIndex(i)];
    }
    // Set before the library is called, so a failed start has to put it back to idle below.
    setState(kTraceRunning);
    nameArea(areas.a.name, "R1");
    for (TraceBitArea* bits : {&areas.b, &areas.c}) {
        std::fill(std::begin(bits->name), std::end(bits->name), '\0');
        // Without this, shownCount() could still report the digital samples of the trace before.
        std::atomic_ref<std::uint32_t>(bits->count).store(0, std::memory_order_release);
        nameArea(bits->name, "R1");
    }
    const bool digital = settings.nDigitalCount >= 1;
    realTimeFlags_ = 0;
    if (library_.TrgRealTimeTrace1(&m_Request, -1, 0, &areas.a, digital ? &areas.b : nullptr,
                                   digital ? &areas.c : nullptr, &areas.realTime,
                                   samplePeriodMs(settings.nPeriodCode), 0, 0, &realTimeFlags_, 0, 0,
                                   timeBaseOfSettings(settings)) == 0) {
        // Fetched before the links are closed, so the text is about the start whatever the closing
        // calls do to the status.
        const std::int16_t code = library_.getErrStatus();
        link_.CloseTraceLinks();
        setState(kTraceIdle);
        sayText(startErrorText(code));
        hand(std::move(refused));
        return;
    }
    // These flags count only for a trace the library has accepted: the first samples are to be
    // drawn whole, and the sample limit may be reported once more.
    m_bFirstDraw = true;
    wholeNext_ = false;
    sampleLimitShown_ = false;
    // Goes through startPoll so that a hold of the window is respected.
    startPoll();
    context_.bTraceModified = 1;
    TraceUpdate started;
    started.step = TraceStep::Started;
    hand(std::move(started));
}

bool TraceSession::ensureShownArea(std::uint32_t samples) {
    TraceAreas& areas = context_.areas;
    // A larger area is reused: a capacity of 20000 serves a request for 10000, provided the status
    // buffer is long enough too.
    if (areas.a.channels[0] != nullptr && areas.a.capacity >= samples && areas.statusSamples >= samples) {
        return true;
    }
    // The larger size wins: 25000 samples need 100000 bytes, so a maximum of 80000 is raised to
    // 100000.
    const int bytes = std::max(m_Scope.ReadMaxByteSize(), static_cast<int>(samples) * 4);
    // The plot lets go of the buffers before the library replaces them.
    if (context_.releaseSampleMemory) {
        context_.releaseSampleMemory();
    }
    // The status buffer is allocated only once the sample area was granted; either failure ends in
    // the same message.
    if (library_.GetTraceDataArea(1, &areas.a, bytes) == 0 || !allocateStatusBuffer(areas, bytes)) {
        say(kIdsTraceNoSampleArea);
        return false;
    }
    return true;
}

void TraceSession::realTimeTick() {
    TraceAreas& areas = context_.areas;
    TraceUpdate update;
    update.fromTick = true;
    std::uint16_t channel = 0;
    std::uint16_t point = 0;
    const std::int16_t trigger = library_.getTrgStatus(&channel, &point);
    // The status is given as 0 because only the trigger word is judged yet; the status is fetched
    // further down, and not at all in a tick that finds the library waiting.
    const RealTimeWords first = realTimeWords(trigger, 0);
    if (first.waiting) {
        // With the last count at 0, the next samples count as new even if they are fewer than
        // before the wait.
        m_nLastCount = 0;
        wholeNext_ = true;
        hand(std::move(update));
        return;
    }
    // Unlike waiting, this does not end the tick: the rebuilt area may already hold samples, which
    // are then drawn in this same turn.
    if (first.rebuilt) {
        m_nLastCount = 0;
        wholeNext_ = true;
        (void)library_.ResetOffRingBuffSts();
    }
    const std::int16_t status = library_.getStatus();
    // Checked before the count, so samples that came since the last tick are left for
    // finishRealTime to pick up as the tail.
    if (realTimeWords(trigger, status).ended) {
        endRealTime(static_cast<std::uint16_t>(status));
        return;
    }
    const std::uint32_t count = areas.sampleCount();
    if (count <= m_nLastCount) {
        hand(std::move(update));
        return;
    }
    // Noted before the checks below, so samples that cannot be separated or drawn are not tried
    // again on the next tick.
    m_nLastCount = count;
    // The digital channels arrive together in one channel of area A and are split into the two bit
    // areas. This must come before shownCount(), which reads the first bit area's count when there
    // are digital channels.
    if (context_.settings.nDigitalCount > 0 &&
        library_.TrgDigitalMemSeparation(&areas.a, SORVIN_DIGITAL_CHANNEL, &areas.b, &areas.c) == 0) {
        // The library would fill on without anyone drawing: the whole stop, then the message.
        KillTraceTimers();
        setState(kTraceStopping);
        (void)library_.setTraceStopFlg(1);
        TraceUpdate ended;
        ended.step = TraceStep::Ended;
        finishRealTime(ended);
        say(kIdsTraceSeparationFailed);
        hand(std::move(ended));
        return;
    }
    update.count = shownCount();
    if (update.count > areas.a.capacity) {
        // Nothing is drawn; the trace goes on.
        if (!sampleLimitShown_) {
            // Stays set for the rest of the trace, or the message would come back with every tick
            // that finds new samples.
            sampleLimitShown_ = true;
            say(kIdsTraceSampleLimit);
        }
        hand(std::move(update));
        return;
    }
    // FirstDraw wins when both flags are set, as after a wait right at the start. The flags are
    // cleared only here, so ticks that draw nothing leave the whole draw pending.
    update.step = m_bFirstDraw ? TraceStep::FirstDraw : wholeNext_ ? TraceStep::Rebuilt : TraceStep::Grown;
    m_bFirstDraw = false;
    wholeNext_ = false;
    hand(std::move(update));
}

void TraceSession::endRealTime(std::uint16_t status) {
    KillTraceTimers();
    (void)library_.setTraceStopFlg(1);
    // The done bit decides alone: a status that carries it is reported as finished, whatever other
    // bits are set.
    if ((status & SORVIN_STS_DONE) != 0) {
        say(kIdsTraceFinished);
    } else if (context_.areas.traceState != kTraceIdle) {
        sayText(traceErrorText(endErrorCode(status, library_.getErrStatus())));
        say(kIdsTraceErrorStopped);
        // The stations are told to stop while their links are still open; finishRealTime closes
        // them. A failure only adds a text, and the trace ends all the same.
        m_Request.command = 0;
        if (library_.MultiInvTraceCommand(&m_Request) == 0) {
            say(kIdsTraceStationsNotStopped);
        }
    }
    TraceUpdate ended;
    ended.step = TraceStep::Ended;
    finishRealTime(ended);
    hand(std::move(ended));
}

void TraceSession::stopRealTime() {
    // The poll stops first, so no tick can take the stop for an end reported by the library.
    KillTraceTimers();
    setState(kTraceStopping);
    // Returns once the fill thread has ended: nothing is written below the count from here on.
    (void)library_.setTraceStopFlg(1);
    TraceUpdate ended;
    ended.step = TraceStep::Ended;
    ended.userStop = true;
    finishRealTime(ended);
    hand(std::move(ended));
}

// Needs the fill thread to have ended: each caller stops the timer and sets the stop flag before
// it comes here. It fills the update but leaves handing it over to the caller, who may still add
// texts.
void TraceSession::finishRealTime(TraceUpdate& update) {
    TraceAreas& areas = context_.areas;
    if (link_.linkOpen()) {
        link_.CloseTraceLinks();
    }
    // The library has stopped: what follows works on the trace as it stands.
    setState(kTraceIdle);
    // The samples published after the last tick are drawn too.
    const std::uint32_t count = areas.sampleCount();
    // If the last tick saw 1200 samples and 1260 are there now, the last 60 have not been drawn,
    // and the tail tells the view to draw them.
    if (count > m_nLastCount && areas.hasSamples()) {
        // True at once without digital channels; with them, only if the separation succeeds. A
        // failure here just leaves the tail undrawn, without a text.
        update.tail =
            context_.settings.nDigitalCount <= 0 ||
            library_.TrgDigitalMemSeparation(&areas.a, SORVIN_DIGITAL_CHANNEL, &areas.b, &areas.c) != 0;
        m_nLastCount = count;
    }
    update.realTime = true;
    // Read after the separation above, so that with digital channels the count includes the tail.
    update.count = areas.hasSamples() ? shownCount() : 0;
}

} // namespace drovane
