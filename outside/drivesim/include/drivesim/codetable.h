// The function-code table of a simulated drive: the codes it has, found by their register.
// A table is built from a list of definitions, so that the built-in tables and a loader of a model's
// table file (or of a loaded parameter set) feed the drive the same way.
#pragma once

#include "drivesim/codedef.h"

#include <cstdint>
#include <span>
#include <vector>

namespace drivesim {

class CodeTable {
public:
    CodeTable() = default;
    // Keeps the definitions in register order; of two definitions of one register the later wins.
    explicit CodeTable(std::vector<CodeDef> codes);

    // The code at a register, or nullptr when the table does not have it.
    [[nodiscard]] const CodeDef* find(std::uint16_t reg) const noexcept;
    [[nodiscard]] const CodeDef* find(std::uint8_t group, std::uint8_t number) const noexcept {
        return find(registerOf(group, number));
    }

    [[nodiscard]] std::span<const CodeDef> codes() const noexcept { return codes_; }
    [[nodiscard]] std::size_t size() const noexcept { return codes_.size(); }

private:
    std::vector<CodeDef> codes_; // ascending register order, no duplicates
};

} // namespace drivesim
