/*
 * Plays the host of a plot control: it turns sample vectors into registered memory, writes the
 * resulting handles into the control's properties and runs the passes of a draw. Every buffer goes
 * through hostBytes, which keeps both the bytes and their registration in the rig, so a handle in
 * a property stays good for the rig's life. A case first sets properties and buffers, then loads,
 * then calls layOutAndBuild.
 */
#include "hostrig.h"

#include <algorithm>

namespace wavomat::testkit {

std::vector<std::byte> encode(const std::vector<std::int64_t>& values, std::size_t width) {
    std::vector<std::byte> bytes;
    for (const auto v : values) {
        const auto u = static_cast<std::uint64_t>(v);
        for (std::size_t k = 0; k < width; ++k) {
            // The cast to unsigned gives two's complement, and bytes above width are dropped: -2
            // at width 2 becomes FE FF. width may be at most 8, since a shift by 64 bits is
            // undefined.
            bytes.push_back(static_cast<std::byte>((u >> (8 * k)) & 0xFF));
        }
    }
    return bytes;
}

HostRig::HostRig() {
    for (const auto p : family::kChEnable) {
        set(p, 0);
    }
    set(Prop::DChCh3Enable, 0);
    set(Prop::DChCh4Enable, 0);
}

plat::com::HostBufferHandle HostRig::hostBytes(std::vector<std::byte> bytes) {
    bytes.reserve(1); // an empty area still has an address
    // Each vector sits behind its own pointer, so the registered address holds while memory_
    // grows. Nothing is removed when a property gets a newer buffer; the old one stays registered
    // too.
    const auto& kept = memory_.emplace_back(std::make_unique<std::vector<std::byte>>(std::move(bytes)));
    return registrations_.emplace_back(kept->data(), kept->size()).handle();
}

void HostRig::count(std::int32_t n, bool realTime) {
    set(Prop::TraceSelect, realTime ? 1 : 0);
    set(realTime ? Prop::TraceRealCont : Prop::TraceHistCont, hostArray(std::vector<std::int32_t>{n}));
}

// c counts from 1; 0 would wrap the index around.
void HostRig::channel(std::size_t c, std::int32_t code, const std::vector<std::int64_t>& values,
                      std::size_t width) {
    set(family::kChEnable[c - 1], 1);
    set(family::kTraceMemDcl[c - 1], code);
    set(family::kTraceMemCh[c - 1], hostBytes(encode(values, width)));
}

void HostRig::digitalBits(std::size_t count) {
    std::array<std::vector<std::uint8_t>, 8> dg;
    std::array<std::vector<std::uint8_t>, 8> grg;
    for (std::size_t b = 0; b < 8; ++b) {
        dg[b].assign(count, static_cast<std::uint8_t>(b));
        grg[b].assign(count, static_cast<std::uint8_t>(b + 100));
    }
    digitalArrays(count, dg, grg);
}

void HostRig::digitalArrays(std::size_t count, const std::array<std::vector<std::uint8_t>, 8>& dg,
                            const std::array<std::vector<std::uint8_t>, 8>& grg) {
    set(Prop::Ch4Enable, 0);
    set(Prop::DChCh4Enable, 1);
    // Only empty arrays are filled up. Others pass at their own length, so the caller must give
    // them count elements.
    const auto orZeros = [count](const std::vector<std::uint8_t>& v) {
        return v.empty() ? std::vector<std::uint8_t>(count, 0) : v;
    };
    for (std::size_t b = 0; b < 8; ++b) {
        set(family::kTraceMemDg[b], hostArray(orZeros(dg[b])));
        set(family::kTraceMemGrg[b], hostArray(orZeros(grg[b])));
    }
}

void HostRig::statusWords(const std::vector<std::uint16_t>& words) {
    set(Prop::TraceStatus, hostArray(words));
}

plat::com::HostBufferHandle HostRig::staleHandle() {
    std::int32_t word = 0;
    // The registration ends with this scope, after the handle's value has been taken for the
    // return.
    const plat::com::HostBufferRegistration gone(&word, sizeof word);
    return gone.handle();
}

void HostRig::scaledGrid(std::int32_t haba, std::int32_t takasa, std::int32_t axisMs, std::int32_t bias) {
    set(Prop::DispForm, 1);
    set(Prop::Haba, haba);
    set(Prop::Takasa, takasa);
    set(Prop::ScaleX, 1);
    set(Prop::AxisXScale, axisMs);
    set(Prop::AxisY2Enable, 0);
    set(Prop::ScaleY, 1);
    setFloat(Prop::AxisY1PScale, 100);
    setFloat(Prop::AxisY1NScale, -100);
    set(Prop::Y1Bias, bias);
}

void HostRig::windowFromAxis() {
    // At least 1, because both divisions below use it.
    const std::int32_t sampleTime = std::max(ctrl.props().get<Prop::SampleTime>(), 1);
    auto& w = ctrl.window();
    w.WindowStart = ctrl.props().get<Prop::AxisXOffset>() / sampleTime;
    // Both ends of the span are samples: 1999 ms at a sample time of 1 make a window of 2000.
    w.WindowLength = ctrl.props().get<Prop::AxisXScale>() / sampleTime + 1;
    w.FullRedraw = 1;
}

// The order matters: the layout works on the window just set, and the points are built on that
// layout.
void HostRig::layOutAndBuild() {
    windowFromAxis();
    ctrl.GrpLayout();
    ctrl.GrpRebuildPoints();
    ctrl.GrpCursorUpdate();
    ctrl.GrpCursorUpdateB();
    ctrl.GrpLevelUpdate();
    ctrl.GrpLevelUpdateB();
    ctrl.takeBackColor();
}

} // namespace wavomat::testkit
