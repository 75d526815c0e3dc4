// The trace settings sheet with its four pages, offscreen over a trace view with the real plot control:
// what a real-time trace offers and keeps, and a look at every page in both languages.
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/sorvin.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/languagescope.h"
#include "trace/settings/rtmothers.h"
#include "trace/settings/tracesheetpages.h"
#include "trace/settings/tracesourcesel.h"
#include "trace/settings/tracetrgset.h"
#include "viewsurroundings.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>

namespace {

using namespace drovane;

// Drives the real trace settings sheet by opening it through the view's OnTraceSettings and
// answering the modal dialog from a callback. A test calls open() to build the view, seeds the
// settings in traceContext(), then hands runSheet a callback and the result that ends the dialog.
// Inside the callback the pages are activated, clicked and read; after runSheet returns, the test
// checks what reached the context. open() has to come first, because runSheet uses the view
// without testing for null. The page factory belongs to the CRtmView class, not to one view, so
// the fixture sets it on construction and empties it again on destruction.
class TraceSheetPagesTest : public ::testing::Test {
protected:
    TraceSheetPagesTest() { CRtmView::setSheetPageFactory(makeTraceSheetPages); }
    ~TraceSheetPagesTest() override { CRtmView::setSheetPageFactory({}); }

    // Makes a fresh view in around_, replacing one left from before, and sizes it ahead of its
    // initial update. Settings and language that the view is meant to start with must be in place
    // before this call.
    CRtmView& open() {
        around_.view = std::make_unique<CRtmView>();
        around_.view->resize(1000, 560);
        around_.view->OnInitialUpdate();
        return *around_.view;
    }
    // Runs the sheet; look sees it with each page made and shown in turn.
    void runSheet(const std::function<void(platqt::PropertySheet&)>& look, int result) {
        // The answer is queued before OnTraceSettings, because that call does not come back until
        // the dialog has ended. The lambda holds look by reference, so the answer must be used up
        // before runSheet returns.
        sheets_.answer(
            [&look](QDialog& dialog) {
                auto* sheet = dialog.findChild<platqt::PropertySheet*>();
                // A failed ASSERT in here leaves only the lambda, not the test: the checks that
                // follow runSheet still run. The same goes for every ASSERT inside a look
                // callback.
                ASSERT_NE(sheet, nullptr);
                look(*sheet);
            },
            result);
        around_.view->OnTraceSettings();
    }

    // Members are destroyed in reverse order, so sheets_ goes before around_ and the view it
    // holds. The fixture's destructor body runs earlier still, while both exist.
    tracetest::ViewSurroundings around_;
    testsupport::DialogAnswerer sheets_;
};

// The pages' lists come with their templates, from the language library.
class TraceSheetEnglishTest : public TraceSheetPagesTest {
protected:
    // As a member of the derived fixture this is built after the base members but before the test
    // body, so the language is set by the time open() makes the view.
    testsupport::LanguageScope language_{"ENG"};
};

// In real-time mode (nMode 0) the sheet overrides the stored sampling period: code 2 goes in, the
// disabled list shows entry 7, and OK stores 7. The trigger option 0 comes back unchanged.
TEST_F(TraceSheetEnglishTest, RealTimeTraceOffersNoTriggerAndKeepsTheStoredOption) {
    open();
    TraceContext& context = traceContext();
    context.settings.nMode = 0;
    context.settings.nPeriodCode = 2;
    context.settings.nTrigOption = 0;
    // A copy by value, since OK may write to the block in the context. Only the trigger option of
    // the two is compared later, so other bytes are free to change.
    const TraceTriggerBlock blockBefore = context.triggerBlock;
    runSheet(
        [](platqt::PropertySheet& sheet) {
            ASSERT_EQ(sheet.GetPageCount(), 4);
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                ASSERT_TRUE(sheet.SetActivePage(i));
            }
            // The static_cast checks nothing and relies on the page order: 0 is the source page, 1
            // the trigger page, 3 the options. Reordering the pages in the factory breaks the
            // casts throughout these tests.
            auto* trigger = static_cast<CTraceTrgSet*>(sheet.GetPage(1));
            EXPECT_TRUE(trigger->noTriggerRadio->isChecked());
            for (QRadioButton* row : trigger->analogRadios) {
                EXPECT_FALSE(row->isEnabled());
            }
            EXPECT_EQ(trigger->sourceName->text().toStdString(), "No Trigger");
            auto* options = static_cast<CRtmOthers*>(sheet.GetPage(3));
            EXPECT_FALSE(options->periodList->isEnabled());
            EXPECT_EQ(options->periodList->currentIndex(), 7);
            EXPECT_TRUE(options->optionOffButton->isChecked());
        },
        QDialog::Accepted);
    EXPECT_EQ(context.settings.nPeriodCode, 7);
    EXPECT_EQ(context.settings.nTrigOption, 0);
    EXPECT_EQ(triggerblock::triggerOption(context.triggerBlock), triggerblock::triggerOption(blockBefore));
}

