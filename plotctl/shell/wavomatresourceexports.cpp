// The resource entry point of libWavomat.so, with C linkage under the name the component layer looks for.
#include "platform/component/moduleresources.h"
#include "wavomatresources.h"

// The library's pictures and version block; valid while the library is loaded.
extern "C" __attribute__((visibility("default"))) const plat::com::ModuleResources* DllGetModuleResources() {
    return &wavomat::moduleResources();
}
