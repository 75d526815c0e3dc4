/*
 * Keeps one drive's register words in a map seeded from its code table, with copy targets in an
 * array of their own. Reads and writes by register try the copy targets first and then the map,
 * and a read of the tuning status is answered by the tuning model. Each write to a mapped register
 * is also passed to that model. Constructing the drive or loading a table rebuilds the words,
 * after which the run state and busy flag are laid over M14 and R67.
 */
#include "drivesim/simulateddrive.h"

namespace drivesim {

namespace {

constexpr std::uint16_t kForwardBit = 0x0001;
constexpr std::uint16_t kReverseBit = 0x0002;

[[nodiscard]] bool isCopyTarget(std::uint16_t reg) noexcept {
    return (reg >> 8) == code::kCopyTargetGroup && (reg & 0xFF) < code::kCopyTargetWords;
}

// Low byte first, so 0x1234 becomes 0x34, 0x12. Needs at + 1 to lie inside the entry.
void putLittleEndian(TableEntry& entry, std::size_t at, std::uint16_t value) noexcept {
    entry[at] = static_cast<std::uint8_t>(value & 0xFF);
    entry[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

SimulatedDrive::SimulatedDrive(int modelKind, CodeTable table)
    : modelKind_(modelKind), table_(std::move(table)) {
    resetWords();
}

void SimulatedDrive::loadTable(CodeTable table) {
    table_ = std::move(table);
    resetWords();
}

void SimulatedDrive::resetWords() {
    words_.clear();
    for (const CodeDef& code : table_.codes()) {
        words_.emplace(code.address(), code.defaultWord);
    }
    copyTargets_.fill(0);
    RunModel::writeSystemWords(*this);
    // A reload keeps runState_ and busy_, so their bits must be put back into the freshly seeded
    // words.
    applyState();
}

std::optional<std::uint16_t> SimulatedDrive::word(std::uint16_t reg) const {
    if (isCopyTarget(reg)) {
        return copyTargets_[reg & 0xFF];
    }
    if (reg == TuningModel::statusRegister()) {
        return tuning_.status();
    }
    const auto it = words_.find(reg);
    return it != words_.end() ? std::optional(it->second) : std::nullopt;
}

bool SimulatedDrive::setWord(std::uint16_t reg, std::uint16_t value) {
    if (isCopyTarget(reg)) {
        copyTargets_[reg & 0xFF] = value;
        return true;
    }
    const auto it = words_.find(reg);
    if (it == words_.end()) {
        return false;
    }
    it->second = value;
    // Told after the word is stored, because the model may write to this drive again from inside
    // the call. Copy targets and unknown registers have returned before this point.
    tuning_.wordWritten(reg, value, *this);
    return true;
}

bool SimulatedDrive::has(std::uint16_t reg) const {
    return isCopyTarget(reg) || words_.contains(reg);
}

std::optional<TableEntry> SimulatedDrive::tableEntry(std::uint16_t reg) const {
    const CodeDef* code = table_.find(reg);
    if (code == nullptr) {
        return std::nullopt;
    }
    // Bytes 4, 5 and 7 are not filled below and stay zero.
    TableEntry entry{};
    putLittleEndian(entry, 0, code->flags);
    putLittleEndian(entry, 2, code->unit);
    entry[6] = code->attribute;
    putLittleEndian(entry, 8, code->defaultWord);
    putLittleEndian(entry, 10, code->upperWord);
    putLittleEndian(entry, 12, code->lowerWord);
    return entry;
}

void SimulatedDrive::setRunState(RunState state) {
    runState_ = state;
    applyState();
}

void SimulatedDrive::setBusy(bool busy) {
    busy_ = busy;
    applyState();
}

void SimulatedDrive::applyState() {
    if (const auto it = words_.find(code::kM14); it != words_.end()) {
        // Both direction bits are cleared first so that a change from Forward to Reverse cannot
        // leave both set. A word of 0x0005 becomes 0x0006 in Reverse, the other bits being kept.
        std::uint16_t bits = it->second & ~(kForwardBit | kReverseBit);
        if (runState_ == RunState::Forward) {
            bits |= kForwardBit;
        } else if (runState_ == RunState::Reverse) {
            bits |= kReverseBit;
        }
        it->second = bits;
    }
    if (const auto it = words_.find(code::kR67); it != words_.end()) {
        it->second =
            static_cast<std::uint16_t>(busy_ ? (it->second | kStatusBusy) : (it->second & ~kStatusBusy));
    }
}

} // namespace drivesim
