// The component libraries a process has loaded, by path: loaded on first use, kept until
// freeUnusedLibraries() finds that their DllCanUnloadNow lets them go. Safe to call from several threads.
#pragma once

#include "platform/component/hresult.h"

#include <dlfcn.h>
#include <functional>
#include <string>

namespace plat::com::detail {

// The handle of the library at path, loading it when needed. CO_E_DLLNOTFOUND when it cannot be loaded.
[[nodiscard]] HResult loadLibrary(const std::string& path, void*& library);

// Runs read with the handle of the library at path, loading it when needed; no library is unloaded while
// read runs, so what it reads of the library stays valid until it returns. CO_E_DLLNOTFOUND when the
// library cannot be loaded (read does not run).
[[nodiscard]] HResult readLibrary(const std::string& path, const std::function<void(void* library)>& read);

// The entry point name of a loaded library, or nullptr.
template <typename F>
[[nodiscard]] F entryPoint(void* library, const char* name) {
    return reinterpret_cast<F>(::dlsym(library, name));
}

} // namespace plat::com::detail
