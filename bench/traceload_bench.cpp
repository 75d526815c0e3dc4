// Loading a full trace into the plot control's sample store: four channels of 1,000,000 32-bit samples
// and the sixteen byte arrays of eight digital bits, handed over through the host-buffer registry,
// against a bare memcpy of the same bytes into buffers already in place, in the same run. The load also
// takes each channel's extremes and block summary. The bare copy is measured alone too.
#include "goal.h"
#include "platform/component/hostbuffer.h"
#include "plothost.h"
#include "propertyfamilies.h"
#include "wavomatctrl.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

using namespace wavomat;

constexpr std::size_t kSamples = 1'000'000;
constexpr std::size_t kTotalBytes = 4 * kSamples * sizeof(std::int32_t) + 16 * kSamples;
constexpr double kGoal = 2.0;

class NoWindow final : public PlotHost {
public:
    void invalidate() override {}
    void setClassCursor(bool) override {}
    void showAboutBox() override {}
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
};

// The host's capture memory, filled once.
struct Capture {
    Capture() : count{static_cast<std::int32_t>(kSamples)} {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            channels[c].resize(kSamples);
            for (std::size_t i = 0; i < kSamples; ++i) {
                channels[c][i] = static_cast<std::int32_t>((i * 2654435761u) >> (c + 4)) - 1'000'000;
            }
        }
        for (std::size_t b = 0; b < bits.size(); ++b) {
            bits[b].assign(kSamples, static_cast<std::uint8_t>(b & 1));
        }
    }
    std::int32_t count;
    std::array<std::vector<std::int32_t>, 4> channels;
    std::array<std::vector<std::uint8_t>, 16> bits; // first and second array of bits 1 to 8
};

Capture& capture() {
    static Capture c;
    return c;
}

// Buffers as large as the capture's, in place before the copy.
struct CopyTarget {
    CopyTarget() {
        for (auto& c : channels) {
            c.resize(kSamples);
        }
        for (auto& b : bits) {
            b.resize(kSamples);
        }
    }

    void copyFrom(const Capture& host) {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            std::memcpy(channels[c].data(), host.channels[c].data(), kSamples * sizeof(std::int32_t));
        }
        for (std::size_t b = 0; b < bits.size(); ++b) {
            std::memcpy(bits[b].data(), host.bits[b].data(), kSamples);
        }
        benchmark::DoNotOptimize(channels[3].data());
        benchmark::ClobberMemory();
    }

    std::array<std::vector<std::int32_t>, 4> channels;
    std::array<std::vector<std::uint8_t>, 16> bits;
};

// One load holds at most three analog channels beside the bits (channel 4 or 3 carries them), so the four
// channels and the sixteen byte arrays go through two controls, one load each.
void LoadThroughRegistry(benchmark::State& state) {
    auto& host = capture();
    std::vector<plat::com::HostBufferRegistration> held;
    const auto handle = [&](const void* data, std::size_t bytes) {
        return held.emplace_back(data, bytes).handle();
    };
    const auto countHandle = handle(&host.count, sizeof host.count);
    NoWindow window;

    CWavomatCtrl analog(window);
    analog.props().set<Prop::TraceSelect>(0); // a recorded trace: no status words
    analog.props().set<Prop::TraceHistCont>(countHandle);
    analog.props().set<Prop::DChCh4Enable>(0);
    for (std::size_t c = 0; c < 4; ++c) {
        analog.props().setLong(family::kChEnable[c], 1);
        analog.props().setLong(family::kTraceMemDcl[c], static_cast<std::int32_t>(SampleElement::Int32));
        analog.props().setLong(family::kTraceMemCh[c],
                               handle(host.channels[c].data(), kSamples * sizeof(std::int32_t)));
    }

    CWavomatCtrl digital(window);
    digital.props().set<Prop::TraceSelect>(0);
    digital.props().set<Prop::TraceHistCont>(countHandle);
    for (std::size_t c = 0; c < 4; ++c) {
        digital.props().setLong(family::kChEnable[c], 0);
    }
    digital.props().set<Prop::DChCh4Enable>(1);
    for (std::size_t b = 0; b < 8; ++b) {
        digital.props().setLong(family::kTraceMemDg[b], handle(host.bits[2 * b].data(), kSamples));
        digital.props().setLong(family::kTraceMemGrg[b], handle(host.bits[2 * b + 1].data(), kSamples));
    }

    CopyTarget bare;
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        if (timer.figure([&] { return analog.GrpLoadTrace() != 0 || digital.GrpLoadTrace() != 0; })) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(analog.traceStore().analog[3].int32Samples().data());
        benchmark::DoNotOptimize(digital.traceStore().digital[7].grgBytes.span().data());
        timer.baseline([&] { bare.copyFrom(host); });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
    timer.report(kGoal);
}
BENCHMARK(LoadThroughRegistry)->Unit(benchmark::kMillisecond);

void BareMemcpy(benchmark::State& state) {
    const auto& host = capture();
    CopyTarget bare;
    for (auto _ : state) {
        bare.copyFrom(host);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
}
BENCHMARK(BareMemcpy)->Unit(benchmark::kMillisecond);

} // namespace
