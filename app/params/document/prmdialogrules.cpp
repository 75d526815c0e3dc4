/*
 * Turns control ids, flags and texts into the small dialogs' starting states and display texts.
 * The functions keep no state, and the results depend on the arguments alone.
 */
#include "params/document/prmdialogrules.h"

#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/filenames.h"

namespace drovane {

namespace {

constexpr int kChangedRadio = 2597;
constexpr int kDifferingRadio = 2598;
constexpr int kAllRadio = 2599;

} // namespace

unsigned writeCommandOf(int radio) noexcept {
    switch (radio) {
    case kChangedRadio:
        return kWriteChangedCommand;
    case kDifferingRadio:
        return kWriteDifferingCommand;
    case kAllRadio:
        return kWriteAllCommand;
    default:
        return 0;
    }
}

WriteScopeState writeScopeState(int writeRadio, int reread, bool restricted) noexcept {
    if (restricted) {
        // Both arguments are ignored here: the radio for all codes is checked and the other
        // choices are locked.
        return {kAllRadio, false, false, false, false};
    }
    // An unknown radio id leaves no radio checked, but the re-read choice is kept and the controls
    // stay free.
    const bool known = writeCommandOf(writeRadio) != 0;
    return {known ? writeRadio : 0, reread != 0, true, true, true};
}

std::string readSourceText(std::string_view format, std::string_view sourceName) {
    const std::string lower = plat::toLowerAscii(sourceName);
    return plat::fillPlaceholders(format, "%s", {lower});
}

ReloadBoxState reloadBoxState(int reload, int connectTarget) noexcept {
    if (connectTarget == kSingleRowTarget) {
        return {false, false};
    }
    return {reload != 0, true};
}

// Counts characters while advancing by bytes. With 254 ASCII letters, a two-byte letter and an x,
// the 255th character ends at byte 256, so 256 bytes are kept and the x is dropped.
std::string cutFindText(std::string_view text) {
    std::size_t bytes = 0;
    for (std::size_t chars = 0; bytes < text.size() && chars < kFindTextMax; ++chars) {
        ++bytes;
        // Bytes of the form 10xxxxxx continue the current character, so they are taken without
        // being counted.
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0U) == 0x80U) {
            ++bytes;
        }
    }
    return std::string(text.substr(0, bytes));
}

} // namespace drovane
