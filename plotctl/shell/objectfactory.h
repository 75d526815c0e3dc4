// The class factory of one class of the module: creates its objects and writes its registration.
#pragma once

#include "platform/component/classfactory.h"
#include "platform/component/guid.h"

#include <memory>

namespace wavomat {

class ObjectFactory final : public plat::com::ClassFactory {
public:
    using Creator = std::shared_ptr<plat::com::Unknown> (*)();
    using Registrar = bool (*)(bool doRegister);

    ObjectFactory(const plat::com::Guid& classId, Creator create, Registrar registrar) noexcept
        : classId_(classId), create_(create), registrar_(registrar) {}

    [[nodiscard]] const plat::com::Guid& classId() const noexcept { return classId_; }

    // E_OUTOFMEMORY when the object cannot be built.
    [[nodiscard]] plat::com::HResult createInstance(std::shared_ptr<plat::com::Unknown>& object) override;

    [[nodiscard]] bool updateRegistry(bool doRegister) const { return registrar_(doRegister); }

private:
    plat::com::Guid classId_;
    Creator create_;
    Registrar registrar_;
};

} // namespace wavomat
