/*
 * Writes and removes the type library's registry entry. Both directions name it by the same id,
 * version and locale, so a change to one of these must reach both.
 */
#include "typelibrary.h"

#include "platform/component/registry.h"
#include "wavomat/identity.h"
#include "wavomatapp.h"

namespace wavomat {

namespace {
constexpr std::uint32_t kNeutralLocale = 0;
}

bool registerTypeLibrary() {
    plat::com::TypeLibRegistration lib;
    lib.libId = kTypeLibId;
    lib.major = kTypeLibMajor;
    lib.minor = kTypeLibMinor;
    lib.locale = kNeutralLocale;
    lib.name = kTypeLibName;
    lib.helpString = kTypeLibHelpString;
    lib.helpFile = kTypeLibHelpFile;
    // The same path the property page's class is registered with, so both entries lead to one
    // file.
    lib.library = CWavomatApp::libraryPath();
    lib.interfaces = {{kDispatchIid, std::string(kDispatchName), std::string(kDispatchHelpString)},
                      {kEventsIid, std::string(kEventsName), std::string(kEventsHelpString)}};
    return plat::com::registerTypeLib(lib);
}

bool unregisterTypeLibrary() {
    return plat::com::unregisterTypeLib(kTypeLibId, kTypeLibMajor, kTypeLibMinor, kNeutralLocale);
}

} // namespace wavomat
