// The trigger block's file and the triggered capture.
#include "drivecalls.h"
#include "platform/atomicfile.h"
#include "state.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

using sorvin::state;

namespace {

// Takes a triggered capture from its 64-byte block to the sample area. CreTrsMem loads the block
// or builds a default, WriteTraceParameter sets up the drive from it and saves it, TrgTraceCtrl
// arms the drive, and TrgHistoricalTrace waits for the recording, reads it and spreads its words
// over the channels. The layout kept in capture() links setup and reading, so the parameters must
// be written first. A stop raises a generation count in state(); a waiting read ends when the
// count differs from the one it took at its start.
constexpr std::size_t kBlockBytes = 64;
// The part of the block that goes to the drive as it is; the record length in bytes 30 and 31
// travels separately.
constexpr std::size_t kSetupBytes = 30;
constexpr int kMaxRecord = 1024;
constexpr int kPollMs = 20;

// The capture the drive was set up for: what TrgHistoricalTrace reads.
struct Capture {
    std::mutex mutex;
    int analogCount = 0;
    int digitalCount = 0;
    int recordLength = SORVIN_DEFAULT_RECORD;
    std::uint8_t signMask = 0;
    int station = 0;
};

// There is one layout for all handles: setting up a second drive replaces that of the first.
Capture& capture() {
    static Capture c;
    return c;
}

std::string blockPath(const char* folder) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + SORVIN_BLOCK_FILE;
}

// Three analog sources in bytes 10..15 and zeros behind them, which WriteTraceParameter reads as
// three analog channels, no digital one and the default record length.
void defaultBlock(std::uint8_t* block) {
    std::memset(block, 0, kBlockBytes);
    block[1] = 0x65;
    const std::uint8_t numbers[] = {2, 9, 11};
    for (std::size_t c = 0; c < 3; ++c) {
        block[10 + 2 * c] = numbers[c];
        block[11 + 2 * c] = 15;
    }
}

// The word 0xFFFF becomes -1 when signed and 65535 when not.
std::int32_t widen(std::uint16_t word, bool isSigned) {
    return isSigned ? static_cast<std::int16_t>(word) : static_cast<std::int32_t>(word);
}

} // namespace

SORVIN_API short CreTrsMem(int /*kind*/, const char* folder, std::uint8_t* block) {
    if (folder == nullptr || block == nullptr) {
        return SORVIN_ERR_START;
    }
    std::ifstream in(blockPath(folder), std::ios::binary);
    std::array<char, kBlockBytes> bytes{};
    // A file shorter than 64 bytes counts as missing. Reading into a local array first keeps a
    // partial read out of the caller's block.
    if (in && in.read(bytes.data(), kBlockBytes) &&
        in.gcount() == static_cast<std::streamsize>(kBlockBytes)) {
        std::memcpy(block, bytes.data(), kBlockBytes);
    } else {
        defaultBlock(block);
    }
    // Set on both paths; the default's 0x65 becomes 0xE5.
    block[1] |= 0x80;
    return SORVIN_OK;
}

SORVIN_API short WriteSourceInf(int /*channel*/, std::uint16_t /*fullScale*/, std::uint16_t /*sign*/,
                                std::uint16_t /*levelPct*/, float /*level*/, std::uint16_t /*rising*/,
                                std::uint16_t /*position*/, std::uint16_t /*carrier*/,
                                const std::uint16_t* /*digEnable*/, const std::uint16_t* /*digCond*/) {
    // The drive takes its trigger from the block; these values only matter to the printout, which the
    // program describes through setWaveInfForPrintTrgInf.
    return 1;
}

SORVIN_API short WriteLtrsTriggInf(int /*kind*/, const char* /*folder*/, std::uint8_t* block,
                                   const std::int16_t* trigEdge) {
    if (block == nullptr) {
        return 0;
    }
    // Edge 1 sets bit 4 of byte 0 and edge 2 clears it; any other value leaves the block as it
    // was.
    if (trigEdge != nullptr && (*trigEdge == 1 || *trigEdge == 2)) {
        block[0] = static_cast<std::uint8_t>(*trigEdge == 1 ? (block[0] | 0x10) : (block[0] & ~0x10));
    }
    return 1;
}

SORVIN_API short TraceStop(int handle, int station) {
    // Raised before the drive is called, so that a waiting capture ends even if the drive does not
    // answer.
    state().stop.raise();
    (void)station;
    const sorvin::CallResult r = sorvin::controlDrive(handle, false, nullptr);
    return r.error;
}

