// The connection file: parsing, writing back and noticing an outside rewrite.
#include "connection_fixture.h"
#include "platform/lineio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

using conntest::ConnectionFixture;
using conntest::header;
using conntest::numberedRow;
using conntest::numberedRows;

// What one row must hold after the read. The row number counts from 1, and the fields after it
// follow the column order of a row line.
struct ExpectedRow {
    int row;
    int enable;
    int station;
    int station2;
    int flag;
    const char* name;
    int state;
};

// One file text with the expected readData() result, one row to check and the selected row. The
// row and the selection are checked after a failed read too, because a failure can leave part of
// the table filled.
struct ParseCase {
    const char* what;
    std::string text;
    int result;
    ExpectedRow check;
    int selected;
};

// Six characters more than the 64 that a name keeps.
const std::string kLongName(70, 'x');

class ConnectionParse : public ConnectionFixture {};

TEST_F(ConnectionParse, ReadsRowsAndRejectsBadFiles) {
    // A row is placed by the number at the start of its line and not by its position, so row 7
    // must read the same when the rows run from 32 down to 1.
    std::string reversed = header(3, 4, 1, 1);
    for (int n = SRVPRD_CONNECTION_ROWS; n >= 1; --n) {
        reversed += numberedRow(n);
    }
    // Result -1 means the header was not accepted, and no row is taken. Result -3 means a row line
    // was bad: the header's selection and the rows before it stay, and so do the fields read from
    // a line that ends early, as in row 4 with station 44. After an empty line nothing more is
    // read, so row 5 stays empty. The selection is kept even when its row has no station (station
    // 300 becomes 0, yet row 1 stays selected), but a selected row of 33 becomes 0.
    const ParseCase cases[] = {
        {"rows in reverse order", reversed, 0, {7, 1, 7, 0, 0, "Drive 7", 2}, 3},
        {"station 300 is none",
         header(1) + "1,1,300,256,1,Far,2\r\n" + numberedRows(2),
         0,
         {1, 1, 0, 256, 1, "Far", 2},
         1},
        {"state 7 is not probed",
         header() + "1,1,12,0,0,Odd,7\r\n" + numberedRows(2),
         0,
         {1, 1, 12, 0, 0, "Odd", 0},
         0},
        {"enable and flag other than 1 are 0",
         header() + "1,2,12,0,5,X,1\r\n" + numberedRows(2),
         0,
         {1, 0, 12, 0, 0, "X", 1},
         0},
        {"an over-long name is cut to 64 bytes",
         header() + "1,1,12,0,0," + kLongName + ",2\r\n" + numberedRows(2),
         0,
         {1, 1, 12, 0, 0, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 2},
         0},
        {"a missing row reads empty",
         header() + numberedRows(1, 4) + numberedRows(6),
         0,
         {5, 0, 0, 0, 0, "", 0},
         0},
        {"LF line ends",
         "INV:FLAG:CONNECTED SETTING:0001,2,0,0,0\nTitle\n1,1,9,0,0,Lf,1\n",
         0,
         {1, 1, 9, 0, 0, "Lf", 1},
         2},
        {"selected row 33 is not kept", header(33) + numberedRows(), 0, {1, 1, 1, 0, 0, "Drive 1", 2}, 0},
        {"a row line without its state",
         header(2) + numberedRows(1, 3) + "4,1,44,0,0,Short\r\n" + numberedRows(5),
         -3,
         {4, 1, 44, 0, 0, "Short", 0},
         2},
        {"row number 33",
         header(2) + numberedRows(1, 3) + "33,1,44,0,0,Wrong,2\r\n" + numberedRows(5),
         -3,
         {3, 1, 3, 0, 0, "Drive 3", 2},
         2},
        {"an empty line among the rows",
         header() + numberedRows(1, 3) + "\r\n" + numberedRows(5),
         -3,
         {5, 0, 0, 0, 0, "", 0},
         0},
        {"a bad header",
         "INV:FLAG;CONNECTED SETTING:0001,1,0,0,0\r\nTitle\r\n" + numberedRows(),
         -1,
         {1, 0, 0, 0, 0, "", 0},
         0},
        {"an empty file", "", -1, {1, 0, 0, 0, 0, "", 0}, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("KORV.CST", c.text);
        // A new table for each case, so that no row or selection of the case before can satisfy a
        // check.
        CConnectedSetData table;
        EXPECT_EQ(read(table, "KORV.CST"), c.result);
        stConnectedSet r{};
        ASSERT_EQ(table.getInformation(c.check.row, &r), 0);
        EXPECT_EQ(r.nEnable, c.check.enable);
        EXPECT_EQ(r.nStation, c.check.station);
        EXPECT_EQ(r.nStation2, c.check.station2);
        EXPECT_EQ(r.nFlag, c.check.flag);
        EXPECT_EQ(conntest::name(r), c.check.name);
        EXPECT_EQ(r.nState, c.check.state);
        EXPECT_EQ(table.getConnectionNo(), c.selected);
    }
}

TEST_F(ConnectionParse, HeaderFlagsAndDefaultPath) {
    folder.write("KORV.CST", header(3, 4, 1, 1) + numberedRows());
    CConnectedSetData table;
    // A null path makes readData() use KORV.CST in the program folder and store that full path in
    // m_szPath.
    ASSERT_EQ(table.readData(nullptr), 0);
    EXPECT_EQ(std::string(table.m_szPath), (folder / "KORV.CST").string());
    EXPECT_EQ(table.getConnectionNo(), 3);
    // getConnectionKNo() gives the station of the selected row, not the row number; both are 3
    // only because numberedRow() makes them equal.
    EXPECT_EQ(table.getConnectionKNo(), 3);
    EXPECT_EQ(table.getDPNetConnectionNo(), 4);
    EXPECT_EQ(table.getDP_NET_Connect(), 1);
    EXPECT_EQ(table.IsReadingFirstTime(), 1);

    // This header has three values instead of four, and the third is 2. The missing last flag
    // reads as 0, and a connect flag other than 1 becomes 0. Using the same table again shows that
    // a read replaces the two flags set to 1 before.
    folder.write("KORV.CST", "INV:FLAG:CONNECTED SETTING:0001,3,4,2\r\nTitle\r\n" + numberedRows());
    ASSERT_EQ(table.readData(nullptr), 0);
    EXPECT_EQ(table.getDP_NET_Connect(), 0);
    EXPECT_EQ(table.IsReadingFirstTime(), 0);
}

TEST_F(ConnectionParse, ReadingLeavesTheFileAsItWas) {
    const std::string text = header(1) + numberedRows();
    const auto path = folder.write("KORV.CST", text);
    // Without write permission, a read that opened the file for writing would fail here, except
    // when the tests run as root, which ignores the file mode.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    CConnectedSetData table;
    EXPECT_EQ(read(table, "KORV.CST"), 0);
    EXPECT_EQ(folder.read("KORV.CST"), text);
}

class ConnectionWrite : public ConnectionFixture {};

TEST_F(ConnectionWrite, WritesTheFullFormAndReadsItBackByteExact) {
    CConnectedSetData table;
    stConnectedSet r{};
    r.nEnable = 1;
    r.nStation = 12;
    r.nStation2 = 3;
    r.nFlag = 1;
    r.nState = 2;
    std::snprintf(r.szName, sizeof r.szName, "%s", "Pump 1");
    // The row has to be set before it is selected, because setConnectionNo() refuses a row without
    // a station.
    ASSERT_EQ(table.setConntectionInf(2, &r, 0), 0);
    ASSERT_EQ(table.setConnectionNo(2), 0);
    table.setDP_NET_Connect(1);
    ASSERT_EQ(write(table, "A.CST"), 0);

    // The header carries selected row 2, no DP-Net row, connect flag 1 and first-time flag 0. A
    // table that was not read from a file is written with all 32 rows, the empty ones as zeros
    // with an empty name.
    std::string expected = "INV:FLAG:CONNECTED SETTING:0001,2,0,1,0\r\nInverter connection list\r\n"
                           "1,0,0,0,0,,0\r\n2,1,12,3,1,Pump 1,2\r\n";
    for (int n = 3; n <= SRVPRD_CONNECTION_ROWS; ++n) {
        expected += std::to_string(n) + ",0,0,0,0,,0\r\n";
    }
    EXPECT_EQ(folder.read("A.CST"), expected);

    // Writing the table read back to a second file shows that reading loses nothing the format
    // carries.
    CConnectedSetData again;
    ASSERT_EQ(read(again, "A.CST"), 0);
    ASSERT_EQ(write(again, "B.CST"), 0);
    EXPECT_EQ(folder.read("B.CST"), expected);
}

// Written as it is, the line end in the name would split the row into two lines, and the next read
// would fail on them. CR and LF each become one blank, which is why two blanks stand between the
// words. Row 2 is checked to show that nothing spilled over into it.
TEST_F(ConnectionWrite, ANameWithALineEndStaysOnItsRow) {
    CConnectedSetData table;
    const stConnectedSet r{
        .nEnable = 1, .nStation = 5, .nStation2 = 0, .nFlag = 0, .nState = 2, .szName = "Pump\r\nhall"};
    ASSERT_EQ(table.setConntectionInf(1, &r, 0), 0);
    ASSERT_EQ(write(table, "A.CST"), 0);

    CConnectedSetData again;
    ASSERT_EQ(read(again, "A.CST"), 0);
    stConnectedSet back{};
    ASSERT_EQ(again.getInformation(1, &back), 0);
    EXPECT_STREQ(back.szName, "Pump  hall");
    EXPECT_EQ(back.nState, 2);
    ASSERT_EQ(again.getInformation(2, &back), 0);
    EXPECT_EQ(back.nStation, 0);
}

// REZ.CON holds one row, and the table remembers which rows the file had, so writing it back does
// not add 31 empty ones. Once row 3 is set it follows row 1 directly, and row 2 is still left out.
TEST_F(ConnectionWrite, AShortFileIsWrittenBackInItsForm) {
    const std::string single = header(1) + "1,1,256,0,0,Simulator,0\r\n";
    folder.write("REZ.CON", single);
    CConnectedSetData table;
    ASSERT_EQ(read(table, "REZ.CON"), 0);
    ASSERT_EQ(write(table, "REZ.CON"), 0);
    EXPECT_EQ(folder.read("REZ.CON"), single);

    // A row set since is written too, in row order.
    stConnectedSet r{};
    r.nEnable = 1;
    r.nStation = 4;
    ASSERT_EQ(table.setConntectionInf(3, &r, 0), 0);
    ASSERT_EQ(write(table, "REZ.CON"), 0);
    EXPECT_EQ(folder.read("REZ.CON"), single + "3,1,4,0,0,,0\r\n");
}

// After a -3 the table holds only part of the file, so writing it would destroy the rows that were
// not read. The refusal covers the named path and the default path alike, and the file must stay
// byte for byte the same.
TEST_F(ConnectionWrite, ATableWhoseReadFailedIsNotWrittenOverTheFile) {
    const std::string broken = header(1) + numberedRows(1, 3) + "4,bad\r\n" + numberedRows(5);
    folder.write("KORV.CST", broken);
    CConnectedSetData table;
    ASSERT_EQ(read(table, "KORV.CST"), -3);
    EXPECT_EQ(write(table, "KORV.CST"), -1);
    EXPECT_EQ(table.writeData(nullptr), -1);
    EXPECT_EQ(folder.read("KORV.CST"), broken);

    // A copy carries the refusal; a good read lifts it.
    CConnectedSetData copy(table);
    EXPECT_EQ(write(copy, "KORV.CST"), -1);
    folder.write("KORV.CST", header() + numberedRows());
    ASSERT_EQ(read(table, "KORV.CST"), 0);
    EXPECT_EQ(write(table, "KORV.CST"), 0);
}

// Unlike a -3, a -1 does not block writing: no row was taken from the file, so none can be lost.
// The written file has 34 lines, made up of the header, the title and 32 rows.
TEST_F(ConnectionWrite, AMissingOrForeignFileMayBeReplaced) {
    CConnectedSetData table;
    ASSERT_EQ(read(table, "KORV.CST"), -1);
    ASSERT_EQ(write(table, "KORV.CST"), 0);
    EXPECT_EQ(plat::splitLines(folder.read("KORV.CST")).size(), 2u + SRVPRD_CONNECTION_ROWS);

    folder.write("KORV.CST", "not a connection file\r\n");
    ASSERT_EQ(read(table, "KORV.CST"), -1);
    EXPECT_EQ(write(table, "KORV.CST"), 0);
    EXPECT_EQ(plat::splitLines(folder.read("KORV.CST")).size(), 2u + SRVPRD_CONNECTION_ROWS);
}

TEST_F(ConnectionWrite, AFolderThatCannotBeWrittenFails) {
    CConnectedSetData table;
    EXPECT_EQ(write(table, "missing/KORV.CST"), -1);
}

class ConnectionChange : public ConnectionFixture {
protected:
    // Moves the modification time of the file by nanoseconds.
    void shiftTime(const std::string& path, const struct stat& from, long nanoseconds) {
        // utimensat() takes the access time first and the modification time second, so only the
        // second entry is shifted.
        struct timespec times[2] = {from.st_atim, from.st_mtim};
        times[1].tv_nsec += nanoseconds;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
};

TEST_F(ConnectionChange, NoticesAnOutsideRewrite) {
    const std::string path = folder.write("KORV.CST", header(1) + numberedRows()).string();
    CConnectedSetData table;
    ASSERT_EQ(read(table, "KORV.CST"), 0);
    EXPECT_EQ(table.IsChange(), 0);
    const struct stat taken = table.m_FileStat;
    // utimensat() refuses a nanosecond part above 999,999,999, so there must be room to add one.
    ASSERT_LT(taken.st_mtim.tv_nsec, 999'999'999);

    // The same size, one nanosecond later.
    folder.write("KORV.CST", header(2) + numberedRows());
    // Both the size and the whole seconds match the status taken at the read, so IsChange() has to
    // compare the nanoseconds to notice this rewrite.
    shiftTime(path, taken, 1);
    EXPECT_EQ(table.IsChange(), 1);

    // The same time, another size.
    folder.write("KORV.CST", header(2) + numberedRows(1, 31));
    // A shift of 0 puts the old modification time back, which leaves the missing row 32, and so
    // the size, as the difference to find.
    shiftTime(path, taken, 0);
    EXPECT_EQ(table.IsChange(), 1);

    // A fresh read takes the new status; a removed file is a change.
    ASSERT_EQ(read(table, "KORV.CST"), 0);
    EXPECT_EQ(table.IsChange(), 0);
    std::filesystem::remove(path);
    EXPECT_EQ(table.IsChange(), 1);
}

} // namespace
