// The trigger level of the trace settings sheet as its user sets it: typed as a value or a percent, stepped
// with the spin and the slider, kept over OK and a reopen, held to the source's range, and armed on a
// drive, where the capture fires at that level and the printout names it.
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/resourcetext.h"
#include "platform/textfill.h"
#include "sorvin/sorvin.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/languagescope.h"
#include "trace/settings/tracesheetpages.h"
#include "trace/settings/tracetrgset.h"
#include "trace/settings/tracetrigger.h"
#include "trace/view/measurepanel.h"
#include "tracecapturefixture.h"
#include "viewsurroundings.h"

#include <functional>
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

namespace {

using namespace drovane;

// n03, the drive's maximum frequency that scales the frequencies: 50.0 Hz.
constexpr int kMaxFrequencyGroup = 251;
constexpr int kMaxFrequencyNumber = 3;
constexpr std::uint16_t kFiftyHertz = 500;

// Catalogue positions of the simulated drive's type: a frequency scaled by the drive's maximum (signed,
// its data format reads the word unsigned) and the output current (unsigned, 0 .. 100 A).
constexpr std::uint8_t kFrequencySource = 0;
constexpr std::uint8_t kCurrentSource = 2;

void typeInto(QLineEdit* box, const char* text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// The sheet as the active window, so that its boxes gain and lose the focus as the user moves it.
bool activate(QDialog& dialog) {
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// Typed, then the focus moves on with Tab, as the user leaves the box.
void enterLevel(CTraceTrgSet& page, const char* text) {
    typeInto(page.levelValueBox, text);
    QTest::keyClick(page.levelValueBox, Qt::Key_Tab);
}

class TriggerLevelPage : public ::testing::Test {
protected:
    TriggerLevelPage() { CRtmView::setSheetPageFactory(makeTraceSheetPages); }
    ~TriggerLevelPage() override { CRtmView::setSheetPageFactory({}); }

    // A triggered trace on channel 1 alone, its source at a catalogue position, the trigger on it.
    void open(std::uint8_t source) {
        line_.setWord(kMaxFrequencyGroup, kMaxFrequencyNumber, kFiftyHertz);
        around_.view = std::make_unique<CRtmView>();
        around_.view->resize(1000, 560);
        around_.view->OnInitialUpdate();
        TraceSettings& s = traceContext().settings;
        s.nMode = 1;
        s.nAnalogCount = 1;
        s.nDigitalCount = 0;
        s.bySource[0] = source;
        s.bTrigSource.fill(0);
        s.bTrigSource[0] = 1;
        s.nTrigLevelPct[0] = 0;
        s.fTrigLevel[0] = 0;
    }
    // Runs the sheet with its trigger page on show; look acts on the page. Then OK is pressed with the
    // mouse when ok (a page that refuses it leaves the sheet to be cancelled), else the sheet is cancelled.
    void onTriggerPage(const std::function<void(platqt::PropertySheet&, CTraceTrgSet&)>& look, bool ok) {
        sheets_.answer(
            [&look, ok](QDialog& dialog) {
                ASSERT_TRUE(activate(dialog));
                auto* sheet = dialog.findChild<platqt::PropertySheet*>();
                ASSERT_NE(sheet, nullptr);
                QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(1).center());
                ASSERT_EQ(sheet->GetActiveIndex(), 1);
                look(*sheet, *static_cast<CTraceTrgSet*>(sheet->GetPage(1)));
                if (ok) {
                    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
                }
            },
            QDialog::Rejected);
        around_.view->OnTraceSettings();
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : around_.boxes.boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    testsupport::LanguageScope language_{"ENG"};
    tracetest::ViewSurroundings around_;
    linktest::DriveLine line_{linktest::Line::Simulator, around_.folder};
    testsupport::DialogAnswerer sheets_;
};

// The frequency's level runs -50 .. 50 Hz, 0.5 Hz a percent.
TEST_F(TriggerLevelPage, ANegativeLevelTypedKeepsItsSignThroughOkAndAReopen) {
    open(kFrequencySource);
    onTriggerPage(
        [](platqt::PropertySheet&, CTraceTrgSet& page) {
            ASSERT_EQ(page.maxText->text(), QStringLiteral("50.00"));
            ASSERT_EQ(page.minText->text(), QStringLiteral("-50.00"));
            enterLevel(page, "-15");
            EXPECT_EQ(page.levelValueBox->text(), QStringLiteral("-15.00"));
            EXPECT_EQ(page.levelPercentBox->text(), QStringLiteral("-30"));
            EXPECT_EQ(page.unitText->text(), QStringLiteral("Hz"));
        },
        true);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    const TraceSettings& s = traceContext().settings;
    EXPECT_FLOAT_EQ(s.fTrigLevel[0], -15.0F);
    EXPECT_EQ(s.nTrigLevelPct[0], -30);

    onTriggerPage(
        [](platqt::PropertySheet& sheet, CTraceTrgSet& page) {
            EXPECT_EQ(page.levelValueBox->text(), QStringLiteral("-15.00"));
            EXPECT_EQ(page.levelPercentBox->text(), QStringLiteral("-30"));
            QTest::mouseClick(sheet.tabBar(), Qt::LeftButton, {}, sheet.tabBar()->tabRect(0).center());
            EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the page is left";
        },
        false);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

// Every other way to a level below zero: a typed percent, the spin below 0, the slider at its lowest,
// and the entries of the full-scale list below zero.
TEST_F(TriggerLevelPage, EveryWayBelowZeroKeepsTheSign) {
    struct Case {
        const char* name;
        std::function<void(CTraceTrgSet&)> act;
        const char* level;
        const char* percent;
    };
    const Case cases[] = {
        {"a percent typed",
         [](CTraceTrgSet& page) {
             typeInto(page.levelPercentBox, "-30");
             QTest::keyClick(page.levelPercentBox, Qt::Key_Tab);
         },
         "-15.00", "-30"},
        {"the spin down from zero",
         [](CTraceTrgSet& page) {
             enterLevel(page, "0");
             QTest::mouseClick(page.levelValueBox, Qt::LeftButton);
             QTest::keyClick(page.levelValueBox, Qt::Key_Down);
             QTest::keyClick(page.levelValueBox, Qt::Key_Tab);
         },
         "-0.01", "0"},
        {"the spin down at the lowest level stays there",
         [](CTraceTrgSet& page) {
             enterLevel(page, "-50");
             QTest::mouseClick(page.levelValueBox, Qt::LeftButton);
             QTest::keyClick(page.levelValueBox, Qt::Key_Down);
             QTest::keyClick(page.levelValueBox, Qt::Key_Tab);
         },
         "-50.00", "-100"},
        {"the slider at its lowest",
         [](CTraceTrgSet& page) {
             page.levelSlider->setFocus();
             QTest::keyClick(page.levelSlider, Qt::Key_End);
         },
         "-50.00", "-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kFrequencySource);
        onTriggerPage(
            [&c](platqt::PropertySheet&, CTraceTrgSet& page) {
                c.act(page);
                EXPECT_EQ(page.levelValueBox->text().toStdString(), c.level);
                EXPECT_EQ(page.levelPercentBox->text().toStdString(), c.percent);
            },
            true);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{});
        EXPECT_FLOAT_EQ(traceContext().settings.fTrigLevel[0], std::stof(c.level));
    }
    onTriggerPage(
        [](platqt::PropertySheet&, CTraceTrgSet& page) {
            std::vector<std::string> items;
            for (int i = 0; i < page.fullScaleList->count(); ++i) {
                items.push_back(page.fullScaleList->itemText(i).toStdString());
            }
            EXPECT_EQ(items, (std::vector<std::string>{
                                 "50.00",  "45.00",  "40.00",  "35.00",  "30.00",  "25.00",  "20.00",
                                 "15.00",  "10.00",  "5.00",   "0.00",   "-5.00",  "-10.00", "-15.00",
                                 "-20.00", "-25.00", "-30.00", "-35.00", "-40.00", "-45.00", "-50.00"}));
        },
        false);
}

// A level typed beyond the source's range is refused with its message and the level stays; one kept
// from before that lies beyond it holds the user on the page until it is corrected.
TEST_F(TriggerLevelPage, ALevelOutsideTheRangeGetsItsMessageAndKeepsThePage) {
    open(kFrequencySource);
    const std::string message =
        plat::fillPlaceholders(platqt::loadString(kIdsTraceLevelOutOfRange), "%s", {"-50.00", "50.00"});
    onTriggerPage(
        [this, &message](platqt::PropertySheet&, CTraceTrgSet& page) {
            enterLevel(page, "-20");
            typeInto(page.levelValueBox, "-60");
            EXPECT_EQ(boxTexts(), std::vector<std::string>{message});
            QTest::keyClick(page.levelValueBox, Qt::Key_Tab);
            EXPECT_EQ(page.levelValueBox->text(), QStringLiteral("-6.00")) << "the last level taken";
        },
        true);
    EXPECT_FLOAT_EQ(traceContext().settings.fTrigLevel[0], -6.0F);

    // As a level below zero was kept before its sign was: 65536 words of 0.01 Hz above it.
    traceContext().settings.fTrigLevel[0] = 640.36F;
    traceContext().settings.nTrigLevelPct[0] = -30;
    onTriggerPage(
        [this, &message](platqt::PropertySheet& sheet, CTraceTrgSet& page) {
            QTest::mouseClick(sheet.okButton(), Qt::LeftButton);
            EXPECT_EQ(boxTexts(), (std::vector<std::string>{message, message}));
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            EXPECT_TRUE(sheet.isVisible()) << "OK refused";
            enterLevel(page, "-15");
            EXPECT_EQ(page.levelPercentBox->text(), QStringLiteral("-30"));
        },
        true);
    EXPECT_EQ(boxTexts().size(), 2U);
    EXPECT_FLOAT_EQ(traceContext().settings.fTrigLevel[0], -15.0F);
}

// Up is a higher level, for a signed and an unsigned source alike: the Up and PageUp keys, and a click
// above the slider's handle, raise it; a click below lowers it.
TEST_F(TriggerLevelPage, TheSliderRaisesTheLevelUpward) {
    struct Case {
        const char* name;
        std::uint8_t source;
        const char* top;    // level at the top
        const char* bottom; // and at the bottom
    };
    const Case cases[] = {{"signed", kFrequencySource, "50.00", "-50.00"},
                          {"unsigned", kCurrentSource, "100.00", "0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.source);
        onTriggerPage(
            [&c](platqt::PropertySheet&, CTraceTrgSet& page) {
                QSlider* slider = page.levelSlider;
                const auto percent = [&page] { return page.levelPercentBox->text().toInt(); };
                slider->setFocus();
                ASSERT_EQ(percent(), 0);
                QTest::keyClick(slider, Qt::Key_Up);
                EXPECT_EQ(percent(), 1);
                QTest::keyClick(slider, Qt::Key_PageUp);
                EXPECT_GT(percent(), 1);
                QTest::keyClick(slider, Qt::Key_Down);
                const int before = percent();
                QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 2));
                EXPECT_GT(percent(), before) << "a click above the handle";
                const int above = percent();
                QTest::mouseClick(slider, Qt::LeftButton, {},
                                  QPoint(slider->width() / 2, slider->height() - 3));
                EXPECT_LT(percent(), above) << "a click below the handle";
                QTest::keyClick(slider, Qt::Key_Home);
                EXPECT_EQ(page.levelValueBox->text().toStdString(), c.top);
                QTest::keyClick(slider, Qt::Key_End);
                EXPECT_EQ(page.levelValueBox->text().toStdString(), c.bottom);
            },
            false);
    }
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

// A capture armed with a level typed below zero fires where the drive's signal crosses it.
class NegativeLevelCapture : public tracetest::TraceCapture {
protected:
    NegativeLevelCapture() { CRtmView::setSheetPageFactory(makeTraceSheetPages); }
    ~NegativeLevelCapture() override { CRtmView::setSheetPageFactory({}); }
    void SetUp() override {
        TraceCapture::SetUp();
        line_.setWord(kMaxFrequencyGroup, kMaxFrequencyNumber, kFiftyHertz);
    }

    testsupport::DialogAnswerer sheets_;
};

TEST_P(NegativeLevelCapture, FiresAtTheLevelTypedAndPrintsIt) {
    triggerOnChannel1(true);
    ASSERT_EQ(sources_[0].second, 2) << "channel 1 on the frequency command, its ramp -20000 .. 20000";
    sheets_.answer(
        [](QDialog& dialog) {
            ASSERT_TRUE(activate(dialog));
            auto* sheet = dialog.findChild<platqt::PropertySheet*>();
            ASSERT_NE(sheet, nullptr);
            QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(1).center());
            auto* page = static_cast<CTraceTrgSet*>(sheet->GetPage(1));
            enterLevel(*page, "-15");
            EXPECT_EQ(page->levelValueBox->text(), QStringLiteral("-15.00"));
            EXPECT_EQ(page->levelPercentBox->text(), QStringLiteral("-30"));
            QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
        },
        QDialog::Rejected);
    view().OnTraceSettings();
    EXPECT_FLOAT_EQ(settings().fTrigLevel[0], -15.0F);
    ASSERT_EQ(settings().nTrigLevelPct[0], -30);

    clock_->set(0);
    ASSERT_TRUE(pressStartAndReadCapture());
    ASSERT_EQ(boxTexts(), std::vector<std::string>{});
    // -30 % of the full scale of 20000 words (50 Hz).
    constexpr std::int32_t kLevel = -6000;
    ASSERT_EQ(view().triggerSource().wFullScale, 20000);
    EXPECT_EQ(triggerblock::triggerLevelWord(traceContext().triggerBlock), kLevel);
    const TraceAreas& areas = traceContext().areas;
    ASSERT_EQ(tracetest::countOf(areas.a.count), static_cast<std::uint32_t>(SORVIN_DEFAULT_RECORD));
    EXPECT_EQ(traceContext().wvfHeader.trigKnown, 1);
    EXPECT_LT(areas.a.channels[0][9], kLevel);
    EXPECT_GE(areas.a.channels[0][10], kLevel);
    // The read-out under the cursor, at the first sample, below zero.
    ASSERT_LT(areas.a.channels[0][0], 0);
    const QString readout = platqt::findControl<QLineEdit>(view().measurePanel(), 13121)->text();
    EXPECT_NEAR(readout.toDouble(), areas.a.channels[0][0] * 50.0 / 20000, 0.01) << readout.toStdString();
    WaveInfo info{};
    ASSERT_EQ(getWaveInfForPrint(1, &info), 0);
    EXPECT_STREQ(info.levelTexts[0], "-15.00 Hz");
    EXPECT_STREQ(info.percentTexts[0], "-30%");
}

INSTANTIATE_TEST_SUITE_P(Lines, NegativeLevelCapture,
                         ::testing::Values(linktest::Line::Simulator, linktest::Line::PseudoTerminal));

} // namespace
