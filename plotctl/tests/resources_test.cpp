// What libWavomat.so carries besides code, as a host reads it through the component layer: the toolbox
// picture its registration names, the hatch pattern and the version block.
#include "platform/component/classfactory.h"
#include "platform/component/moduleresources.h"
#include "platform/component/registry.h"
#include "testsupport/tempfolder.h"
#include "wavomat/identity.h"
#include "wavomatresources.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace wavomat;

// canonical throws when the file does not exist, so an unbuilt library stops a case here and
// cannot pass for a library without resources.
std::filesystem::path libraryPath() {
    return std::filesystem::canonical(testsupport::builtProgramFolder() / "libWavomat.so");
}

class Resources : public ::testing::Test {
protected:
    // dir_ is already constructed when this body runs, and the destructor body clears the override
    // before dir_ goes, so the override never names a folder that is gone.
    Resources() { plat::com::setRegistryFileOverride(dir_ / "components.ini"); }
    ~Resources() override { plat::com::setRegistryFileOverride({}); }

    // Registers the library as an installation does, through its own entry point.
    void registerLibrary() {
        void* library = ::dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        // An ASSERT leaves only this helper, not the case that called it, so the caller still has
        // to assert on what it reads afterwards.
        ASSERT_NE(library, nullptr) << ::dlerror();
        const auto registerServer =
            reinterpret_cast<plat::com::DllRegisterServerFunction>(::dlsym(library, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        EXPECT_EQ(registerServer(), plat::com::S_OK);
        ::dlclose(library);
    }

    testsupport::TempFolder dir_;
};

TEST_F(Resources, ToolboxPictureOfTheRegisteredControl) {
    // Shows that the override file starts without the control, so the picture found below comes
    // from registerLibrary.
    EXPECT_FALSE(plat::com::toolboxBitmap(kControlClassId)); // not registered yet
    registerLibrary();
    const auto picture = plat::com::toolboxBitmap(kControlClassId);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 15);
    EXPECT_EQ(picture->palette.size(), 16U);
    // The distinct palette indices in use; a blank picture would give one.
    const std::set<std::uint8_t> used(picture->pixels.begin(), picture->pixels.end());
    EXPECT_GT(used.size(), 2U); // a picture, not a blank
}

TEST_F(Resources, HatchPatternIsAnEightByEightCheckerboard) {
    const auto pattern = plat::com::loadModuleBitmap(libraryPath(), kPatternBitmap);
    ASSERT_TRUE(pattern);
    // These two stop the case because the loop below indexes all 8 x 8 pixels.
    ASSERT_EQ(pattern->width, 8);
    ASSERT_EQ(pattern->height, 8);
    EXPECT_EQ(pattern->palette.size(), 2U); // monochrome
    for (int y = 0; y < 8; ++y) {
        unsigned row = 0;
        for (int x = 0; x < 8; ++x) {
            // The leftmost pixel ends up in the highest bit: a row of indices 1 0 1 0 1 0 1 0
            // gives 0xAA, and the same row shifted by one pixel gives 0x55.
            row = (row << 1) | pattern->indexAt(x, y);
        }
        EXPECT_EQ(row, y % 2 == 0 ? 0xAAU : 0x55U) << "row " << y;
    }
    // The painting takes the same picture without the component layer.
    const auto own = plat::com::copyBitmap(patternBitmap());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->pixels, pattern->pixels);
}

TEST_F(Resources, VersionBlock) {
    const auto version = plat::com::moduleVersion(libraryPath());
    ASSERT_TRUE(version);
    EXPECT_EQ(version->fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(version->description, "Wavomat ActiveX Control Module");
}

TEST_F(Resources, WhatALibraryDoesNotCarryIsAbsent) {
    EXPECT_FALSE(plat::com::loadModuleBitmap(libraryPath(), 3));
    EXPECT_FALSE(plat::com::loadModuleBitmap(dir_ / "missing.so", 1));
    EXPECT_FALSE(plat::com::moduleVersion(dir_ / "missing.so"));
    const auto withoutResources = testsupport::builtProgramFolder() / "libplatform_core.so";
    // Without this check a library that was not built would only repeat the missing file case
    // above.
    ASSERT_TRUE(std::filesystem::exists(withoutResources));
    EXPECT_FALSE(plat::com::loadModuleBitmap(withoutResources, 1));
    EXPECT_FALSE(plat::com::moduleVersion(withoutResources));
}

} // namespace
