// The function-code page's list dialogs as their user sees them: the group list with its all-groups box,
// and the column list with the mask it keeps in TevraINV.ini.
#include "ids/resourceids.h"
#include "params/chart/prmitemlist.h"
#include "params/chart/prmmarumselectfuncdlg.h"
#include "params/document/prmeditdoc.h"
#include "platform/qt/messagebox.h"
#include "settings/settings.h"
#include "testsupport/controls.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <QCheckBox>
#include <QListWidget>
#include <string>
#include <vector>

namespace {

using namespace drovane;
using testsupport::control;

// Runs each test in a program folder of its own, so the settings a dialog writes stay out of other
// tests. The folder is declared first and therefore outlives the language scope.
class ListDialogs : public ::testing::Test {
protected:
    // Ends the old scope before the next one opens, so that two scopes never overlap and each
    // restores what it found.
    void useLanguage(std::string_view language) {
        language_.reset();
        language_.emplace(language);
    }

    testsupport::ProgramFolder program_;
    std::optional<testsupport::LanguageScope> language_{"ENG"};
};

// Groups F, E (hidden: nothing visible after its first code), C and H, two codes each.
void fillGroups(SPrdPara_Data& set) {
    // The group code of the records is not filled in, yet the dialog counts four groups.
    const char* names[] = {"F00", "F01", "E00", "E01", "C00", "C01", "H00", "H01"};
    set.nFuncCount = 8;
    for (int i = 0; i < 8; ++i) {
        SPrdFnc_Data& rec = set.stFunc[i];
        std::strcpy(rec.szName, names[i]);
        rec.nIndex = i + 1;
        rec.bVisible = names[i][0] == 'E' ? 0 : 1;
    }
}

// Puts the check state into the text, so one comparison covers the labels, their order and their
// checks.
std::vector<std::string> listTexts(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row) {
        texts.push_back(list.item(row)->text().toStdString() +
                        (list.item(row)->checkState() == Qt::Checked ? " [x]" : ""));
    }
    return texts;
}

// Three rows stand for four entries, so a row number is not an entry number: rows 0, 1 and 2 are
// entries 0, 2 and 3. The number in a label is not the entry index either, since entry 3 reads 04.
TEST_F(ListDialogs, GroupListShowsTheListedGroupsWithTheirSelection) {
    struct Case {
        std::string_view language;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"ENG", {"00. Group [x]", "02. Group", "04. Group [x]"}},
        {"CHS", {"00. 组 [x]", "02. 组", "04. 组 [x]"}},
    };
    auto set = std::make_unique<SPrdPara_Data>();
    fillGroups(*set);
    for (const Case& c : cases) {
        useLanguage(c.language);
        CPrmMaruMSelectFuncDlg dlg(nullptr, set.get());
        // The selection has to be in m_Entries before OnInitDialog, which turns it into the rows'
        // check marks.
        dlg.m_Entries[0].bSelected = 1;
        dlg.m_Entries[1].bSelected = 1; // hidden group: kept as it is
        dlg.m_Entries[3].bSelected = 1;
        dlg.OnInitDialog();
        auto& list = control<QListWidget>(dlg, kIdcCheckList);
        EXPECT_EQ(listTexts(list), c.texts);
        EXPECT_TRUE(list.isEnabled());
        EXPECT_EQ(dlg.m_nEntryCount, 4);

        // Row 1 is entry 2, because the hidden entry 1 has no row. After OK, entry 0 is off, entry
        // 2 is on, and entries 1 and 3 keep their 1, which gives 0, 1, 1, 1.
        list.item(0)->setCheckState(Qt::Unchecked);
        list.item(1)->setCheckState(Qt::Checked);
        dlg.accept();
        EXPECT_EQ(dlg.result(), platqt::IDOK);
        // Starts at -1 so that the 0 expected below can only come from GetEntries.
        int all = -1;
        SPrmGroupEntry* entries = nullptr;
        dlg.GetEntries(&all, &entries);
        ASSERT_NE(entries, nullptr);
        EXPECT_EQ(all, 0);
        EXPECT_EQ(std::vector<int>({entries[0].bSelected, entries[1].bSelected, entries[2].bSelected,
                                    entries[3].bSelected}),
                  std::vector<int>({0, 1, 1, 1}));
    }
}

// The rows lose their checks while the box is on, so they do not show what will be selected; OK
// fills in the entries.
TEST_F(ListDialogs, AllGroupsUnchecksAndLocksTheListAndSelectsEveryGroup) {
    auto set = std::make_unique<SPrdPara_Data>();
    fillGroups(*set);
    CPrmMaruMSelectFuncDlg dlg(nullptr, set.get());
    dlg.m_Entries[0].bSelected = 1;
    dlg.OnInitDialog();
    auto& list = control<QListWidget>(dlg, kIdcCheckList);
    auto& all = control<QCheckBox>(dlg, kIdcGroupSelectAll);
    all.click();
    EXPECT_FALSE(list.isEnabled());
    EXPECT_EQ(listTexts(list), (std::vector<std::string>{"00. Group", "02. Group", "04. Group"}));
    dlg.accept();
    // Walks the whole array, not just the four groups in use, so the hidden group and the spare
    // entries must be selected as well.
    for (const SPrmGroupEntry& entry : dlg.m_Entries) {
        EXPECT_EQ(entry.bSelected, 1);
    }
    EXPECT_EQ(dlg.m_bAllGroups, 1);

    // Opened with the flag set: nothing shows checked, and clearing it unlocks the list.
    CPrmMaruMSelectFuncDlg again(nullptr, set.get());
    // The flag outranks the entries: entry 0 is selected but shows unchecked. Clearing the box
    // unlocks the rows without bringing the old checks back, so OK then stores entry 0 as not
    // selected.
    again.m_bAllGroups = 1;
    again.m_Entries[0].bSelected = 1;
    again.OnInitDialog();
    auto& list2 = control<QListWidget>(again, kIdcCheckList);
    EXPECT_TRUE(control<QCheckBox>(again, kIdcGroupSelectAll).isChecked());
    EXPECT_FALSE(list2.isEnabled());
    EXPECT_EQ(list2.item(0)->checkState(), Qt::Unchecked);
    control<QCheckBox>(again, kIdcGroupSelectAll).click();
    EXPECT_TRUE(list2.isEnabled());
    again.accept();
    EXPECT_EQ(again.m_bAllGroups, 0);
    EXPECT_EQ(again.m_Entries[0].bSelected, 0);
}

