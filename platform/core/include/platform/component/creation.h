// Creating component objects from the registry: the class identifier (or ProgID) leads to the library,
// which is loaded once per process and asked for the class object through its DllGetClassObject.
// Libraries stay loaded until freeUnusedLibraries() finds that their DllCanUnloadNow allows it.
// Safe to call from several threads; the object is then the creating thread's to use.
#pragma once

#include "platform/component/classfactory.h"
#include "platform/component/guid.h"
#include "platform/component/hresult.h"
#include "platform/component/unknown.h"

#include <memory>
#include <string_view>

namespace plat::com {

// The class object of classId. REGDB_E_CLASSNOTREG when the class is not registered, CO_E_DLLNOTFOUND
// when its library cannot be loaded, CO_E_ERRORINDLL when the library has no DllGetClassObject, or the
// library's own failure (CLASS_E_CLASSNOTAVAILABLE, E_NOINTERFACE).
[[nodiscard]] HResult getClassObject(const Guid& classId, ClassFactory*& factory);

// A new object of classId: the failures of getClassObject, or the class object's own.
[[nodiscard]] HResult createInstance(const Guid& classId, std::shared_ptr<Unknown>& object);

// The same by ProgID; CO_E_CLASSSTRING when no class has that ProgID.
[[nodiscard]] HResult createInstanceByProgId(std::string_view progId, std::shared_ptr<Unknown>& object);

// Unloads every loaded library whose DllCanUnloadNow answers S_OK.
void freeUnusedLibraries();

} // namespace plat::com
