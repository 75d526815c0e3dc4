// The class object of a component class: what a library's DllGetClassObject hands out, and what creates
// the class's objects.
#pragma once

#include "platform/component/guid.h"
#include "platform/component/hresult.h"
#include "platform/component/unknown.h"

#include <memory>

namespace plat::com {

class ClassFactory {
public:
    static constexpr Guid iid = makeGuid("{B967B2BC-2B4F-47D5-977D-814131F901C4}");

    virtual ~ClassFactory() = default;

    // A new object of the class in object; S_OK, or a failure code with object left empty.
    [[nodiscard]] virtual HResult createInstance(std::shared_ptr<Unknown>& object) = 0;
};

// The entry points a component library exports with C linkage, under these names.
// DllGetClassObject: the class object of clsid as the interface iid (a ClassFactory*, owned by the
// library and valid while it is loaded). DllCanUnloadNow: S_OK when no object of the library lives.
extern "C" {
using DllGetClassObjectFunction = HResult (*)(const Guid* clsid, const Guid* iid, void** object);
using DllCanUnloadNowFunction = HResult (*)();
using DllRegisterServerFunction = HResult (*)();
using DllUnregisterServerFunction = HResult (*)();
}

} // namespace plat::com
