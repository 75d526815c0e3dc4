/*
 * Keeps the plot's registrations in step with the addresses and sizes in the area records. A
 * renewal passes each buffer through Slot::set, which registers again only on a change, and a
 * release passes null through the same path. Allocating the status buffer notes the size that the
 * next renewal registers, and freeing clears it again.
 */
#include "trace/acquisition/samplememory.h"

#include "sorvin/sorvin.h"
#include "trace/acquisition/traceareas.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace drovane {

namespace {

template <typename Array>
SampleMemory::Handle handleAt(const Array& entries, int i) noexcept {
    return i >= 0 && i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)].reg.handle()
                                                          : 0;
}

} // namespace

// text may have at most 9 characters: the copy is not bounded by the array, and the zeros of the
// fill end the string.
void nameArea(char (&name)[10], const char* text) {
    std::fill(std::begin(name), std::end(name), '\0');
    std::copy_n(text, std::char_traits<char>::length(text), name);
}

bool allocateStatusBuffer(TraceAreas& areas, int bytes) {
    // Cleared first, so that a failed allocation leaves no old size for renew to register.
    areas.statusSamples = 0;
    if (bytes <= 0 || GetBnkStsArea(bytes) != 1) {
        return false;
    }
    areas.statusSamples = static_cast<std::uint32_t>(bytes) / 4;
    return true;
}

void SampleMemory::Slot::set(const void* newData, std::size_t newBytes) {
    // Either half missing makes the slot wholly empty, so emptying it twice compares equal below
    // and does nothing.
    if (newData == nullptr || newBytes == 0) {
        newData = nullptr;
        newBytes = 0;
    }
    if (newData == data && newBytes == bytes) {
        return;
    }
    // The old registration goes first: the memory behind it may already be another buffer's.
    reg.reset();
    data = newData;
    bytes = newBytes;
    if (data != nullptr) {
        reg = plat::com::HostBufferRegistration(data, bytes);
    }
}

// dummyWord_ is declared before dummy_, so the word outlives its registration.
SampleMemory::SampleMemory() : dummy_(&dummyWord_, sizeof dummyWord_) {}

SampleMemory::~SampleMemory() {
    release();
}

void SampleMemory::renew(const TraceAreas& areas, const std::uint16_t* status) {
    // A's capacity counts 32-bit samples: 1000 samples give 4000 bytes. The bit areas' capacity is
    // passed as bytes unchanged.
    const std::size_t channelBytes = std::size_t{areas.a.capacity} * sizeof(std::int32_t);
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        channels_[i].set(areas.a.channels[i], channelBytes);
    }
    for (std::size_t j = 0; j < bitsB_.size(); ++j) {
        bitsB_[j].set(areas.b.bits[j], areas.b.capacity);
        bitsC_[j].set(areas.c.bits[j], areas.c.capacity);
    }
    // The counts are registered where they lie in the record, so areas must stay in place until
    // release.
    countA_.set(&areas.a.count, sizeof areas.a.count);
    countB_.set(&areas.b.count, sizeof areas.b.count);
    status_.set(status, std::size_t{areas.statusSamples} * sizeof(std::uint16_t));
}

void SampleMemory::release() noexcept {
    for (auto* bits : {&bitsB_, &bitsC_}) {
        for (Slot& slot : *bits) {
            slot.set(nullptr, 0);
        }
    }
    for (Slot& slot : channels_) {
        slot.set(nullptr, 0);
    }
    countA_.set(nullptr, 0);
    countB_.set(nullptr, 0);
    status_.set(nullptr, 0);
}

SampleMemory::Handle SampleMemory::channel(int i) const noexcept {
    return handleAt(channels_, i);
}

SampleMemory::Handle SampleMemory::bitsB(int j) const noexcept {
    return handleAt(bitsB_, j);
}

SampleMemory::Handle SampleMemory::bitsC(int j) const noexcept {
    return handleAt(bitsC_, j);
}

void freeTraceAreas(SampleMemory& memory, TraceAreas& areas) {
    memory.release();
    DeleteIDTraceArea(1, 2);
    areas.a.channels.fill(nullptr);
    areas.a.capacity = 0;
    areas.a.count = 0;
    areas.b.bits.fill(nullptr);
    areas.b.capacity = 0;
    areas.b.count = 0;
    areas.c.bits.fill(nullptr);
    areas.c.capacity = 0;
    areas.c.count = 0;
    // With zero samples a later renew leaves the status slot empty, whatever address it is given.
    areas.statusSamples = 0;
}

} // namespace drovane