// The second constructor takes a document instead of a set. The three rows and four entries match
// the set filled in above, so the dialog works on the document's own data.
TEST_F(ListDialogs, GroupListOfADocumentTakesTheDocumentsSet) {
    CPrmEditDoc doc;
    fillGroups(*doc.GetDataSet());
    CPrmMaruMSelectFuncDlg dlg(nullptr, &doc);
    dlg.OnInitDialog();
    EXPECT_EQ(control<QListWidget>(dlg, kIdcCheckList).count(), 3);
    EXPECT_EQ(dlg.m_nEntryCount, 4);
}

// The mask has one bit for each of the thirteen rows, row 0 being the lowest, and is stored as
// hex. All on is 1fff; rows 1, 3 and 6 off take away 2 + 8 + 40 = 4a, which leaves 1fb5.
TEST_F(ListDialogs, ColumnListKeepsItsMaskInTheSettingsAndShowsColumnsByIt) {
    struct Case {
        std::string_view language;
        const char* first;
    };
    for (const Case& c : {Case{"ENG", "Description"}, Case{"CHS", "说明"}}) {
        useLanguage(c.language);
        // The first language leaves its mask in the file, so it is emptied again before the
        // second. An empty entry means that every row is checked.
        ASSERT_TRUE(WriteAppIniString("FuncList", "ItemList", ""));
        CPrmItemList dlg(nullptr, nullptr);
        dlg.OnInitDialog();
        auto& list = control<QListWidget>(dlg, kIdcCheckList);
        ASSERT_EQ(list.count(), 13);
        EXPECT_EQ(list.item(0)->text().toStdString(), c.first);
        for (int k = 0; k < list.count(); ++k) {
            EXPECT_EQ(list.item(k)->checkState(), Qt::Checked) << k;
        }
        for (int column = 6; column <= 11; ++column) {
            EXPECT_TRUE(dlg.IsColumnShown(6, column)) << column;
        }

        // Default and minimum off, the unit (no column of its own) off.
        for (const int k : {1, 3, 6}) {
            list.item(k)->setCheckState(Qt::Unchecked);
        }
        dlg.accept();
        EXPECT_EQ(dlg.result(), platqt::IDOK);
        EXPECT_EQ(ReadAppIniString("FuncList", "ItemList"), "1fb5");

        // A new dialog has only the settings to go by, which proves that the mask is read back and
        // not just kept in the first object.
        CPrmItemList again(nullptr, nullptr);
        again.OnInitDialog();
        auto& list2 = control<QListWidget>(again, kIdcCheckList);
        std::vector<int> unchecked;
        for (int k = 0; k < list2.count(); ++k) {
            if (list2.item(k)->checkState() != Qt::Checked) {
                unchecked.push_back(k);
            }
        }
        EXPECT_EQ(unchecked, (std::vector<int>{1, 3, 6}));
        // The first argument is the column where the masked ones start, so row k governs column 6
        // + k: rows 1, 3 and 6 hide 7, 9 and 12. Columns before 6 or past the last row have no bit
        // and count as shown.
        std::vector<int> hidden;
        for (int column = 0; column <= 20; ++column) {
            if (!again.IsColumnShown(6, column)) {
                hidden.push_back(column);
            }
        }
        EXPECT_EQ(hidden, (std::vector<int>{7, 9, 12}));
    }
}

TEST_F(ListDialogs, ColumnChoiceTheSettingsFileRefusesIsReportedAndNotTaken) {
    // Writing once first makes sure that the settings file exists and can be written, so the later
    // failure comes from the folder put in its place.
    ASSERT_TRUE(WriteAppIniString("FuncList", "ItemList", "1037"));
    // A folder in the file's place: the write fails, as on a read-only program folder.
    const std::filesystem::path ini = program_.path() / "TevraINV.ini";
    std::filesystem::remove(ini);
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directories(ini / "inner");
    testsupport::MessageBoxAnswerer boxes;
    CPrmItemList dlg(nullptr, nullptr);
    dlg.OnInitDialog();
    control<QListWidget>(dlg, kIdcCheckList).item(0)->setCheckState(Qt::Unchecked);
    dlg.accept();
    // The dialog closes as cancelled although OK was pressed, so a caller that acts only on IDOK
    // leaves its columns alone.
    EXPECT_EQ(dlg.result(), platqt::IDCANCEL);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "The file could not be written.");
    EXPECT_EQ(boxes.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION);
}

} // namespace
