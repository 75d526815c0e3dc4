// ModelSettingsSection: one section of a model kind's settings file, read once when it is made, as the
// monitor, trial-run and trace windows load their per-model tables. Its integers follow the rule those
// windows rely on: a key that is missing, or whose text does not begin with a digit, gives the default
// (ReadModelIniInt keeps its own rule for its callers). Its texts are cut to the caller's capacity on a
// character boundary.
#pragma once

#include "settings/settings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace drovane {

class ModelSettingsSection {
public:
    // The text buffers of the model settings, terminator included.
    static constexpr std::size_t kTextCapacity = 260;

    ModelSettingsSection(std::string_view section, int modelKind);

    // The key's leading decimal digits; def when the key is missing, its text does not begin with a digit,
    // or the number does not fit.
    [[nodiscard]] int readInt(std::string_view key, int def) const;
    // The key's text, at most capacity - 1 bytes (capacity 0 gives an empty text); empty when missing.
    [[nodiscard]] std::string readString(std::string_view key, std::size_t capacity = kTextCapacity) const;

private:
    ModelIniSection section_;
};

} // namespace drovane
