// The .WVF file, read as its bytes and opened as the trace document opens it. Any bytes are either refused
// or read into room for their count; an accepted file's texts end inside their fields and its samples,
// written again, are the bytes that were read. Opened through the trace library's areas, a refused file
// changes nothing of the trace on show; a loaded one holds the file's samples and status words, its digital
// bits separated, and a record that needs no further repair and names rows and types in range; saved and
// opened again it gives the same header, samples and status words.
#include "fuzz/harness.h"
#include "sorvin/sorvin.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/files/tracefilestore.h"
#include "trace/files/wvffile.h"
#include "trace/scope/tracetables.h"
#include "trace/settings/tracesettingsrules.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace drovane;

constexpr std::uint32_t kRoom = 4096;
// The same room counted in bytes: 4096 samples of four bytes make 16384. checkRead passes the
// sample count and checkOpened the bytes, so change them together.
constexpr std::int32_t kAreaBytes = kRoom * 4;

// The samples of the trace on show, copied out of the trace library's areas.
struct Samples {
    std::array<std::vector<std::int32_t>, kWvfColumns> columns;
    std::vector<std::uint16_t> status;
    friend bool operator==(const Samples&, const Samples&) = default;
};

// Copies the samples instead of keeping pointers, because checkOpened loads a second file into the
// same trace before it compares.
Samples samplesOf(const TraceContext& trace) {
    Samples s;
    const std::uint32_t count = trace.areas.a.count;
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
        const std::int32_t* column = trace.areas.a.channels[c];
        s.columns[c].assign(column, column + count);
    }
    // The status words come from the library's own buffer, not from the trace's areas; area a's
    // count says how many of them belong to the trace.
    const std::uint16_t* status = getBankBuff();
    s.status.assign(status, status + count);
    return s;
}

// The array starts zeroed, so a byte the encoder does not set is equal in any two results.
std::array<std::uint8_t, kWvfHeaderSize> encoded(const WvfHeader& header) {
    std::array<std::uint8_t, kWvfHeaderSize> bytes{};
    encodeWvfHeader(header, bytes);
    return bytes;
}

std::array<std::uint8_t, kTraceSettingsSize> encoded(const TraceSettings& settings) {
    std::array<std::uint8_t, kTraceSettingsSize> bytes{};
    encodeTraceSettings(settings, bytes);
    return bytes;
}

// What a refused file must leave as it was, compared as bytes: a float may hold a NaN.
struct Shown {
    std::array<std::uint8_t, kWvfHeaderSize> header;
    std::array<std::uint8_t, kTraceSettingsSize> settings;
    std::array<std::uint8_t, kTraceSettingsSize> editSettings;
    // The areas are kept as the bytes of the objects themselves; memory that a pointer in them
    // leads to is not followed.
    std::array<std::uint8_t, sizeof(TraceArea)> a;
    std::array<std::uint8_t, sizeof(TraceBitArea)> b;
    int modified = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Record must be trivially copyable for memcpy. Padding is copied too, which does no harm here
// because both snapshots are taken from the same object.
template <typename Record>
std::array<std::uint8_t, sizeof(Record)> bytesOf(const Record& record) {
    std::array<std::uint8_t, sizeof(Record)> bytes{};
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

// The values are matched to Shown's members by position. settings and editSettings have the same
// type, so swapping them would still compile.
Shown shownOf(const TraceContext& trace) {
    return {encoded(trace.wvfHeader), encoded(trace.settings), encoded(trace.editSettings),
            bytesOf(trace.areas.a),   bytesOf(trace.areas.b),  trace.bTraceModified};
}

// Reads the file from its bytes alone, without the trace library's areas: header, then samples,
// then the samples encoded again and compared. A refused header ends the check, as refusal is a
// proper answer to arbitrary bytes.
void checkRead(std::string_view input) {
    const auto bytes = fuzz::bytesOf(input);
    const WvfHeaderRead read = readWvfHeader(bytes, kRoom);
    if (read.error != WvfReadError::None) {
        return;
    }
    const WvfHeader& h = read.header;
    // Comes before the count is used, since it sizes the buffers below.
    fuzz::check(h.sampleCount <= kRoom, "an accepted file fits the area");
    fuzz::check(fuzz::endsInside(h.machineType.bytes()), "the machine type ends inside its field");
    // Each buffer holds exactly the counted samples, so reading one too many runs past its end
    // instead of landing in spare room.
    std::vector<std::vector<std::int32_t>> columns(kWvfColumns, std::vector<std::int32_t>(h.sampleCount));
    std::vector<std::uint16_t> status(h.sampleCount);
    WvfSampleTarget target;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        target.columns[c] = columns[c].data();
    }
    target.status = status.data();
    // The stream starts at the samples, not at the header. substr throws when the input is shorter
    // than a header, so this relies on the header having been accepted.
    std::istringstream in(std::string(input.substr(kWvfHeaderSize)));
    fuzz::check(readWvfSamples(in, h, target), "an accepted file holds the samples its header counts");

    // The save is planned with a default record, not the file's own settings: a file that sets
    // nSaveWindowOnly would have just a stretch of its samples written, and the comparison below
    // would fail.
    TraceSettings whole;
    const WvfSavePlan plan = planWvfSave(h, whole, h.sampleCount);
    WvfSampleSource source;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        source.columns[c] = columns[c].data();
    }
    source.status = status.data();
    const std::string written = encodeWvfFile(plan, source);
    const std::size_t body = written.size() - kWvfHeaderSize;
    // Only what follows the header is compared. The input may be longer than the file written,
    // because bytes after the last counted sample are not read.
    fuzz::check(input.size() >= written.size() &&
                    input.substr(kWvfHeaderSize, body) == std::string_view(written).substr(kWvfHeaderSize),
                "the samples written again are the bytes read");
}

