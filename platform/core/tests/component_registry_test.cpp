/*
 * Exercises the component registry through an ini file in a temporary folder, so that the user's
 * own registrations stay untouched. The tests start without that file, register the sample class
 * or type library, and then look it up, remove it or try to create an object from it. The file
 * override and the write fault live outside the fixture and would outlast a test, so the fixture
 * clears both when it ends.
 */
#include "platform/component/creation.h"
#include "platform/component/registry.h"
#include "platform/paths.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>

namespace {

using plat::com::Guid;

constexpr Guid kClass = plat::com::makeGuid("{11111111-2222-3333-4444-555555555555}");
constexpr Guid kLib = plat::com::makeGuid("{66666666-7777-8888-9999-AAAAAAAAAAAA}");
constexpr Guid kItf = plat::com::makeGuid("{BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}");

class Registry : public ::testing::Test {
protected:
    Registry() { plat::com::setRegistryFileOverride(dir_ / "components.ini"); }
    // This body runs before dir_ is destroyed, so the override is gone before its folder is. A
    // write fault left in place would make registrations in later tests fail.
    ~Registry() override {
        plat::com::setRegistryWriteFault({});
        plat::com::setRegistryFileOverride({});
    }

    // Only the library path varies between tests, as it decides how far object creation gets.
    static plat::com::ClassRegistration sampleClass(const std::filesystem::path& library) {
        plat::com::ClassRegistration c;
        c.classId = kClass;
        c.progId = "Sample.Thing.1";
        c.typeName = "Sample Thing";
        c.library = library;
        c.threadingModel = "Apartment";
        c.control = true;
        c.miscStatus = 0x20191;
        c.toolboxBitmap = 1;
        c.typeLib = kLib;
        c.typeLibMajor = 1;
        return c;
    }
    static plat::com::TypeLibRegistration sampleLib() {
        plat::com::TypeLibRegistration t;
        t.libId = kLib;
        t.major = 1;
        t.name = "SampleLib";
        t.helpString = "Sample library";
        t.library = "/opt/sample/libSample.so";
        t.interfaces = {{kItf, "_DSample", "Sample interface"}};
        return t;
    }

    testsupport::TempFolder dir_;
};

TEST_F(Registry, LivesInTheUserConfigurationFolderUnlessOverridden) {
    EXPECT_EQ(plat::com::registryFile(), dir_ / "components.ini");
    // Only the path is asked for while the override is off; a registration here would go to the
    // user's real file.
    plat::com::setRegistryFileOverride({});
    EXPECT_EQ(plat::com::registryFile(), plat::userConfigFolder() / "drovane" / "components.ini");
}

TEST_F(Registry, ClassRoundTripAndRemoval) {
    ASSERT_TRUE(plat::com::registerClass(sampleClass("/opt/sample/libSample.so")));
    const auto found = plat::com::findClass(kClass);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->progId, "Sample.Thing.1");
    EXPECT_EQ(found->library, "/opt/sample/libSample.so");
    EXPECT_EQ(found->threadingModel, "Apartment");
    EXPECT_TRUE(found->control);
    EXPECT_EQ(found->miscStatus, 0x20191u);
    EXPECT_EQ(found->toolboxBitmap, 1);
    EXPECT_EQ(found->typeLib, kLib);
    EXPECT_EQ(found->typeLibMajor, 1);
    // The name was registered as "Sample.Thing.1", so this lookup has to ignore case.
    EXPECT_EQ(plat::com::classIdFromProgId("sample.thing.1"), kClass);
    EXPECT_NE(dir_.read("components.ini").find("\r\n"), std::string::npos);

    ASSERT_TRUE(plat::com::unregisterClass(kClass, "Sample.Thing.1"));
    EXPECT_FALSE(plat::com::findClass(kClass));
    EXPECT_FALSE(plat::com::classIdFromProgId("Sample.Thing.1"));
    EXPECT_TRUE(plat::com::unregisterClass(kClass, "Sample.Thing.1")); // nothing left to remove is no error
}

TEST_F(Registry, TypeLibRoundTripAndRemoval) {
    ASSERT_TRUE(plat::com::registerTypeLib(sampleLib()));
    auto found = plat::com::findTypeLib(kLib, 1, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "SampleLib");
    EXPECT_EQ(found->helpString, "Sample library");
    ASSERT_EQ(found->interfaces.size(), 1u);
    EXPECT_EQ(found->interfaces[0].iid, kItf);
    EXPECT_EQ(found->interfaces[0].name, "_DSample");
    EXPECT_EQ(found->interfaces[0].helpString, "Sample interface");
    EXPECT_FALSE(plat::com::findTypeLib(kLib, 2, 0));

    // The refused call must leave the entry in place, or the next removal would have nothing to
    // remove.
    EXPECT_FALSE(plat::com::unregisterTypeLib(kLib, 1, 0, 9)); // another locale
    ASSERT_TRUE(plat::com::unregisterTypeLib(kLib, 1, 0, 0));
    EXPECT_FALSE(plat::com::findTypeLib(kLib, 1, 0));
    // The interface entries were written along with the library and have to go with it. Unlike a
    // class, a library that is already gone makes a second removal fail.
    EXPECT_EQ(dir_.read("components.ini").find("Interface"), std::string::npos);
    EXPECT_FALSE(plat::com::unregisterTypeLib(kLib, 1, 0, 0)); // no longer registered
}

TEST_F(Registry, RefusedChangeWritesNothing) {
    ASSERT_TRUE(plat::com::registerTypeLib(sampleLib()));
    const auto before = dir_.read("components.ini");
    // The fault hits only the ProgID sections, so a registration that wrote section by section
    // could leave the class half stored. The unchanged file shows that one refused section drops
    // the whole change.
    plat::com::setRegistryWriteFault(
        [](std::string_view section) { return section.starts_with("ProgID\\"); });
    EXPECT_FALSE(plat::com::registerClass(sampleClass("/x.so")));
    EXPECT_EQ(dir_.read("components.ini"), before);
    EXPECT_FALSE(plat::com::findClass(kClass));
}

TEST_F(Registry, UnwritableFolderFails) {
    // The parent of the ini path is a regular file here, so no folder can be created there and
    // nothing can be written below it.
    plat::com::setRegistryFileOverride(dir_.write("file", "x") / "components.ini");
    EXPECT_FALSE(plat::com::registerTypeLib(sampleLib()));
}

TEST_F(Registry, CreationFailuresNameTheirCause) {
    std::shared_ptr<plat::com::Unknown> object;
    // Nothing is registered yet, and the two routes fail at different steps: the class id has no
    // entry, while the ProgID cannot even be turned into a class id.
    EXPECT_EQ(plat::com::createInstance(kClass, object), plat::com::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(plat::com::createInstanceByProgId("Sample.Thing.1", object), plat::com::CO_E_CLASSSTRING);

    ASSERT_TRUE(plat::com::registerClass(sampleClass(dir_ / "missing.so")));
    EXPECT_EQ(plat::com::createInstance(kClass, object), plat::com::CO_E_DLLNOTFOUND);

    // A real library without the class-object entry.
    const auto core = plat::moduleFile(reinterpret_cast<const void*>(&plat::com::createInstance));
    // Registering the same class id again replaces the missing path, so creation now gets past
    // finding the library and fails inside it.
    ASSERT_TRUE(plat::com::registerClass(sampleClass(core)));
    EXPECT_EQ(plat::com::createInstanceByProgId("Sample.Thing.1", object), plat::com::CO_E_ERRORINDLL);
    EXPECT_FALSE(object);
}

} // namespace