SORVIN_API short WriteTraceParameter(int handle, int station, int /*kind*/, const char* folder,
                                     std::uint8_t* block) {
    if (folder == nullptr || block == nullptr) {
        state().words.error = SORVIN_ERR_START;
        return 0;
    }
    sorvin::DriveSetup setup;
    setup.mode = 2;
    std::copy_n(block, kSetupBytes, setup.block.begin());
    // Counting ends at the first pair whose two bytes are both zero, so a source behind an empty
    // pair is not counted. The digital loop does the same in the order 19, 18, 21, 20.
    while (setup.analogCount < 4 &&
           (block[10 + 2 * setup.analogCount] | block[11 + 2 * setup.analogCount]) != 0) {
        ++setup.analogCount;
    }
    while (setup.digitalCount < 8 && block[18 + (setup.digitalCount ^ 1)] != 0) {
        ++setup.digitalCount;
    }
    if (setup.digitalCount > 0) {
        // Channel 4 carries the digital word.
        setup.analogCount = std::min(setup.analogCount, 3);
    }
    // Low byte first: bytes 0x00 and 0x02 give 512. A length of 0 or above 1024 falls back to the
    // default, so the stored length is never 0.
    const int length = block[30] | (block[31] << 8);
    setup.recordLength = length >= 1 && length <= kMaxRecord ? length : SORVIN_DEFAULT_RECORD;
    std::uint8_t signs = 0;
    if (const sorvin::CallResult r = sorvin::setUpDrive(handle, setup, &signs); !r.ok()) {
        state().words.error = r.error;
        return 0;
    }
    {
        // Stored only once the drive has accepted the setup; a refused one leaves the earlier
        // layout in place.
        const std::lock_guard lock(capture().mutex);
        capture().analogCount = setup.analogCount;
        capture().digitalCount = setup.digitalCount;
        capture().recordLength = setup.recordLength;
        capture().signMask = signs;
        capture().station = station;
    }
    const std::string bytes(reinterpret_cast<const char*>(block), kBlockBytes);
    // When this write fails, the drive and capture() already hold the new setup although 0 is
    // returned.
    if (!plat::writeFileAtomic(blockPath(folder), bytes)) {
        state().words.error = SORVIN_ERR_START;
        return 0;
    }
    return 1;
}

SORVIN_API short TrgTraceCtrl(int handle, int /*station*/, int command, int /*reserved*/,
                              std::int16_t* status) {
    if (command != 0 && command != 1) {
        return SORVIN_ERR_START;
    }
    if (command == 0) {
        state().stop.raise();
    } else {
        // The trigger word speaks of the capture armed now, not of the one read before it.
        state().words.setTrigger(0);
    }
    std::uint16_t word = 0;
    const sorvin::CallResult r = sorvin::controlDrive(handle, command == 1, &word);
    // Written after a failed call too, so the returned error has to be checked first.
    if (status != nullptr) {
        *status = static_cast<std::int16_t>(word);
    }
    return r.error;
}

namespace {

// A private copy of the layout, so that a new setup cannot change it in the middle of a read.
struct Recording {
    int analog = 0;
    int digital = 0;
    int length = 0;
    std::uint8_t signs = 0;
    // All digital channels share one word: 3 analog and 5 digital channels make 4 words per
    // sample.
    [[nodiscard]] int wordsPerSample() const { return analog + (digital > 0 ? 1 : 0); }
    // Area channel of word w of a sample: the digital word always goes to channel 4.
    [[nodiscard]] std::size_t channelOf(int w) const {
        // With 2 analog channels, words 0 and 1 go to indices 0 and 1 and the digital word 2 to
        // index 3. Without digital channels w never reaches analog.
        return w == analog ? kTraceAreaChannels - 1 : static_cast<std::size_t>(w);
    }
};

// The trigger channel as the library reports it: the drive's analog channel 0..3 as 1..4, a digital one
// (4 + k on the wire) as SORVIN_TRG_DIGITAL_CHANNEL.
std::uint16_t reportedChannel(std::uint8_t wire) {
    return wire < kTraceAreaChannels ? static_cast<std::uint16_t>(wire + 1) : SORVIN_TRG_DIGITAL_CHANNEL;
}

// Polls until the drive's recording is complete: SORVIN_OK, or the error that ended the wait. The trigger
// word says armed while the drive waits for its trigger, found once it fired.
short awaitRecording(int handle, std::uint64_t since) {
    auto& words = state().words;
    for (;;) {
        sorvin::DriveStatus s;
        if (const sorvin::CallResult r = sorvin::driveStatus(handle, s); !r.ok()) {
            // A stop can make the status call itself fail, for instance when the link is closed
            // under it; the changed generation tells that from a real link error.
            return state().stop.generation() != since ? SORVIN_ERR_STOPPED : r.error;
        }
        if ((s.status & sorvin::kDriveFound) != 0) {
            // Channel and point are set before the trigger word says found, as they belong to it.
            words.channel = reportedChannel(s.channel);
            words.index = s.point;
            words.setTrigger(SORVIN_TRG_FOUND);
        } else if ((s.status & sorvin::kDriveArmed) != 0) {
            words.setTrigger(SORVIN_TRG_ARMED);
        }
        // Tested before the failure and stopped cases, so a complete recording is accepted even
        // when the drive reports neither armed nor found any more.
        if ((s.status & sorvin::kDriveComplete) != 0) {
            return SORVIN_OK;
        }
        if ((s.status & sorvin::kDriveFailed) != 0) {
            return SORVIN_ERR_READ;
        }
        if ((s.status & (sorvin::kDriveArmed | sorvin::kDriveFound)) == 0) {
            return SORVIN_ERR_STOPPED; // the drive's trace was stopped
        }
        // Sleeps between polls, and a stop ends the wait.
        if (state().stop.waitFor(since, kPollMs)) {
            return SORVIN_ERR_STOPPED;
        }
    }
}

short readWhole(int handle, const Recording& rec, std::uint64_t since, std::vector<std::uint16_t>& words) {
    // At most 250 bytes per read, two per word. With 4 words per sample that is 31 samples, so
    // 1024 samples take 34 reads, the last of a single sample.
    const int perRead = std::max(1, 250 / (2 * rec.wordsPerSample()));
    for (int first = 0; first < rec.length; first += perRead) {
        if (state().stop.generation() != since) {
            return SORVIN_ERR_STOPPED;
        }
        const int n = std::min(perRead, rec.length - first);
        // Each read has to append to words, because TrgHistoricalTrace indexes the recording as
        // one piece.
        if (const sorvin::CallResult r = sorvin::readRecording(handle, first, n, rec.wordsPerSample(), words);
            !r.ok()) {
            return r.error;
        }
    }
    return SORVIN_OK;
}

// Run before the wait so that nobody takes the previous capture's samples for the new ones; after
// a failure the counts stay 0.
void zeroCounts(TraceArea& a, TraceBitArea* b, TraceBitArea* c) {
    sorvin::publish(a.count, 0);
    for (TraceBitArea* bits : {b, c}) {
        if (bits != nullptr) {
            sorvin::publish(bits->count, 0);
        }
    }
}

} // namespace

