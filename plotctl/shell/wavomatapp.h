// CWavomatApp: the one module object of libWavomat.so. It holds the class factories of the control and
// of its property page, counts the objects alive (for DllCanUnloadNow) and registers the classes.
#pragma once

#include "objectfactory.h"

#include <atomic>
#include <filesystem>

namespace wavomat {

class CWavomatApp {
public:
    // Lives from the library's first use to its unload.
    [[nodiscard]] static CWavomatApp& instance();

    // The factory of classId, or nullptr when the module has no such class.
    [[nodiscard]] ObjectFactory* classObject(const plat::com::Guid& classId) noexcept;

    // Asks every factory to register (or unregister) its class; false when one fails (the later ones
    // still run).
    [[nodiscard]] bool updateRegistryAll(bool doRegister);

    [[nodiscard]] bool canUnloadNow() const noexcept { return objects_.load() == 0; }

    // The path of libWavomat.so, as it registers itself.
    [[nodiscard]] static std::filesystem::path libraryPath();

private:
    friend class ModuleLock;
    CWavomatApp();

    std::atomic<int> objects_{0};
    ObjectFactory control_;
    ObjectFactory page_;
};

// Counts one object of the module while it lives.
class ModuleLock {
public:
    ModuleLock() noexcept { ++CWavomatApp::instance().objects_; }
    ~ModuleLock() { --CWavomatApp::instance().objects_; }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
};

} // namespace wavomat
