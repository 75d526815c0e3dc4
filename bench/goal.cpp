#include "goal.h"

namespace benchgoal {

void report(benchmark::State& state, double figure, double baseline, double goal) {
    if (baseline <= 0.0) {
        return;
    }
    state.counters["ratio"] = figure / baseline;
    state.counters["goal"] = goal;
}

Millis RatioTimer::figurePerIteration() const noexcept {
    const auto iterations = state_.iterations();
    return iterations > 0 ? Millis(figure_) / static_cast<double>(iterations) : Millis{0};
}

void RatioTimer::report(double goal) const {
    benchgoal::report(state_, Millis(figure_).count(), Millis(baseline_).count(), goal);
}

} // namespace benchgoal
