// A plot control with the host memory it is handed, for tests and benchmarks: every buffer stays
// registered while the rig lives.
#pragma once

#include "platform/component/hostbuffer.h"
#include "propertyfamilies.h"
#include "recordinghost.h"
#include "sampleelement.h"
#include "wavomatctrl.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace wavomat::testkit {

// Little-endian bytes of values, each width bytes wide (two's complement for negative values).
[[nodiscard]] std::vector<std::byte> encode(const std::vector<std::int64_t>& values, std::size_t width);

// The element type code of a C++ sample type.
template <typename T>
constexpr std::int32_t elementCodeOf() noexcept {
    if constexpr (std::is_same_v<T, std::int16_t>) {
        return 0;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return 1;
    } else if constexpr (std::is_same_v<T, std::int8_t>) {
        return 2;
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        return 3;
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return 4;
    } else {
        static_assert(std::is_same_v<T, std::uint8_t>);
        return 5;
    }
}

class HostRig {
public:
    // Nothing loads until a case asks for it.
    HostRig();

    plat::com::HostBufferHandle hostBytes(std::vector<std::byte> bytes);
    template <typename T>
    plat::com::HostBufferHandle hostArray(const std::vector<T>& values) {
        std::vector<std::byte> bytes(values.size() * sizeof(T));
        if (!bytes.empty()) {
            std::memcpy(bytes.data(), values.data(), bytes.size());
        }
        return hostBytes(std::move(bytes));
    }
    // The real-time count (TraceSelect 1) or the history count (TraceSelect 0).
    void count(std::int32_t n, bool realTime = true);
    // Enables analog channel c (1..4) with element type code and its samples in host memory.
    void channel(std::size_t c, std::int32_t code, const std::vector<std::int64_t>& values,
                 std::size_t width);
    // The same with the samples of their own type.
    template <typename T>
    void samples(std::size_t c, const std::vector<T>& values) {
        set(family::kChEnable[c - 1], 1);
        set(family::kTraceMemDcl[c - 1], elementCodeOf<T>());
        set(family::kTraceMemCh[c - 1], hostArray(values));
    }
    // Channel 4 carries the digital bits; bit b's arrays hold b and b + 100 in every sample.
    void digitalBits(std::size_t count);
    // Channel 4 carries the digital bits with these arrays (bits 1 to 8; an empty array stands for zeros
    // of the count's length).
    void digitalArrays(std::size_t count, const std::array<std::vector<std::uint8_t>, 8>& dg,
                       const std::array<std::vector<std::uint8_t>, 8>& grg);
    // Status words in host memory (read while TraceSelect is 1).
    void statusWords(const std::vector<std::uint16_t>& words);
    // A handle that named a buffer once and names none now.
    [[nodiscard]] static plat::com::HostBufferHandle staleHandle();

    void set(Prop p, std::int32_t v) { ctrl.props().setLong(p, v); }
    void setFloat(Prop p, float v) { ctrl.props().setFloat(p, v); }
    void setColor(Prop p, std::uint32_t v) { ctrl.props().setColor(p, v); }
    void setText(Prop p, std::string v) { ctrl.props().setText(p, std::move(v)); }
    [[nodiscard]] float prop(Prop p) const { return ctrl.props().floatValue(p); }
    [[nodiscard]] std::int32_t longProp(Prop p) const { return ctrl.props().longValue(p); }
    [[nodiscard]] const TraceStore& store() const { return ctrl.traceStore(); }
    std::int32_t load() { return ctrl.GrpLoadTrace(); }

    // The grid layout of haba x takasa units over axisMs ms (ScaleX 1); graph 1 the only analog graph, with
    // the range -100 to 100 from the scales, its reference line at bias.
    void scaledGrid(std::int32_t haba, std::int32_t takasa, std::int32_t axisMs, std::int32_t bias);
    // Sets the window as a full draw does, from AxisXOffset, AxisXScale and SampleTime.
    void windowFromAxis();
    // The passes of a full draw after the load, in its order: the window, the layout, the points, the
    // cursors, the background.
    void layOutAndBuild();

    RecordingHost host;
    CWavomatCtrl ctrl{host};

private:
    std::vector<std::unique_ptr<std::vector<std::byte>>> memory_; // outlives the registrations below
    std::vector<plat::com::HostBufferRegistration> registrations_;
};

} // namespace wavomat::testkit
