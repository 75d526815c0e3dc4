/*
 * Fills a TraceStore with samples from host buffers or files, either whole or by adding what is
 * new. refresh compares the source kept in the store with what the properties name now and picks
 * append or load. load goes through the count, the status words, the analog channels and the
 * digital bits, and stops at the first stage that does not return Done. Handles and settings are
 * read from the shared properties along the way, and the channel extremes are written back there.
 * The store's source is set only after a load that succeeded, which is what later allows an
 * append.
 */
#include "traceloader.h"

#include "platform/component/hostbuffer.h"
#include "platform/lineio.h"
#include "propertyfamilies.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <new>

namespace wavomat {

namespace {

using plat::com::HostRead;

// Host memory is copied in parts of this size, each summarised while it is still in the cache.
constexpr std::size_t kCopyBytes = std::size_t{64} * 1024;
// With elements of 1, 2 or 4 bytes each full part ends on a block boundary, so only the last part
// can end inside a block.
static_assert(kCopyBytes % (TraceAnalogBuffers::kBlockSamples * 4) == 0, "parts hold whole blocks");
// Sample files hold little-endian samples, read as they are.
static_assert(std::endian::native == std::endian::little, "sample files would need their bytes swapped");

} // namespace

bool TraceLoader::fileMode() const noexcept {
    return props_.get<Prop::TraceRead>() != 0;
}

// In memory mode: whether the handle in memory names a buffer of at least bytes bytes. Checked before the
// room is taken, so that a count no buffer backs costs no allocation. Always true in file mode.
bool TraceLoader::hostHolds(Prop memory, std::size_t bytes) const noexcept {
    // Reading nothing at the end is the check that the buffer reaches that far.
    return fileMode() || plat::com::readHostBuffer(props_.longValue(memory), bytes, {}) == HostRead::Done;
}

// Fills dst from the array's host memory or its sample file. ready(n) is called whenever the first n
// bytes of dst are in place. In memory mode the caller has made sure with hostHolds that the buffer is long
// enough.
template <typename Ready>
LoadResult TraceLoader::fill(std::span<std::byte> dst, Prop memory, Prop file, Ready ready,
                             std::size_t hostOffset) const {
    // hostOffset has no effect here. Only append passes one, and refresh does not get to append in
    // file mode because sourceNow then returns nullopt.
    if (fileMode()) {
        // The two texts are joined without a separator: base "data" and name "ch1.raw" open
        // "datach1.raw", so a folder must end with its slash.
        const std::string path = props_.get<Prop::TracePathBase>() + props_.textValue(file);
        const auto got = plat::readFileInto(std::filesystem::path(path), dst);
        if (!got) {
            return LoadResult::FileNotOpened;
        }
        // The tail must be written because the storage can still hold samples of an earlier load.
        // For 1000 two-byte samples and a file of 1500 bytes, 750 samples are read and 250 become
        // 0.
        std::fill(dst.begin() + static_cast<std::ptrdiff_t>(*got), dst.end(), std::byte{0}); // short file
        ready(dst.size());
        return LoadResult::Done;
    }
    const auto handle = props_.longValue(memory);
    // 150000 bytes are copied in parts of 65536, 65536 and 18928, and ready gets 65536, 131072 and
    // 150000: the total so far, not the part's size. An empty dst makes no read and no call of
    // ready.
    for (std::size_t done = 0; done < dst.size();) {
        const std::size_t part = std::min(kCopyBytes, dst.size() - done);
        // The host may take the buffer back between parts; what was copied is then dropped.
        if (plat::com::readHostBuffer(handle, hostOffset + done, dst.subspan(done, part)) != HostRead::Done) {
            return LoadResult::Failed;
        }
        done += part;
        ready(done);
    }
    return LoadResult::Done;
}

LoadResult TraceLoader::load(TraceStore& store) {
    const auto result = loadStages(store);
    store.trimStorage(); // nothing of an earlier load stays behind
    // loadStages has already reset the source, so after a failed load it stays empty and the next
    // refresh loads whole instead of appending to a partial store.
    if (result == LoadResult::Done) {
        store.source = sourceNow();
    }
    return result;
}

std::optional<LoadSource> TraceLoader::sourceNow() const {
    if (props_.get<Prop::TraceSelect>() == 0 || fileMode()) {
        return std::nullopt;
    }
    LoadSource source;
    source.count = props_.get<Prop::TraceRealCont>();
    source.status = props_.get<Prop::TraceStatus>();
    for (std::size_t c = 0; c < source.channels.size(); ++c) {
        // A disabled channel keeps 0 in both entries, so changing its handle or type does not make
        // the sources differ and costs no whole load.
        if (props_.longValue(family::kChEnable[c]) != 0) {
            source.channels[c] = props_.longValue(family::kTraceMemCh[c]);
            source.elementTypes[c] = props_.longValue(family::kTraceMemDcl[c]);
        }
    }
    source.digital = carriesBits();
    if (source.digital) {
        for (std::size_t b = 0; b < source.dg.size(); ++b) {
            source.dg[b] = props_.longValue(family::kTraceMemDg[b]);
            source.grg[b] = props_.longValue(family::kTraceMemGrg[b]);
        }
    }
    return source;
}

LoadResult TraceLoader::refresh(TraceStore& store) {
    std::int32_t count = -1;
    const auto source = sourceNow();
    // source must hold a value before its count handle is read. An unreadable or fallen count,
    // such as 900 after 1000, leads to the whole load.
    if (source && store.source == source &&
        plat::com::loadHostInt32(source->count, 0, count) == HostRead::Done && count >= store.sampleCount) {
        // An equal count is taken as nothing new: the samples are not compared, and loadGeneration
        // stays, so results computed from them are kept.
        if (count == store.sampleCount) {
            return LoadResult::Done;
        }
        if (append(store, static_cast<std::size_t>(count))) {
            return LoadResult::Done;
        }
    }
    return load(store);
}

// Needs a count above store.sampleCount and a store whose source is set. The arrays grow one by
// one while sampleCount keeps its old value, so a false can leave them with different lengths; the
// caller must then load whole, which releases them first.
bool TraceLoader::append(TraceStore& store, std::size_t count) {
    const auto before = static_cast<std::size_t>(store.sampleCount);
    const std::size_t added = count - before;
    try {
        // An absent mask stays absent: the load before had no room for it and went on without.
        if (store.statusMask.present()) {
            const auto words = std::as_writable_bytes(store.statusMask.resize(count).subspan(before));
            // Words are two bytes each: going from 100 to 130 samples reads 60 bytes from byte 200
            // on.
            switch (plat::com::readHostBuffer(props_.get<Prop::TraceStatus>(), before * 2, words)) {
            case HostRead::Done:
                break;
            case HostRead::NoBuffer:
                std::fill(words.begin(), words.end(), std::byte{0});
                break;
            case HostRead::OutOfRange:
                return false;
            }
        }
        for (std::size_t c = 0; c < store.analog.size(); ++c) {
            auto& channel = store.analog[c];
            if (props_.longValue(family::kChEnable[c]) == 0) {
                continue;
            }
            const auto element = sampleElementOf(channel.elementType());
            if (!element || !channel.present() ||
                !hostHolds(family::kTraceMemCh[c], count * widthOf(*element))) {
                return false;
            }
            const std::size_t width = widthOf(*element);
            const auto bytes = channel.extend(count);
            // With 1000 samples kept and two-byte elements, reading starts at host byte 2000. The
            // callback does nothing because it would count bytes from the start of the added part,
            // while summarize takes the channel's total number of samples.
            if (fill(
                    bytes, family::kTraceMemCh[c], family::kTraceFileCh[c], [](std::size_t) {},
                    before * width) != LoadResult::Done) {
                return false;
            }
            channel.summarize(count);
            auto extent = channel.noted();
            // Only the added samples are searched, then joined with the noted extremes: -5 to 10
            // and 3 to 12 give -5 to 12.
            if (const auto part = channel.extentOf(before, added)) {
                extent =
                    extent ? SampleExtent{std::min(extent->min, part->min), std::max(extent->max, part->max)}
                           : part;
            }
            channel.note(extent);
        }
        // The source holds a value here because refresh found it equal to one that does.
        if (store.source->digital) {
            for (std::size_t b = 0; b < store.digital.size(); ++b) {
                // The pairs hold pointers, so the store's own arrays grow and not copies of them.
                for (auto [array, memory] :
                     {std::pair{&store.digital[b].dgBytes, family::kTraceMemDg[b]},
                      std::pair{&store.digital[b].grgBytes, family::kTraceMemGrg[b]}}) {
                    if (!array->present() || !hostHolds(memory, count)) {
                        return false;
                    }
                    const auto bytes = std::as_writable_bytes(array->resize(count).subspan(before));
                    if (plat::com::readHostBuffer(props_.longValue(memory), before, bytes) !=
                        HostRead::Done) {
                        return false;
                    }
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The count moves on only after the arrays have reached it. The source is left as it is, so
    // the next refresh can append again.
    store.sampleCount = static_cast<std::int32_t>(count);
    store.appended = static_cast<std::int32_t>(added);
    ++store.loadGeneration;
    noteExtremes(store);
    return true;
}

void TraceLoader::noteExtremes(const TraceStore& store) {
    for (std::size_t c = 0; c < store.analog.size(); ++c) {
        const auto& extent = store.analog[c].noted();
        // Compared as whole numbers: a float conversion keeps their order, so the float of the largest
        // sample is the largest float.
        props_.setFloat(family::kChDataMax[c], extent ? static_cast<float>(extent->max) : 0.0F);
        props_.setFloat(family::kChDataMin[c], extent ? static_cast<float>(extent->min) : 0.0F);
    }
}

LoadResult TraceLoader::loadStages(TraceStore& store) {
    store.ReleaseTraceBuffers();
    // ReleaseTraceBuffers leaves the status words alone; without this a history load would keep
    // those of an earlier real-time load.
    store.statusMask.clear();

    const bool realTime = props_.get<Prop::TraceSelect>() != 0;
    const auto countHandle = realTime ? props_.get<Prop::TraceRealCont>() : props_.get<Prop::TraceHistCont>();
    std::int32_t count = 0;
    // Later stages take the count from the store and do not read it again, so a host that
    // publishes more meanwhile cannot give the arrays different lengths.
    switch (plat::com::loadHostInt32(countHandle, 0, count)) {
    case HostRead::Done:
        if (count < 0) {
            return LoadResult::Failed;
        }
        break;
    case HostRead::NoBuffer:
        // The stages still run with 0 samples, so an enabled channel with an unknown element type
        // still fails the load.
        count = 0;
        break;
    case HostRead::OutOfRange:
        return LoadResult::Failed;
    }
    store.sampleCount = count;

    if (realTime) {
        if (const auto result = loadStatusWords(store); result != LoadResult::Done) {
            return result;
        }
    }
    const auto result = LoadAnalogChannels(store);
    return result == LoadResult::Done ? LoadDigitalChannels(store) : result;
}

LoadResult TraceLoader::loadStatusWords(TraceStore& store) {
    std::span<std::byte> bytes;
    try {
        bytes =
            std::as_writable_bytes(store.statusMask.allocate(static_cast<std::size_t>(store.sampleCount)));
    } catch (const std::bad_alloc&) {
        return LoadResult::Done; // the plot does without them
    }
    // No hostHolds check comes first, unlike for the sample arrays: it answers false for a missing
    // buffer as for a short one, and only the short one may fail the load.
    switch (plat::com::readHostBuffer(props_.get<Prop::TraceStatus>(), 0, bytes)) {
    case HostRead::Done:
        break;
    case HostRead::NoBuffer:
        std::fill(bytes.begin(), bytes.end(), std::byte{0}); // no status: every sample counts as good
        break;
    case HostRead::OutOfRange:
        store.statusMask.clear();
        return LoadResult::Failed;
    }
    return LoadResult::Done;
}

LoadResult TraceLoader::LoadAnalogChannels(TraceStore& store) {
    const auto count = static_cast<std::size_t>(store.sampleCount);
    for (std::size_t c = 0; c < store.analog.size(); ++c) {
        auto& channel = store.analog[c];
        if (props_.longValue(family::kChEnable[c]) == 0) {
            continue;
        }
        const std::int32_t code = props_.longValue(family::kTraceMemDcl[c]);
        // The code is kept in the channel because append later takes the element type from there.
        channel.setElementType(code);
        const auto element = sampleElementOf(code);
        if (!element) {
            return LoadResult::Failed;
        }
        const std::size_t width = widthOf(*element);
        if (!hostHolds(family::kTraceMemCh[c], count * width)) {
            return LoadResult::Failed;
        }
        std::span<std::byte> bytes;
        try {
            bytes = channel.allocate(*element, count);
        } catch (const std::bad_alloc&) {
            return LoadResult::Failed;
        }
        // The callback turns the total of bytes into a total of samples: 65536 bytes of two-byte
        // elements are 32768 samples.
        const auto result = fill(bytes, family::kTraceMemCh[c], family::kTraceFileCh[c],
                                 [&](std::size_t readyBytes) { channel.summarize(readyBytes / width); });
        if (result != LoadResult::Done) {
            // Some parts may already be copied and summarised; emptying the channel keeps them
            // from passing for a whole array.
            channel.clear();
            return result;
        }
        channel.note(channel.extent());
    }
    noteExtremes(store);
    return LoadResult::Done;
}

bool TraceLoader::carriesBits() const noexcept {
    // A channel carries bits when its digital flag is set and its analog flag is not. With both
    // set for channel 4, that channel stays analog and channel 3 decides.
    const auto carries = [this](Prop digital, Prop analog) {
        return props_.longValue(digital) != 0 && props_.longValue(analog) == 0;
    };
    return carries(Prop::DChCh4Enable, Prop::Ch4Enable) || carries(Prop::DChCh3Enable, Prop::Ch3Enable);
}

LoadResult TraceLoader::LoadDigitalChannels(TraceStore& store) {
    if (!carriesBits()) {
        return LoadResult::Done;
    }
    const auto count = static_cast<std::size_t>(store.sampleCount);
    for (std::size_t b = 0; b < store.digital.size(); ++b) {
        auto& bits = store.digital[b];
        auto result = loadBytes(bits.dgBytes, count, family::kTraceMemDg[b], family::kTraceFileDg[b]);
        // What was loaded before a failure stays: when the second array of bit 3 fails, bits 1 and
        // 2 and the first array of bit 3 remain.
        if (result == LoadResult::Done) {
            result = loadBytes(bits.grgBytes, count, family::kTraceMemGrg[b], family::kTraceFileGrg[b]);
        }
        if (result != LoadResult::Done) {
            return result;
        }
    }
    return LoadResult::Done;
}

LoadResult TraceLoader::loadBytes(OwnedArray<std::uint8_t>& array, std::size_t count, Prop memory,
                                  Prop file) {
    if (!hostHolds(memory, count)) {
        return LoadResult::Failed;
    }
    std::span<std::byte> bytes;
    try {
        bytes = std::as_writable_bytes(array.allocate(count));
    } catch (const std::bad_alloc&) {
        return LoadResult::Failed;
    }
    // The bits keep no block extremes, so there is nothing to do as the parts arrive.
    const auto result = fill(bytes, memory, file, [](std::size_t) {});
    if (result != LoadResult::Done) {
        array.clear();
    }
    return result;
}

} // namespace wavomat
