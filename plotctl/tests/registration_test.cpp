// libWavomat.so as a host meets it: self-registration into a temporary registry file, with failures
// injected, and creation through the component layer by class identifier and by ProgID.
#include "platform/component/classfactory.h"
#include "platform/component/creation.h"
#include "platform/component/dispatch.h"
#include "platform/component/registry.h"
#include "platform/qt/embeddedcontrol.h"
#include "testsupport/tempfolder.h"
#include "wavomat/identity.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using namespace wavomat;
using plat::com::HResult;

// Each test gets its own registry file and its own handle on the library, and calls the library's
// exported functions through pointers looked up by name, as a host would.
class Registration : public ::testing::Test {
protected:
    Registration() {
        // The override comes before the library is loaded and before any entry point is called, so
        // registration writes to the temporary file and not to the user's registry.
        plat::com::setRegistryFileOverride(dir_ / "components.ini");
        // RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here
        // and not in the middle of a test. RTLD_LOCAL keeps its symbols out of the global scope,
        // leaving dlsym on this handle as the way to them.
        library_ = ::dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(library_, nullptr) << ::dlerror();
        registerServer_ = entry<plat::com::DllRegisterServerFunction>("DllRegisterServer");
        unregisterServer_ = entry<plat::com::DllUnregisterServerFunction>("DllUnregisterServer");
        getClassObject_ = entry<plat::com::DllGetClassObjectFunction>("DllGetClassObject");
        canUnloadNow_ = entry<plat::com::DllCanUnloadNowFunction>("DllCanUnloadNow");
    }
    ~Registration() override {
        // The fault and the override are set through free functions and belong to no fixture
        // object, so they would carry over into the next test. This body runs before dir_ is
        // destroyed, so the override is gone before its folder.
        plat::com::setRegistryWriteFault({});
        plat::com::setRegistryFileOverride({});
        if (library_ != nullptr) {
            ::dlclose(library_);
        }
    }

    static std::filesystem::path libraryPath() {
        // canonical resolves symbolic links and throws if the file does not exist. The tests
        // compare this path with the one the library registers, so both must have the same form.
        return std::filesystem::canonical(testsupport::builtProgramFolder() / "libWavomat.so");
    }
    template <typename F>
    F entry(const char* name) {
        // dlsym returns a plain object pointer. POSIX systems allow the cast to a function
        // pointer, but nothing checks that F matches the exported function's signature.
        auto* f = reinterpret_cast<F>(::dlsym(library_, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    std::string registryText() const { return dir_.read("components.ini"); }

    testsupport::TempFolder dir_;
    void* library_ = nullptr;
    plat::com::DllRegisterServerFunction registerServer_ = nullptr;
    plat::com::DllUnregisterServerFunction unregisterServer_ = nullptr;
    plat::com::DllGetClassObjectFunction getClassObject_ = nullptr;
    plat::com::DllCanUnloadNowFunction canUnloadNow_ = nullptr;
};

TEST_F(Registration, RegistersItsClassesAndTypeLibrary) {
    ASSERT_EQ(registerServer_(), plat::com::S_OK);

    const auto control = plat::com::findClass(kControlClassId);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->progId, "Wavomat.WavomatCtrl.1");
    EXPECT_EQ(control->typeName, "Wavomat Control");
    // The library registers its own full path, which is what later lets the component layer load
    // it from the class identifier alone.
    EXPECT_EQ(control->library, libraryPath());
    EXPECT_EQ(control->threadingModel, "Apartment");
    EXPECT_TRUE(control->control);
    EXPECT_EQ(control->miscStatus, 0x20191u);
    EXPECT_EQ(control->toolboxBitmap, 1);
    EXPECT_EQ(control->typeLib, kTypeLibId);
    EXPECT_EQ(control->typeLibMajor, 1);
    EXPECT_EQ(control->typeLibMinor, 0);
    EXPECT_EQ(plat::com::classIdFromProgId("Wavomat.WavomatCtrl.1"), kControlClassId);

    const auto page = plat::com::findClass(kPropPageClassId);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->typeName, "Wavomat Property Page");
    EXPECT_EQ(page->library, libraryPath());

    const auto lib = plat::com::findTypeLib(kTypeLibId, 1, 0);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name, "WavomatLib");
    EXPECT_EQ(lib->helpString, "Wavomat ActiveX Control module");
    EXPECT_EQ(lib->helpFile, "Wavomat.hlp");
    EXPECT_EQ(lib->library, libraryPath());
    ASSERT_EQ(lib->interfaces.size(), 2u);
    for (const auto& itf : lib->interfaces) {
        // The expected texts are chosen by interface identifier, so the order in which the two
        // interfaces are listed does not matter.
        EXPECT_EQ(itf.name, itf.iid == kDispatchIid ? "_DWavomat" : "_DWavomatEvents");
        EXPECT_EQ(itf.helpString, itf.iid == kDispatchIid ? "Dispatch interface for Wavomat Control"
                                                          : "Event interface for Wavomat Control");
    }

    ASSERT_EQ(unregisterServer_(), plat::com::S_OK);
    EXPECT_FALSE(plat::com::findClass(kControlClassId));
    EXPECT_FALSE(plat::com::findClass(kPropPageClassId));
    EXPECT_FALSE(plat::com::classIdFromProgId("Wavomat.WavomatCtrl.1"));
    EXPECT_FALSE(plat::com::findTypeLib(kTypeLibId, 1, 0));
    // A second unregistration reports an error instead of succeeding quietly, and the code it
    // returns is the type library's.
    EXPECT_EQ(unregisterServer_(), plat::com::SELFREG_E_TYPELIB); // nothing left to unregister
}

