// The initialisation modes a drive offers: which modes of the settings file are listed for a model kind,
// and which code and value the chosen mode writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

// The settings section of the mode names, function kinds and set values for the language in use; the
// masks always come from the plain section.
[[nodiscard]] std::string initModeSection(bool chinese);

// True when a Conceals mask lists a mode for the model kind.
[[nodiscard]] bool initModeListed(unsigned mask, int modelKind) noexcept;

// How the mode list reads the settings: a text by section and key (empty when missing).
using IniTextReader = std::function<std::string(std::string_view section, std::string_view key)>;

struct InitMode {
    std::string name;
    int index = 0; // i of Mode<i>
    bool operator==(const InitMode&) const = default;
};

// The modes listed for a model kind, in settings order; modes without a name are skipped.
[[nodiscard]] std::vector<InitMode> listInitModes(const IniTextReader& read, std::string_view section,
                                                  int modelKind);

// What a chosen mode writes: the code's function kind (its wire group code) and the value.
struct InitChoice {
    int funcKind = 0;
    int value = 0;
    bool operator==(const InitChoice&) const = default;
};

// The choice of combo entry p, with the mode's own FuncKind/SetVal keys taking precedence when present.
[[nodiscard]] InitChoice initChoiceOf(int p, std::optional<int> funcKind,
                                      std::optional<int> setValue) noexcept;

// The code an initialisation writes for a function kind; empty when the kind names no code.
[[nodiscard]] std::string_view initCodeOf(int funcKind) noexcept;

} // namespace drovane
