// How a benchmark with a goal reports against it, beside its own counters: `ratio`, its figure over the
// bare baseline measured in the same run, and `goal`, the ratio it must not pass. scripts/bench.sh runs
// every benchmark and lists those whose ratio passes their goal.
//
// On a loaded machine a total of all iterations swings with every burst of other work, and a burst that
// lands on the figure's side only moves the ratio far. So each timed call is kept as a sample, the figure
// and its baseline are measured by turns in the same iterations, and the ratio is taken between the
// medians of the two sides.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <utility>
#include <vector>

namespace benchgoal {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// Sets `ratio` (figure / baseline) and `goal`. Nothing when the baseline is not positive.
void report(benchmark::State& state, double figure, double baseline, double goal);

// The middle of samples (the mean of the two middle ones for an even count); zero when there are none.
[[nodiscard]] Clock::duration median(std::vector<Clock::duration> samples);

// Times a benchmark's own work and, in the same iterations, the bare work it is held against, so that
// both meet the same caches, clock and load. The benchmark's own clock counts the own work only.
class RatioTimer {
public:
    explicit RatioTimer(benchmark::State& state) noexcept : state_(state) {}

    // Runs work and counts its time as one sample of the figure; gives back what work returns.
    template <typename Work>
    decltype(auto) figure(Work&& work) {
        const Stopwatch watch(figure_);
        return std::forward<Work>(work)();
    }

    // Runs work with the benchmark's clock stopped and counts its time as one sample of the baseline.
    template <typename Work>
    decltype(auto) baseline(Work&& work) {
        const Paused paused(state_);
        const Stopwatch watch(baseline_);
        return std::forward<Work>(work)();
    }

    // Counts a baseline that is known rather than run (a line's time on the wire) as one sample.
    void addBaseline(Clock::duration known) { baseline_.push_back(known); }

    // The figure's time per iteration (all its samples over the iterations).
    [[nodiscard]] Millis figurePerIteration() const noexcept;

    // Each side's typical total: its median sample times its number of samples, so that a side timed in
    // several calls per iteration, or one known total, weighs as its whole.
    [[nodiscard]] Millis typicalFigure() const;
    [[nodiscard]] Millis typicalBaseline() const;

    // Reports the ratio of the two typical totals against goal.
    void report(double goal) const;

    // Reports the ratio alone, for a comparison that is no subject of a goal.
    void reportRatio() const;

private:
    class Stopwatch {
    public:
        explicit Stopwatch(std::vector<Clock::duration>& samples) noexcept
            : samples_(samples), start_(Clock::now()) {}
        Stopwatch(const Stopwatch&) = delete;
        Stopwatch& operator=(const Stopwatch&) = delete;
        ~Stopwatch() { samples_.push_back(Clock::now() - start_); }

    private:
        std::vector<Clock::duration>& samples_;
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
    std::vector<Clock::duration> figure_;
    std::vector<Clock::duration> baseline_;
};

} // namespace benchgoal
