/*
 * Reads and writes the application settings file and the settings files of the model kinds, going
 * back to the disk on every call. A model access first gets its file name from GetModelIniName,
 * which itself reads the application file, and modelIniPath turns that name into a path. Without a
 * name, reads give their defaults and writes fail. ModelIniSection takes this path once, in its
 * constructor, and then answers from its own map.
 */
#include "settings/settings.h"

#include "ids/stringids.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "settings/settingskeys.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <utility>

namespace drovane {

namespace {

// The value buffers of the settings reads, terminator included.
constexpr std::size_t kAppValueCapacity = 200;
constexpr std::size_t kModelValueCapacity = 260;
constexpr int kDefaultInverterTypes = 6;

std::string cutTo(std::string text, std::size_t capacity) {
    // The capacity must be at least 1, since 0 - 1 would wrap. With capacity 200, 198 ASCII bytes
    // and a 3-byte character are cut to 198 bytes, not to 199.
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
    // Formatting the number again rejects other spellings: "01" parses as 1 but is written "1", so
    // "IniFile01" is not taken for "IniFile1". "-1" does pass here, and the caller's range test
    // drops it.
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

std::filesystem::path appIniPath() {
    return plat::programFolder() / std::string(filename::kAppIni);
}

int GetExeFolder(std::span<char> out) {
    std::string folder = plat::programFolder().string();
    if (folder.empty()) {
        return -5;
    }
    if (folder.back() != '/') {
        folder.push_back('/');
    }
    // The terminator needs a byte too, so a text as long as out does not fit. Testing before the
    // copy leaves out untouched on failure.
    if (folder.size() >= out.size()) {
        return -1;
    }
    plat::copyBounded(out, folder);
    return 0;
}

int ReadAppIniInt(std::string_view section, std::string_view key, int def) {
    const std::string text = ReadAppIniString(section, key);
    // An empty text stands for a missing key and for an empty value alike, so both give def; the
    // model file's read gives 0 for an empty value.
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
    // Read by the application file's rule, so an empty count also gives six.
    const int typeCount = ReadAppIniInt(inikey::kInverterType, inikey::kNumOfInverter, kDefaultInverterTypes);
    const bool chinese = platqt::loadString(kIdsLanguageTag) == "CHS";
    const int index = modelKind == 2 ? 1 : 0;

    // One read of the section, so that the entry and its fall-backs come from the same file contents.
    const auto entries = plat::profileReadSection(appIniPath(), inikey::kIniFileSection);
    // The search runs from the front and ignores case, so the first of equal keys decides, even
    // when its value is empty. The views point into entries and must be copied before it goes.
    const auto valueOf = [&](std::string_view key) -> std::string_view {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return plat::iequals(entry.first, key); });
        return found != entries.end() ? std::string_view(found->second) : std::string_view();
    };
    const auto iniFileKey = [](int n) { return std::string(inikey::kIniFilePrefix) + plat::formatInt(n); };

    std::string name(
        valueOf(chinese ? iniFileKey(index) : iniFileKey(index) + std::string(inikey::kEnglishSuffix)));
    if (name.empty()) {
        // The first non-empty "IniFile" + i for i = 0, 1, ... below the type count, found among the keys
        // present rather than by counting, so that a huge type count costs nothing.
        std::optional<int> first;
        // The entries may stand in any order, so the lowest index is kept: with IniFile3 before
        // IniFile2, first becomes 3 and then 2.
        for (const auto& entry : entries) {
            const auto n = iniFileIndexOf(entry.first);
            // The kind's own index is skipped even when only its suffixed entry was tried above.
            // The value is looked up by key rather than taken from this entry, so that a later
            // duplicate cannot stand in for an empty first one.
            if (n && *n >= 0 && *n != index && *n < typeCount && (!first || *n < *first) &&
                !valueOf(iniFileKey(*n)).empty()) {
                first = n;
            }
        }
        if (first) {
            name = valueOf(iniFileKey(*first));
        }
    }
    return cutTo(std::move(name), kModelValueCapacity);
}

int ReadModelIniInt(std::string_view section, std::string_view key, int modelKind, int def) {
    const auto file = modelIniPath(modelKind);
    return file ? plat::profileReadInt(*file, section, key, def) : def;
}

std::string ReadModelIniString(std::string_view section, std::string_view key, int modelKind) {
    const auto file = modelIniPath(modelKind);
    return file ? readValue(*file, section, key, kModelValueCapacity) : std::string();
}

ModelIniSection::ModelIniSection(std::string_view section, int modelKind) {
    if (const auto file = modelIniPath(modelKind)) {
        for (auto& [key, value] : plat::profileReadSection(*file, section)) {
            // try_emplace keeps the value already there, so the first of equal keys wins, as in
            // GetModelIniName. When the kind has no file the map stays empty and every read gives
            // its default.
            values_.try_emplace(plat::toUpperAscii(key), std::move(value));
        }
    }
}

const std::string* ModelIniSection::find(std::string_view key) const {
    // The keys were stored in upper case, so the lookup must convert in the same way.
    const auto found = values_.find(plat::toUpperAscii(key));
    return found != values_.end() ? &found->second : nullptr;
}

int ModelIniSection::readInt(std::string_view key, int def) const {
    const std::string* value = find(key);
    // A key that is present but empty is parsed and gives 0; only a missing key gives def.
    return value != nullptr ? plat::parseLeadingInt(*value) : def;
}

std::string ModelIniSection::readString(std::string_view key) const {
    const std::string* value = find(key);
    return value != nullptr ? cutTo(*value, kModelValueCapacity) : std::string();
}

bool WriteModelIniInt(std::string_view section, std::string_view key, int value, int modelKind) {
    const auto file = modelIniPath(modelKind);
    // Without a file name the test stops here, so nothing is written.
    return file && plat::profileWriteInt(*file, section, key, value);
}

bool WriteModelIniString(std::string_view section, std::string_view key, std::string_view text,
                         int modelKind) {
    const auto file = modelIniPath(modelKind);
    return file && plat::profileWriteString(*file, section, key, text);
}

} // namespace drovane