TEST_F(TraceSheetPagesTest, AnalogCountOnTheSourcePageReachesTheRecordOnOk) {
    open();
    TraceContext& context = traceContext();
    context.settings.nMode = 0;
    runSheet(
        [](platqt::PropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(0));
            auto* source = static_cast<CTraceSourceSel*>(sheet.GetPage(0));
            // The radio's index is the count it stands for, so [4] means four analog channels and
            // digitalRadios[0] means none. click() is used because it emits clicked as a user's
            // press does, while setChecked() would not.
            source->analogRadios[4]->click();
            for (std::size_t d = 1; d < source->digitalRadios.size(); ++d) {
                EXPECT_FALSE(source->digitalRadios[d]->isEnabled()) << d;
            }
            EXPECT_TRUE(source->digitalRadios[0]->isChecked());
            // Rows count from 0: with four analog channels, rows[3] is the last one in use and
            // rows[4] the first one free.
            EXPECT_TRUE(source->rows[3].source->isEnabled());
            EXPECT_FALSE(source->rows[4].source->isEnabled());
        },
        QDialog::Accepted);
    EXPECT_EQ(context.settings.nAnalogCount, 4);
    EXPECT_EQ(context.settings.nDigitalCount, 0);
    // In the record 1 marks an analog channel, 2 a digital one and 0 a channel not in use.
    EXPECT_EQ(context.settings.nChannelKind, (std::array<std::int16_t, 8>{1, 1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(TraceSheetPagesTest, CancelDropsTheGridLineStyle) {
    CRtmView& view = open();
    const TraceLineStyles before = view.lineStyles();
    runSheet(
        [](platqt::PropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(3));
            auto* options = static_cast<CRtmOthers*>(sheet.GetPage(3));
            ASSERT_NE(options->gridButton, nullptr);
        },
        QDialog::Rejected);
    EXPECT_EQ(view.lineStyles(), before);
}

// Boxes 10845 shown so far.
std::size_t stationChangedBoxes(const testsupport::MessageBoxAnswerer& boxes) {
    // Boxes are told apart by their whole text, so the string must be loaded in the same language
    // in which the box was shown. Boxes with other texts are not counted.
    const std::string text = platqt::loadString(kIdsTraceStationChanged);
    std::size_t n = 0;
    for (const auto& box : boxes.boxes()) {
        n += box.text == text ? 1 : 0;
    }
    return n;
}

// Every page shown, then Cancel, as the user ends it (the pages fill again at the next opening).
void visitEveryPage(platqt::PropertySheet& sheet) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        ASSERT_TRUE(sheet.SetActivePage(i));
    }
    // The sheet is a child inside the dialog, so window() leads up to the dialog itself. It is
    // rejected here, before the answerer's own result comes into play.
    auto* dialog = qobject_cast<QDialog*>(sheet.window());
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
}

