// The connection table in memory: the row setters and getters, selection, texts and copies.
#include "connection_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// The row starts zeroed and strncpy() stops one byte short of the array, so the name is always
// terminated, however long the text is.
stConnectedSet rowOf(int enable, int station, int station2, int flag, int state, const std::string& name) {
    stConnectedSet r{};
    r.nEnable = enable;
    r.nStation = station;
    r.nStation2 = station2;
    r.nFlag = flag;
    r.nState = state;
    std::strncpy(r.szName, name.c_str(), sizeof r.szName - 1);
    return r;
}

TEST(ConnectionTable, StartsEmptyWithUnprobedKinds) {
    CConnectedSetData table;
    EXPECT_EQ(table.getConnectionNum(), 32);
    EXPECT_EQ(table.getConnectionNo(), 0);
    EXPECT_EQ(table.getConnectionKNo(), 0);
    // Filled with 0 so that the expected 3 can only come from getInvType().
    short kinds[SRVPRD_CONNECTION_ROWS] = {};
    table.getInvType(kinds);
    for (const short k : kinds) {
        EXPECT_EQ(k, 3);
    }
    // Passes when the call returns: a null array has to be tolerated.
    table.getInvType(nullptr);
}

// Each case first stores the "Before" row in its target row and then sets the case's row over it.
// A refused call must leave the "Before" row whole, while an accepted one replaces it.
TEST(ConnectionTable, SetsAndGetsRows) {
    struct Case {
        const char* what;
        int row;
        stConnectedSet in;
        int result;
        stConnectedSet stored; // what row holds afterwards (it held a "Before" row)
    };
    const stConnectedSet before = rowOf(1, 9, 8, 1, 2, "Before");
    const std::string longName(70, 'n');
    // The setter takes stations 1 to 255, and -1 to clear the row. Clearing keeps the name that
    // was passed in ("Kept") and sets the other fields to 0. Station 256 is refused here, although
    // a row read from a file may hold it.
    const Case cases[] = {
        {"station 1", 4, rowOf(1, 1, 2, 1, 2, "A"), 0, rowOf(1, 1, 2, 1, 2, "A")},
        {"station 255", 4, rowOf(0, 255, 0, 0, 1, "B"), 0, rowOf(0, 255, 0, 0, 1, "B")},
        {"station -1 clears all but the name", 4, rowOf(1, -1, 5, 1, 2, "Kept"), 0,
         rowOf(0, 0, 0, 0, 0, "Kept")},
        {"station 0", 4, rowOf(1, 0, 0, 0, 0, "C"), -1, before},
        {"station 256", 4, rowOf(1, 256, 0, 0, 0, "C"), -1, before},
        {"station 300", 4, rowOf(1, 300, 0, 0, 0, "C"), -1, before},
        {"row 1", 1, rowOf(1, 7, 0, 0, 0, "D"), 0, rowOf(1, 7, 0, 0, 0, "D")},
        {"row 32", 32, rowOf(1, 7, 0, 0, 0, "E"), 0, rowOf(1, 7, 0, 0, 0, "E")},
        {"a long name is cut", 4, rowOf(1, 7, 0, 0, 0, longName), 0,
         rowOf(1, 7, 0, 0, 0, longName.substr(0, 64))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CConnectedSetData table;
        ASSERT_EQ(table.setConntectionInf(c.row, &before, 0), 0);
        EXPECT_EQ(table.setConntectionInf(c.row, &c.in, 0), c.result);
        stConnectedSet out{};
        ASSERT_EQ(table.getInformation(c.row, &out), 0);
        EXPECT_EQ(out.nEnable, c.stored.nEnable);
        EXPECT_EQ(out.nStation, c.stored.nStation);
        EXPECT_EQ(out.nStation2, c.stored.nStation2);
        EXPECT_EQ(out.nFlag, c.stored.nFlag);
        EXPECT_EQ(out.nState, c.stored.nState);
        EXPECT_EQ(conntest::name(out), conntest::name(c.stored));
    }

    CConnectedSetData table;
    const stConnectedSet in = rowOf(1, 5, 0, 0, 0, "X");
    stConnectedSet out{};
    // The row numbers on both sides of 1..32 and a negative one; the getter and the setter must
    // refuse the same rows.
    for (const int row : {0, 33, -1}) {
        EXPECT_EQ(table.setConntectionInf(row, &in, 0), -1);
        EXPECT_EQ(table.getInformation(row, &out), -1);
    }
    EXPECT_EQ(table.setConntectionInf(1, nullptr, 0), -1);
    EXPECT_EQ(table.getInformation(1, nullptr), -1);
}

// Only row 4 has a station. Row 5 is in range but empty and is refused like the out-of-range rows
// 33 and -1, while row 0 is accepted and means no selection.
TEST(ConnectionTable, SelectsOnlyRowsWithAStation) {
    CConnectedSetData table;
    const stConnectedSet in = rowOf(1, 12, 0, 0, 0, "X");
    ASSERT_EQ(table.setConntectionInf(4, &in, 0), 0);
    struct Case {
        int row;
        int result;
    };
    for (const Case c : {Case{5, -1}, Case{33, -1}, Case{-1, -1}, Case{4, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.row);
        // A copy for each case starts without a selection, so a refused row must leave 0 in both
        // getters. On a shared table, the accepted row 4 would still be selected for the next
        // case.
        CConnectedSetData t(table);
        EXPECT_EQ(t.setConnectionNo(c.row), c.result);
        EXPECT_EQ(t.getConnectionNo(), c.result == 0 ? c.row : 0);
        EXPECT_EQ(t.setDPNetConnectionNo(c.row), c.result);
        EXPECT_EQ(t.getDPNetConnectionNo(), c.result == 0 ? c.row : 0);
    }
    ASSERT_EQ(table.setConnectionNo(4), 0);
    // The station of the selected row 4, not its number.
    EXPECT_EQ(table.getConnectionKNo(), 12);
}

TEST(ConnectionTable, StationTexts) {
    struct Case {
        int station;
        int result;
        const char* text;
    };
    CConnectedSetData table;
    // 256 has the text "S" instead of its digits, and 0 succeeds with an empty text. 257 and -1
    // fail, but they still have to replace "junk" with an empty text.
    for (const Case c : {Case{1, 0, "1"}, Case{255, 0, "255"}, Case{256, 0, "S"}, Case{0, 0, ""},
                         Case{257, -1, ""}, Case{-1, -1, ""}}) {
        SCOPED_TRACE(c.station);
        char out[8] = "junk";
        EXPECT_EQ(table.getStringOfIDNumber(c.station, out), c.result);
        EXPECT_STREQ(out, c.text);
    }
}

// With no link open, setnState() judges a row by its own fields: row 1 is enabled and has a
// station and gets state 2, while the disabled row 2 and the empty row 3 get 1.
TEST(ConnectionTable, StatesWithoutALink) {
    CConnectedSetData table;
    const stConnectedSet on = rowOf(1, 12, 0, 0, 0, "On");
    const stConnectedSet off = rowOf(0, 13, 0, 0, 0, "Off");
    ASSERT_EQ(table.setConntectionInf(1, &on, 0), 0);
    ASSERT_EQ(table.setConntectionInf(2, &off, 0), 0);
    table.Cancellation(); // a cancel before the run does not stop it
    ASSERT_EQ(table.setnState(), 0);
    stConnectedSet out{};
    const int expected[] = {2, 1, 1};
    for (int row = 1; row <= 3; ++row) {
        ASSERT_EQ(table.getInformation(row, &out), 0);
        EXPECT_EQ(out.nState, expected[row - 1]) << "row " << row;
    }
    // Takes row 1 from state 2 back to 1. Row 40 does not exist, and the call for it must leave
    // row 1 alone.
    table.resetnState(1);
    table.resetnState(40);
    ASSERT_EQ(table.getInformation(1, &out), 0);
    EXPECT_EQ(out.nState, 1);
}

// Covers the copy constructor and the assignment with the same checks. The values differ from the
// defaults of a new table (kind 2 instead of 3, for example), so a member left out of either copy
// shows up.
TEST(ConnectionTable, CopiesEveryMember) {
    CConnectedSetData table;
    const stConnectedSet in = rowOf(1, 12, 3, 1, 2, "Copied");
    ASSERT_EQ(table.setConntectionInf(7, &in, 0), 0);
    ASSERT_EQ(table.setConnectionNo(7), 0);
    table.setDP_NET_Connect(1);
    table.m_nInvType[6] = 2;
    std::strcpy(table.m_szPath, "/some/KORV.CST");

    CConnectedSetData copy(table);
    CConnectedSetData assigned;
    assigned = table;
    for (CConnectedSetData* t : {&copy, &assigned}) {
        stConnectedSet out{};
        ASSERT_EQ(t->getInformation(7, &out), 0);
        // Compares the whole structure, including the bytes after the name's terminator.
        EXPECT_EQ(std::memcmp(&out, &in, sizeof out), 0);
        EXPECT_EQ(t->getConnectionNo(), 7);
        EXPECT_EQ(t->getDP_NET_Connect(), 1);
        EXPECT_EQ(t->m_nInvType[6], 2);
        EXPECT_STREQ(t->m_szPath, "/some/KORV.CST");
    }
    // initMember() puts the filled table back to its starting state: no selection, kind 3 and an
    // empty path.
    EXPECT_EQ(table.initMember(), 0);
    EXPECT_EQ(table.getConnectionNo(), 0);
    EXPECT_EQ(table.m_nInvType[6], 3);
    EXPECT_STREQ(table.m_szPath, "");
}

TEST(ConnectionTable, GivesTheProgramFolder) {
    testsupport::ProgramFolder folder;
    CConnectedSetData table;
    char out[SRVPRD_PATH_SIZE] = {};
    EXPECT_EQ(table.getPath(out), 0);
    // The path ends with a slash, so a caller can append a file name directly.
    EXPECT_EQ(std::string(out), folder.path().string() + "/");
}

} // namespace
