// The trace view's graph panel over the real plot control: the time list across the modes, the zoom,
// bias and amplitude entries, a channel switch, the reset, and the line-style and colour dialogs.
#include "ids/resourceids.h"
#include "platform/qt/childframe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/textfill.h"
#include "sorvin/sorvin.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/languagescope.h"
#include "trace/settings/tracelinecolordlg.h"
#include "trace/view/graphpanel.h"
#include "ui/controls/comboboxen.h"
#include "viewsurroundings.h"

#include <gtest/gtest.h>
#include <QColorDialog>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace drovane;

namespace {

// Opens the view among its surroundings and compares two sets of settings: live(), which the panel
// edits, and copy() in the waveform header, which has to follow. The language comes first among
// the members so that it is set before anything loads a text, and view_ is a reference into
// around_, so it has to be declared after it.
class GraphPanelTest : public ::testing::Test {
protected:
    // To be called first in a test: type() and the plot checks reach the panel and the plot
    // through view_.
    CRtmGraph& open() {
        view_ = std::make_unique<CRtmView>();
        view_->resize(1000, 560);
        view_->OnInitialUpdate();
        return *view_->graphPanel();
    }
    // Qt's setText raises no textEdited signal, so the handler is called directly to make the
    // entry count as a user's edit.
    void type(QLineEdit* box, const char* text, void (CRtmGraph::*handler)()) {
        box->setText(QString::fromUtf8(text));
        (view_->graphPanel()->*handler)();
    }
    TraceSettings& live() { return traceContext().settings; }
    TraceSettings& copy() { return traceContext().wvfHeader.settings; }

