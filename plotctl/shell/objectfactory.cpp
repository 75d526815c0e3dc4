#include "objectfactory.h"

#include <new>

namespace wavomat {

plat::com::HResult ObjectFactory::createInstance(std::shared_ptr<plat::com::Unknown>& object) {
    // No exception crosses into the host: it hears of a failure by the result alone.
    try {
        object = create_();
    } catch (const std::bad_alloc&) {
        object.reset();
        return plat::com::E_OUTOFMEMORY;
    }
    return object ? plat::com::S_OK : plat::com::E_FAIL;
}

} // namespace wavomat
