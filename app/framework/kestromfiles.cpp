/*
 * Gives fixed answers: neither lookup finds anything, and kinds 0, 1, 2 and 6 alone count as
 * parameter files.
 */
#include "framework/kestromfiles.h"

namespace drovane {

std::optional<FileCheck> CheckFileKind(const std::string& /*path*/) {
    return std::nullopt;
}

bool IsParameterFileKind(int kind) noexcept {
    return kind == 0 || kind == 1 || kind == 2 || kind == 6;
}

std::optional<std::string> FindTableFile(int /*modelKind*/) {
    return std::nullopt;
}

void SetKestromConnectType(int /*type*/) {}

void OpenSetupLink() {}

} // namespace drovane
