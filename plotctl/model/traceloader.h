// Loading the samples into the control's store, from the host's memory or from raw sample files.
//
// The host hands its memory over as handles of the host-buffer registry (platform/component/hostbuffer.h)
// in the address properties: the sample count (TraceRealCont while TraceSelect is set, else TraceHistCont),
// the status words (TraceStatus), the four channel arrays (TraceMemCh#) and the sixteen byte arrays of the
// digital bits (TraceMemDg#, TraceMemGrg#). A handle of 0, or one that names no registered buffer, is no
// memory. The count is read once, atomically, at the start of the load, and no more than that many
// elements are read from any array; the host publishes the count after the samples it counts. The loader
// never writes to the host's memory. With TraceRead set the arrays come instead from headerless
// little-endian files, TracePathBase followed directly by the file name of each array; the count and the
// status words still come from memory.
#pragma once

#include "propertystore.h"
#include "tracestore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace wavomat {

enum class LoadResult : std::int32_t {
    Done = 0,
    Failed = 1,        // bad element type, no or too short host memory, a negative count, no room
    FileNotOpened = 2, // a sample file cannot be opened or read
};

class TraceLoader {
public:
    // props: the control's properties; the loader reads the settings of the load from them and writes the
    // channel extremes (Ch#DataMax, Ch#DataMin) into them, as the control's own values.
    explicit TraceLoader(PropertyStore& props) noexcept : props_(props) {}

    // The whole load: empties the store, takes the count and, while TraceSelect is set, the status words,
    // then loads the analog channels and, when they loaded, the digital bits. Returns the result of the
    // first stage that did not succeed. A load that fails keeps what it loaded before the failure; the
    // array that failed and all after it are absent.
    //
    // The status words are zeros when TraceStatus names no memory; they are absent (count 0) when there
    // is no room for them, which does not stop the load. A count below 0, or an array or status area
    // shorter than the count, fails the load (Failed) without reading past the host's buffer.
    [[nodiscard]] LoadResult load(TraceStore& store);

    // The real-time refresh's load: when the store holds a whole real-time load (or appends to one) from
    // the memory the properties name now, with the same element types, and the count has not fallen, it
    // appends the samples past the store's count (status words, channels, bits), extending the block
    // extremes and Ch#DataMax and Ch#DataMin: the store then equals what a whole load would make. In every
    // other case, and when an append fails, it loads whole.
    [[nodiscard]] LoadResult refresh(TraceStore& store);

    // Channels CH1 to CH4 in order: each enabled channel gets its element type (TraceMem#Dcl) and its
    // samples; a disabled one stays absent. After the fourth channel the extremes of each channel go into
    // Ch#DataMax and Ch#DataMin (0 and 0 for a channel without samples); a failure leaves them as they were.
    [[nodiscard]] LoadResult LoadAnalogChannels(TraceStore& store);

    // The byte arrays of the eight digital bits, first then second array of each bit, when channel 4 (or
    // else channel 3) carries the bits instead of analog samples; otherwise the bits stay absent.
    [[nodiscard]] LoadResult LoadDigitalChannels(TraceStore& store);

private:
    [[nodiscard]] LoadResult loadStages(TraceStore& store);
    // What a real-time load reads now; nullopt for a load that cannot be appended to (the history count,
    // sample files).
    [[nodiscard]] std::optional<LoadSource> sourceNow() const;
    // The samples from the store's count up to count; false when anything could not be read.
    [[nodiscard]] bool append(TraceStore& store, std::size_t count);
    void noteExtremes(const TraceStore& store);
    [[nodiscard]] LoadResult loadStatusWords(TraceStore& store);
    [[nodiscard]] LoadResult loadBytes(OwnedArray<std::uint8_t>& array, std::size_t count, Prop memory,
                                       Prop file);
    [[nodiscard]] bool fileMode() const noexcept;
    // Channel 4 (or else channel 3) carries the digital bits instead of analog samples.
    [[nodiscard]] bool carriesBits() const noexcept;
    [[nodiscard]] bool hostHolds(Prop memory, std::size_t bytes) const noexcept;
    template <typename Ready>
    [[nodiscard]] LoadResult fill(std::span<std::byte> dst, Prop memory, Prop file, Ready ready,
                                  std::size_t hostOffset = 0) const;

    PropertyStore& props_;
};

} // namespace wavomat
