// The entries of connection lists, the row read back from an entry, the connection file of a connection
// target and the entry a list selects, on connection files in a program folder of the test's own.
#include "kestrom/connectedset.h"
#include "testsupport/tempfolder.h"
#include "ui/controls/connectionlist.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using drovane::ConnectionList;

// The row is padded to two places and the station to three, so entries line up. Station 256 shows
// as S, and 300 leaves the brackets blank instead of widening them. An empty name still leaves the
// space after the bracket.
TEST(ConnectionList, EntryTextsShowRowStationAndName) {
    struct Case {
        int row;
        int station;
        const char* name;
        const char* text;
    };
    const Case cases[] = {{1, 256, "Simulated", "No. 1[  S] Simulated"},
                          {12, 5, "Pump", "No.12[  5] Pump"},
                          {32, 247, "", "No.32[247] "},
                          {3, 300, "Odd", "No. 3[   ] Odd"}};
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::connectionEntryText(c.row, c.station, c.name), c.text);
    }
}

// The number after "No." is enough: "No.7" gives 7 without any station. A missing number, row 0,
// another prefix and an empty text give no row rather than a default one.
TEST(ConnectionList, TheRowIsReadBackFromTheEntry) {
    struct Case {
        const char* text;
        std::optional<int> row;
    };
    const Case cases[] = {
        {"No. 1[  S] Simulated", 1}, {"No.32[247] x", 32},         {"No.7", 7},       {"No. x", std::nullopt},
        {"No.0[  1]", std::nullopt}, {"Nr. 1[  5]", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::rowOfEntry(c.text), c.row) << '"' << c.text << '"';
    }
}

class ConnectionFiles : public ::testing::Test {
protected:
    // A connection file of rows "row,enable,station,name" and the selected row.
    struct Row {
        int row;
        int enable;
        int station;
        const char* name;
        // Left out of most rows below, which then carry state 0: neither present nor absent.
        int state = 0;
    };
    // Builds the text a connection file holds: a header with the selected row as its second field,
    // a title line, then seven fields per row with two zeros between station and name. Names go in
    // unquoted, so a comma in one would shift the state field.
    void write(const char* file, std::initializer_list<Row> rows, int selected) const {
        std::string text =
            "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) + ",0,0,0\r\nTitle\r\n";
        for (const Row& r : rows) {
            text += std::to_string(r.row) + "," + std::to_string(r.enable) + "," + std::to_string(r.station) +
                    ",0,0," + r.name + "," + std::to_string(r.state) + "\r\n";
        }
        (void)program_.write(file, text);
    }

    ConnectionList list(int target) const {
        CConnectedSetData table;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one. After a failed read the test goes on with whatever the table
        // holds.
        EXPECT_EQ(drovane::readConnectionFile(table, target), 0);
        return drovane::listConnections(table, drovane::connectionFileFor(target).rows);
    }

    static std::vector<std::string> texts(const ConnectionList& list) {
        std::vector<std::string> result;
        for (const auto& entry : list.entries) {
            result.push_back(entry.text);
        }
        return result;
    }

    testsupport::ProgramFolder program_;
};

// Targets 0 and 1 share a file and its 32 rows; target 2 has a file of its own with a single row.
TEST_F(ConnectionFiles, TheTargetNamesTheFileAndItsRows) {
    struct Case {
        int target;
        const char* file;
        int rows;
    };
    const Case cases[] = {{0, "KORV.CST", 32}, {1, "KORV.CST", 32}, {2, "REZ.CON", 1}};
    for (const Case& c : cases) {
        const auto file = drovane::connectionFileFor(c.target);
        EXPECT_EQ(file.path, (program_ / c.file).string()) << c.target;
        EXPECT_EQ(file.rows, c.rows) << c.target;
    }
}

