/*
 * Keeps one dlopen handle per library path, so repeated requests share a load. One mutex guards
 * the map during lookups, loads, reads and unloading, which is what keeps a library in place while
 * a reader is using it.
 */
#include "librarycache.h"

#include "platform/component/classfactory.h"
#include "platform/component/creation.h"

#include <map>
#include <mutex>

namespace plat::com {

namespace {

// Loaded component libraries by path. A handle is closed only when the library says it may go.
std::mutex librariesMutex;
std::map<std::string, void*> libraries; // guarded by librariesMutex

// The caller holds librariesMutex. A failed load is not stored, so the next request for the path
// tries again.
HResult loadLocked(const std::string& path, void*& library) {
    if (const auto it = libraries.find(path); it != libraries.end()) {
        library = it->second;
        return S_OK;
    }
    library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return CO_E_DLLNOTFOUND;
    }
    libraries.emplace(path, library);
    return S_OK;
}

} // namespace

namespace detail {

HResult loadLibrary(const std::string& path, void*& library) {
    const std::lock_guard lock(librariesMutex);
    return loadLocked(path, library);
}

// The mutex is not recursive: read must not call loadLibrary, readLibrary or freeUnusedLibraries,
// or it would deadlock.
HResult readLibrary(const std::string& path, const std::function<void(void* library)>& read) {
    const std::lock_guard lock(librariesMutex);
    void* library = nullptr;
    if (const HResult r = loadLocked(path, library); failed(r)) {
        return r;
    }
    read(library);
    return S_OK;
}

} // namespace detail

// A library without DllCanUnloadNow stays loaded, as nothing tells whether its code is still in
// use.
void freeUnusedLibraries() {
    const std::lock_guard lock(librariesMutex);
    for (auto it = libraries.begin(); it != libraries.end();) {
        const auto canUnload = detail::entryPoint<DllCanUnloadNowFunction>(it->second, "DllCanUnloadNow");
        if (canUnload != nullptr && canUnload() == S_OK) {
            ::dlclose(it->second);
            it = libraries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace plat::com
