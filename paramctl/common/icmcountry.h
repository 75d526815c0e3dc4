// CICMCountry, the language selector: which language TevraINV.ini chooses, the language library's
// file name, string lookups in that library, and the text shown when the library cannot be loaded.
//
// One design for Kestrom and the desktop program: each builds this class in (static library
// kestrom_common), so each copy reads the settings beside its own module. Kestrom makes one selector
// per text it needs: the library is loaded on the first lookup and freed with the selector. A selector
// belongs to one thread at a time; separate selectors may be used from separate threads.
#pragma once

#include "platform/resourcelibrary.h"

#include <filesystem>
#include <vector>

class CICMCountry {
public:
    static constexpr int kChinese = 81;
    static constexpr int kEnglish = 1;

    // Reads the language setting (ReadLanguage).
    CICMCountry();
    // As the plain form; with makePendingCurrent 1 a pending language id then becomes current (there is
    // none right after reading). The desktop program builds its start-up selector this way.
    explicit CICMCountry(int makePendingCurrent);
    CICMCountry(const CICMCountry&) = delete;
    CICMCountry& operator=(const CICMCountry&) = delete;
    // Frees a loaded library.
    virtual ~CICMCountry();

    // Reads [Language] Language of TevraINV.ini in the folder of the module holding this selector:
    // "CHS" gives id 81 (mode 1), "ENG" id 1 (mode 2), any other text or none id 1 (mode 0). The pending
    // id is cleared and the language list is {81, 1}. Returns 1, or 0 for a text not recognised.
    // A library already loaded stays loaded.
    int ReadLanguage();

    // 0 when flag is 0; else reads the setting again (ReadLanguage) and returns the language id, or 0
    // when the text was not recognised. A library already loaded stays loaded.
    int GetLanguageId(int flag);

    // "res" + "ENG" (id 1) or "CHS" (any other id) + ".DLL" into out. Returns 1; 0 when out is null or the
    // name does not fit size - 1 bytes (out is then not written).
    int GetResourceDllName(char* out, int size) const;

    // String id of the language library into buffer (size bytes with the NUL), cut on a character
    // boundary. The library is opened by its full path in the program folder on first use and kept.
    // Returns the bytes stored; 0 when the string is missing or empty, the library cannot be loaded, the
    // language id is 0, or buffer is null or size below 1 (a non-null buffer is then emptied).
    int LoadString(int id, char* buffer, int size);

    // Opens the language library and hands it over without keeping it; a closed library when it cannot
    // be loaded. The desktop program keeps this one for its whole run.
    [[nodiscard]] plat::ResourceLibrary LoadResourceLibrary() const;

    // The text for a language library that cannot be loaded: country.ini [COUNTRY] LoadErr<language id>
    // in the program folder (at most 387 bytes), default "The Resource DLL(%s) is not found", with its
    // first "%s" replaced by the library's file name. The text is never used as a printf format.
    // Returns 1 when it fits size - 1 bytes; 0 when it was cut, or out is null or size below 1.
    int GetLoadErrorText(char* out, int size) const;

    // The language id: 81 Chinese, 1 English.
    [[nodiscard]] int GetLanguage() const noexcept { return languageId_; }

    // Operations that nothing in the system calls, kept for the selector's complete interface.
    [[nodiscard]] int GetLanguageCount() const noexcept;
    // Entry n (1-based) of the language list: 81 for 1, 1 for 2; 0 outside the list.
    [[nodiscard]] int GetLanguageAt(int n) const noexcept;
    // 1 when string id + 30000 exists in the library.
    int HasString(int id);
    void SetPendingLanguage(int id) noexcept { pendingId_ = id; }
    // Makes a pending id (not 0) current.
    void ApplyPendingLanguage() noexcept;
    // Every language is supported: 1.
    [[nodiscard]] static int IsLanguageSupported(int) noexcept { return 1; }

private:
    [[nodiscard]] std::filesystem::path libraryPath() const;
    // Opens the library on first use; false when it cannot be loaded.
    [[nodiscard]] bool ensureLoaded();

    std::vector<int> languages_;
    int languageId_ = 0;
    int pendingId_ = 0;
    int mode_ = 0;
    plat::ResourceLibrary library_;
};
