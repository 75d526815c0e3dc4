// The property page of a parameter window on a new K4500 set: what it shows, and the voltage class,
// capacity and comment it changes in the document's set.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "paramdocfixture.h"
#include "params/chooser/chooserrules.h"
#include "params/chooser/propertylistpage.h"
#include "params/document/prmeditview.h"
#include "platform/qt/controlid.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/combopick.h"
#include "ui/sheets/sheet.h"

#include <cstring>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <string>
#include <vector>

namespace apptest {
namespace {

using namespace drovane;

// Each test gets a fresh document, finds the page in its sheet, fills it and clears the modified
// flag, so a later IsModified() tells only of what the test did. Tests queue an answer in boxes_
// before a pick, because the message box comes up during the pick. They then compare the page's
// controls with the live set, reached through set() and code(). A test that writes to the set
// directly must call FillPage again before the page shows the new value.
class PropertyPageTest : public ParamDocTest {
protected:
    void SetUp() override {
        ParamDocTest::SetUp();
        doc_ = newDocument();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
        // doc_, page_ and tabs_ unchecked.
        ASSERT_NE(doc_, nullptr);
        ASSERT_FALSE(doc_->views().empty());
        auto* view = dynamic_cast<CPrmEditView*>(doc_->views().front());
        ASSERT_NE(view, nullptr);
        // The page is found by its type, not by a fixed position; its index is kept because pick()
        // uses it as the tab's index too.
        for (int i = 0; i < view->sheet()->GetPageCount(); ++i) {
            if (auto* page = dynamic_cast<CPrmPropertyListPage*>(view->sheet()->GetPage(i))) {
                page_ = page;
                tabs_ = view->sheet()->tabBar();
                tab_ = i;
            }
        }
        ASSERT_NE(page_, nullptr);
        page_->ensureCreated();
        // As when the user turns to the page: it shows the set the document holds now.
        ASSERT_EQ(page_->FillPage(), 0);
        doc_->SetModifiedFlag(false);
    }