TEST_F(TraceSheetEnglishTest, OnlyAChannelInUseWhoseStationChangedTypeIsReported) {
    CRtmView& view = open();
    TraceContext& context = traceContext();
    view.OnUpdate(nullptr, 0, nullptr);
    // The default settings give every channel the first row: the unused ones take its type too.
    EXPECT_EQ(context.settings.nTypeIndex[7], context.settings.nTypeIndex[0]);
    runSheet(visitEveryPage, QDialog::Rejected);
    EXPECT_EQ(stationChangedBoxes(around_.boxes), 0U);

    // A channel not in use with a stale type says nothing; a channel in use says it once.
    context.settings.nTypeIndex[6] = static_cast<std::int16_t>(context.settings.nTypeIndex[0] + 1);
    runSheet(visitEveryPage, QDialog::Rejected);
    EXPECT_EQ(stationChangedBoxes(around_.boxes), 0U);
    // Nothing puts the stale type of channel 7 back, so a count of one also shows that this
    // channel is still left out. The count runs over the whole test, which is why it goes 0, 0, 1
    // without a reset.
    context.settings.nTypeIndex[0] = static_cast<std::int16_t>(context.settings.nTypeIndex[0] + 1);
    runSheet(visitEveryPage, QDialog::Rejected);
    EXPECT_EQ(stationChangedBoxes(around_.boxes), 1U);
}

TEST_F(TraceSheetEnglishTest, TheTriggerPageFollowsACompositionChangedOnTheSourcePage) {
    open();
    traceContext().settings.nMode = 1;
    runSheet(
        [](platqt::PropertySheet& sheet) {
            auto* trigger = static_cast<CTraceTrgSet*>(sheet.GetPage(1));
            auto* source = static_cast<CTraceSourceSel*>(sheet.GetPage(0));
            // The trigger page is shown once before the change, so that it has already been filled
            // from the old composition. Only then does the second visit prove that it is brought
            // up to date.
            ASSERT_TRUE(sheet.SetActivePage(1));
            ASSERT_TRUE(sheet.SetActivePage(0));
            source->analogRadios[1]->click(); // one analog channel
            ASSERT_TRUE(sheet.SetActivePage(1));
            EXPECT_TRUE(trigger->analogRadios[0]->isEnabled());
            // One analog channel leaves only the first analog trigger radio usable; the rest have
            // no channel behind them.
            for (std::size_t r = 1; r < trigger->analogRadios.size(); ++r) {
                EXPECT_FALSE(trigger->analogRadios[r]->isEnabled()) << r;
            }
        },
        QDialog::Rejected);
}

// The level's range is the next capture's: the drive's scaling value as the sheet read it, also while a
// trace drawn with another one is on show.
TEST_F(TraceSheetEnglishTest, TheTriggerLevelRangeIsTheSourcesAsTheDriveScalesIt) {
    CRtmView& view = open();
    TraceContext& context = traceContext();
    context.settings.nMode = 1;
    context.settings.bTrigSource.fill(0);
    context.settings.bTrigSource[0] = 1; // channel 1, a frequency scaled by the drive's maximum
    for (const bool traceOnShow : {false, true}) {
        SCOPED_TRACE(traceOnShow ? "a trace on show" : "no trace");
        if (traceOnShow) {
            // Gives the first data area room and a sample count, which is what puts a trace on
            // show for the second pass.
            ASSERT_EQ(GetTraceDataArea(1, &context.areas.a, 400), 1);
            context.areas.a.count = 50;
            view.useScalingValue(1500); // as that trace was drawn
        }
        runSheet(
            [&view](platqt::PropertySheet& sheet) {
                ASSERT_TRUE(sheet.SetActivePage(0));
                ASSERT_TRUE(sheet.SetActivePage(1));
                auto* trigger = static_cast<CTraceTrgSet*>(sheet.GetPage(1));
                const double most = trigger->maxText->text().toDouble();
                const double least = trigger->minText->text().toDouble();
                EXPECT_GT(most, least) << trigger->maxText->text().toStdString() << " "
                                       << trigger->minText->text().toStdString();
                // In the second pass 1500 was set just before the sheet opened, so another value
                // here means that opening it went back to the drive's. Without this guard the next
                // check could pass on the old trace's scaling.
                ASSERT_NE(view.scalingValue(), 1500) << "the simulated drive's own value";
                EXPECT_DOUBLE_EQ(most, view.scalingValue());
                ASSERT_GT(trigger->fullScaleList->count(), 0);
                EXPECT_DOUBLE_EQ(trigger->fullScaleList->itemText(0).toDouble(), most);
            },
            QDialog::Rejected);
    }
}

