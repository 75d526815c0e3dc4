#include "edit/write_cancel_list.h"

#include "module.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kestrom::edit {

namespace {

constexpr std::string_view kSection = "TPWrtCancelFnc";
constexpr std::string_view kKeyPrefix = "Fnc";

// The number n of a key spelled "Fnc" + "%02d" of n (the prefix in any case, as profile keys compare).
std::optional<long long> keyNumber(std::string_view key) {
    if (key.size() <= kKeyPrefix.size() || !plat::iequals(key.substr(0, kKeyPrefix.size()), kKeyPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(kKeyPrefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto n = plat::parseInteger(digits);
    if (!n) {
        return std::nullopt;
    }
    const std::string spelled = *n < 10 ? "0" + plat::formatInt(*n) : plat::formatInt(*n);
    return spelled == digits ? n : std::nullopt;
}

} // namespace

WriteCancelList WriteCancelList::forModelKind(int modelKind) {
    const std::filesystem::path folder = programFolder();
    const std::string name = plat::profileReadString(plat::resolveNoCase(folder, "TevraINV.ini"), "INIFILE",
                                                     "IniFile" + plat::formatInt(modelKind), "");
    if (name.empty()) {
        return {};
    }
    return fromFile(plat::resolveNoCase(folder, name));
}

WriteCancelList WriteCancelList::fromFile(const std::filesystem::path& modelSettings) {
    // One read of the section. The keys are taken in number order, each number once (its first key),
    // which reads the same names as asking for every key from 0 to NumOfFnc in turn, without walking a
    // huge count key by key.
    const auto entries = plat::profileReadSection(modelSettings, kSection);
    long long count = 0;
    for (const auto& [key, value] : entries) {
        if (plat::iequals(key, "NumOfFnc")) {
            count = plat::parseLeadingInt(value);
            break;
        }
    }
    std::vector<std::pair<long long, std::string_view>> numbered;
    for (const auto& [key, value] : entries) {
        if (const auto n = keyNumber(key); n && *n <= count) {
            numbered.emplace_back(*n, value);
        }
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    numbered.erase(std::unique(numbered.begin(), numbered.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   numbered.end());

    WriteCancelList list;
    for (const auto& [n, value] : numbered) {
        if (list.names_.size() >= kMaxEntries) {
            break;
        }
        if (!value.empty()) {
            list.names_.emplace_back(value.substr(0, plat::utf8FitLength(value, kMaxNameBytes)));
        }
    }
    return list;
}

bool WriteCancelList::contains(std::string_view name) const noexcept {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

} // namespace kestrom::edit
