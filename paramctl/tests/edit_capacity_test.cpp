/*
 * Changes the voltage class or capacity of a parameter set and checks the defaults and limits that
 * are then loaded from a CSV file named in TevraINV.ini. A new value for u96 or u98 through
 * srvPrd_Para_Dat_Chg sets off such a load, and srvPrd_Para_ChangeVoltCapa does it directly.
 * Either the records take the numbers of the file, or an error comes back and the set must stay
 * the same byte for byte. The remaining tests list the class names and capacity texts of the same
 * file.
 */
#include "edit_set_fixture.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "testsupport/tempfolder.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using edittest::SetBuilder;

// Voltage classes 1..4 at positions 0..3: class 1 has a short line, class 2 no lines at all.
constexpr const char* kCapacityFile =
    "Test capacities\r\n"
    "1PH 100V,1,0,4,0,0.06,0.1,0.2,0.4,0.75\r\n"
    "1,F07,-,0,100,1,2,3\r\n"
    "1PH 200V,0,0,6,0\r\n"
    "3PH 200V,4,0,9,0,0.06,0.1,0.2,0.4,0.75,1.5,2.2,3.7,5.5,7.5\r\n"
    "1,F05,V,80,240,220,220,220,220,220,220,220,220,220,220\r\n"
    "2,F07,-,0.00,3600.00,0.5,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,9.5\r\n"
    "3,F11,%,20,200,1,2,3,4,5,6,7,8,9,50\r\n"
    "4,X99,-,0,1,0,0,0,0,0,0,0,0,0,0\r\n"
    "3PH 400V,3,0,12,0,0.06,0.1,0.2,0.4,0.75,1.5,2.2,3.7,5.5,7.5,11,15,18.5\r\n"
    "1,F05,V,160,500,380,380,380,380,380,380,380,380,380,380,380,380,380\r\n"
    "2,F07,-,0.00,3600.00,10,11,12,13,14,15,16,17,18,19,20,21,22\r\n"
    "3,F11,%,20,135,1,2,3,4,5,6,7,8,9,40,42,44,46\r\n";

class Capacity : public ::testing::Test {
protected:
    void SetUp() override {
        // CapaFile1 names a file that is not written here; DirectChangeResults relies on its
        // absence.
        folder.write("TevraINV.ini", "[InverterType]\r\nCapaFile0=capa.csv\r\nCapaFile1=capa_fp.csv\r\n");
        // A class line gives the number of its code lines and, in the fourth field, its highest
        // capacity position. A code line gives code, unit, lower and upper limit, then one default
        // per position; with the unit % the limits are percentages of that default. X99 matches no
        // record of this set, and the load of its block still succeeds.
        folder.write("capa.csv", kCapacityFile);
        // add returns the index of the new record, which rec and the change calls take.
        u96 = b.add({"u96", 0x2034, 0, 0xFFFF, 14});
        u98 = b.add({"u98", 9, 0, 38, 28});
        f05 = b.add({"F05", 400, 80, 500});
        f07 = b.add({"F07", 6, 0, 3600, 11});
        f11 = b.add({"F11", 15, 0, 600, 19});
        // Derives the class from the last hexadecimal digit of u96, 0x2034 giving 4, and the
        // capacity position from u98. The tests build on this start, so a failure here ends them
        // at once.
        ASSERT_EQ(srvPrd_Sys_Dat_Chg(&b.set()), 0);
        ASSERT_EQ(b.set().wVoltClass, 4);
        ASSERT_EQ(b.set().wU98Word, 9);
    }

    // The set as it stands, to show that a refused change leaves every byte alone.
    std::unique_ptr<SPrdPara_Data> snapshot() {
        auto copy = std::make_unique<SPrdPara_Data>();
        // memcpy takes the padding bytes along, which a plain assignment need not do; otherwise
        // memcmp could report a difference in an unchanged set.
        std::memcpy(static_cast<void*>(copy.get()), &b.set(), sizeof(SPrdPara_Data));
        return copy;
    }
    bool unchangedSince(const SPrdPara_Data& before) {
        // Covers the whole struct, so a changed flag or limit in some other record shows up too.
        return std::memcmp(&before, &b.set(), sizeof(SPrdPara_Data)) == 0;
    }

    testsupport::ProgramFolder folder;
    SetBuilder b{3};
    int u96 = 0, u98 = 0, f05 = 0, f07 = 0, f11 = 0;
};

