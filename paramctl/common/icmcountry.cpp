/*
 * Turns the configured language into an id, derives the resource library's file name from that id
 * and answers string lookups from the library. Both constructors run ReadLanguage first, so the id
 * is set before names, paths or lookups use it. The setting is read beside the module holding this
 * code, while the library and country.ini are looked up in the program folder. Once opened,
 * library_ is kept: a later change of id alters the file name and error text, but not the strings
 * LoadString returns.
 */
#include "icmcountry.h"

#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <cstdint>
#include <span>
#include <string>

namespace {

// Any symbol of this file finds the module the selector is built into.
const char anchor = 0;

constexpr std::string_view kDefaultLoadError = "The Resource DLL(%s) is not found";
// Applies to the text before the file name is filled in, so the finished message may be longer.
constexpr std::size_t kLoadErrorMaxBytes = 387;

std::string dllName(int languageId) {
    return std::string("res") + (languageId == CICMCountry::kEnglish ? "ENG" : "CHS") + ".DLL";
}

} // namespace

CICMCountry::CICMCountry() {
    ReadLanguage();
}

CICMCountry::CICMCountry(int makePendingCurrent) : CICMCountry() {
    if (makePendingCurrent == 1) {
        ApplyPendingLanguage();
    }
}

CICMCountry::~CICMCountry() = default;

int CICMCountry::ReadLanguage() {
    // The address of anchor identifies the module this copy is linked into, which may differ from
    // the running program.
    const auto settings = plat::resolveNoCase(plat::moduleFolder(&anchor), "TevraINV.ini");
    const std::string text = plat::profileReadString(settings, "Language", "Language", "");
    pendingId_ = 0;
    languages_ = {kChinese, kEnglish};
    // The match is exact, so "chs" falls through to English with mode 0.
    if (text == "CHS") {
        languageId_ = kChinese;
        mode_ = 1;
    } else if (text == "ENG") {
        languageId_ = kEnglish;
        mode_ = 2;
    } else {
        languageId_ = kEnglish;
        mode_ = 0;
    }
    return mode_ != 0 ? 1 : 0;
}

int CICMCountry::GetLanguageId(int flag) {
    if (flag == 0) {
        return 0;
    }
    // A re-read also replaces an id set by ApplyPendingLanguage; on 0, languageId_ is still
    // English.
    return ReadLanguage() != 0 ? languageId_ : 0;
}

int CICMCountry::GetResourceDllName(char* out, int size) const {
    const std::string name = dllName(languageId_);
    // Testing size < 1 first keeps size - 1 from turning into a huge unsigned value. The name has
    // 10 bytes, so 11 is the smallest size that works.
    if (out == nullptr || size < 1 || name.size() > static_cast<std::size_t>(size) - 1) {
        return 0;
    }
    plat::copyBounded(std::span<char>(out, static_cast<std::size_t>(size)), name);
    return 1;
}

std::filesystem::path CICMCountry::libraryPath() const {
    return plat::resolveNoCase(plat::programFolder(), dllName(languageId_));
}

bool CICMCountry::ensureLoaded() {
    // A failed open is not remembered, so the next lookup tries again.
    return languageId_ != 0 && (library_.isOpen() || library_.open(libraryPath()));
}

int CICMCountry::LoadString(int id, char* buffer, int size) {
    if (buffer == nullptr || size < 1) {
        return 0;
    }
    buffer[0] = '\0';
    if (id < 0 || !ensureLoaded()) {
        return 0;
    }
    const std::string_view text = library_.string(static_cast<std::uint32_t>(id));
    return static_cast<int>(plat::copyBounded(std::span<char>(buffer, static_cast<std::size_t>(size)), text));
}

plat::ResourceLibrary CICMCountry::LoadResourceLibrary() const {
    plat::ResourceLibrary library;
    static_cast<void>(library.open(libraryPath())); // a closed library tells the caller it failed
    return library;
}

int CICMCountry::GetLoadErrorText(char* out, int size) const {
    if (out == nullptr || size < 1) {
        return 0;
    }
    char name[260];
    if (GetResourceDllName(name, sizeof name) == 0) {
        name[0] = '\0';
    }
    const auto countryIni = plat::resolveNoCase(plat::programFolder(), "country.ini");
    std::string text = plat::profileReadString(countryIni, "COUNTRY",
                                               "LoadErr" + plat::formatInt(languageId_), kDefaultLoadError);
    // Cut before filling, so the limit never shortens the inserted file name.
    text.resize(plat::utf8FitLength(text, kLoadErrorMaxBytes));
    const std::string filled = plat::fillPlaceholders(text, "%s", {std::string_view(name)});
    const std::size_t copied =
        plat::copyBounded(std::span<char>(out, static_cast<std::size_t>(size)), filled);
    return copied == filled.size() ? 1 : 0;
}

int CICMCountry::GetLanguageCount() const noexcept {
    return static_cast<int>(languages_.size());
}

int CICMCountry::GetLanguageAt(int n) const noexcept {
    if (n < 1 || n > GetLanguageCount()) {
        return 0;
    }
    return languages_[static_cast<std::size_t>(n - 1)];
}

int CICMCountry::HasString(int id) {
    // The upper bound keeps id + 30000 within int: 2147453647 still gives exactly INT32_MAX.
    if (id < 0 || id > INT32_MAX - 30000 || !ensureLoaded()) {
        return 0;
    }
    return library_.find(plat::ResourceLibrary::Kind::String, static_cast<std::uint32_t>(id + 30000)) ? 1 : 0;
}

void CICMCountry::ApplyPendingLanguage() noexcept {
    if (pendingId_ != 0) {
        languageId_ = pendingId_;
        pendingId_ = 0;
    }
}
