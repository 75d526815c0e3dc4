/*
 * Reduces the timing samples of a benchmark's two sides to a ratio counter, each side counted as
 * its median times its number of samples, so that a few stalled iterations hardly move the result.
 */
#include "goal.h"

#include <algorithm>
#include <numeric>

namespace benchgoal {

namespace {

Millis typicalTotal(const std::vector<Clock::duration>& samples) {
    return Millis(median(samples)) * static_cast<double>(samples.size());
}

} // namespace

void report(benchmark::State& state, double figure, double baseline, double goal) {
    // Without a positive baseline neither counter is set, which also avoids a division by zero.
    if (baseline <= 0.0) {
        return;
    }
    state.counters["ratio"] = figure / baseline;
    state.counters["goal"] = goal;
}

// Taken by value because nth_element reorders the samples.
Clock::duration median(std::vector<Clock::duration> samples) {
    if (samples.empty()) {
        return Clock::duration{0};
    }
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    if (samples.size() % 2 == 1) {
        return *middle;
    }
    // All samples before middle are now no larger than it, so their maximum is the lower central
    // one: 10, 20, 30, 40 gives 20 and 30, hence 25.
    const auto below = *std::max_element(samples.begin(), middle);
    return below + (*middle - below) / 2;
}

// A plain mean over the state's iterations, so outliers count in full here.
Millis RatioTimer::figurePerIteration() const noexcept {
    const auto iterations = state_.iterations();
    if (iterations <= 0) {
        return Millis{0};
    }
    const auto total = std::accumulate(figure_.begin(), figure_.end(), Clock::duration{0});
    return Millis(total) / static_cast<double>(iterations);
}

Millis RatioTimer::typicalFigure() const {
    return typicalTotal(figure_);
}

Millis RatioTimer::typicalBaseline() const {
    return typicalTotal(baseline_);
}

void RatioTimer::report(double goal) const {
    // Qualified because the member of the same name hides the free function.
    benchgoal::report(state_, typicalFigure().count(), typicalBaseline().count(), goal);
}

void RatioTimer::reportRatio() const {
    if (const double baseline = typicalBaseline().count(); baseline > 0.0) {
        state_.counters["ratio"] = typicalFigure().count() / baseline;
    }
}

} // namespace benchgoal
