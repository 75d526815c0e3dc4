/*
 * Keeps the two class factories in one function-local static, finds them by class id and runs
 * through both to update the registry.
 */
#include "wavomatapp.h"

#include "controlobject.h"
#include "platform/paths.h"
#include "proppageobject.h"
#include "wavomat/identity.h"

namespace wavomat {

CWavomatApp::CWavomatApp()
    : control_(kControlClassId, &ControlObject::create, &ControlObject::updateRegistry),
      page_(kPropPageClassId, &PropPageObject::create, &PropPageObject::updateRegistry) {}

CWavomatApp& CWavomatApp::instance() {
    static CWavomatApp app;
    return app;
}

ObjectFactory* CWavomatApp::classObject(const plat::com::Guid& classId) noexcept {
    for (auto* factory : {&control_, &page_}) {
        if (factory->classId() == classId) {
            return factory;
        }
    }
    return nullptr;
}

bool CWavomatApp::updateRegistryAll(bool doRegister) {
    bool ok = true;
    for (const auto* factory : {&control_, &page_}) {
        // The call stands left of the &&, so an earlier failure does not skip it.
        ok = factory->updateRegistry(doRegister) && ok;
    }
    return ok;
}

std::filesystem::path CWavomatApp::libraryPath() {
    // A static of this library has its address inside the library's own image, which leads
    // moduleFile here and not to the host program.
    static const char anchor = 0;
    return plat::moduleFile(&anchor);
}

} // namespace wavomat
