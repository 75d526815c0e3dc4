// A program folder with the English language library and a small function-code table, TEST.fpb, for the
// tests of parameter files and print lists.
#pragma once

#include "kestrom/paramset.h"
#include "kestrom/table.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace filestest {

// The unit column carries the unit padded to 26 bytes and then the category.
inline std::string unitColumn(std::string_view unit, std::string_view category) {
    std::string s(unit);
    s.resize(26, ' ');
    return s + std::string(category);
}

// Six codes in four groups: F07 (2 decimals), F14 (hexadecimal), E01 (access level 1, "OFF" special
// value, no unit), H43 (read-only by rule), P02 (signed, 1 decimal, access level 2), u97.
inline std::string testTable() {
    std::string t = "TEST,6\r\nIndex,Group,Number,TitleC,TitleE,HelpC,HelpE,Default,Stop,Min,Max,Step,Unit,"
                    "Hex,Wire,Visible,ReadOnly,Attribute,Scope,Edit,Special,Access,End\r\n";
    t += "1,0,07,,Acceleration time 1,,,6.00,0,0.00,3600,0.01," + unitColumn("s", "KK") +
         ",0,0,1,0,5,0,2,0,0,$\r\n";
    t += "2,0,14,,Restart mode,,,0x1A,0,0,0xFF,1," + unitColumn("-", "KK") + ",1,0,1,0,14,0,1,0,0,$\r\n";
    t += "3,1,01,,Terminal X1,,,0,1,0,100,1," + unitColumn("", "") + ",0,1,1,0,1,0,1,4,1,$\r\n";
    t += "4,4,43,,Fan running time,,,0,0,0,65535,1," + unitColumn("h", "DD") + ",0,4,1,0,1,0,1,0,0,$\r\n";
    t += "5,3,02,,Motor rated current,,,-1.5,1,-100.0,100.0,0.1," + unitColumn("A", "KK") +
         ",0,3,1,0,4,0,2,0,2,$\r\n";
    t += "6,90,97,,Initial values,,,0,0,0,5,1," + unitColumn("-", "KK") + ",0,250,1,1,1,0,1,0,0,$\r\n";
    return t;
}

// Column titles of a parameter file in the English library.
inline constexpr std::string_view kColumnTitles =
    "No., Value, Default, Upper limit, Lower limit, Mark, Changed, Selected, Visible, Stop only, Read only, "
    "Unit, Special\r\n";

class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copyShipped("resENG.DLL");
        folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
        folder.write("FP_GROUP.INI", "[FP_GROUP]\r\nFirst,Index,List name\r\n7,1,Shipped\r\n[GRP_END]\r\n");
        folder.write("TEST.fpb", testTable());
    }

    // A set loaded from TEST.fpb with model kind 0.
    [[nodiscard]] std::unique_ptr<SPrdPara_Data> loadedSet() const {
        auto set = std::make_unique<SPrdPara_Data>();
        EXPECT_EQ(srvPrd_ParaIni_XRd(0, 0, set.get(), 1, (folder / "TEST.fpb").c_str(), 0), 0);
        return set;
    }

    [[nodiscard]] std::string path(std::string_view name) const { return (folder / name).string(); }

    testsupport::ProgramFolder folder;
};

} // namespace filestest
