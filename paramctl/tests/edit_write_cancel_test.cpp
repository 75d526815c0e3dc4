/*
 * Checks how the list of write-cancelled codes is read for a model kind. TevraINV.ini names a
 * model settings file by kind, and the FncNN keys in its [TPWrtCancelFnc] section hold the names,
 * up to the number in NumOfFnc.
 */
#include "edit/write_cancel_list.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kestrom::edit::WriteCancelList;
using Names = std::vector<std::string>;

class WriteCancel : public ::testing::Test {
protected:
    void SetUp() override {
        // Kind 3 leads to model.ini, kind 1 to a file that does not exist and kind 2 to an empty
        // name.
        folder.write("TevraINV.ini",
                     "[INIFILE]\r\nIniFile3=model.ini\r\nIniFile1=missing.ini\r\nIniFile2=\r\n");
    }
    void model(const std::string& section) {
        // The same key in another section comes first, so a search that ignored sections would
        // return Q01.
        folder.write("model.ini", "[Other]\r\nFnc00=Q01\r\n" + section);
    }
    testsupport::ProgramFolder folder;
};

TEST_F(WriteCancel, ReadsTheNamesFromZeroToTheCount) {
    // A count of 3 covers numbers 0 to 3, so Fnc04 is left out. Empty names are skipped, and Fnc2
    // and Fnc003 do not stand for numbers 2 and 3.
    model("[TPWrtCancelFnc]\r\n"
          "NumOfFnc=3\r\n"
          "Fnc03=y01\r\n"
          "Fnc00=F00\r\n"
          "Fnc01=\r\n"
          "fnc02=H03\r\n"
          "FNC02=ignored, the first key of a number wins\r\n"
          "Fnc2=Z98\r\n"
          "Fnc003=Z97\r\n"
          "Fnc04=y02\r\n");
    const WriteCancelList list = WriteCancelList::forModelKind(3);
    EXPECT_EQ(list.names(), (Names{"F00", "H03", "y01"}));
    EXPECT_TRUE(list.contains("H03"));
    EXPECT_FALSE(list.contains("h03"));
    EXPECT_FALSE(list.contains("H0"));
    EXPECT_FALSE(list.contains("y02"));
}

TEST_F(WriteCancel, CountDefaultsToZeroAndNamesAreCut) {
    model("[TPWrtCancelFnc]\r\nFnc00=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nFnc01=F01\r\n");
    // 26 letters are cut to 19.
    EXPECT_EQ(WriteCancelList::forModelKind(3).names(), (Names{"ABCDEFGHIJKLMNOPQRS"}));
}

TEST_F(WriteCancel, AHugeCountReadsOnlyTheKeysThereAre) {
    model("[TPWrtCancelFnc]\r\nNumOfFnc=2000000000\r\nFnc1999999999=E01\r\nFnc100=C01\r\nFnc05=F05\r\n");
    // Ordered by number, not by place in the file.
    EXPECT_EQ(WriteCancelList::forModelKind(3).names(), (Names{"F05", "C01", "E01"}));
}

TEST_F(WriteCancel, KeepsAtMost1500Names) {
    std::string section = "[TPWrtCancelFnc]\r\nNumOfFnc=1600\r\n";
    for (int i = 0; i <= 1600; ++i) {
        section +=
            "Fnc" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=N" + std::to_string(i) + "\r\n";
    }
    model(section);
    const WriteCancelList list = WriteCancelList::forModelKind(3);
    // Of N0 to N1600, the first 1500 stay.
    ASSERT_EQ(list.size(), WriteCancelList::kMaxEntries);
    EXPECT_EQ(list.names().back(), "N1499");
}

TEST_F(WriteCancel, NoModelSettingsFileGivesAnEmptyList) {
    model("[TPWrtCancelFnc]\r\nNumOfFnc=0\r\nFnc00=F00\r\n");
    // Proves the file is readable, so the zeros below come from the kind.
    EXPECT_EQ(WriteCancelList::forModelKind(3).size(), 1U);
    for (const int kind : {0, 1, 2, 4, 21, -1}) {
        EXPECT_EQ(WriteCancelList::forModelKind(kind).size(), 0U) << kind;
    }
    folder.write("TevraINV.ini", "");
    EXPECT_EQ(WriteCancelList::forModelKind(3).size(), 0U);
}

} // namespace
