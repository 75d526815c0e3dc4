// Profile files (TevraINV.ini, the model settings files, country.ini, LUMEQA.INI): any text reads the same
// value of a key whichever way it is asked for, a value read into a fixed buffer ends inside it, and a
// write or a removal of one key leaves every other key's value as it was.
#include "fuzz/harness.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kSections = 8;
constexpr std::size_t kKeys = 16;
constexpr std::size_t kSmallBuffer = 8;
constexpr std::string_view kKey = "FuzzKey";
constexpr std::string_view kValue = "written value";

struct Value {
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

// The value of every key of the first sections as a lookup finds it.
std::vector<Value> valuesOf(const std::filesystem::path& file, const std::vector<std::string>& sections) {
    std::vector<Value> values;
    for (const std::string& section : sections) {
        const auto entries = plat::profileReadSection(file, section);
        for (std::size_t i = 0; i < entries.size() && i < kKeys; ++i) {
            const std::string& key = entries[i].first;
            const auto first = std::find_if(entries.begin(), entries.end(),
                                            [&](const auto& e) { return plat::iequals(e.first, key); });
            const auto found = plat::profileFind(file, section, key);
            fuzz::check(found == first->second, "a key has the value its section lists first for it");
            char small[kSmallBuffer];
            const std::size_t n = plat::profileReadString(file, section, key, "", small);
            fuzz::check(fuzz::endsInside(small) &&
                            std::string_view(*found).starts_with(std::string_view(small, n)),
                        "a value read into a small buffer ends inside it");
            values.push_back({section, key, found});
        }
    }
    return values;
}

void checkOthersKept(const std::filesystem::path& file, const std::vector<Value>& before,
                     std::string_view section) {
    for (const Value& v : before) {
        if (!(plat::iequals(v.section, section) && plat::iequals(v.key, kKey))) {
            fuzz::check(plat::profileFind(file, v.section, v.key) == v.value,
                        "every other key keeps its value");
        }
    }
}

void run(std::string_view input) {
    const auto file = fuzz::folder().write("FUZZ.INI", input);
    std::vector<std::string> sections = plat::profileSectionNames(file);
    if (sections.size() > kSections) {
        sections.resize(kSections);
    }
    const std::vector<Value> before = valuesOf(file, sections);
    const std::string section = sections.empty() ? std::string("Fuzz") : sections.front();

    fuzz::check(plat::profileWriteString(file, section, kKey, kValue), "a key is written");
    fuzz::check(plat::profileFind(file, section, kKey) == kValue, "the key written reads back");
    checkOthersKept(file, before, section);
    fuzz::check(plat::profileDelete(file, section, kKey), "a key is removed");
    fuzz::check(!plat::profileFind(file, section, kKey), "the key removed is gone");
    checkOthersKept(file, before, section);
}

// TevraINV.ini as the program leaves it: its own sections written key by key.
void writeSeeds(const std::filesystem::path& seeds) {
    const auto file = seeds / "written.ini";
    const std::pair<const char*, const char*> keys[] = {
        {"Language", "Language"},      {"Window", "MainWndX"},         {"Window", "MainWndZoomed"},
        {"Recent File List", "File1"}, {"Connect", "ConnectionCheck"}, {"Connect", "C_CheckInterval"}};
    int n = 0;
    for (const auto& [section, key] : keys) {
        fuzz::check(plat::profileWriteString(file, section, key, std::to_string(++n * 37)),
                    "a seed key is written");
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{nullptr, run, writeSeeds};
