/*
 * Checks the integer and text rules of ModelSettingsSection against a model file in a temporary
 * program folder, and sets its integers beside those of ReadModelIniInt. The section is made once,
 * before the file is emptied.
 */
#include "settings/modelsettingssection.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct IntCase {
    const char* key;
    int expected;    // default 77
    int programRule; // what ReadModelIniInt gives
};

TEST(ModelSettingsSection, IntegersMustBeginWithADigitAndTextsAreCutOnACharacter) {
    testsupport::ProgramFolder folder;
    testsupport::LanguageScope english("ENG");
    // English language selects the "_ENG" entry, which leads kind 0 to model.ini.
    folder.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n");
    folder.write("model.ini",
                 "[DataMonitor]\r\nPlain=12\r\nUnit=12ms\r\nEmpty=\r\nWord=abc\r\nNegative=-3\r\n"
                 "Huge=99999999999\r\nTitle=Ausgangsstr\xC3\xB6me\r\n");
    const drovane::ModelSettingsSection section("DataMonitor", 0);
    // Empty, Word and Negative are where the two rules differ. Huge takes its second expectation
    // from ReadModelIniInt itself, so that row fixes only the section's result.
    for (const IntCase& c : {IntCase{"Plain", 12, 12}, IntCase{"Unit", 12, 12}, IntCase{"Empty", 77, 0},
                             IntCase{"Word", 77, 0}, IntCase{"Negative", 77, -3}, IntCase{"Missing", 77, 77},
                             IntCase{"Huge", 77, drovane::ReadModelIniInt("DataMonitor", "Huge", 0, 77)}}) {
        EXPECT_EQ(section.readInt(c.key, 77), c.expected) << c.key;
        EXPECT_EQ(drovane::ReadModelIniInt("DataMonitor", c.key, 0, 77), c.programRule) << c.key;
    }
    EXPECT_EQ(section.readString("Title"), "Ausgangsstr\xC3\xB6me");
    // Capacity 13 leaves 12 bytes: 11 letters fit, but the character in bytes 12 and 13 does not.
    // Capacity 14 takes it whole.
    EXPECT_EQ(section.readString("Title", 13), "Ausgangsstr") << "the two-byte character does not fit";
    EXPECT_EQ(section.readString("Title", 14), "Ausgangsstr\xC3\xB6");
    EXPECT_EQ(section.readString("Title", 0), "");
    EXPECT_EQ(section.readString("Missing"), "");

    folder.write("model.ini", "");
    EXPECT_EQ(section.readInt("Plain", 77), 12) << "read once, when it was made";
}

} // namespace