// The capacity position stays at 9, which picks the last default of each line in the block of
// class 3. F05 has to move with the class: its old value 400 lies above the new upper limit 240.
TEST_F(Capacity, NewVoltageClassLoadsItsBlockAtTheCurrentCapacity) {
    ASSERT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u96, 0x2033), 0);
    EXPECT_EQ(b.set().wVoltClass, 3);
    EXPECT_EQ(b.rec(f05).dValue, 220.0); // voltage codes follow a new class
    EXPECT_EQ(b.rec(f05).dMax, 240.0);
    EXPECT_EQ(b.rec(f07).dDefault, 9.5);
    EXPECT_EQ(b.rec(f07).dValue, 9.5);
    EXPECT_EQ(b.rec(f07).dRefValue, 9.5);
    EXPECT_EQ(b.rec(f07).dMin, 0.0);
    EXPECT_EQ(b.rec(f07).dMax, 3600.0);
    // Percent limits: default 50 with 20 % and 200 %.
    EXPECT_EQ(b.rec(f11).dDefault, 50.0);
    EXPECT_EQ(b.rec(f11).dMin, 10.0);
    EXPECT_EQ(b.rec(f11).dMax, 100.0);
    EXPECT_EQ(b.rec(u96).dValue, double(0x2033));
    EXPECT_EQ(b.rec(u96).bChanged, 1);
}

// Position 11 gives 21 for F07 and 44 for F11. F05 keeps 400 although its line says 380, since the
// class stays the same.
TEST_F(Capacity, NewCapacityLoadsItsDefaultsButNotTheVoltageCodes) {
    ASSERT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u98, 11), 0);
    EXPECT_EQ(b.set().wU98Word, 11);
    EXPECT_EQ(b.rec(f05).dValue, 400.0);
    EXPECT_EQ(b.rec(f07).dValue, 21.0);
    EXPECT_EQ(b.rec(f11).dDefault, 44.0);
    EXPECT_EQ(b.rec(f11).dMin, 8.0);  // whole part of 8.8
    EXPECT_EQ(b.rec(f11).dMax, 59.0); // whole part of 59.4
}

TEST_F(Capacity, ClassesAndCapacitiesTheFileRefusesChangeNothing) {
    // One snapshot serves all the cases below, because each of them must leave the set as it was.
    const auto before = snapshot();
    struct Case {
        int index;
        double value;
        const char* what;
    };
    for (const Case& c :
         {Case{u98, 13, "capacity past the class's highest"}, Case{u96, 0x2030, "voltage class 0"},
          Case{u96, 0x2035, "class past the last block"}, Case{u96, 0x2032, "class without code lines"},
          Case{u96, 0x203F, "class 15"}}) {
        EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), c.index, c.value), SRVPRD_ERR_RANGE) << c.what;
        EXPECT_TRUE(unchangedSince(*before)) << c.what;
    }
    // Class 3 (positions 0..9) cannot hold capacity 11.
    ASSERT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u98, 11), 0);
    // A new snapshot is needed, because the accepted change to capacity 11 altered the set.
    const auto at11 = snapshot();
    EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u96, 0x2033), SRVPRD_ERR_RANGE);
    EXPECT_TRUE(unchangedSince(*at11));
}

// A default that is no number, or lies outside the limits its line gives, would become the code's value
// and reach the drive: the file refuses the change.
TEST_F(Capacity, ALineWithAFieldThatIsNoNumberOrADefaultOutsideItsLimitsRefuses) {
    const std::string good = "2,F07,-,0.00,3600.00,10,11,12,13,14,15,16,17,18,19,20,21,22";
    struct Case {
        const char* what;
        std::string line;
    };
    // The bad defaults stand at position 10, the very capacity that is then asked for.
    const Case cases[] = {
        {"a default that is no number", "2,F07,-,0.00,3600.00,10,11,12,13,14,15,16,17,18,19,abc,21,22"},
        {"a default with more beside it", "2,F07,-,0.00,3600.00,10,11,12,13,14,15,16,17,18,19,20s,21,22"},
        {"a default above its limit", "2,F07,-,0.00,3600.00,10,11,12,13,14,15,16,17,18,19,99999,21,22"},
        {"a limit that is no number", "2,F07,-,0.00,36x0,10,11,12,13,14,15,16,17,18,19,20,21,22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the whole file each time, so a run contains just its own bad line. The text
        // in good must match a line of kCapacityFile exactly, because replace throws when find
        // returns npos.
        std::string file = kCapacityFile;
        file.replace(file.find(good), good.size(), c.line);
        folder.write("capa.csv", file);
        const auto before = snapshot();
        EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u98, 10), SRVPRD_ERR_RANGE);
        EXPECT_TRUE(unchangedSince(*before));
    }
    folder.write("capa.csv", kCapacityFile);
    // Succeeds as soon as the good file is back, which shows that the file is read again for a
    // change and that the refusals left nothing behind.
    EXPECT_EQ(srvPrd_Para_Dat_Chg(&b.set(), u98, 10), 0);
    EXPECT_EQ(b.rec(f07).dValue, 20.0);
}

