/*
 * Holds the settings file that ships with the program to the values and entries the code expects.
 * The test copies the shipped TevraINV.ini into a program folder of its own and reads it in two
 * ways: through the application's ini readers where the value matters, and through a lookup on the
 * file itself where an entry only has to exist. At the end it walks the raw bytes to check the
 * line ends.
 */
#include "platform/profile.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

namespace key = drovane::inikey;

TEST(ShippedSettings, CarryTheFrameworkSectionsWithTheirDefaults) {
    testsupport::ProgramFolder folder;
    folder.copyShipped("TevraINV.ini");

    struct IntKey {
        std::string_view section;
        std::string_view key;
        int expected;
    };
    const IntKey ints[] = {
        {key::kTrialRun, key::kTrialRunEnable, 1},
        {key::kFileSerive, key::kInitialMenu, 1},
        {key::kWindow, key::kMainWndZoomed, 0},
        {key::kWindow, key::kMainWndX, -1},
        {key::kWindow, key::kMainWndY, -1},
        {key::kWindow, key::kMainWndW, 800},
        {key::kWindow, key::kMainWndH, 600},
        {key::kConnect, key::kCheckInterval, 1000},
        {key::kConnect, key::kConnectionCheck, 0},
        {key::kInvFunction, key::kNumofFunction, 2},
        {key::kCommSetting, key::kConnectTargetCount, 1},
    };
    // The fallback -999 equals no expected value, so a missing key fails here. With -1 as the
    // fallback, a lost window position would pass unnoticed, as -1 is also its shipped value.
    for (const auto& k : ints) {
        EXPECT_EQ(drovane::ReadAppIniInt(k.section, k.key, -999), k.expected) << k.section << " " << k.key;
    }
    EXPECT_EQ(drovane::ReadAppIniString(key::kLanguage, key::kLanguageName), "ENG");

    // Every inverter type has a name and is enabled; the model settings entries and the others are there.
    const int types = drovane::ReadAppIniInt(key::kInverterType, key::kNumOfInverter, 6);
    // With a count of 0 the loop below would check nothing and still pass.
    ASSERT_GT(types, 0);
    for (int i = 0; i < types; ++i) {
        // The same key, prefix plus index from 0, is looked up in two sections: one holds the
        // name, the other the enable flag.
        const std::string name = std::string(key::kInverterPrefix) + std::to_string(i);
        EXPECT_FALSE(drovane::ReadAppIniString(key::kInverterType, name).empty()) << name;
        EXPECT_EQ(drovane::ReadAppIniInt(key::kEnableInverter, name, -999), 1) << name;
    }
    const auto file = folder / "TevraINV.ini";
    // The element type is deduced from the first pair, so that one is written out and the braced
    // ones convert to it. Only presence is tested; the values are free to change.
    for (const auto& [section, entry] : {std::pair{key::kIniFileSection, std::string_view("IniFile0")},
                                         {key::kIniFileSection, "IniFile1_ENG"},
                                         {key::kDataFolder, key::kDataFolderPath},
                                         {key::kCellColor, key::kCellNormal},
                                         {key::kCellColor, key::kCellError},
                                         {key::kCellColor, key::kCellModified},
                                         {key::kCellColor, key::kCellReserved},
                                         {key::kCommSetting, "ConnectTarget0"}}) {
        EXPECT_TRUE(plat::profileFind(file, section, entry).has_value()) << section << " " << entry;
    }

    const std::string bytes = folder.read("TevraINV.ini");
    // Visits each line feed and looks at the byte before it; at > 0 keeps a line feed at the very
    // start from indexing before the string. ASSERT stops at the first bad line instead of
    // reporting them all.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "line end without CR at byte " << at;
    }
}

} // namespace
