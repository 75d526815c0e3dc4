// The flat functions that find a connection row's station in the connection file.
#include "connection_fixture.h"
#include "kestrom/link.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using conntest::ConnectionFixture;
using conntest::header;
using conntest::numberedRows;

// Puts the selection type back to 0 after each test, even when a failed ASSERT has ended the test
// early, so that type 2 cannot carry over into the next one.
class ConnectionExports : public ConnectionFixture {
protected:
    void TearDown() override { (void)srvPrd_SetConnectType(0); }
};

// The header selects row 6, and numberedRow() gives row n station n, so the selected row and its
// station both read as 6 here.
TEST_F(ConnectionExports, ReadARowOfTheFile) {
    folder.write("KORV.CST", header(6) + numberedRows());
    int rows = 0;
    int station = 0;
    char name[SRVPRD_CONNECTION_NAME_SIZE] = {};
    int state = 0;
    ASSERT_EQ(srvPrd_AmpData_Rd(6, 0, &rows, &station, name, &state), 0);
    EXPECT_EQ(rows, 32);
    EXPECT_EQ(station, 6);
    EXPECT_STREQ(name, "Drive 6");
    EXPECT_EQ(state, 2);
    // Rows 0 and 33 lie just outside 1..32. The second call also shows that a bad row is refused
    // when no output pointer is given.
    EXPECT_EQ(srvPrd_AmpData_Rd(0, 0, &rows, &station, name, &state), -5);
    EXPECT_EQ(srvPrd_AmpData_Rd(33, 0, nullptr, nullptr, nullptr, nullptr), -5);

    short row = 0;
    ASSERT_EQ(srvPrd_Amp_Rd(&row), 0);
    EXPECT_EQ(row, 6);
    ASSERT_EQ(srvPrd_TargetAmpKyoku_Rd(&station), 0);
    EXPECT_EQ(station, 6);

    int count = 0;
    int first = 0;
    // Gives the first usable row and not the selected one: row 1 with station 1, although the
    // header selects row 6.
    ASSERT_EQ(srvPrd_Yukou_AmpData_Rd(&count, &first, &station, name, &state), 0);
    EXPECT_EQ(count, 32);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(station, 1);
    EXPECT_STREQ(name, "Drive 1");
}

// Tells two failures apart: -3 while the folder holds no connection file, and -5 once the file is
// there but its header selects row 0.
TEST_F(ConnectionExports, ReportTheFileAndTheSelection) {
    short row = 0;
    int station = 0;
    int count = 0;
    EXPECT_EQ(srvPrd_Amp_Rd(&row), -3);
    EXPECT_EQ(srvPrd_AmpData_Rd(1, 0, nullptr, &station, nullptr, nullptr), -3);
    EXPECT_EQ(srvPrd_TargetAmpKyoku_Rd(&station), -3);
    EXPECT_EQ(srvPrd_Open_SysCondition_Rd_Close(0), -3);
    EXPECT_EQ(srvPrd_Yukou_AmpData_Rd(&count, nullptr, nullptr, nullptr, nullptr), -3);
    EXPECT_EQ(count, 0);

    folder.write("KORV.CST", header(0) + numberedRows());
    EXPECT_EQ(srvPrd_TargetAmpKyoku_Rd(&station), -5);
    EXPECT_EQ(srvPrd_Open_SysCondition_Rd_Close(0), -5);
}

// The two files hold different stations in their selected rows, so the station shows which file
// was read: 256 from REZ.CON under type 2, and 3 from KORV.CST after the type goes back to 0.
TEST_F(ConnectionExports, SelectionTypeTwoReadsTheSingleRowFile) {
    folder.write("KORV.CST", header(3) + numberedRows());
    folder.write("REZ.CON", header(1) + "1,1,256,0,0,Simulator,0\r\n");
    ASSERT_EQ(srvPrd_SetConnectType(2), 0);
    int station = 0;
    ASSERT_EQ(srvPrd_TargetAmpKyoku_Rd(&station), 0);
    EXPECT_EQ(station, 256);

    ASSERT_EQ(srvPrd_SetConnectType(0), 0);
    ASSERT_EQ(srvPrd_TargetAmpKyoku_Rd(&station), 0);
    EXPECT_EQ(station, 3);
}

// Uses the built program folder instead of the fixture's temporary one, so it checks the files as
// they are delivered.
TEST(ConnectionShipped, TheShippedFilesSelectTheSimulator) {
    for (const char* file : {"KORV.CST", "REZ.CON"}) {
        SCOPED_TRACE(file);
        std::string path = (testsupport::builtProgramFolder() / file).string();
        CConnectedSetData table;
        ASSERT_EQ(table.readData(path.data()), 0);
        EXPECT_EQ(table.getConnectionNo(), 1);
        stConnectedSet r{};
        ASSERT_EQ(table.getInformation(1, &r), 0);
        EXPECT_EQ(r.nEnable, 1);
        EXPECT_EQ(r.nStation, 256);
    }
}

} // namespace
