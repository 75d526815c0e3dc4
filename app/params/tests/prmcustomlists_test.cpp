/*
 * Exercises a fixed-size table of entries that ends at the first entry with a negative nFirst.
 * Adding writes at that end marker and pushes it one slot down; removing closes the gap and pulls
 * it back up. Both calls need the marker to be present and report by their result whether they
 * changed anything. The helpers build such tables and compare them, either as text up to the
 * marker or byte by byte.
 */
#include "params/chart/prmcustomlists.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace drovane;

using Table = std::vector<SPrdGrp_Data>;

// The marker has to be written explicitly, because an nFirst of 0 belongs to a normal entry.
Table emptyTable() {
    Table table(SRVPRD_GROUP_LIST_SIZE);
    table[0].nFirst = -1;
    return table;
}

// Needs fewer entries than the table has slots, since the marker takes the slot after the last
// one.
Table tableOf(const std::vector<SPrdGrp_Data>& entries) {
    Table table(SRVPRD_GROUP_LIST_SIZE);
    std::copy(entries.begin(), entries.end(), table.begin());
    table[entries.size()].nFirst = -1;
    return table;
}

// "first,second,name" of each entry up to and with the end marker.
std::string textOf(const Table& table) {
    std::string text;
    for (const SPrdGrp_Data& e : table) {
        text += std::to_string(e.nFirst) + "," + std::to_string(e.nSecond) + "," + e.szName + ";";
        if (e.nFirst < 0) {
            break;
        }
    }
    return text;
}

// Also covers the slots behind the end marker, which textOf does not reach.
bool sameBytes(const Table& a, const Table& b) {
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(SPrdGrp_Data)) == 0;
}

TEST(CustomLists, AddUntilTheTableIsFull) {
    Table table = emptyTable();
    // Adds one code fewer than there are slots, so the marker ends up in the last slot and no
    // further entry fits.
    for (int code = 1; code < SRVPRD_GROUP_LIST_SIZE; ++code) {
        ASSERT_TRUE(addToCustomList(table, code, code % 2 == 0 ? "List 1" : "List 2")) << code;
    }
    EXPECT_EQ(customListEnd(table), SRVPRD_GROUP_LIST_SIZE - 1);
    EXPECT_EQ(textOf(Table(table.begin(), table.begin() + 2)), "0,1,List 2;0,2,List 1;");
    const Table full = table;
    EXPECT_FALSE(addToCustomList(table, 1600, "List 1"));
    EXPECT_TRUE(sameBytes(table, full));
}

TEST(CustomLists, ACodeGoesIntoOneListOnly) {
    Table table = tableOf({{5, 3, "Favourites"}});
    EXPECT_FALSE(addToCustomList(table, 3, "List 2"));
    // A name of 100 characters is accepted but stored with only its first 79.
    EXPECT_TRUE(addToCustomList(table, 4, std::string(100, 'n')));
    EXPECT_EQ(textOf(table), "5,3,Favourites;0,4," + std::string(79, 'n') + ";-1,0,;");
    EXPECT_EQ(findCustomListEntry(table, 4), 1u);
    EXPECT_FALSE(findCustomListEntry(table, 0)); // the end marker names nothing

    // None of these four entries is negative, so adding finds no end and refuses, while the search
    // stops at the end of the span and still finds code 9.
    Table noEnd(4);
    noEnd[2].nSecond = 9;
    EXPECT_FALSE(addToCustomList(noEnd, 7, "List 1"));
    EXPECT_EQ(findCustomListEntry(noEnd, 9), 2u);
}

TEST(CustomLists, RemovingTakesTheLastEntryOfTheCodeAndMovesTheRestUp) {
    Table table = tableOf({{5, 3, "A"}, {0, 7, "B"}, {0, 3, "C"}, {0, 8, "D"}});
    // This entry lies behind the marker in slot 4. It also has code 3, so a removal that searched
    // too far would take it instead of entry C.
    table[5] = {0, 3, "stale after the end"};
    EXPECT_TRUE(removeFromCustomList(table, 3));
    EXPECT_EQ(textOf(table), "5,3,A;0,7,B;0,8,D;-1,0,;");
    // Slot 4 held the old marker; after the move the only marker left in front of it is the one in
    // slot 3.
    EXPECT_EQ(table[4].nFirst, 0);
    EXPECT_TRUE(removeFromCustomList(table, 3));
    EXPECT_EQ(textOf(table), "0,7,B;0,8,D;-1,0,;");
    const Table kept = table;
    EXPECT_FALSE(removeFromCustomList(table, 3));
    EXPECT_TRUE(sameBytes(table, kept));

    Table full = emptyTable();
    for (int code = 1; code < SRVPRD_GROUP_LIST_SIZE; ++code) {
        ASSERT_TRUE(addToCustomList(full, code, "L"));
    }
    // Code 1 sits in slot 0, so the whole table moves up and one slot becomes free for the next
    // add.
    EXPECT_TRUE(removeFromCustomList(full, 1));
    EXPECT_EQ(customListEnd(full), SRVPRD_GROUP_LIST_SIZE - 2);
    EXPECT_TRUE(addToCustomList(full, 1, "L"));
}

} // namespace
