/*
 * Carries out the initialisation of a simulated drive, started by a non-zero value for H03, u99 or
 * n00. scopeOf turns the written register and value into a range of codes, initialisedCodes lists
 * them, and start writes their defaults. The words change at once; only the busy state lasts,
 * until advance has counted the duration down.
 */
#include "drivesim/driveinit.h"

#include "drivesim/simulateddrive.h"
#include "drivesim/wiregroups.h"

#include <algorithm>
#include <array>
#include <optional>

namespace drivesim {

namespace {

constexpr std::uint16_t kH03 = registerOf(group::kH, 3);
constexpr std::uint16_t kU99 = registerOf(group::kModel, 99);
constexpr std::uint16_t kN00 = registerOf(group::kLink, 0);

// Which writable codes a mode resets besides the written code.
struct Scope {
    enum class Kind { Group, AllSettings, AllButLinkSettings, WrittenCode } kind;
    std::uint8_t group = 0;

    [[nodiscard]] bool covers(std::uint8_t grp) const noexcept {
        const bool setting = grp != group::kModel && grp != group::kLink;
        switch (kind) {
        case Kind::Group:
            return grp == group;
        case Kind::AllSettings:
            return setting;
        case Kind::AllButLinkSettings:
            return setting && grp != group::kY;
        // The written code is added by initialisedCodes itself, so no group is covered here.
        case Kind::WrittenCode:
            break;
        }
        return false;
    }
};

std::optional<Scope> scopeOf(std::uint16_t reg, std::uint16_t value) {
    using enum Scope::Kind;
    if (value == 0) {
        return std::nullopt;
    }
    if (reg == kU99) {
        return Scope{Group, group::kModel};
    }
    if (reg == kN00) {
        return Scope{Group, group::kLink};
    }
    if (reg != kH03) {
        return std::nullopt;
    }
    constexpr std::array<std::uint8_t, 4> kHoldGroups = {group::kP, group::kA, group::kU, group::kY};
    if (value == 1) {
        return Scope{AllSettings};
    }
    if (value == 6) {
        return Scope{AllButLinkSettings};
    }
    // Values 2 to 5 pick P, A, U and Y: value 3 gives index 1, group A. Values 0 and 1 have
    // returned above, so the index cannot wrap.
    if (value <= kHoldGroups.size() + 1) {
        return Scope{Group, kHoldGroups[value - 2U]};
    }
    return Scope{WrittenCode};
}

} // namespace

std::vector<std::uint16_t> initialisedCodes(const CodeTable& table, std::uint16_t reg, std::uint16_t value) {
    std::vector<std::uint16_t> codes;
    const std::optional<Scope> scope = scopeOf(reg, value);
    if (!scope || table.find(reg) == nullptr) {
        return codes;
    }
    for (const CodeDef& code : table.codes()) {
        // The written code goes back to its default even when it is not writable; the others need
        // the writable flag, which leaves read-only codes alone.
        const bool reset =
            code.address() == reg || ((code.flags & entryflag::kWritable) != 0 && scope->covers(code.group));
        if (reset) {
            codes.push_back(code.address());
        }
    }
    return codes;
}

// True means the drive is now busy; false also covers an initialisation that is already finished.
bool DriveInit::start(SimulatedDrive& drive, std::uint16_t reg, std::uint16_t value) {
    const std::vector<std::uint16_t> codes = initialisedCodes(drive.table(), reg, value);
    if (codes.empty()) {
        return false;
    }
    for (const std::uint16_t code : codes) {
        (void)drive.setWord(code, drive.table().find(code)->defaultWord);
    }
    if (duration_.count() == 0 && !held_) {
        return false; // done at once: the write is answered as any other
    }
    running_ = true;
    left_ = duration_;
    drive.setBusy(true);
    return true;
}

void DriveInit::advance(std::chrono::milliseconds elapsed, SimulatedDrive& drive) {
    if (!running_) {
        return;
    }
    left_ = std::max(left_ - elapsed, std::chrono::milliseconds(0));
    // A held initialisation stays busy with no time left and ends at the first advance after the
    // hold is gone. With 500 ms and requests 300 ms apart, left_ goes 500, 200, 0.
    if (left_.count() == 0 && !held_) {
        running_ = false;
        drive.setBusy(false);
    }
}

} // namespace drivesim
