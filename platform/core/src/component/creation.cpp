/*
 * Makes component objects from a class id or a ProgID. A ProgID is first turned into a class id;
 * the registry then gives the library, which is loaded through the shared cache, and its
 * DllGetClassObject hands out the factory that makes the object. Each step returns its own error
 * code, so a caller can tell an unregistered class from a library that fails to load or lacks the
 * entry point.
 */
#include "platform/component/creation.h"

#include "librarycache.h"
#include "platform/component/registry.h"

namespace plat::com {

HResult getClassObject(const Guid& classId, ClassFactory*& factory) {
    factory = nullptr;
    const auto entry = findClass(classId);
    if (!entry || entry->library.empty()) {
        return REGDB_E_CLASSNOTREG;
    }
    void* library = nullptr;
    if (const HResult r = detail::loadLibrary(entry->library.string(), library); failed(r)) {
        return r;
    }
    const auto get = detail::entryPoint<DllGetClassObjectFunction>(library, "DllGetClassObject");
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
    // The pointer comes back as void*, so this cast relies on the library having stored a
    // ClassFactory*, as the iid asks.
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

} // namespace plat::com