    testsupport::LanguageScope language_{"ENG"};
    tracetest::ViewSurroundings around_;
    std::unique_ptr<CRtmView>& view_ = around_.view;
};

// The time base code is a row of the list in force, and the lists differ by mode: 16 rows in mode
// 0, 14 in mode 1. A change of mode therefore has to translate the code, as from 11 to 13 for
// 10min.
TEST_F(GraphPanelTest, TheTimeListFollowsTheMode) {
    CRtmGraph& panel = open();
    EXPECT_EQ(panel.timeBaseList->count(), 16);
    const struct {
        int code;
        int expected;
        const char* text;
    } cases[] = {{11, 13, "10min"}, {9, 12, "5min"}, {0, 3, "1s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Filling in mode 0 first makes every case cross from mode 0 to mode 1. The code is set
        // after that fill because filling can itself rewrite the code.
        live().nMode = 0;
        panel.FillTimeBaseList();
        live().nTimeBaseCode = static_cast<std::int16_t>(c.code);
        live().nMode = 1;
        panel.FillTimeBaseList();
        EXPECT_EQ(panel.timeBaseList->count(), 14);
        EXPECT_EQ(live().nTimeBaseCode, c.expected);
        EXPECT_EQ(panel.timeBaseList->currentItem()->text(), QString::fromUtf8(c.text));
    }
    // A code outside the list selects its nearer end, never nothing.
    live().nTimeBaseCode = 40;
    panel.FillTimeBaseList();
    EXPECT_EQ(panel.timeBaseList->currentRow(), 13);
    // Selecting a row has to reach both sets of settings and the plot, where row 5 gives an X
    // scale of 5000.
    panel.timeBaseList->setCurrentRow(5);
    EXPECT_EQ(live().nTimeBaseCode, 5);
    EXPECT_EQ(copy().nTimeBaseCode, 5);
    EXPECT_EQ(view_->plot().GetAxisXScale(), 5000);
}

// The settings store the zoom as its distance from 1000: 250 typed is stored as 750, and the full
// 1000 as 0. Entries are first held to 1..1000, so 0 becomes 1 (stored 999) and 1500 becomes 1000
// (stored 0).
TEST_F(GraphPanelTest, ZoomEntriesAreHeldToTheirRangeAndReachThePlot) {
    CRtmGraph& panel = open();
    // A digital channel's zoom box is read-only, so the cases need channel 0 to be of the analog
    // kind.
    ASSERT_EQ(live().nChannelKind[0], 1);
    const float full = view_->plot().GetAxisY1PScale();
    const struct {
        const char* typed;
        std::int16_t zoom;
        const char* shown;
    } cases[] = {{"500", 500, "500"}, {"0", 999, "1"}, {"1500", 0, "1000"}, {"250", 750, "250"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(panel.zoomBox, c.typed, &CRtmGraph::OnZoomChange);
        EXPECT_EQ(live().nZoom[0], c.zoom);
        EXPECT_EQ(copy().nZoom[0], c.zoom);
        EXPECT_EQ(panel.zoomBox->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(panel.zoomSpin->pos(), c.zoom);
        EXPECT_FALSE(panel.IsChanged()); // the view applied it
    }
    // Relies on 250 being the last case: it leaves the plot at 250 / 1000 of the full scale read
    // before the loop.
    EXPECT_NEAR(view_->plot().GetAxisY1PScale(), full * 0.25F, full * 0.001F);
    EXPECT_EQ(around_.boxes.count(), 0U); // out of range the limit wins, without a message
}

// Kind 2 marks a digital channel. The radio buttons 2631 to 2634 stand for channels 0 to 3, so the
// second click returns to channel 0, still analog, and must unlock the box and the spin again.
TEST_F(GraphPanelTest, ADigitalChannelsZoomCannotBeChanged) {
    CRtmGraph& panel = open();
    live().nChannelKind[3] = 2;
    // The kind was written straight into the settings, so the panel has to read them again before
    // the switch.
    panel.RefreshFromSettings();
    platqt::findControl<QRadioButton>(&panel, 2634)->click();
    EXPECT_EQ(panel.channel, 3);
    EXPECT_TRUE(panel.zoomBox->isReadOnly());
    EXPECT_FALSE(panel.zoomSpin->isEnabled());
    platqt::findControl<QRadioButton>(&panel, 2631)->click();
    EXPECT_FALSE(panel.zoomBox->isReadOnly());
    EXPECT_TRUE(panel.zoomSpin->isEnabled());
}

// The box shows the amplitude one higher than it is stored: 5 is stored as 4, and a stored 0 shows
// as 1. The switch must neither carry channel 0's 5 into channel 1 nor lose it from channel 0.
TEST_F(GraphPanelTest, EachChannelKeepsItsAmplitudeAcrossASwitch) {
    CRtmGraph& panel = open();
    live().nAmplitude[1] = 0;
    type(panel.amplitudeBox, "5", &CRtmGraph::OnAmplitudeChange);
    EXPECT_EQ(live().nAmplitude[0], 4);
    platqt::findControl<QRadioButton>(&panel, 2632)->click();
    EXPECT_EQ(live().nAmplitude[0], 4);
    EXPECT_EQ(live().nAmplitude[1], 0);
    EXPECT_EQ(panel.amplitudeBox->text(), QStringLiteral("1"));
    EXPECT_EQ(copy().nAmplitude[0], 4);
    type(panel.amplitudeBox, "25", &CRtmGraph::OnAmplitudeChange); // held to 20
    EXPECT_EQ(live().nAmplitude[1], 19);
}

TEST_F(GraphPanelTest, BiasStepsStayWithinTheirRange) {
    CRtmGraph& panel = open();
    // Writing the setting does not change the box, so ShowChannelValues loads the 0 before the
    // first step.
    live().nBias[0] = 0;
    panel.ShowChannelValues(0);
    panel.biasSpin->step(true); // toward 0, already there
    EXPECT_EQ(live().nBias[0], 0);
    panel.biasSpin->step(false);
    EXPECT_EQ(live().nBias[0], 1);
    EXPECT_EQ(panel.biasBox->text(), QStringLiteral("1"));
    // Puts the bias on its upper limit of 800, so that the next step away from 0 has nowhere to go
    // and must leave it there.
    type(panel.biasBox, "900", &CRtmGraph::OnBiasChange);
    EXPECT_EQ(live().nBias[0], 800);
    panel.biasSpin->step(false);
    EXPECT_EQ(live().nBias[0], 800);
    EXPECT_EQ(view_->plot().GetY1Bias(), 800);
}

// A bias or amplitude typed beyond its range gets the range message as the box is read, and then its
// nearer limit.
TEST_F(GraphPanelTest, BiasAndAmplitudeBeyondTheirRangeGetTheRangeMessageAndTheLimit) {
    // One case drives either box through a pointer to member. The limits are strings because they
    // go straight into the expected message text.
    struct Case {
        const char* name;
        QLineEdit* CRtmGraph::*box;
        const char* typed;
        const char* lower;
        const char* upper;
        int stored; // nBias, or nAmplitude + 1
    };
    const Case cases[] = {
        {"bias above", &CRtmGraph::biasBox, "900", "0", "800", 800},
        {"amplitude above", &CRtmGraph::amplitudeBox, "25", "1", "20", 20},
        {"amplitude below", &CRtmGraph::amplitudeBox, "0", "1", "20", 1},
    };
    CRtmGraph& panel = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from values within range, a bias of 20 and a shown amplitude of
        // 5, so the limit found afterwards can only come from this case's typing.
        live().nBias[0] = 20;
        live().nAmplitude[0] = 4;
        panel.ShowChannelValues(0);
        const std::size_t before = around_.boxes.count();
        QLineEdit* box = panel.*c.box;
        QTest::mouseClick(box, Qt::LeftButton);
        // Selects the old text so that the typed digits replace it. They arrive one at a time, and
        // 9, 90 and 2 are still within range, so only the last key of 900 or 25 can raise the
        // message; this is why exactly one more box is expected.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, c.typed);
        ASSERT_EQ(around_.boxes.count(), before + 1);
        EXPECT_EQ(
            around_.boxes.last().text,
            plat::fillPlaceholders(platqt::loadString(platqt::kIdsParseIntRange), "%d", {c.lower, c.upper}));
        const bool bias = c.box == &CRtmGraph::biasBox;
        EXPECT_EQ(bias ? live().nBias[0] : live().nAmplitude[0] + 1, c.stored);
        // The plot takes the amplitude as shown, 1 to 20, and not as stored, so both kinds of case
        // compare with the same figure.
        EXPECT_EQ(bias ? view_->plot().GetY1Bias() : view_->plot().GetY1Amplitude(), c.stored);
    }
}

// Starts from values that differ from the reset ones, so an untouched field would show. A stored
// zoom of 0 reads 1000 in the box and a stored amplitude of 0 reads 1. The bias has no fixed
// figure here; it only has to agree with the plot.
TEST_F(GraphPanelTest, ResetPutsTheChannelBack) {
    CRtmGraph& panel = open();
    live().nZoom[0] = 500;
    live().nAmplitude[0] = 3;
    panel.OnChannelReset();
    EXPECT_EQ(live().nZoom[0], 0);
    EXPECT_EQ(live().nAmplitude[0], 0);
    EXPECT_EQ(copy().nAmplitude[0], 0);
    EXPECT_EQ(panel.zoomBox->text(), QStringLiteral("1000"));
    EXPECT_EQ(panel.amplitudeBox->text(), QStringLiteral("1"));
    EXPECT_EQ(live().nBias[0], view_->plot().GetY1Bias());
}

TEST_F(GraphPanelTest, LineStyleAndBackgroundGoToThePlotAndTheSettingsFile) {
    CRtmGraph& panel = open();
    testsupport::DialogAnswerer dialogs;
    // The answer has to be in place before OnLineStyle is called, since the dialog opens and
    // closes within that call. This answer accepts the dialog itself; the colour answers below
    // pass the result as an argument.
    dialogs.answer([](QDialog& d) {
        auto& dialog = static_cast<CTraceLineColorDlg&>(d);
        dialog.styleList->SetCurSel(2);
        dialog.accept();
    });
    panel.OnLineStyle();
    EXPECT_EQ(view_->lineStyles()[0].nKind, 2);
    EXPECT_EQ(view_->plot().GetY1Line(), 2);
    // Loaded afresh through the scope, so the check sees what was saved and not what the view
    // holds in memory.
    TraceLineStyles saved{};
    view_->scope().LoadLineStyles(saved, 1);
    EXPECT_EQ(saved[0].nKind, 2);

    dialogs.answer([](QDialog& d) { dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(1, 2, 3)); },
                   QDialog::Accepted);
    panel.OnBackColor();
    // Red sits in the lowest byte: 1, 2, 3 become 1 + 2 x 256 + 3 x 65536 = 0x030201.
    EXPECT_EQ(view_->backColor(), 0x030201);
    EXPECT_EQ(view_->plot().GetBackColor(), 0x030201U);
    EXPECT_EQ(view_->scope().ReadBackColor(), 0x030201);
    // A cancelled dialog must leave the colour chosen before.
    dialogs.answer({}, QDialog::Rejected);
    panel.OnBackColor();
    EXPECT_EQ(view_->backColor(), 0x030201);
}

} // namespace

namespace {

// After the Y axes were adjusted the panel shows the adjusted values of its channel, so that a switch,
// which stores what the panel shows, keeps them.
TEST_F(GraphPanelTest, AdjustedYAxesSurviveChannelSwitches) {
    CRtmGraph& panel = open();
    TraceAreas& areas = traceContext().areas;
    // 400 is the length of one channel in bytes: 100 samples of four bytes, exactly what the loop
    // below writes and the count states.
    ASSERT_EQ(GetTraceDataArea(1, &areas.a, 400), 1);
    for (std::size_t c = 0; c < 3; ++c) {
        for (int i = 0; i < 100; ++i) {
            // A sawtooth of 20 samples whose peak differs by channel: 1900, 3800 and 5700.
            areas.a.channels[c][i] = static_cast<std::int32_t>((i % 20) * 100 * (c + 1));
        }
    }
    areas.a.count = 100;
    live().nAmplitude.fill(4);
    live().nBias.fill(100);
    view_->SetupPlot(true, true);
    view_->OnAdjustYAxes();
    // A copy, not a reference, because the switches below may write to the live settings.
    const TraceSettings adjusted = live();
    ASSERT_NE(adjusted.nAmplitude, (std::array<std::int16_t, 8>{4, 4, 4, 4, 4, 4, 4, 4}))
        << "the adjustment changed something";
    // Returns to channels already left, so a wrong value stored on leaving one shows when it comes
    // up again. Comparing the whole arrays also catches a value stored under another channel.
    const int switches[] = {1, 2, 0, 2, 1};
    for (const int c : switches) {
        SCOPED_TRACE(c);
        panel.OnChannelRadio(c);
        EXPECT_EQ(panel.amplitudeBox->text().toInt(), adjusted.nAmplitude[static_cast<std::size_t>(c)] + 1);
        EXPECT_EQ(panel.biasBox->text().toInt(), adjusted.nBias[static_cast<std::size_t>(c)]);
        EXPECT_EQ(live().nAmplitude, adjusted.nAmplitude);
        EXPECT_EQ(live().nBias, adjusted.nBias);
    }
}

} // namespace

namespace {

// The panels at the window's first size in each edition: every control whole, inside its panel and in
// sight without scrolling, whatever room the edition's texts take.
class TracePanelsFit : public ::testing::TestWithParam<const char*> {
protected:
    // Declared before the surroundings so that the edition is in force before any control takes
    // its text.
    testsupport::LanguageScope language_{GetParam()};
    tracetest::ViewSurroundings around_;
};

TEST_P(TracePanelsFit, EveryControlIsWholeAndInSightAtTheFirstSize) {
    QMdiArea area;
    area.resize(1900, 1060);
    // Not deleted here: addSubWindow gives the frame a parent, and a Qt parent deletes its
    // children.
    auto* frame = new platqt::ChildFrame();
    auto* made = new CRtmView();
    frame->setView(made);
    area.addSubWindow(frame);
    CRtmView& view = *made;
    view.OnInitialUpdate();
    frame->resize(view.firstFrameSize(QSize(1920, 1080)));
    area.show();
    frame->show();
    // Qt posts layout requests instead of handling them at once, and no event loop runs here.
    // Without this the geometry would be that from before the resize; each change of tab needs it
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* tab = platqt::findControl<QTabWidget>(&view, kIdcTraceTab);
    ASSERT_NE(tab, nullptr);
    const QRect client(QPoint(0, 0), view.clientSize());
    for (int i = 0; i < 2; ++i) {
        tab->setCurrentIndex(i);
        QWidget* panel = view.panel(i);
        ASSERT_NE(panel, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        SCOPED_TRACE(tab->tabText(i).toStdString());
        EXPECT_TRUE(tab->rect().contains(QRect(panel->mapTo(tab, QPoint(0, 0)), panel->size())))
            << "panel " << panel->width() << " wide in a tab " << tab->width() << " wide";
        int checked = 0;
        // Direct children only, because geometry() is relative to a widget's own parent and is
        // compared with the panel's rectangle.
        for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(panel)) {
                continue;
            }
            ++checked;
            SCOPED_TRACE(platqt::controlId(control));
            EXPECT_TRUE(panel->rect().contains(control->geometry()))
                << control->geometry().right() << " past " << panel->rect().right();
            EXPECT_TRUE(client.contains(QRect(control->mapTo(&view, QPoint(0, 0)), control->size())))
                << "out of sight: right edge at " << control->mapTo(&view, QPoint(control->width(), 0)).x()
                << " in a view " << client.width() << " wide";
            // A size the control was given wins over the one it asks for, as in a layout.
            const QSize asked = control->minimumSizeHint();
            const QSize given = control->minimumSize();
            // Width and height are decided separately, 0 meaning that no minimum was set. A
            // control with a minimum width of 40 and a hint of 75 needs 40; without the minimum it
            // needs 75.
            const QSize whole(given.width() > 0 ? given.width() : asked.width(),
                              given.height() > 0 ? given.height() : asked.height());
            EXPECT_GE(control->width(), whole.width());
            EXPECT_GE(control->height(), whole.height());
        }
        // Keeps the test from passing on a panel whose controls are missing or hidden, where the
        // loop would check nothing.
        EXPECT_GT(checked, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TracePanelsFit, ::testing::Values("ENG", "CHS"));

} // namespace
