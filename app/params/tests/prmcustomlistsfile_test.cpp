// The custom lists of a set go into its parameter file and come back with it.
#include "params/chart/prmcustomlists.h"
#include "params/document/prmdataset.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <span>

namespace {

using namespace drovane;

TEST(CustomListsFile, AreSavedWithTheSetAndReadBack) {
    testsupport::ProgramFolder program;
    for (const char* name : {"TevraINV.ini", "K4100.fpb", "FP_GROUP.INI", "MDL_STD.INI", "MDL_STD_ENG.INI"}) {
        program.copyShipped(name);
    }
    testsupport::LanguageScope language("ENG");
    auto set = CPrmDataSet::Create(0);
    set->SetTablePath((program.path() / "K4100.fpb").string());
    ASSERT_EQ(set->InitNew(0), 0);
    ASSERT_GT(set->nFuncCount, 10);
    // The span looks straight into the set's own list, so the edits below are what SaveFile later
    // writes.
    const std::span<SPrdGrp_Data> table(set->GetItemList(), CPrmDataSet::kItemListSize);
    // The index of the end marker equals the number of entries, so this is also where the next
    // added entry goes.
    const std::size_t shipped = customListEnd(table).value();
    ASSERT_TRUE(addToCustomList(table, 3, "List 1"));
    ASSERT_TRUE(addToCustomList(table, 10, "List 3"));
    // Code 3 went to index shipped and code 10 behind it, so this removal moves code 10 up to
    // index shipped, where it is expected after reading back.
    ASSERT_TRUE(removeFromCustomList(table, 3));
    const std::string path = (program.path() / "LISTS.FPC").string();
    ASSERT_EQ(set->SaveFile(path), 0);

    auto back = CPrmDataSet::Create(0);
    ASSERT_EQ(back->OpenFile(path), 0);
    const std::span<const SPrdGrp_Data> read(back->GetItemList(), CPrmDataSet::kItemListSize);
    ASSERT_EQ(customListEnd(read), shipped + 1);
    EXPECT_EQ(read[shipped].nSecond, 10);
    EXPECT_STREQ(read[shipped].szName, "List 3");
    // The right side searches only the shipped entries, so the removed code 3 must not reappear in
    // the file.
    EXPECT_EQ(findCustomListEntry(read, 3), findCustomListEntry(std::span(table.data(), shipped), 3));
}

} // namespace