// A percent typed outside -100..100 is refused with the range message when the page is left, and the
// user stays on the page until it is corrected.
TEST_F(TraceSheetEnglishTest, APercentOutsideItsRangeHoldsTheUserOnTheTriggerPage) {
    open();
    TraceContext& context = traceContext();
    context.settings.nMode = 1;
    context.settings.bTrigSource.fill(0);
    context.settings.bTrigSource[0] = 1;
    context.settings.nTrigLevelPct[0] = 30;
    runSheet(
        [this](platqt::PropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(1));
            auto* trigger = static_cast<CTraceTrgSet*>(sheet.GetPage(1));
            QTabBar* tabs = sheet.tabBar();
            ASSERT_NE(tabs, nullptr);
            // Selecting everything first makes the keys replace the old value; otherwise "40"
            // would be added to the refused "150".
            const auto typePercent = [trigger](const char* text) {
                trigger->levelPercentBox->selectAll();
                QTest::keyClicks(trigger->levelPercentBox, text);
            };
            typePercent("150");
            // Queued before the click, because the range message is modal and opens while the
            // click is still being handled. With no answer waiting, the test could not go on.
            around_.boxes.answer(platqt::IDOK);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            ASSERT_EQ(around_.boxes.count(), 1U);
            EXPECT_NE(around_.boxes.last().text.find("-100"), std::string::npos) << around_.boxes.last().text;
            // The refusal keeps page 1 active and leaves the typed 150 in the box for the user to
            // correct. The later click succeeds with 40, and the box count still at 1 shows that
            // no second message came.
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            EXPECT_EQ(trigger->levelPercentBox->text(), QStringLiteral("150"));
            typePercent("40");
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            EXPECT_EQ(around_.boxes.count(), 1U);
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
        },
        QDialog::Accepted);
    EXPECT_EQ(context.editSettings.nTrigLevelPct[0], 40);
}

// State and colour are checked apart, since a radio can be disabled and still be drawn in black
// through its own palette.
TEST_F(TraceSheetEnglishTest, ARealTimeTracesDigitalTriggerRadiosLookDisabled) {
    open();
    traceContext().settings.nMode = 0;
    runSheet(
        [](platqt::PropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(1));
            auto* trigger = static_cast<CTraceTrgSet*>(sheet.GetPage(1));
            for (QRadioButton* radio : trigger->digitalRadios) {
                EXPECT_FALSE(radio->isEnabled());
                // Drawn in the style's disabled colour, not the black of an enabled one.
                EXPECT_NE(radio->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 0));
            }
        },
        QDialog::Rejected);
}

