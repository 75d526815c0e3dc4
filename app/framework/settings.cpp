#include "framework/settings.h"

#include "framework/settingskeys.h"
#include "framework/stringids.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qt/resources.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

namespace drovane {

namespace {

constexpr std::string_view kAppIniName = "TevraINV.ini";
// The value buffers of the settings reads, terminator included.
constexpr std::size_t kAppValueCapacity = 200;
constexpr std::size_t kModelValueCapacity = 260;
constexpr int kDefaultInverterTypes = 6;

std::filesystem::path appIniPath() {
    return plat::programFolder() / std::string(kAppIniName);
}

std::string cutTo(std::string text, std::size_t capacity) {
    text.resize(plat::utf8FitLength(text, capacity - 1));
    return text;
}

std::string readValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::size_t capacity) {
    return cutTo(plat::profileReadString(file, section, key, ""), capacity);
}

// The number n of a key "IniFile<n>" spelled as "IniFile" + n would spell it; nullopt for other keys.
std::optional<int> iniFileIndexOf(std::string_view key) {
    const std::string_view prefix = inikey::kIniFilePrefix;
    if (key.size() <= prefix.size() || !plat::iequals(key.substr(0, prefix.size()), prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(prefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || plat::formatInt(n) != digits) {
        return std::nullopt;
    }
    return n;
}

// The model settings file of a kind; nullopt when TevraINV.ini names none, so that reads give their
// defaults and writes fail without touching the program folder.
std::optional<std::filesystem::path> modelIniPath(int modelKind) {
    const std::string name = GetModelIniName(modelKind);
    if (name.empty()) {
        return std::nullopt;
    }
    // The names were written for a file system that ignores case.
    return plat::resolveNoCase(plat::programFolder(), name);
}

} // namespace

int GetExeFolder(std::span<char> out) {
    std::string folder = plat::programFolder().string();
    if (folder.empty()) {
        return -5;
    }
    if (folder.back() != '/') {
        folder.push_back('/');
    }
    if (folder.size() >= out.size()) {
        return -1;
    }
    plat::copyBounded(out, folder);
    return 0;
}

int ReadAppIniInt(std::string_view section, std::string_view key, int def) {
    const std::string text = ReadAppIniString(section, key);
    return text.empty() ? def : plat::parseLeadingInt(text);
}

std::string ReadAppIniString(std::string_view section, std::string_view key) {
    return readValue(appIniPath(), section, key, kAppValueCapacity);
}

bool WriteAppIniInt(std::string_view section, std::string_view key, int value) {
    return plat::profileWriteInt(appIniPath(), section, key, value);
}

bool WriteAppIniString(std::string_view section, std::string_view key, std::string_view text) {
    return plat::profileWriteString(appIniPath(), section, key, text);
}

std::string GetModelIniName(int modelKind) {
    const int typeCount = ReadAppIniInt(inikey::kInverterType, inikey::kNumOfInverter, kDefaultInverterTypes);
    const bool chinese = platqt::loadString(kIdsLanguageTag) == "CHS";
    const int index = modelKind == 2 ? 1 : 0;

    // One read of the section, so that the entry and its fall-backs come from the same file contents.
    const auto entries = plat::profileReadSection(appIniPath(), inikey::kIniFileSection);
    std::string key = std::string(inikey::kIniFilePrefix) + plat::formatInt(index);
    if (!chinese) {
        key += inikey::kEnglishSuffix;
    }
    const auto named = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return plat::iequals(entry.first, key); });
    if (named != entries.end() && !named->second.empty()) {
        return cutTo(named->second, kModelValueCapacity);
    }

    // Fall back to the lowest-numbered other entry below the type count; the first spelling of a key wins.
    std::optional<int> best;
    std::string bestName;
    std::vector<int> seen;
    for (const auto& [entryKey, value] : entries) {
        const auto n = iniFileIndexOf(entryKey);
        if (!n || std::find(seen.begin(), seen.end(), *n) != seen.end()) {
            continue;
        }
        seen.push_back(*n);
        if (*n == index || *n >= typeCount || value.empty() || (best && *best < *n)) {
            continue;
        }
        best = *n;
        bestName = value;
    }
    return cutTo(bestName, kModelValueCapacity);
}

int ReadModelIniInt(std::string_view section, std::string_view key, int modelKind, int def) {
    const auto file = modelIniPath(modelKind);
    return file ? plat::profileReadInt(*file, section, key, def) : def;
}

std::string ReadModelIniString(std::string_view section, std::string_view key, int modelKind) {
    const auto file = modelIniPath(modelKind);
    return file ? readValue(*file, section, key, kModelValueCapacity) : std::string();
}

bool WriteModelIniInt(std::string_view section, std::string_view key, int value, int modelKind) {
    const auto file = modelIniPath(modelKind);
    return file && plat::profileWriteInt(*file, section, key, value);
}

bool WriteModelIniString(std::string_view section, std::string_view key, std::string_view text,
                         int modelKind) {
    const auto file = modelIniPath(modelKind);
    return file && plat::profileWriteString(*file, section, key, text);
}

} // namespace drovane
