/*
 * Reads the write-cancel names of a model from its settings file into a plain list and answers
 * whether a name is on it. forModelKind finds the file and leaves the reading to fromFile; without
 * a file the list is empty, so no name is reported as cancelled.
 */
#include "edit/write_cancel_list.h"

#include "edit/model_settings.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>

namespace kestrom::edit {

namespace {

constexpr std::string_view kSection = "TPWrtCancelFnc";
constexpr NumberedKey kNameKey{"Fnc", 2, ""};

} // namespace

WriteCancelList WriteCancelList::forModelKind(int modelKind) {
    const auto file = modelSettingsFile(modelKind);
    return file ? fromFile(*file) : WriteCancelList{};
}

WriteCancelList WriteCancelList::fromFile(const std::filesystem::path& modelSettings) {
    const auto entries = plat::profileReadSection(modelSettings, kSection);
    const auto numbered = numberedValues(entries, kNameKey, 0, listCount(entries, "NumOfFnc"));

    WriteCancelList list;
    for (const auto& [n, value] : numbered) {
        // The limit counts names kept, not keys read, so empty values do not use up room.
        if (list.names_.size() >= kMaxEntries) {
            break;
        }
        if (!value.empty()) {
            // The cut length comes from utf8FitLength rather than a plain 19, so that a multi-byte
            // character is not split.
            list.names_.emplace_back(value.substr(0, plat::utf8FitLength(value, kMaxNameBytes)));
        }
    }
    return list;
}

bool WriteCancelList::contains(std::string_view name) const noexcept {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

} // namespace kestrom::edit