void checkLoaded(const TraceContext& trace) {
    const TraceSettings& s = trace.settings;
    // A copy, because repairSettings changes the record it is given. Its result and the bytes are
    // both checked, so a change it did not report shows as well.
    TraceSettings again = s;
    fuzz::check(!repairSettings(again, s.nTypeIndex[0]) && encoded(again) == encoded(s),
                "a loaded record needs no second repair");
    fuzz::check(std::all_of(s.nTypeIndex.begin(), s.nTypeIndex.end(),
                            [](int type) { return type >= 0 && type < kTraceInverterTypes; }) &&
                    std::all_of(s.nStationRow.begin(), s.nStationRow.end(),
                                [](int row) { return row >= 0 && row <= kTraceConnectionRows; }),
                "a loaded record names inverter types 0 to 8 and connection rows 0 to 32");
    fuzz::check(encoded(trace.editSettings) == encoded(s) && encoded(trace.wvfHeader.settings) == encoded(s),
                "the live record and its edit copy are the file's");
    const std::uint32_t count = trace.areas.a.count;
    fuzz::check(count == trace.wvfHeader.sampleCount && count <= trace.areas.a.capacity,
                "the area holds the file's samples");
    // Without digital channels the last column is not a word of bits, and areas b and c are not
    // held to this file's count.
    if (s.nDigitalCount <= 0) {
        return;
    }
    // The last column packs a sample's digital channels into one word: bits 0 to 7 belong to area
    // b, bits 8 to 15 to area c. The word 0x0302 sets b.bits[1], c.bits[0] and c.bits[1].
    const std::int32_t* words = trace.areas.a.channels[kWvfColumns - 1];
    fuzz::check(trace.areas.b.count == count && trace.areas.c.count == count,
                "every sample's bits are separated");
    for (std::uint32_t k = 0; k < count; ++k) {
        for (std::size_t bit = 0; bit < kTraceBitChannels; ++bit) {
            const bool low = ((words[k] >> bit) & 1) != 0;
            const bool high = ((words[k] >> (bit + 8)) & 1) != 0;
            fuzz::check((trace.areas.b.bits[bit][k] != 0) == low && (trace.areas.c.bits[bit][k] != 0) == high,
                        "a digital bit is its word's");
        }
    }
}

