// How a benchmark with a goal reports against it, beside its own counters: `ratio`, its figure over the
// bare baseline measured in the same run, and `goal`, the ratio it must not pass. scripts/bench.sh runs
// every benchmark and lists those whose ratio passes their goal.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <utility>

namespace benchgoal {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// Sets `ratio` (figure / baseline) and `goal`. Nothing when the baseline is not positive.
void report(benchmark::State& state, double figure, double baseline, double goal);

// Times a benchmark's own work and, in the same iterations, the bare work it is held against, so that
// both meet the same caches, clock and load. The benchmark's own clock counts the own work only.
class RatioTimer {
public:
    explicit RatioTimer(benchmark::State& state) noexcept : state_(state) {}

    // Runs work and counts its time as the figure; gives back what work returns.
    template <typename Work>
    decltype(auto) figure(Work&& work) {
        const Stopwatch watch(figure_);
        return std::forward<Work>(work)();
    }

    // Runs work with the benchmark's clock stopped and counts its time as the baseline.
    template <typename Work>
    decltype(auto) baseline(Work&& work) {
        const Paused paused(state_);
        const Stopwatch watch(baseline_);
        return std::forward<Work>(work)();
    }

    // Counts a baseline that is known rather than run (a line's time on the wire).
    void addBaseline(Clock::duration known) noexcept { baseline_ += known; }

    // The figure's time per iteration.
    [[nodiscard]] Millis figurePerIteration() const noexcept;

    // Reports the ratio of the two totals against goal.
    void report(double goal) const;

private:
    class Stopwatch {
    public:
        explicit Stopwatch(Clock::duration& total) noexcept : total_(total), start_(Clock::now()) {}
        Stopwatch(const Stopwatch&) = delete;
        Stopwatch& operator=(const Stopwatch&) = delete;
        ~Stopwatch() { total_ += Clock::now() - start_; }

    private:
        Clock::duration& total_;
        Clock::time_point start_;
    };

    class Paused {
    public:
        explicit Paused(benchmark::State& state) : state_(state) { state_.PauseTiming(); }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;
        ~Paused() { state_.ResumeTiming(); }

    private:
        benchmark::State& state_;
    };

    benchmark::State& state_;
    Clock::duration figure_{};
    Clock::duration baseline_{};
};

} // namespace benchgoal
