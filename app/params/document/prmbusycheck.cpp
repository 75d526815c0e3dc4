/*
 * Decides from plain values whether a running auto-tuning stands in the way of a drive command.
 * driveCommandBlocked gets the relevant pages from tuningPagesToCheck and tests only their states.
 * Nothing is stored between calls.
 */
#include "params/document/prmbusycheck.h"

namespace drovane {

namespace {

constexpr int kKindWithSecondPage = 4;

} // namespace

TuningPagesToCheck tuningPagesToCheck(PrmDriveCommand command, int modelKind, int target) noexcept {
    const bool tuningKind = hasTuningPages(modelKind);
    const bool secondKind = modelKind == kKindWithSecondPage;
    switch (command) {
    case PrmDriveCommand::WriteAll:
        return {tuningKind && target == 0, secondKind};
    case PrmDriveCommand::WriteDiffering:
        return {tuningKind && (target == 0 || target == 1), false};
    case PrmDriveCommand::WriteChanged:
    case PrmDriveCommand::Read:
    case PrmDriveCommand::Initialize:
        break;
    }
    // A read with kind 4 and target 1 checks both pages; WriteAll with the same values checks only
    // the second.
    return {tuningKind && (target == 0 || target == 1), secondKind};
}

bool driveCommandBlocked(PrmDriveCommand command, int modelKind, int target, std::optional<int> firstState,
                         std::optional<int> secondState) noexcept {
    const TuningPagesToCheck check = tuningPagesToCheck(command, modelKind, target);
    // An absent page counts as state 0, which is not a running tuning.
    return (check.first && tuningRuns(firstState.value_or(0))) ||
           (check.second && tuningRuns(secondState.value_or(0)));
}

} // namespace drovane