void checkOpened(std::string_view input) {
    // Kept from one input to the next, so a refused file is tried against the trace that an
    // earlier accepted one left, not just against an empty one.
    static TraceContext trace;
    const auto in = fuzz::folder().write("IN.WVF", input);
    const Shown before = shownOf(trace);
    const TraceLoad load = loadTraceFile(trace, in, kAreaBytes, "%Y-%m-%d");
    switch (load.result) {
    case TraceLoadResult::Loaded:
        break;
    case TraceLoadResult::Unreadable:
    case TraceLoadResult::Damaged:
    case TraceLoadResult::TooMany:
        fuzz::check(shownOf(trace) == before, "a refused file changes nothing");
        return;
    // Unlike the three refusals above, which are proper answers to a bad file, these two fail the
    // run whatever the input holds.
    case TraceLoadResult::NoSampleArea:
    case TraceLoadResult::NoStatusArea:
        fuzz::check(false, "the trace library has room for a file that fits the area");
        return;
    }
    checkLoaded(trace);
    // Both are copied out now, because the reload below writes into this same trace.
    const auto header = encoded(trace.wvfHeader);
    const Samples samples = samplesOf(trace);

    const auto out = fuzz::folder() / "OUT.WVF";
    const TraceStoreResult stored = storeTraceFile(trace, out, [] { return true; });
    // Stops here because OUT.WVF is one path shared by all inputs: going on would judge a file
    // that this call did not store.
    if (stored == TraceStoreResult::NothingToStore) {
        return;
    }
    fuzz::check(stored == TraceStoreResult::Stored, "a loaded trace is saved");
    // The reload is compared with the header taken before the save, so a save that altered the one
    // in memory has to show here, before the reload replaces it.
    fuzz::check(encoded(trace.wvfHeader) == header, "a save keeps the header in memory");
    const TraceLoad reload = loadTraceFile(trace, out, kAreaBytes, "%Y-%m-%d");
    fuzz::check(reload.result == TraceLoadResult::Loaded, "a saved file loads again");
    if (trace.settings.nSaveWindowOnly != 0) {
        return; // the window alone was stored: a stretch of the samples
    }
    fuzz::check(encoded(trace.wvfHeader) == header, "a saved file loads to the same header");
    fuzz::check(samplesOf(trace) == samples, "a saved file loads to the same samples and status words");
}

void run(std::string_view input) {
    checkRead(input);
    checkOpened(input);
}

void writeSeeds(const std::filesystem::path& seeds) {
    WvfSavePlan plan;
    plan.stored.format = 1;
    plan.stored.kind = 1;
    plan.stored.samplePeriodMs = 10;
    plan.stored.settings.nAnalogCount = 2;
    plan.stored.settings.nDigitalCount = 3;
    plan.stored.settings.nPeriodCode = 3;
    plan.stored.settings.szChannelName[0].assign("Speed");
    plan.count = 4;
    // The header's count has to agree with plan.count, and both with the four entries of each
    // array below.
    plan.stored.sampleCount = 4;
    // Includes a negative value and one above 32767, so a sample narrowed to 16 bits or stripped
    // of its sign would not come back the same.
    const std::int32_t c1[] = {1, -2, 3, 40000};
    // Words of digital bits: 5 sets channels 0 and 2, 7 the first three, and 0x0302 also has bits
    // in the high byte.
    const std::int32_t c4[] = {0, 5, 7, 0x0302};
    const std::uint16_t st[] = {0, 1, 0, 1};
    WvfSampleSource source;
    // The source only points at the arrays, so they must live until both encodeWvfFile calls are
    // done.
    source.columns = {c1, c1, nullptr, c4};
    source.status = st;
    fuzz::saveSeed(seeds, "two_analog_three_digital.WVF", encodeWvfFile(plan, source));
    // The plan is used again with only the two counts changed. With no digital channel,
    // checkLoaded returns before the bit areas, so the two seeds cover both of its paths.
    plan.stored.settings.nAnalogCount = 4;
    plan.stored.settings.nDigitalCount = 0;
    fuzz::saveSeed(seeds, "four_analog.WVF", encodeWvfFile(plan, source));
}

} // namespace

// No prepare step is needed: checkOpened writes its own input file, and its trace is built on
// first use.
const fuzz::Target fuzz::kTarget{nullptr, run, writeSeeds};
