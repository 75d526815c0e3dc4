/*
 * Reads the language setting again at each call, so a change shows at once; only the exact text
 * "CHS" gives 81, any other gives 1.
 */
#include "table/language.h"

#include "module.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace kestrom {

// Temporary until the language selector is merged.
int currentLanguageId() {
    const std::string lang =
        plat::profileReadString(libraryFolder() / "TevraINV.ini", "Language", "Language", "");
    return lang == "CHS" ? kLanguageChinese : kLanguageEnglish;
}

int loadLanguageString(int, std::span<char> out) {
    if (!out.empty()) {
        out[0] = '\0';
    }
    return 0;
}

} // namespace kestrom