    CPrmDataSet& set() const { return *doc_->GetDataSet(); }
    // The name must exist in the set's table, as the index found goes straight to GetRecord; the
    // q50 test checks the index itself first. The reference is to the live record, so a value
    // needed after a change has to be copied before it.
    SPrdFnc_Data& code(const char* name) const { return *set().GetRecord(srvPrd_Func_Get(&set(), name)); }
    template <class T>
    T& control(int id) const {
        T* found = platqt::findControl<T>(page_, id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    static std::vector<std::string> items(const QComboBox& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.count(); ++i) {
            texts.push_back(list.itemText(i).toStdString());
        }
        return texts;
    }
    // position counts from 0 while wVoltClass counts from 1, so callers pass wVoltClass - 1 for
    // the current class.
    std::vector<std::string> capacitiesOf(int position) const {
        char text[SRVPRD_CAPACITY_LIST_SIZE] = {};
        EXPECT_EQ(srvPrd_Para_getCapacityStringList(set().set(), position, text), 0);
        return listFields(text);
    }
    // The user turns to the page by its tab and picks position of list with the mouse.
    void pick(QComboBox& list, int position) const {
        // The window has to be up before the tab can be clicked, and the list becomes visible only
        // once its page is the current one, hence the wait. A failed ASSERT here leaves only
        // pick(), not the calling test.
        list.window()->show();
        QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(tab_).center());
        ASSERT_TRUE(testsupport::pumpUntil([&list] { return list.isVisible(); }));
        ASSERT_TRUE(testsupport::pickWithMouse(list, position));
    }
    // Holds every box since the test began, in order, so a comparison also proves that no extra
    // box came up.
    [[nodiscard]] std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes_.boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    CSdpEditDoc* doc_ = nullptr;
    CPrmPropertyListPage* page_ = nullptr;
    QTabBar* tabs_ = nullptr;
    int tab_ = 0;
};

TEST_F(PropertyPageTest, ShowsTheSetOfTheDocument) {
    EXPECT_EQ(control<QLabel>(kIdcPropertyFile).text().toStdString(), doc_->GetTitle())
        << "a set without file";
    EXPECT_EQ(control<QLabel>(kIdcPropertySeries).text().toStdString(), "K4500");
    const auto& voltage = control<QComboBox>(kIdcPropertyVoltage);
    int count = 0;
    char classes[SRVPRD_VOLT_LIST_SIZE] = {};
    ASSERT_EQ(srvPrd_Para_getVoltStringList(set().set(), &count, classes), 0);
    EXPECT_EQ(items(voltage), listFields(classes, count));
    EXPECT_EQ(voltage.currentIndex(), set().wVoltClass - 1);
    const auto& capacity = control<QComboBox>(kIdcPropertyCapacity);
    EXPECT_EQ(items(capacity), capacitiesOf(set().wVoltClass - 1));
    // Without the q50 shift the capacity index is the list position itself.
    EXPECT_EQ(capacity.currentIndex(), set().wU98Word);
    EXPECT_EQ(control<QLabel>(kIdcPropertyDate).text().toStdString(), std::string(set().szDateTime));
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(PropertyPageTest, VoltageClassChangeAsksAndRebuildsTheCapacities) {
    auto& voltage = control<QComboBox>(kIdcPropertyVoltage);
    const int before = voltage.currentIndex();
    // A class with the set's capacity, and one without it (the capacity table refuses that one).
    int p = -1;
    int refused = -1;
    for (int i = 0; i < voltage.count(); ++i) {
        // wU98Word is an index from 0, so the list must be longer than it: index 2 needs at least
        // three capacities.
        const bool fits = static_cast<int>(capacitiesOf(i).size()) > set().wU98Word;
        if (i != before && fits && p < 0) {
            p = i;
        }
        if (!fits && refused < 0) {
            refused = i;
        }
    }
    ASSERT_GE(p, 0);
    ASSERT_GE(refused, 0);
    // Copied now, because the accepted change overwrites the record and the expected value is
    // derived from the old one.
    const auto u96 = static_cast<std::uint16_t>(code("u96").dValue);

    boxes_.answer(platqt::IDCANCEL);
    pick(voltage, p);
    EXPECT_EQ(voltage.currentIndex(), before) << "cancelled: snaps back";
    boxes_.answer(platqt::IDOK);
    pick(voltage, refused);
    EXPECT_EQ(voltage.currentIndex(), before) << "refused: snaps back";
    // Neither the cancelled nor the refused pick may have touched the set: class, u96 and modified
    // flag are as before.
    EXPECT_EQ(set().wVoltClass, before + 1);
    EXPECT_EQ(code("u96").dValue, u96);
    EXPECT_FALSE(doc_->IsModified());

    boxes_.answer(platqt::IDOK);
    pick(voltage, p);
    const std::string ask = platqt::loadString(kIdsPropertyVoltage);
    // The cancelled pick asks once, the refused one asks and then reports the refusal, and the
    // accepted one asks again: four boxes.
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{ask, ask, platqt::loadString(kIdsPropertyVoltageRefused), ask}));
    EXPECT_EQ(set().wVoltClass, p + 1);
    const SPrdFnc_Data& rec = code("u96");
    const double wanted = u96WithVoltageClass(u96, p + 1);
    // Current, previous, reference and default value must all move together, so the new class does
    // not look like an edit away from the default.
    EXPECT_EQ((std::vector<double>{rec.dValue, rec.dPrevValue, rec.dRefValue, rec.dDefault}),
              std::vector<double>(4, wanted));
    EXPECT_EQ(items(control<QComboBox>(kIdcPropertyCapacity)), capacitiesOf(p))
        << "the new class's capacities";
    EXPECT_TRUE(doc_->IsModified());
}

TEST_F(PropertyPageTest, CapacityFollowsTheQ50ShiftAndRefusals) {
    auto& capacity = control<QComboBox>(kIdcPropertyCapacity);
    const int c = set().wU98Word;
    // Index c + 2 must exist for the last pick. With c = 4 that takes at least seven capacities,
    // and the shift shows index 6 at position 7.
    ASSERT_GT(capacity.count(), c + 2);
    const int q50 = srvPrd_Func_Get(&set(), "q50");
    if (q50 > 0) {
        code("q50").dValue = 0x12;
    } else {
        GTEST_SKIP() << "the table has no q50";
    }
    ASSERT_EQ(page_->FillPage(), 0);
    EXPECT_EQ(capacity.currentIndex(), c + 1) << "index c shows at position c + 1";

    boxes_.answer(platqt::IDOK);
    pick(capacity, 0);
    EXPECT_EQ(capacity.currentIndex(), c + 1) << "position 0 stands for no capacity";
    EXPECT_EQ(boxTexts().back(), platqt::loadString(kIdsPropertyCapacityRefused));

    boxes_.answer(platqt::IDOK);
    // The shift is undone on the way back: position c + 3 is stored as index c + 2, in the word,
    // in dU98 and as the default of u98.
    pick(capacity, c + 3);
    EXPECT_EQ(set().wU98Word, c + 2);
    EXPECT_EQ(set().dU98, c + 2);
    EXPECT_EQ(code("u98").dDefault, c + 2);
    EXPECT_TRUE(doc_->IsModified());
}

TEST_F(PropertyPageTest, CommentIsStoredCutAndMarksTheDocument) {
    auto& edit = control<QPlainTextEdit>(kIdcPropertyComment);
    edit.setPlainText(QString(600, 'a'));
    EXPECT_EQ(edit.toPlainText().size(), CUiePropertyListPage::kCommentEditChars) << "what the user types";
    EXPECT_EQ(set().GetFileComment(), std::string(500, 'a'));
    EXPECT_TRUE(doc_->IsModified());

    // Written past the page, so the comment can be longer than typing allows; the terminator goes
    // in by hand because memset adds none.
    std::memset(set().szComment, 'b', 1200);
    set().szComment[1200] = '\0';
    ASSERT_EQ(page_->FillPage(), 0);
    EXPECT_EQ(edit.toPlainText().size(), 1200) << "a longer comment of a file shows whole";
    edit.moveCursor(QTextCursor::End);
    edit.insertPlainText("c");
    // The edit makes the page store its text again, cut to 999 characters: the last 201 of the b's
    // and the c are gone.
    EXPECT_EQ(set().GetFileComment(), std::string(999, 'b'));
}

TEST_F(PropertyPageTest, MissingCapacityTableIsReportedWhenThePageIsShown) {
    std::filesystem::remove(program_ / "CAPA_STD.CSV");
    // SetUp filled the page while the table was still there; this second fill fails and leaves the
    // voltage list empty. It raises no box itself: the single one expected below comes from
    // OnSetActive.
    EXPECT_EQ(page_->FillPage(), -3);
    EXPECT_EQ(control<QComboBox>(kIdcPropertyVoltage).count(), 0);
    page_->OnSetActive();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{platqt::loadString(kIdsPropertyNoCapacity)});
}

TEST_F(PropertyPageTest, ATemplateKeepsTheSetsValuesAndOneThatDoesNotLoadChangesNothing) {
    const double before = code("F03").dValue;
    EXPECT_NE(page_->ApplyTemplateFile((program_ / "missing.fpb").string()), SRVPRD_OK);
    EXPECT_EQ(code("F03").dValue, before);
    EXPECT_FALSE(doc_->IsModified());

    // A plain field write that leaves the modified flag alone, so the flag checked at the end
    // comes from applying the template.
    code("F03").dValue = code("F03").dMax;
    ASSERT_EQ(page_->ApplyTemplateFile((program_ / "K4500.fpb").string()), SRVPRD_OK);
    EXPECT_EQ(code("F03").dValue, code("F03").dMax) << "the set's values are carried over";
    EXPECT_TRUE(doc_->IsModified());
}

} // namespace
} // namespace apptest
