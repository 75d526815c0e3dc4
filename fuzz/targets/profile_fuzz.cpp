// Profile files (TevraINV.ini, the model settings files, country.ini, LUMEQA.INI): any text reads the same
// value of a key whichever way it is asked for, a value read into a fixed buffer ends inside it, and a
// write or a removal of one key leaves every other key of the first sections as it was, in its place, and
// any one-line value written reads back as it was written.
#include "fuzz/harness.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kSections = 8;
constexpr std::size_t kKeysAsked = 16;
constexpr std::size_t kSmallBuffer = 8;
constexpr std::string_view kKey = "FuzzKey";
constexpr std::string_view kValue = "written value";
constexpr std::size_t kTypedValueMax = 64;

struct Value {
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

// The first value of every key of a section's listing, in the order the listing names them.
std::vector<Value> listedValues(const std::filesystem::path& file, const std::vector<std::string>& sections) {
    std::vector<Value> values;
    for (const std::string& section : sections) {
        std::set<std::string> seen;
        for (const auto& [key, value] : plat::profileReadSection(file, section)) {
            std::string folded = key;
            std::transform(folded.begin(), folded.end(), folded.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (seen.insert(std::move(folded)).second) {
                values.push_back({section, key, value});
            }
        }
    }
    return values;
}

// The listed values, of which the first few keys are also looked up one by one and read into a small
// buffer: a lookup finds the value its section lists first for the key. Every lookup reads the file anew,
// so asking for every key of a large file would spend an input's time on one property.
std::vector<Value> valuesOf(const std::filesystem::path& file, const std::vector<std::string>& sections) {
    const std::vector<Value> values = listedValues(file, sections);
    std::size_t asked = 0;
    for (const Value& v : values) {
        if (++asked > kKeysAsked) {
            break;
        }
        const auto found = plat::profileFind(file, v.section, v.key);
        fuzz::check(found == v.value, "a key has the value its section lists first for it");
        char small[kSmallBuffer];
        const std::size_t n = plat::profileReadString(file, v.section, v.key, "", small);
        fuzz::check(fuzz::endsInside(small) &&
                        std::string_view(*found).starts_with(std::string_view(small, n)),
                    "a value read into a small buffer ends inside it");
    }
    return values;
}

void checkOthersKept(const std::filesystem::path& file, std::vector<Value> before,
                     const std::vector<std::string>& sections, std::string_view section) {
    const auto written = [&](const Value& v) {
        return plat::iequals(v.section, section) && plat::iequals(v.key, kKey);
    };
    std::vector<Value> after = listedValues(file, sections);
    std::erase_if(before, written);
    std::erase_if(after, written);
    fuzz::check(std::equal(before.begin(), before.end(), after.begin(), after.end(),
                           [](const Value& a, const Value& b) {
                               return a.section == b.section && a.key == b.key && a.value == b.value;
                           }),
                "every other key keeps its value");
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
    const std::string_view typed = input.substr(0, std::min(input.find_first_of("\r\n"), kTypedValueMax));
    fuzz::check(plat::profileWriteString(file, section, kKey, typed), "a value of the input is written");
    fuzz::check(plat::profileFind(file, section, kKey) == typed, "a value reads back as it was written");
    checkOthersKept(file, before, sections, section);
    fuzz::check(plat::profileDelete(file, section, kKey), "a key is removed");
    fuzz::check(!plat::profileFind(file, section, kKey), "the key removed is gone");
    checkOthersKept(file, before, sections, section);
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
