// What the parameter chooser (a new set, a file to open, or a read of the drive) and the property page
// decide without widgets: the default choice of function groups, which connection entry the chooser selects,
// which controls each choice enables, the template filter, and the words and list positions of voltage class
// and capacity.
#pragma once

#include "kestrom/paramset.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

// The groups the chooser offers: as many as the set has group options.
inline constexpr int kChooserGroupCount = SRVPRD_GROUP_OPTIONS;
// The option mask when the model settings name none: the first 12 groups.
inline constexpr unsigned long kDefaultOptionMask = 0xFFF;

// The option mask of the model settings' [OptionList] ItemList<type> text: hexadecimal, or
// kDefaultOptionMask when it is empty.
[[nodiscard]] unsigned long chooserOptionMask(std::string_view text) noexcept;

// Chooses every group below count whose bit is set in mask: its group option and its flag become 1.
// A group already chosen stays chosen.
void applyChooserMask(SPrdPara_Data& set, std::span<int> flags, int count, unsigned long mask) noexcept;

// The entry of a connection list the chooser selects: that of selectedRow, or the last entry when no row
// is selected (0), or entry 0 when the selected row is not listed; -1 for an empty list.
[[nodiscard]] int chooserSelectedEntry(std::span<const int> listedRows, int selectedRow) noexcept;

// The chooser's three choices, in the order of their radio buttons.
enum class ChooserChoice { New = 0, Open = 1, Read = 2 };

// Which controls a choice enables, and whether the path follows the model list.
struct ChooserControls {
    bool modelList = false;
    bool templateButton = false;
    bool connectionList = false;
    bool groupButton = false;
    bool pathFromModel = false;
    bool operator==(const ChooserControls&) const = default;
};
[[nodiscard]] ChooserControls chooserControlsOf(ChooserChoice choice, int connectTarget) noexcept;

// The open dialog's filter of model templates: title, then the series' CSV files ("K4500*.csv"), or
// "fnc_*.csv" for a model kind without a series.
[[nodiscard]] std::string templateFilter(std::string_view title, int modelKind);

// The non-empty comma-separated fields of text, at most maxFields (negative: all).
[[nodiscard]] std::vector<std::string> listFields(std::string_view text, int maxFields = -1);

// The capacity list's shift: 1 when the set has q50 and the low four bits of its value are 2.
[[nodiscard]] int capacityShiftOf(const SPrdPara_Data& set) noexcept;
// The capacity index that list position stands for; none for a position below the shift.
[[nodiscard]] std::optional<int> capacityIndexAt(int position, int shift) noexcept;
// The voltage list's position of a voltage class: class - 1, 0 for class 0 or outside the list.
[[nodiscard]] int voltagePositionOf(int voltClass, int listSize) noexcept;

// u96 with a new voltage class (bits 0..3) and with a new initial set n (n + 1 in bits 4..7).
[[nodiscard]] std::uint16_t u96WithVoltageClass(std::uint16_t u96, int voltClass) noexcept;
[[nodiscard]] std::uint16_t u96WithInitialSet(std::uint16_t u96, int initialSet) noexcept;

// Stores value as the value, previous, reference value and default of code name; false when the set
// lacks the code.
bool storeCodeWord(SPrdPara_Data& set, const char* name, double value) noexcept;
// The value of code name, or none when the set lacks it.
[[nodiscard]] std::optional<double> codeValue(const SPrdPara_Data& set, const char* name) noexcept;

} // namespace drovane
