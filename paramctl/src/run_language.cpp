#include "run_language.h"

#include "module.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace kestrom {

namespace {

struct RunLanguages {
    std::mutex lock;
    std::map<std::filesystem::path, int> byFolder;
};

RunLanguages& runLanguages() {
    static RunLanguages languages;
    return languages;
}

// Taken while the library loads, before the program that loads it can change the setting.
[[maybe_unused]] const int languageAtLoad = runLanguage();

} // namespace

int runLanguage() {
    RunLanguages& languages = runLanguages();
    const std::filesystem::path folder = libraryFolder();
    const std::scoped_lock held(languages.lock);
    const auto [it, first] = languages.byFolder.try_emplace(folder, 0);
    if (first) {
        it->second = CICMCountry().GetLanguage();
    }
    return it->second;
}

RunCountry::RunCountry() {
    SetPendingLanguage(runLanguage());
    ApplyPendingLanguage();
}

} // namespace kestrom