TEST_F(Registration, TypeLibraryFailureRegistersNothing) {
    // The predicate gets a section's name and returns true where the write is to fail.
    plat::com::setRegistryWriteFault(
        [](std::string_view section) { return section.starts_with("TypeLib\\"); });
    EXPECT_EQ(registerServer_(), static_cast<HResult>(0x80040200u));
    // The type library is registered first, and its failure ends the registration before any class
    // is written, so the file stays empty.
    EXPECT_EQ(registryText(), "");
    EXPECT_FALSE(plat::com::findClass(kControlClassId));
}

TEST_F(Registration, ClassFailureAfterTheTypeLibrary) {
    plat::com::setRegistryWriteFault([](std::string_view section) { return section.starts_with("CLSID\\"); });
    EXPECT_EQ(registerServer_(), static_cast<HResult>(0x80040201u));
    // A class failure does not undo the earlier step: the type library stays registered although
    // the call returned an error.
    EXPECT_TRUE(plat::com::findTypeLib(kTypeLibId, 1, 0));
    EXPECT_FALSE(plat::com::findClass(kControlClassId));
}

TEST_F(Registration, CreatedByClassIdAndByProgId) {
    std::shared_ptr<plat::com::Unknown> object;
    EXPECT_EQ(plat::com::createInstance(kControlClassId, object), plat::com::REGDB_E_CLASSNOTREG);
    ASSERT_EQ(registerServer_(), plat::com::S_OK);
    // The answer depends on live objects, not on whether the library is loaded: the fixture's
    // handle is open here, and the result is still S_OK.
    EXPECT_EQ(canUnloadNow_(), plat::com::S_OK);

    ASSERT_EQ(plat::com::createInstance(kControlClassId, object), plat::com::S_OK);
    EXPECT_EQ(canUnloadNow_(), plat::com::S_FALSE);
    plat::com::Variant version;
    // Property 2 is the version string. It serves twice as a simple call into the object, here and
    // after the attempt to free the libraries.
    ASSERT_EQ(plat::com::queryInterface<plat::com::Dispatch>(object)->getProperty(2, version),
              plat::com::S_OK);
    EXPECT_EQ(version, plat::com::Variant("1.0"));
    EXPECT_TRUE(plat::com::queryInterface<plat::qt::EmbeddedControl>(object));
    // The control and its property page are separate classes, so the page's interface must not be
    // reachable from the control.
    EXPECT_FALSE(plat::com::queryInterface<plat::qt::PropertyPage>(object));

    std::shared_ptr<plat::com::Unknown> second;
    ASSERT_EQ(plat::com::createInstanceByProgId("Wavomat.WavomatCtrl.1", second), plat::com::S_OK);
    EXPECT_NE(second, object);

    std::shared_ptr<plat::com::Unknown> page;
    ASSERT_EQ(plat::com::createInstance(kPropPageClassId, page), plat::com::S_OK);
    ASSERT_TRUE(plat::com::queryInterface<plat::qt::PropertyPage>(page));
    EXPECT_EQ(plat::com::queryInterface<plat::qt::PropertyPage>(page)->caption(), "General");

    plat::com::freeUnusedLibraries(); // objects live: the library stays
    ASSERT_EQ(plat::com::queryInterface<plat::com::Dispatch>(object)->getProperty(2, version),
              plat::com::S_OK);
    object.reset();
    second.reset();
    // The page alone still keeps the library in use: property pages count as live objects just as
    // controls do.
    EXPECT_EQ(canUnloadNow_(), plat::com::S_FALSE);
    page.reset();
    EXPECT_EQ(canUnloadNow_(), plat::com::S_OK);
    plat::com::freeUnusedLibraries();
    // Creation must work again after the component layer has let the library go. The new object is
    // a local, so it is released before the fixture closes its handle.
    ASSERT_EQ(plat::com::createInstance(kControlClassId, object), plat::com::S_OK); // loaded again
}

TEST_F(Registration, ClassObjectEntryChecksItsArguments) {
    void* object = &object;
    EXPECT_EQ(getClassObject_(&kControlClassId, &plat::com::ClassFactory::iid, &object), plat::com::S_OK);
    EXPECT_NE(object, nullptr);
    // The type library's identifier is well formed but names no class. The pointer still holds the
    // class object from the call above, so the null afterwards shows that the failing call itself
    // cleared it.
    EXPECT_EQ(getClassObject_(&kTypeLibId, &plat::com::ClassFactory::iid, &object),
              plat::com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    // Here the class is known, but its class object does not offer the requested interface, which
    // gives a different error from an unknown class.
    EXPECT_EQ(getClassObject_(&kControlClassId, &kDispatchIid, &object), plat::com::E_NOINTERFACE);
    EXPECT_EQ(getClassObject_(nullptr, &plat::com::ClassFactory::iid, &object), plat::com::E_POINTER);
    EXPECT_EQ(getClassObject_(&kControlClassId, &plat::com::ClassFactory::iid, nullptr),
              plat::com::E_POINTER);
}

} // namespace