// The third argument is the position of the class block counted from 0, so 3 means class 4, and
// the fourth is the capacity position. Block 0 has F07 defaults at positions 0 to 2 and therefore
// none at 4.
TEST_F(Capacity, DirectChangeResults) {
    const auto before = snapshot();
    EXPECT_EQ(srvPrd_Para_ChangeVoltCapa(&b.set(), 0, -1, 2, 0), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_ChangeVoltCapa(&b.set(), 0, 0, 4, 0), SRVPRD_ERR_GENERAL)
        << "line without that default";
    EXPECT_EQ(srvPrd_Para_ChangeVoltCapa(&b.set(), 1, 3, -1, 0), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_ChangeVoltCapa(nullptr, 1, 3, 9, 0), SRVPRD_ERR_GENERAL);
    b.set().nModelKind = 2; // kind 2 has its own file, which is missing
    EXPECT_EQ(srvPrd_Para_ChangeVoltCapa(&b.set(), 1, 3, 9, 0), SRVPRD_ERR_FILE);
    // Put back before the comparison, because the snapshot holds kind 3.
    b.set().nModelKind = 3;
    EXPECT_TRUE(unchangedSince(*before));

    // Keeping the current values changes only limits and defaults.
    b.rec(f07).dValue = 33;
    // The last argument, 1, keeps the values: F07 stays at 33 while its default becomes 20, the
    // entry at position 10.
    EXPECT_EQ(srvPrd_Para_ChangeVoltCapa(&b.set(), 1, 3, 10, 1), 0);
    EXPECT_EQ(b.rec(f07).dValue, 33.0);
    EXPECT_EQ(b.rec(f07).dDefault, 20.0);
    EXPECT_EQ(b.rec(f05).dValue, 400.0);
    EXPECT_EQ(b.rec(f05).dMin, 160.0);
}

// Kind 2 reads the file named by CapaFile1. Its one block has two capacities, and position 1 picks
// 71.
TEST_F(Capacity, ModelKind2ReadsItsOwnFile) {
    folder.write("capa_fp.csv", "FP\r\n3PH 200V,1,0,1,0,0.06,0.1\r\n1,F07,-,0,100,70,71\r\n");
    b.set().nModelKind = 2;
    EXPECT_EQ(srvPrd_Para_ChangeVoltCapa(&b.set(), 0, 0, 1, 0), 0);
    EXPECT_EQ(b.rec(f07).dValue, 71.0);
}

TEST_F(Capacity, VoltageAndCapacityLists) {
    int count = -1;
    char volts[SRVPRD_VOLT_LIST_SIZE];
    ASSERT_EQ(srvPrd_Para_getVoltStringList(&b.set(), &count, volts), 0);
    EXPECT_EQ(count, 4);
    EXPECT_STREQ(volts, "1PH 100V,1PH 200V,3PH 200V,3PH 400V");

    char list[SRVPRD_CAPACITY_LIST_SIZE];
    ASSERT_EQ(srvPrd_Para_getCapacityStringList(&b.set(), 0, list), 0);
    EXPECT_STREQ(list, "0.06,0.1,0.2,0.4,0.75\n");
    ASSERT_EQ(srvPrd_Para_getCapacityStringList(&b.set(), 1, list), 0);
    EXPECT_STREQ(list, "\n"); // a header without capacity texts still ends its line
    // The four classes take positions 0 to 3. Position 4 is refused, and the list is emptied so
    // that the text of the call before does not remain.
    EXPECT_EQ(srvPrd_Para_getCapacityStringList(&b.set(), 4, list), SRVPRD_ERR_GENERAL);
    EXPECT_STREQ(list, "");

    // The first line is a title and not a class, so this file is accepted and yields an empty
    // list.
    folder.write("capa.csv", "Title only\r\n");
    ASSERT_EQ(srvPrd_Para_getVoltStringList(&b.set(), &count, volts), 0);
    EXPECT_EQ(count, 0);
    EXPECT_STREQ(volts, "");

    folder.write("TevraINV.ini", "[InverterType]\r\n");
    // Starts at 7 so that the 0 expected below proves the failing call resets the count.
    count = 7;
    EXPECT_EQ(srvPrd_Para_getVoltStringList(&b.set(), &count, volts), SRVPRD_ERR_FILE);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(srvPrd_Para_getCapacityStringList(&b.set(), 0, list), SRVPRD_ERR_FILE);
}

TEST_F(Capacity, VoltageListKeepsToItsBuffer) {
    std::string file = "Many classes\r\n";
    // Joined with commas, the 100 names would take 889 characters.
    for (int i = 0; i < 100; ++i) {
        file += "Class " + std::to_string(i) + ",0,0,0,0\r\n";
    }
    folder.write("capa.csv", file);
    int count = 0;
    // Eight extra bytes filled with x follow the size the call may use; the first of them shows a
    // write past the end.
    char volts[SRVPRD_VOLT_LIST_SIZE + 8];
    std::memset(volts, 'x', sizeof volts);
    ASSERT_EQ(srvPrd_Para_getVoltStringList(&b.set(), &count, volts), 0);
    const std::string list(volts);
    EXPECT_LT(list.size(), static_cast<std::size_t>(SRVPRD_VOLT_LIST_SIZE));
    EXPECT_EQ(volts[SRVPRD_VOLT_LIST_SIZE], 'x');
    // The count must agree with the names that are really in the list, and the last of these must
    // be a whole name, not a cut one.
    EXPECT_EQ(count, 1 + static_cast<int>(std::count(list.begin(), list.end(), ',')));
    EXPECT_TRUE(list.ends_with("Class " + std::to_string(count - 1)));
}

} // namespace
