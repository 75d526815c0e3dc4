#include "platform/component/creation.h"

#include "platform/component/registry.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace plat::com {

namespace {

// Loaded component libraries by path. A handle is closed only when the library says it may go.
std::mutex librariesMutex;
std::map<std::string, void*> libraries; // guarded by librariesMutex

template <typename F>
F entryPoint(void* library, const char* name) {
    return reinterpret_cast<F>(::dlsym(library, name));
}

HResult loadLibrary(const std::string& path, void*& library) {
    const std::lock_guard lock(librariesMutex);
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

HResult getClassObject(const Guid& classId, ClassFactory*& factory) {
    factory = nullptr;
    const auto entry = findClass(classId);
    if (!entry || entry->library.empty()) {
        return REGDB_E_CLASSNOTREG;
    }
    void* library = nullptr;
    if (const HResult r = loadLibrary(entry->library.string(), library); failed(r)) {
        return r;
    }
    const auto get = entryPoint<DllGetClassObjectFunction>(library, "DllGetClassObject");
    if (get == nullptr) {
        return CO_E_ERRORINDLL;
    }
    void* object = nullptr;
    const HResult r = get(&classId, &ClassFactory::iid, &object);
    if (failed(r)) {
        return r;
    }
    if (object == nullptr) {
        return E_POINTER;
    }
    factory = static_cast<ClassFactory*>(object);
    return S_OK;
}

HResult createInstance(const Guid& classId, std::shared_ptr<Unknown>& object) {
    object.reset();
    ClassFactory* factory = nullptr;
    if (const HResult r = getClassObject(classId, factory); failed(r)) {
        return r;
    }
    return factory->createInstance(object);
}

HResult createInstanceByProgId(std::string_view progId, std::shared_ptr<Unknown>& object) {
    object.reset();
    const auto classId = classIdFromProgId(progId);
    if (!classId) {
        return CO_E_CLASSSTRING;
    }
    return createInstance(*classId, object);
}

void freeUnusedLibraries() {
    const std::lock_guard lock(librariesMutex);
    for (auto it = libraries.begin(); it != libraries.end();) {
        const auto canUnload = entryPoint<DllCanUnloadNowFunction>(it->second, "DllCanUnloadNow");
        if (canUnload != nullptr && canUnload() == S_OK) {
            ::dlclose(it->second);
            it = libraries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace plat::com