SORVIN_API short TrgHistoricalTrace(TraceRequest* request, int /*reserved*/, TraceArea* a, TraceBitArea* b,
                                    TraceBitArea* c, std::uint16_t /*spanMs*/) {
    auto& words = state().words;
    if (request == nullptr || a == nullptr || request->handleIndex < 0 || request->handleIndex > 7) {
        words.fail(SORVIN_ERR_START);
        return 0;
    }
    // Taken before the wait begins, so that any stop raised from here on ends this capture.
    const std::uint64_t since = state().stop.generation();
    Recording rec;
    {
        const std::lock_guard lock(capture().mutex);
        rec = Recording{capture().analogCount, capture().digitalCount, capture().recordLength,
                        capture().signMask};
    }
    const int handle = request->handles[static_cast<std::size_t>(request->handleIndex)];
    words.setTrigger(0);
    words.status = 0;
    words.error = SORVIN_OK;
    zeroCounts(*a, b, c);
    std::vector<std::uint16_t> samples;
    short error = awaitRecording(handle, since);
    if (error == SORVIN_OK) {
        error = readWhole(handle, rec, since, samples);
    }
    const auto length = static_cast<std::uint32_t>(rec.length);
    // The area needs room for the whole recording and a buffer for each channel in use; unused
    // channels may be null. An earlier drive error is kept over the memory error.
    bool fits = rec.wordsPerSample() <= kTraceAreaChannels && a->capacity >= length;
    for (int w = 0; fits && w < rec.wordsPerSample(); ++w) {
        fits = a->channels[rec.channelOf(w)] != nullptr;
    }
    if (error == SORVIN_OK && !fits) {
        error = SORVIN_ERR_MEMORY;
    }
    if (error != SORVIN_OK) {
        words.fail(error);
        return 0;
    }
    const int per = rec.wordsPerSample();
    for (std::uint32_t i = 0; i < length; ++i) {
        for (int w = 0; w < per; ++w) {
            // Samples are stored one after the other with their words side by side: with 4 words
            // per sample, word 2 of sample 10 is at 42.
            const std::uint16_t word =
                samples[i * static_cast<std::size_t>(per) + static_cast<std::size_t>(w)];
            // The digital word is a set of bits and is never sign-extended; for analog word w, bit
            // w of signs decides.
            const bool isDigital = w == rec.analog;
            a->channels[rec.channelOf(w)][i] = widen(word, !isDigital && ((rec.signs >> w) & 1U) != 0);
        }
    }
    a->first = 0;
    a->last = length - 1;
    // Published after the samples and the first and last index, so that a reader who sees the
    // count can use them all.
    sorvin::publish(a->count, length);
    words.status = SORVIN_STS_DONE;
    return 1;
}
