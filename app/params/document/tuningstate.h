// What a parameter document asks of its views before it closes: whether one of their auto-tuning pages
// is starting or running. The parameter view implements it.
#pragma once

namespace drovane {

class TuningState {
public:
    virtual ~TuningState() = default;
    [[nodiscard]] virtual bool IsTuningBusy() const = 0;

protected:
    TuningState() = default;
    TuningState(const TuningState&) = default;
    TuningState& operator=(const TuningState&) = default;
};

} // namespace drovane
