// The logic of the trace trigger page over the sheet's edit copy and the trigger block: which channel
// triggers and how, the level as percent and value, the digital conditions, and the page's store.
#pragma once

#include "trace/settings/tracesettings.h"
#include "trace/settings/tracetrigger.h"

#include <array>

namespace drovane {

// Slider of the level, its positions counted from the top down: a signed source runs -100..100 with the
// percent negated, an unsigned one 0..100 with 100 less the percent.
struct LevelSliderRange {
    int low = 0;
    int high = 0;
};
[[nodiscard]] LevelSliderRange levelSliderRange(bool signedSource) noexcept;
[[nodiscard]] int sliderFromPercent(int percent, bool signedSource) noexcept;
[[nodiscard]] int percentFromSlider(int position, bool signedSource) noexcept;

enum class LevelEntry { Unchanged, OutOfRange, Taken };

class TraceTrgSetModel {
public:
    TraceTrgSetModel(TraceSettings& edit, TraceTriggerBlock& block);

    // Reads the page from the edit copy (every activation).
    void fill();

    [[nodiscard]] bool triggered() const noexcept { return triggered_; }
    [[nodiscard]] int analogCount() const noexcept { return analogCount_; }
    [[nodiscard]] int digitalCount() const noexcept { return digitalCount_; }
    [[nodiscard]] bool isDigital(int channel) const noexcept;
    // The analog trigger row 0..3, or -1 for none.
    [[nodiscard]] int triggerRow() const noexcept { return triggerRow_; }
    [[nodiscard]] int edge() const noexcept { return edge_; }
    [[nodiscard]] int levelPercent() const noexcept { return levelPercent_; }
    [[nodiscard]] double levelValue() const noexcept { return levelValue_; }
    [[nodiscard]] int currentDigitalChannel() const noexcept { return currentDigital_; }
    // The condition 0..4 of a channel as the page shows it.
    [[nodiscard]] int condition(int channel) const;

    void chooseNoTrigger();
    // Makes analog row 0..analogCount-1 the trigger and loads its level and edge.
    void chooseAnalogRow(int row);
    void chooseEdge(int edge); // 1 rising, 2 falling
    void chooseDigitalChannel(int channel);
    // Condition 0..4 of the current digital channel, written to the record and the block at once.
    void chooseCondition(int condition);

    // The level as percent and value together (slider, percent box, spin: the caller scales).
    void setLevel(int percent, double value);
    // A typed value against the source's range.
    LevelEntry typeLevel(double value, double minimum, double maximum, int percent);
    // The level lies outside the source's range, as the record's 32-bit float keeps it.
    [[nodiscard]] bool levelOutside(double minimum, double maximum) const noexcept;

    // The page's store. A real-time trace, or a page never filled, changes nothing.
    void storeTrigger();

private:
    TraceSettings& edit_;
    TraceTriggerBlock& block_;
    bool filled_ = false;
    bool triggered_ = false;
    bool rowLoaded_ = false;
    int analogCount_ = 0;
    int digitalCount_ = 0;
    int triggerRow_ = -1;
    int edge_ = 1;
    int levelPercent_ = 0;
    double levelValue_ = 0;
    int currentDigital_ = -1;
    std::array<int, kTraceChannels> conditions_{};
};

} // namespace drovane
