// What the motor auto-tuning page reads from the settings files: the poll period and the frequency and
// status codes of TevraINV.ini [AutoLearning], the captions, modes, motors and status texts of a model
// settings file's [AutoLearning], and one motor's tuning command, result codes and learning items of its
// [AutoLearning_Motor<n>]. Codes are named in the files by the numbers the user sees ("03.04") and kept
// by their names ("P04"); resolving them against a parameter set gives each its attribute and index.
// Everything stays within the page's storage: longer texts are cut on a character boundary, further
// items are left out.
#pragma once

#include "kestrom/paramset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

inline constexpr std::size_t kTuningMaxResults = 33;
inline constexpr std::size_t kTuningMaxLearning = 4;
inline constexpr std::size_t kTuningMaxStatusTexts = 33;
inline constexpr std::size_t kTuningNameMax = 79;    // bytes of a name or unit
inline constexpr std::size_t kTuningCodeMax = 19;    // bytes of a code name
inline constexpr std::size_t kTuningStatusMax = 193; // bytes of a status text
inline constexpr int kTuningNotInSet = 0;            // function index of a code the set lacks

// A code's address on the link.
struct TuningAddress {
    std::uint8_t group = 0; // wire group code
    std::uint8_t number = 0;
};

// A function code the page transfers.
struct TuningCode {
    std::string name;           // "P04"; shorter than 2 characters: no code
    std::uint8_t attribute = 0; // low byte of the code's attribute in the set
    std::uint8_t special = 0;   // the code's special-value flags in the set
    int functionIndex = kTuningNotInSet;

    [[nodiscard]] bool exists() const noexcept { return name.size() >= 2; }
    // nullopt for no code and for a letter without a wire group code.
    [[nodiscard]] std::optional<TuningAddress> address() const;
};

// The code of a display number ("03.04" gives "P04"); empty for an empty number.
[[nodiscard]] std::string tuningCodeName(std::string_view displayNumber);

// A result code or a learning item.
struct TuningItem {
    std::string name;
    std::string unit; // learning items only
    TuningCode code;
    bool list = false; // learning items: the value is shown through a list text
};

struct TuningSettings {
    int pollMs = 1000;
    TuningCode freqIns;
    TuningCode status;
    std::string modeCaption;
    std::string paramCaption;
    int motorCount = 4;
    int learningRows = 4; // learning-item rows the page clears when it opens
    std::vector<std::string> statusTexts;
    std::vector<std::string> modes; // entry 0: no mode
    std::vector<std::string> motorNames;
};

// One motor's section. A motor without a tuning command has none: the previous motor's is never kept.
struct TuningMotor {
    TuningCode command;
    std::vector<TuningItem> results;
    std::vector<TuningItem> learning;
};

[[nodiscard]] std::string tuningMotorSection(int motor); // motor 0-based: "AutoLearning_Motor1"
[[nodiscard]] TuningSettings loadTuningSettings(int settingsKind, int documentKind);
[[nodiscard]] TuningMotor loadTuningMotor(int settingsKind, int motor);
// The list text of value of learning item j (1-based) in section.
[[nodiscard]] std::string tuningListText(int settingsKind, std::string_view section, int item, int value);

// Gives each code its index, attribute and special flags from set. The frequency code takes attribute
// and flags only (attribute 0 when the set lacks it); an item whose code the set lacks gets index 0.
void resolveTuningCodes(const SPrdPara_Data& set, TuningSettings& settings, TuningMotor& motor);

} // namespace drovane
