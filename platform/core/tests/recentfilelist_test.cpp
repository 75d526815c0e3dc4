/*
 * Checks the list of recent files in memory, where adding puts a name in front, and its round trip
 * through a section of an INI file, which must leave other sections alone.
 */
#include "platform/profile.h"
#include "platform/recentfilelist.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

TEST(RecentFileList, NewestFirstWithoutDuplicatesAndAtMostItsSize) {
    testsupport::TempFolder dir;
    plat::RecentFileList list(dir / "app.ini", "Recent File List", 3);
    list.add("/a.FPC");
    list.add("/b.FPC");
    list.add("");
    // Adding a known name moves it to the front, and the empty name before it was ignored.
    list.add("/a.FPC");
    EXPECT_EQ(list.entries(), (Entries{"/a.FPC", "/b.FPC"}));
    list.add("/c.WVF");
    // The order would now be d, c, a, b; with a size of 3 the oldest, b, drops out.
    list.add("/d.FPC");
    EXPECT_EQ(list.entries(), (Entries{"/d.FPC", "/c.WVF", "/a.FPC"}));
    list.remove(1);
    // An index past the end changes nothing.
    list.remove(7);
    EXPECT_EQ(list.entries(), (Entries{"/d.FPC", "/a.FPC"}));
}

TEST(RecentFileList, SavesAndLoadsItsSectionKeepingTheRestOfTheFile) {
    testsupport::TempFolder dir;
    const auto file = dir.write("app.ini", "[Other]\r\nKey=1\r\n[Recent File List]\r\nFile1=/old.FPC\r\n"
                                           "File2=\r\nFile3=/third.FPC\r\nFile4=/beyond.FPC\r\n");
    plat::RecentFileList list(file, "Recent File List", 3);
    list.load();
    EXPECT_EQ(list.entries(), (Entries{"/old.FPC", "/third.FPC"})); // empty skipped, File4 beyond the size

    list.remove(0);
    list.add("/new \xE4\xB8\xAD.FPC");
    ASSERT_TRUE(list.save());
    EXPECT_EQ(plat::profileReadString(file, "Other", "Key", ""), "1");
    EXPECT_EQ(plat::profileReadString(file, "Recent File List", "File1", ""), "/new \xE4\xB8\xAD.FPC");
    EXPECT_EQ(plat::profileReadString(file, "Recent File List", "File2", ""), "/third.FPC");
    // The saved list has two entries, so File1 and File2 are rewritten and the old File3 must go;
    // otherwise the next load would bring /third.FPC back twice.
    EXPECT_FALSE(plat::profileFind(file, "Recent File List", "File3").has_value());

    plat::RecentFileList again(file, "Recent File List", 3);
    again.load();
    EXPECT_EQ(again.entries(), list.entries());
}

} // namespace
