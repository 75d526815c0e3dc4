// The entry points of libWavomat.so, with C linkage under the names the component layer looks for.
#include "platform/component/classfactory.h"
#include "typelibrary.h"
#include "wavomatapp.h"

#define WAVOMAT_API extern "C" __attribute__((visibility("default")))

using plat::com::Guid;
using plat::com::HResult;

// Registers the type library, then the control and property page classes. SELFREG_E_TYPELIB when the type
// library cannot be registered (nothing is registered then), SELFREG_E_CLASS when a class cannot.
WAVOMAT_API HResult DllRegisterServer() {
    if (!wavomat::registerTypeLibrary()) {
        return plat::com::SELFREG_E_TYPELIB;
    }
    if (!wavomat::CWavomatApp::instance().updateRegistryAll(true)) {
        return plat::com::SELFREG_E_CLASS;
    }
    return plat::com::S_OK;
}

// Removes the type library, then the classes. SELFREG_E_TYPELIB when the type library is not registered or
// cannot be removed (the classes then stay), SELFREG_E_CLASS when a class cannot be removed.
WAVOMAT_API HResult DllUnregisterServer() {
    if (!wavomat::unregisterTypeLibrary()) {
        return plat::com::SELFREG_E_TYPELIB;
    }
    if (!wavomat::CWavomatApp::instance().updateRegistryAll(false)) {
        return plat::com::SELFREG_E_CLASS;
    }
    return plat::com::S_OK;
}

// The class object of classId as a ClassFactory*, owned by the library. E_POINTER for a null argument,
// CLASS_E_CLASSNOTAVAILABLE for a class the library does not have, E_NOINTERFACE for another interface.
WAVOMAT_API HResult DllGetClassObject(const Guid* classId, const Guid* iid, void** object) {
    if (object == nullptr) {
        return plat::com::E_POINTER;
    }
    *object = nullptr;
    if (classId == nullptr || iid == nullptr) {
        return plat::com::E_POINTER;
    }
    auto* factory = wavomat::CWavomatApp::instance().classObject(*classId);
    if (factory == nullptr) {
        return plat::com::CLASS_E_CLASSNOTAVAILABLE;
    }
    if (*iid != plat::com::ClassFactory::iid) {
        return plat::com::E_NOINTERFACE;
    }
    *object = static_cast<plat::com::ClassFactory*>(factory);
    return plat::com::S_OK;
}

// S_OK when no object of the library lives, else S_FALSE.
WAVOMAT_API HResult DllCanUnloadNow() {
    return wavomat::CWavomatApp::instance().canUnloadNow() ? plat::com::S_OK : plat::com::S_FALSE;
}
