/*
 * Checks that the program and module folders are found, that a ProgramFolder object redirects both
 * while it lives, and that file names are matched without regard to case in a real temporary
 * folder.
 */
#include "platform/paths.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, OverrideRedirectsProgramAndModuleFolders) {
    const auto real = plat::programFolder();
    EXPECT_TRUE(std::filesystem::exists(real));
    {
        testsupport::ProgramFolder dir;
        EXPECT_EQ(plat::programFolder(), dir.path());
        EXPECT_EQ(plat::moduleFolder(reinterpret_cast<const void*>(&plat::programFolder)), dir.path());
    }
    // The inner block has ended, so destroying dir must have undone the override.
    EXPECT_EQ(plat::programFolder(), real);
}

TEST(Paths, ModuleFolderOfALibrarySymbolIsTheProgramFolder) {
    // platform_core is built into the program folder, beside the executables that ship.
    const auto folder = plat::moduleFolder(reinterpret_cast<const void*>(&plat::programFolder));
    EXPECT_EQ(folder, std::filesystem::canonical(testsupport::builtProgramFolder()));
}

TEST(Paths, FindFileIgnoresCaseAndPrefersExactMatch) {
    testsupport::TempFolder dir;
    // The test needs a file system that can hold korv.set and KORV.SET side by side.
    dir.write("korv.set", "a");
    EXPECT_EQ(plat::findFileNoCase(dir.path(), "KORV.SET"), dir / "korv.set");
    dir.write("KORV.SET", "b");
    EXPECT_EQ(plat::findFileNoCase(dir.path(), "KORV.SET"), dir / "KORV.SET");
    EXPECT_FALSE(plat::findFileNoCase(dir.path(), "KORV.CST"));
    // With no match, resolveNoCase still returns the joined path.
    EXPECT_EQ(plat::resolveNoCase(dir.path(), "KORV.CST"), dir / "KORV.CST");
    EXPECT_FALSE(plat::findFileNoCase(dir / "missing", "x"));
}

} // namespace
