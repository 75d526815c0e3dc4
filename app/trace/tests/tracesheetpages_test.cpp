// The trace settings sheet with its four pages, offscreen over a trace view with the real plot control:
// what a real-time trace offers and keeps, and a look at every page in both languages.
#include "platform/qt/controlid.h"
#include "platform/qt/propertysheet.h"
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
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace drovane;

class TraceSheetPagesTest : public ::testing::Test {
protected:
    TraceSheetPagesTest() { CRtmView::setSheetPageFactory(makeTraceSheetPages); }
    ~TraceSheetPagesTest() override { CRtmView::setSheetPageFactory({}); }

    CRtmView& open() {
        around_.view = std::make_unique<CRtmView>();
        around_.view->resize(1000, 560);
        around_.view->OnInitialUpdate();
        return *around_.view;
    }
    // Runs the sheet; look sees it with each page made and shown in turn.
    void runSheet(const std::function<void(platqt::PropertySheet&)>& look, int result) {
        sheets_.answer(
            [&look](QDialog& dialog) {
                auto* sheet = dialog.findChild<platqt::PropertySheet*>();
                ASSERT_NE(sheet, nullptr);
                look(*sheet);
            },
            result);
        around_.view->OnTraceSettings();
    }

    tracetest::ViewSurroundings around_;
    testsupport::DialogAnswerer sheets_;
};

// The pages' lists come with their templates, from the language library.
class TraceSheetEnglishTest : public TraceSheetPagesTest {
protected:
    testsupport::LanguageScope language_{"ENG"};
};

TEST_F(TraceSheetEnglishTest, RealTimeTraceOffersNoTriggerAndKeepsTheStoredOption) {
    open();
    TraceContext& context = traceContext();
    context.settings.nMode = 0;
    context.settings.nPeriodCode = 2;
    context.settings.nTrigOption = 0;
    const TraceTriggerBlock blockBefore = context.triggerBlock;
    runSheet(
        [](platqt::PropertySheet& sheet) {
            ASSERT_EQ(sheet.GetPageCount(), 4);
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                ASSERT_TRUE(sheet.SetActivePage(i));
            }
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
            source->analogRadios[4]->click();
            for (std::size_t d = 1; d < source->digitalRadios.size(); ++d) {
                EXPECT_FALSE(source->digitalRadios[d]->isEnabled()) << d;
            }
            EXPECT_TRUE(source->digitalRadios[0]->isChecked());
            EXPECT_TRUE(source->rows[3].source->isEnabled());
            EXPECT_FALSE(source->rows[4].source->isEnabled());
        },
        QDialog::Accepted);
    EXPECT_EQ(context.settings.nAnalogCount, 4);
    EXPECT_EQ(context.settings.nDigitalCount, 0);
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
                if (const char* dir = std::getenv("DROVANE_GRAB_DIR")) {
                    sheet.grab().save(QString::fromStdString(std::string(dir) + "/tracesheet_" +
                                                             std::to_string(i) + "_" + language + ".png"));
                }
            }
        },
        QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Languages, TraceSheetLook, ::testing::Values("ENG", "CHS"));

} // namespace
