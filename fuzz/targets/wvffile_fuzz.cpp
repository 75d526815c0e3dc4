// The .WVF file: any bytes are either refused or read into room for their count; an accepted file's
// texts end inside their fields and its samples, written again, are the bytes that were read.
#include "fuzz/harness.h"
#include "trace/files/wvffile.h"

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kRoom = 4096;

void run(std::string_view input) {
    const auto bytes = fuzz::bytesOf(input);
    const drovane::WvfHeaderRead read = drovane::readWvfHeader(bytes, kRoom);
    if (read.error != drovane::WvfReadError::None) {
        return;
    }
    const drovane::WvfHeader& h = read.header;
    fuzz::check(h.sampleCount <= kRoom, "an accepted file fits the area");
    fuzz::check(fuzz::endsInside(h.machineType.bytes()), "the machine type ends inside its field");
    std::vector<std::vector<std::int32_t>> columns(drovane::kWvfColumns,
                                                   std::vector<std::int32_t>(h.sampleCount));
    std::vector<std::uint16_t> status(h.sampleCount);
    drovane::WvfSampleTarget target;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        target.columns[c] = columns[c].data();
    }
    target.status = status.data();
    drovane::copyWvfSamples(bytes, h, target);

    drovane::TraceSettings whole;
    const drovane::WvfSavePlan plan = drovane::planWvfSave(h, whole, h.sampleCount);
    drovane::WvfSampleSource source;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        source.columns[c] = columns[c].data();
    }
    source.status = status.data();
    const std::string written = drovane::encodeWvfFile(plan, source);
    const std::size_t body = written.size() - drovane::kWvfHeaderSize;
    fuzz::check(input.size() >= written.size() &&
                    input.substr(drovane::kWvfHeaderSize, body) ==
                        std::string_view(written).substr(drovane::kWvfHeaderSize),
                "the samples written again are the bytes read");
}

void writeSeeds(const std::filesystem::path& seeds) {
    drovane::WvfSavePlan plan;
    plan.stored.format = 1;
    plan.stored.kind = 1;
    plan.stored.samplePeriodMs = 10;
    plan.stored.settings.nAnalogCount = 2;
    plan.stored.settings.nDigitalCount = 3;
    plan.stored.settings.nPeriodCode = 3;
    plan.stored.settings.szChannelName[0].assign("Speed");
    plan.count = 4;
    plan.stored.sampleCount = 4;
    const std::int32_t c1[] = {1, -2, 3, 40000};
    const std::int32_t c4[] = {0, 5, 7, 2};
    const std::uint16_t st[] = {0, 1, 0, 1};
    drovane::WvfSampleSource source;
    source.columns = {c1, c1, nullptr, c4};
    source.status = st;
    fuzz::saveSeed(seeds, "two_analog_three_digital.WVF", drovane::encodeWvfFile(plan, source));
    plan.stored.settings.nAnalogCount = 4;
    plan.stored.settings.nDigitalCount = 0;
    fuzz::saveSeed(seeds, "four_analog.WVF", drovane::encodeWvfFile(plan, source));
}

} // namespace

const fuzz::Target fuzz::kTarget{nullptr, run, writeSeeds};
