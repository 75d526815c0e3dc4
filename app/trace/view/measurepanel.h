// CRtmMeasure: the trace view's measure panel. It chooses which cursors of the plot are active (time or
// level, A, B or both), jumps the view's scroll bar to them, and holds the read-out boxes the view writes
// the values under the cursors into: a row per channel with its name, unit, the values at A and B and
// their difference, and the times of A, B and B - A. Made with its view; user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <QWidget>
#include <string>
#include <string_view>

class CColorStatic;
class CRtmView;
class LatchButton;
class QLabel;
class QLineEdit;
class QRadioButton;

// A read-out box's font: its texts are numbers, "-", "over" and the two bit texts, which need no
// shaping, and each new value is laid out again on every cursor step.
void useReadoutFont(QLineEdit& box);

class CRtmMeasure : public QWidget {
public:
    explicit CRtmMeasure(CRtmView& view, QWidget* parent = nullptr);

    // Every cursor at 0, both scroll positions 0, time cursor A chosen and jumped to.
    void ResetCursors();
    // Each channel's line sample in the view's line style.
    void ApplyLineStyles();
    // Empties the 24 value boxes and the three time boxes.
    void ClearReadouts();
    // The name of channel index (0..7); for 0..3 also the unit (shown when above 0).
    void SetLegend(int index, std::string_view text, int unit);
    // A value of channel 0..7 into its column with the unit as above; "" with unit -1 clears.
    void SetValueA(int channel, std::string_view text, int unit);
    void SetValueB(int channel, std::string_view text, int unit);
    void SetValueDiff(int channel, std::string_view text, int unit);
    // A whole row of channel 0..7: the values at A and B, their difference and the unit (-1: none).
    void SetRow(int channel, const std::array<std::string, 3>& texts, int unit);
    // The time boxes A, B and B - A (column 0..2).
    void SetTime(int column, std::string_view text);
    // The choice, the jump buttons and the plot's cursors for axis and selection.
    void UpdateCursorMode();

    // --- Control handlers ---
    // Choice 0..5: time A, B, both, level A, B, both.
    void OnCursorChoice(int choice);
    // Jump 0 A, 1 B, 2 both.
    void OnJump(int jump);

    [[nodiscard]] int selectionState() const noexcept { return selection; }
    [[nodiscard]] int axisState() const noexcept { return axis; }
    [[nodiscard]] int lastJumpState() const noexcept { return lastJump; }

    std::array<LatchButton*, 3> jumpButtons{};
    std::array<QRadioButton*, 6> choiceButtons{};
    std::array<CColorStatic*, 8> lineSamples{};
    std::int32_t selection = 0;
    std::int32_t lastJump = 0;
    std::int32_t axis = 0;

protected:
    // The boxes take the texts they were given while the panel was hidden.
    void showEvent(QShowEvent* event) override;

private:
    void setValue(int column, int channel, std::string_view text, int unit);
    void setUnit(int channel, int unit);

    CRtmView& view_;
    std::array<QLineEdit*, 3> times_{};
    std::array<QLabel*, 8> names_{};
    std::array<QLabel*, 8> units_{};
    std::array<int, 8> unitCodes_{};
    std::array<std::array<QLineEdit*, 8>, 3> values_{};
    // The texts last given to times_ and values_; every write of those boxes goes through them. A box on
    // the hidden page of a shown window takes its text when the panel is shown.
    std::array<std::string, 3> shownTimes_;
    std::array<std::array<std::string, 8>, 3> shownValues_;
};