TEST_F(ConnectionFiles, ListsTheUsableRowsAndSelectsTheFilesRow) {
    // Row 2 is disabled and row 3 has station 0, so neither is listed. Row 9 shows that gaps
    // between row numbers do not end the list.
    const std::initializer_list<Row> rows = {
        {1, 1, 256, "Sim"}, {2, 0, 5, "Off"}, {3, 1, 0, "Empty"}, {4, 1, 7, "Pump"}, {9, 1, 12, "Fan"}};
    struct Case {
        const char* what;
        int selected;
        int index;
        int row;
    };
    // The index counts entries, not rows: with rows 1, 4 and 9 listed, row 4 stands at index 1.
    // When the file's row is not listed the index is -1 and the row 0, never a neighbouring entry.
    const Case cases[] = {
        {"a listed row", 4, 1, 4},
        {"the simulated drive", 1, 0, 1},
        {"a disabled row: nothing selected", 2, -1, 0},
        {"a row without station: nothing selected", 3, -1, 0},
        {"no row selected", 0, -1, 0},
    };
    for (const Case& c : cases) {
        write("KORV.CST", rows, c.selected);
        const ConnectionList found = list(0);
        EXPECT_EQ(texts(found),
                  (std::vector<std::string>{"No. 1[  S] Sim", "No. 4[  7] Pump", "No. 9[ 12] Fan"}))
            << c.what;
        EXPECT_EQ(found.selectedIndex, c.index) << c.what;
        EXPECT_EQ(found.selectedRow, c.row) << c.what;
    }
}

TEST_F(ConnectionFiles, TheSingleRowTargetListsRowOneOfItsOwnFile) {
    write("KORV.CST", {{1, 1, 5, "Line"}}, 1);
    // Row 2 is enabled and has a station, so only the target's limit of one row keeps it out. The
    // other file names a different drive for row 1, which would show if the wrong file were read.
    write("REZ.CON", {{1, 1, 9, "Single"}, {2, 1, 10, "Beyond"}}, 1);
    const ConnectionList found = list(2);
    EXPECT_EQ(texts(found), (std::vector<std::string>{"No. 1[  9] Single"}));
    EXPECT_EQ(found.selectedRow, 1);
}

