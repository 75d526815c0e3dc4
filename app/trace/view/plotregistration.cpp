/*
 * Registers the plot control's class if needed: a lookup first, then the library in the given
 * folder is loaded, its registration function called and the lookup repeated.
 */
#include "trace/view/plotregistration.h"

#include "platform/component/classfactory.h"
#include "platform/component/registry.h"
#include "wavomat/identity.h"

#include <dlfcn.h>
#include <system_error>

namespace drovane {

namespace {

bool registered() {
    const auto entry = plat::com::findClass(wavomat::kControlClassId);
    std::error_code error;
    // With an error code nothing is thrown for a missing file; an entry whose library is gone
    // counts as not registered.
    return entry && std::filesystem::is_regular_file(entry->library, error);
}

} // namespace

bool registerPlotControl(const std::filesystem::path& folder) {
    if (registered()) {
        return true;
    }
    void* library = ::dlopen((folder / "libWavomat.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    auto* registerServer =
        reinterpret_cast<plat::com::DllRegisterServerFunction>(::dlsym(library, "DllRegisterServer"));
    const bool done = registerServer != nullptr && plat::com::succeeded(registerServer());
    ::dlclose(library);
    return done && registered();
}

} // namespace drovane