// A block's list leaves out bits a slot byte cannot carry (a bit position past 15): a block choice must
// read the entry chosen by its key, not by its place in the shortened list.
TEST_F(TraceSheetEnglishTest, ABlockChoiceBehindALeftOutEntryKeepsTheBitChosen) {
    // The files are changed before open(), so that the view and its sheet work from the altered
    // entry. All four get the same change, which keeps the test independent of the one that is
    // read. The ASSERT stops the test if the entry is not found, as it would otherwise check
    // nothing.
    for (const char* name : {"MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI"}) {
        std::string text = around_.folder.read(name);
        const std::string first = "Digital_Block0_BitPosi1=0";
        const auto at = text.find(first);
        ASSERT_NE(at, std::string::npos) << name;
        text.replace(at, first.size(), "Digital_Block0_BitPosi1=16");
        around_.folder.write(name, text);
    }
    open();
    TraceSettings& settings = traceContext().settings;
    settings.nMode = 0;
    settings.nAnalogCount = 1;
    settings.nDigitalCount = 1;
    settings.nChannelKind = {1, 2, 0, 0, 0, 0, 0, 0};
    settings.byFileNo[1] = 1;
    settings.bySource[1] = 1; // "Running reverse", the first entry offered
    runSheet(
        [](platqt::PropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(0));
            auto* source = static_cast<CTraceSourceSel*>(sheet.GetPage(0));
            QComboBox& bits = *source->rows[1].source;
            // The stored key is 1 but the list index is 0, because the entry ahead of it was left
            // out. This gap between key and place is what the test depends on.
            ASSERT_EQ(bits.currentIndex(), 0);
            const QString chosen = bits.currentText();
            // Calls the handler directly for row 1, with the block itself unchanged. Taking index
            // 0 as a place in the full block would reach the left-out entry and change bySource.
            source->OnBlockChange(1);
            EXPECT_EQ(traceContext().editSettings.bySource[1], 1);
            EXPECT_EQ(bits.currentText(), chosen);
        },
        QDialog::Rejected);
}

// The parameter is the language code. Each test sets its own LanguageScope from it before open(),
// so this builds on the plain fixture and not on the English one.
class TraceSheetLook : public TraceSheetPagesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TraceSheetLook, EveryPageShowsItsTexts) {
    testsupport::LanguageScope scope(GetParam());
    open();
    traceContext().settings.nMode = 1;
    const std::string language = GetParam();
    runSheet(
        [&language](platqt::PropertySheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                ASSERT_TRUE(sheet.SetActivePage(i));
                QWidget* page = sheet.GetPage(i);
                EXPECT_FALSE(page->findChildren<QLabel*>().empty());
                // With this variable set, each page is also saved as an image, such as
                // tracesheet_0_ENG.png. The directory must exist already, as save() does not
                // create it.
                if (const char* dir = std::getenv("DROVANE_GRAB_DIR")) {
                    sheet.grab().save(QString::fromStdString(std::string(dir) + "/tracesheet_" +
                                                             std::to_string(i) + "_" + language + ".png"));
                }
            }
        },
        QDialog::Rejected);
}

// A sheet first shown in triggered mode lists no drive per channel; shown again in real time, each
// channel's drive list is as wide as the drive's name it shows, in either edition.
TEST_P(TraceSheetLook, TheDriveListsOfARealTimeSheetShowTheirNamesWhole) {
    testsupport::LanguageScope scope(GetParam());
    open();
    TraceContext& context = traceContext();
    context.settings.nMode = 1;
    // Escape rejects the dialog, so the first showing leaves the settings alone. Both showings use
    // the same view, with only nMode switched between them.
    sheets_.answer([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    around_.view->OnTraceSettings();
    context.settings.nMode = 0;
    runSheet(
        [](platqt::PropertySheet& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(0));
            auto* page = static_cast<CTraceSourceSel*>(sheet.GetPage(0));
            QComboBox* list = page->rows[0].station;
            // An empty name would need hardly any width and let the check below pass without
            // proving anything.
            ASSERT_FALSE(list->currentText().isEmpty());
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QSize text(list->fontMetrics().horizontalAdvance(list->currentText()),
                             list->fontMetrics().height());
            // The style adds its frame and arrow button to the bare text size, so this is the
            // width at which the name is not cut off.
            const QSize needed = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, list);
            EXPECT_GE(list->width(), needed.width()) << list->currentText().toStdString();
        },
        QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Languages, TraceSheetLook, ::testing::Values("ENG", "CHS"));

} // namespace