// Each case sets three things against each other: the row as last read, the window's own state for
// it, and the row as the file has it now. A new name leaves the own state alone; another station
// or a disabled row drops it; a state changed in the file replaces it.
TEST_F(ConnectionFiles, AReReadKeepsTheWindowsOwnStatesOfRowsTheFileHasNotChanged) {
    // The window read row 2 as "2,1,5,Pump,0", then its probe found a kind-2 drive there (or its Cancel
    // marked it absent); then the file is read again.
    struct Case {
        const char* what;
        int ownState;
        Row now;
        int state;
        short kind;
        const char* name;
        // The rows the re-read reports as present in the file though this window had marked them
        // absent, so that the window can probe them itself.
        std::vector<int> unconfirmed;
    };
    const Case cases[] = {
        {"unchanged: the probe stays", 2, {2, 1, 5, "Pump"}, 2, 2, "Pump", {}},
        {"unchanged: the Cancel stays", 1, {2, 1, 5, "Pump"}, 1, 2, "Pump", {}},
        {"a new name only: the probe stays", 2, {2, 1, 5, "Fan"}, 2, 2, "Fan", {}},
        {"another window's Cancel: the kind measured stays", 2, {2, 1, 5, "Pump", 1}, 1, 2, "Pump", {}},
        {"every row marked present unasked: the kind measured stays",
         2,
         {2, 1, 5, "Pump", 2},
         2,
         2,
         "Pump",
         {}},
        {"present again, to be probed by this window", 1, {2, 1, 5, "Pump", 2}, 1, 2, "Pump", {2}},
        {"another station", 2, {2, 1, 6, "Pump"}, 0, 3, "Pump", {}},
        {"another station, present", 1, {2, 1, 6, "Pump", 2}, 2, 3, "Pump", {}},
        {"disabled", 2, {2, 0, 5, "Pump"}, 0, 2, "Pump", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("KORV.CST", {{1, 1, 256, "Sim"}, {2, 1, 5, "Pump"}}, 1);
        CConnectedSetData table;
        ASSERT_EQ(drovane::readConnectionFile(table, 0), 0);
        // Taken before the window's own states go in. Taken after them, it would hold those states
        // as if they had come from the file, and the comparison would see changes nobody made.
        drovane::ConnectionRowsAsRead lastRead = drovane::rowsAsRead(table);
        table.m_Row[0].nState = SRVPRD_ROW_PRESENT;
        table.m_Row[1].nState = c.ownState;
        // The array counts from 0 while getInformation takes row numbers from 1, so index 1 is row
        // 2. Where the station changes, the expected kind is 3 instead of this measured 2, since
        // the measurement belonged to the old station.
        table.m_nInvType[1] = 2;

        // The selected row moves from 1 to 2 as well, so that taking over the file's selection is
        // checked along with the row states.
        write("KORV.CST", {{1, 1, 256, "Sim"}, c.now}, 2);
        const drovane::ConnectionReread reread = drovane::rereadConnectionFile(table, lastRead, 0);
        ASSERT_EQ(reread.result, 0);
        EXPECT_EQ(reread.unconfirmed, c.unconfirmed);
        stConnectedSet row{};
        ASSERT_EQ(table.getInformation(2, &row), 0);
        EXPECT_EQ(int{row.nState}, c.state);
        EXPECT_EQ(table.m_nInvType[1], c.kind);
        EXPECT_STREQ(row.szName, c.name);
        ASSERT_EQ(table.getInformation(1, &row), 0);
        EXPECT_EQ(int{row.nState}, SRVPRD_ROW_PRESENT) << "row 1 keeps its probe";
        EXPECT_EQ(table.getConnectionNo(), 2) << "the selected row is the file's";
        EXPECT_EQ(table.IsChange(), 0);

        // What the file now says is what the next re-read compares with.
        table.m_Row[1].nState = SRVPRD_ROW_ABSENT;
        ASSERT_EQ(drovane::rereadConnectionFile(table, lastRead, 0).result, 0);
        ASSERT_EQ(table.getInformation(2, &row), 0);
        EXPECT_EQ(int{row.nState}, SRVPRD_ROW_ABSENT);
    }
}

// A file cut in the middle of a row reads as far as the row before it; the half row has a station but
// no name. No row of such a file is offered, as none of a damaged one is, and the table keeps refusing
// to write over it.
TEST_F(ConnectionFiles, AFileCutInARowOffersNoRow) {
    // The header selects row 3, the very row that is cut, so a selection taken from the header
    // alone would show up as a selected row of 3 instead of 0.
    const std::string whole = "INV:FLAG:CONNECTED SETTING:0001,3,0,0,0\r\nTitle\r\n"
                              "1,1,256,0,0,Sim,2\r\n2,1,5,0,0,Pump,0\r\n";
    (void)program_.write("KORV.CST", whole + "3,1,2");
    CConnectedSetData table;
    // The read reports the failure, yet rows 1 and 2 were complete. The checks below show that
    // they are not offered either.
    EXPECT_NE(drovane::readConnectionFile(table, 0), 0);
    const ConnectionList listed = drovane::listConnections(table, SRVPRD_CONNECTION_ROWS);
    EXPECT_TRUE(listed.entries.empty());
    EXPECT_EQ(listed.selectedRow, 0);
    EXPECT_NE(table.writeData(nullptr), 0) << "a file read in part is not written over";

    (void)program_.write("KORV.CST", whole);
    // The second half starts from a window that read the whole file. A failed re-read must not
    // leave its earlier rows or its selection in place, as if they were still current.
    CConnectedSetData window;
    ASSERT_EQ(drovane::readConnectionFile(window, 0), 0);
    drovane::ConnectionRowsAsRead lastRead = drovane::rowsAsRead(window);
    (void)program_.write("KORV.CST", whole + "3,1,2");
    EXPECT_NE(drovane::rereadConnectionFile(window, lastRead, 0).result, 0);
    EXPECT_TRUE(drovane::listConnections(window, SRVPRD_CONNECTION_ROWS).entries.empty());
    EXPECT_EQ(window.getConnectionNo(), 0);
}

TEST_F(ConnectionFiles, AWindowsOwnWriteIsNoChangeToItsNextReRead) {
    write("KORV.CST", {{1, 1, 256, "Sim"}, {2, 1, 5, "Pump"}, {3, 1, 6, "Fan"}}, 1);
    CConnectedSetData table;
    ASSERT_EQ(drovane::readConnectionFile(table, 0), 0);
    drovane::ConnectionRowsAsRead lastRead = drovane::rowsAsRead(table);
    table.m_Row[1].nState = SRVPRD_ROW_PRESENT; // probed: a kind-2 drive
    table.m_nInvType[1] = 2;
    table.resetnState(3); // Cancel
    // The write also brings lastRead up to date. Otherwise the next re-read would find row 2
    // changed from state 0 to present and take the window's own probe for another writer's.
    ASSERT_EQ(drovane::writeConnectionFile(table, lastRead, 0), 0);

    const drovane::ConnectionReread reread = drovane::rereadConnectionFile(table, lastRead, 0);
    ASSERT_EQ(reread.result, 0);
    EXPECT_TRUE(reread.unconfirmed.empty());
    EXPECT_EQ(int{table.m_Row[1].nState}, SRVPRD_ROW_PRESENT);
    EXPECT_EQ(table.m_nInvType[1], 2) << "its own probe's kind, not another window's kind 3";
    // Row 3 was marked absent by the window itself, so it comes back absent and is not listed as
    // unconfirmed.
    EXPECT_EQ(int{table.m_Row[2].nState}, SRVPRD_ROW_ABSENT);
}

// A window read the file, then another writer edited row 2 and row 3 and selected row 3; then the
// window writes what it measured: its probe found row 1 present, its Cancel marked row 2 absent.
TEST_F(ConnectionFiles, AWindowsWriteTakesOnlyItsFindingsIntoTheFileAsItIsNow) {
    // The station decides whether a finding still applies. The Cancel was for station 6: with
    // station 8 or 0 in the file the other writer's state stays, while a new name or a disabled
    // row at station 6 still gets state 1.
    struct Case {
        const char* what;
        Row now;     // row 2 as the other writer left it
        Row written; // row 2 in the file after the window's write
    };
    const Case cases[] = {
        {"another station", {2, 1, 8, "Spare"}, {2, 1, 8, "Spare", 0}},
        {"another station, present", {2, 1, 8, "Spare", 2}, {2, 1, 8, "Spare", 2}},
        {"no station", {2, 0, 0, "Spare"}, {2, 0, 0, "Spare", 0}},
        {"a new name, disabled", {2, 0, 6, "Fan 2"}, {2, 0, 6, "Fan 2", 1}},
        {"found present by another window", {2, 1, 6, "Fan", 2}, {2, 1, 6, "Fan", 1}},
    };
    const auto rowOf = [](CConnectedSetData& table, int row) {
        stConnectedSet info{};
        EXPECT_EQ(table.getInformation(row, &info), 0);
        return info;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 2 starts as present, so the window's Cancel is a real change from 2 to 1, and the
        // last case has the file unchanged in that row since it was read.
        write("KORV.CST", {{1, 1, 5, "Pump"}, {2, 1, 6, "Fan", 2}, {3, 1, 7, "Mixer"}}, 1);
        CConnectedSetData table;
        ASSERT_EQ(drovane::readConnectionFile(table, 0), 0);
        drovane::ConnectionRowsAsRead lastRead = drovane::rowsAsRead(table);
        table.m_Row[0].nState = SRVPRD_ROW_PRESENT;
        table.m_nInvType[0] = 2;
        // Marks row 2 absent, as a Cancel does; the table now differs from lastRead in rows 1 and
        // 2, and these are the findings the write carries over.
        table.resetnState(2);

        // Row 3 is renamed and selected by the other writer. The window never touched it, so its
        // own copy, still "Mixer" with row 1 selected, must not reach the file.
        write("KORV.CST", {{1, 1, 5, "Pump"}, c.now, {3, 1, 7, "Blender"}}, 3);
        ASSERT_EQ(drovane::writeConnectionFile(table, lastRead, 0), 0);
        // A fresh table reads the result back, so the checks see what is in the file and not what
        // the window's table holds.
        CConnectedSetData file;
        ASSERT_EQ(file.readData(nullptr), 0);
        EXPECT_EQ(file.getConnectionNo(), 3) << "the other writer's selection";
        EXPECT_EQ(int{rowOf(file, 1).nState}, SRVPRD_ROW_PRESENT) << "the window's probe";
        const stConnectedSet row2 = rowOf(file, 2);
        EXPECT_EQ(int{row2.nEnable}, c.written.enable);
        EXPECT_EQ(int{row2.nStation}, c.written.station);
        EXPECT_STREQ(row2.szName, c.written.name);
        EXPECT_EQ(int{row2.nState}, c.written.state);
        EXPECT_STREQ(rowOf(file, 3).szName, "Blender");

        // The window's next re-read takes the other writer's row and keeps its own findings.
        ASSERT_EQ(drovane::rereadConnectionFile(table, lastRead, 0).result, 0);
        EXPECT_EQ(int{rowOf(table, 2).nStation}, c.written.station);
        EXPECT_EQ(int{rowOf(table, 2).nState}, c.written.state);
        EXPECT_EQ(int{rowOf(table, 1).nState}, SRVPRD_ROW_PRESENT);
        EXPECT_EQ(table.m_nInvType[0], 2);
    }
}

// A list's choice is written into the file as other windows left it since the list was filled.
TEST_F(ConnectionFiles, AChoiceWrittenKeepsTheRowsOtherWritersChanged) {
    write("KORV.CST", {{1, 1, 5, "Pump"}, {2, 1, 6, "Fan"}, {3, 1, 7, "Mixer"}}, 1);
    CConnectedSetData list;
    ASSERT_EQ(drovane::readConnectionFile(list, 0), 0);
    // Rows 1 and 2 change in state only and row 3 gets another station and name, all after the
    // list was read. Writing the list's whole table would undo these changes.
    write("KORV.CST", {{1, 1, 5, "Pump", 2}, {2, 1, 6, "Fan", 1}, {3, 1, 9, "Spare"}}, 1);

    ASSERT_EQ(list.setConnectionNo(2), 0);
    // This form takes no lastRead and puts just the choice into the file. Row 2 may be chosen
    // although its state changed, because it still has station 6.
    ASSERT_EQ(drovane::writeConnectionFile(list, 0), 0);
    CConnectedSetData file;
    ASSERT_EQ(file.readData(nullptr), 0);
    EXPECT_EQ(file.getConnectionNo(), 2);
    EXPECT_EQ(int{file.m_Row[0].nState}, SRVPRD_ROW_PRESENT);
    EXPECT_EQ(int{file.m_Row[1].nState}, SRVPRD_ROW_ABSENT);
    EXPECT_STREQ(file.m_Row[2].szName, "Spare");

    // The list still holds row 3 as station 7, "Mixer", while the file has station 9. The write is
    // refused, and the file keeps row 2 from the earlier choice.
    ASSERT_EQ(list.setConnectionNo(3), 0);
    EXPECT_NE(drovane::writeConnectionFile(list, 0), 0) << "row 3 names another drive now";
    ASSERT_EQ(file.readData(nullptr), 0);
    EXPECT_EQ(file.getConnectionNo(), 2);
}

} // namespace
