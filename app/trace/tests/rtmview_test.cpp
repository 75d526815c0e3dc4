// The trace view as its user meets it: made over a program folder of its own with the real plot control,
// its document updates, the settings sheet, and a look at the window in both languages.
#include "drivesim/tracesignals.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "linktest/drive_line.h"
#include "platform/component/registry.h"
#include "platform/paths.h"
#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/propertypage.h"
#include "sorvin/sorvin.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/filedialoganswerer.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/printanswerer.h"
#include "testsupport/tempfolder.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/view/measurepanel.h"
#include "trace/view/plotregistration.h"
#include "trace/view/rtmdoc.h"
#include "trace/view/rtmview.h"
#include "trace/view/tracecursor.h"
#include "viewsurroundings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>

namespace {

using namespace drovane;
using tracetest::ViewSurroundings;

// Takes the trace view through the entry points its user or the framework reaches: the first
// update, button clicks, commands, the settings sheet and the cursor scroll handler. The
// surroundings hold the program folder, the message box answers and the view itself; further
// fixtures add scripted sheets or a document. State passes through the global trace context, so a
// test writes settings and samples there, calls the view, then reads back both. Answers for boxes,
// file dialogs and sheets have to be set before the call that raises them.
class RtmViewTest : public ::testing::Test {
protected:
    // The view made and updated for the first time, as the framework does when a trace window opens.
    CRtmView& open() {
        view_ = std::make_unique<CRtmView>();
        view_->resize(1000, 560);
        view_->OnInitialUpdate();
        return *view_;
    }
    template <typename T = QWidget>
    T* control(int id) {
        return platqt::findControl<T>(view_.get(), id);
    }
    // Samples on show, as after loading a file.
    void showSamples() {
        TraceAreas& areas = traceContext().areas;
        // The size is in bytes: at 4 bytes a sample, 400 gives room for 100, of which 50 are
        // counted as taken. A failed ASSERT here leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(GetTraceDataArea(1, &areas.a, 400), 1);
        areas.a.count = 50;
    }

    // Members are built in this order and destroyed in reverse, so the language is set before the
    // surroundings come up and stays set until they are gone. The references below name members of
    // around_ and must stay after it.
    testsupport::LanguageScope language_{"ENG"};
    tracetest::ViewSurroundings around_;
    testsupport::ProgramFolder& folder_ = around_.folder;
    testsupport::MessageBoxAnswerer& boxes_ = around_.boxes;
    std::unique_ptr<CRtmView>& view_ = around_.view;
};

TEST_F(RtmViewTest, OpensWithThePlotSetUp) {
    CRtmView& view = open();
    EXPECT_TRUE(view.plot().hasControl());
    EXPECT_EQ(boxes_.count(), 0U) << boxes_.last().text;
    EXPECT_TRUE(view.initialized());
    // The default settings: three analog channels on the simulated drive's row.
    EXPECT_EQ(view.plot().GetColumCount(),
              traceContext().settings.nAnalogCount + traceContext().settings.nDigitalCount);
    EXPECT_NE(view.plot().GetTraceRealCont(), 0);
    EXPECT_TRUE(control<QPushButton>(kIdcTraceStartStop)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(kIdcTraceSettings)->isEnabled());
    EXPECT_EQ(view.nmax(), 1500);
    EXPECT_NE(view.GetAnalogCatalog(0), nullptr);
    // An index of -1 gives the same records as index 0, not a null pointer.
    EXPECT_EQ(view.GetAnalogCatalog(-1), view.GetAnalogCatalog(0));
}

TEST_F(RtmViewTest, MissingStationDisablesStartOnly) {
    // The shipped file with its only drive, row 1, disabled.
    std::string table = folder_.read("KORV.CST");
    // The leading newline ties the match to the start of a line. Counted from it, offset 1 is the
    // row's first 1, offset 2 the comma and offset 3 the second 1, which is the character turned
    // to 0.
    const auto row = table.find("\n1,1,256");
    ASSERT_NE(row, std::string::npos);
    table[row + 3] = '0';
    // The changed table has to be in the folder before open(), as the view's first update is what
    // reports the station.
    folder_.write("KORV.CST", table);
    open();
    ASSERT_GE(boxes_.count(), 1U);
    // The window's box names the window alone: its drive is not listed.
    EXPECT_EQ(boxes_.last().text,
              platqt::loadString(kIdsTraceTitle) + "\n" + platqt::loadString(kIdsTraceStationChanged));
    EXPECT_FALSE(control<QPushButton>(kIdcTraceStartStop)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(kIdcTraceSettings)->isEnabled());
}

TEST_F(RtmViewTest, KeepingALoadedTraceDisablesStartAndSettings) {
    CRtmView& view = open();
    showSamples();
    traceContext().settings.nNmax = 0; // a file of an earlier installation
    boxes_.answer(platqt::IDCANCEL);
    // The box is raised and answered inside this call. Cancel keeps the samples on show, and a
    // trace kept this way bars a new one: IsTraceAllowed turns 0 and both buttons go off, while
    // the scaling stays at 1500 although the record holds 0.
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsTraceKeepShown));
    EXPECT_EQ(view.IsTraceAllowed(), 0);
    EXPECT_FALSE(control<QPushButton>(kIdcTraceStartStop)->isEnabled());
    EXPECT_FALSE(control<QPushButton>(kIdcTraceSettings)->isEnabled());
    EXPECT_EQ(view.nmax(), 1500);
}

TEST_F(RtmViewTest, WithoutProgramFolderTheViewStillWorks) {
    // A folder too long for the path buffer cannot be told.
    plat::setProgramFolderOverride(std::filesystem::path("/tmp") / std::string(300, 'x'));
    open();
    // The usable folder is put back before the first ASSERT, which may leave the test early, so
    // that the rest of the test and its teardown do not run with the overlong path.
    plat::setProgramFolderOverride(folder_.path());
    ASSERT_GE(boxes_.count(), 1U);
    EXPECT_EQ(boxes_.boxes().front().text.find("The program folder cannot be found"), 0U);
    // The trace library's memory was not made: the block is as it was.
    EXPECT_EQ(traceContext().triggerBlock, TraceTriggerBlock{});
    EXPECT_TRUE(view_->plot().hasControl());
}

// Pixels of the grab in colour (a COLORREF, 0x00BBGGRR).
int pixelsOf(const QImage& image, std::int32_t colorRef) {
    const auto c = static_cast<std::uint32_t>(colorRef);
    // Red sits in the lowest byte, so 0x00FF0000 becomes pure blue, QColor(0, 0, 255).
    const QColor wanted(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                        static_cast<int>((c >> 16) & 0xFF));
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact: a pixel blended with its neighbour at the edge of a line
            // does not count.
            n += image.pixelColor(x, y) == wanted ? 1 : 0;
        }
    }
    return n;
}

TEST_F(RtmViewTest, ANewWindowShowsItsAxesAndScrollsToEveryControl) {
    CRtmView& view = open();
    const QImage plot = view.plot().window()->grab().toImage();
    EXPECT_GT(pixelsOf(plot, view.backColor()), plot.width() * plot.height() / 2);
    // One vertical line over the full height has at most height() pixels in the colour, so needing
    // more than that asks for more than a single one-pixel line.
    EXPECT_GT(pixelsOf(plot, view.lineStyles()[8].nColor), plot.height()) << "the axes and their grid";

    // The window's first size is smaller than the form: every control can be scrolled into view.
    view.show();
    view.resize(880, 430);
    // Delivers events still posted, such as layout requests, so that the client size read next is
    // the settled one.
    QCoreApplication::sendPostedEvents();
    const QRect client(QPoint(0, 0), view.clientSize());
    for (const int id : {kIdcTraceCursorScroll, kIdcTraceTimeScroll, kIdcTraceSave, kIdcTraceAdjustY,
                         kIdcTraceStatus, kIdcTraceStartStop, kIdcTraceSettings, kIdcTraceTab}) {
        QWidget* widget = control(id);
        ASSERT_NE(widget, nullptr) << id;
        // A widget's geometry moves as the view scrolls. Adding the scroll position gives its
        // fixed place in the form: at y 100 with the view scrolled down by 50, it stands at 150.
        const QRect inForm = widget->geometry().translated(view.GetScrollPosition());
        // Scrolls just far enough to show the right and bottom edges. QRect's right() and bottom()
        // are the last pixels inside, hence the + 1: a control ending at 899 in a client 860 wide
        // needs 40. A control that already fits gives a negative number, which is raised to 0.
        view.ScrollToPosition(QPoint(std::max(0, inForm.right() + 1 - client.width()),
                                     std::max(0, inForm.bottom() + 1 - client.height())));
        EXPECT_TRUE(client.contains(widget->geometry()))
            << id << " total " << view.GetTotalSize().width() << "x" << view.GetTotalSize().height() << " at "
            << view.GetScrollPosition().x() << "," << view.GetScrollPosition().y() << " geometry "
            << widget->geometry().x() << "," << widget->geometry().y() << " " << widget->geometry().width()
            << "x" << widget->geometry().height() << " client " << client.width() << "x" << client.height();
    }
    // Both bars under the plot, one below the other.
    view.ScrollToPosition({});
    const QRect plotRect = view.plot().window()->geometry();
    const QRect cursorBar = control(kIdcTraceCursorScroll)->geometry();
    const QRect timeBar = control(kIdcTraceTimeScroll)->geometry();
    EXPECT_GE(cursorBar.top(), plotRect.bottom());
    EXPECT_GE(timeBar.top(), cursorBar.bottom());
}

// The sheet ends as answered, after the pages' changes that edit makes.
class SheetTest : public RtmViewTest {
protected:
    // Runs the settings sheet once with a scripted user. The edit is called inside
    // OnTraceSettings, while the sheet is up and before its result is acted on, so what it writes
    // counts as the pages' own work. The count check catches a sheet that never opened or opened
    // twice. The view must exist already, so open() comes first.
    void runSheet(std::function<void()> edit, int result) {
        const std::size_t shown = sheets_.count();
        sheets_.answer([edit = std::move(edit)](QDialog&) { edit(); }, result);
        view_->OnTraceSettings();
        EXPECT_EQ(sheets_.count(), shown + 1);
    }
    testsupport::DialogAnswerer sheets_;
};

TEST_F(SheetTest, CancelRestoresTheBlockAndTheEditCopy) {
    open();
    TraceContext& context = traceContext();
    // Both are copies, not references, as the edit below writes into the context's own objects.
    const TraceTriggerBlock block = context.triggerBlock;
    const TraceSettings settings = context.settings;
    runSheet(
        [&] {
            context.editSettings.nTimeBaseCode = 9;
            // Two bytes far apart are changed, so that putting back only part of the block would
            // show.
            context.triggerBlock.bytes[0] = 0x33;
            context.triggerBlock.bytes[29] = 0x44;
        },
        QDialog::Rejected);
    EXPECT_EQ(context.settings, settings);
    EXPECT_EQ(context.editSettings, settings);
    EXPECT_EQ(context.triggerBlock, block);
}

TEST_F(SheetTest, DataKeptAtTheQuestionStillTakeTheLineStyles) {
    open();
    showSamples();
    TraceContext& context = traceContext();
    const TraceSettings settings = context.settings;
    const auto ini = folder_ / "TevraINV.ini";
    boxes_.answer(platqt::IDCANCEL);
    // Accepting the sheet over 50 samples leads to a second question, and its Cancel decides the
    // outcome: the time base code 9 is dropped from the edit copy and the samples stay. The line
    // styles are written to the ini file even so.
    runSheet([&] { context.editSettings.nTimeBaseCode = 9; }, QDialog::Accepted);
    EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsTraceApplyDrops));
    EXPECT_EQ(context.settings, settings);
    EXPECT_EQ(context.editSettings, settings);
    EXPECT_EQ(context.areas.sampleCount(), 50U);
    EXPECT_NE(folder_.read("TevraINV.ini").find("Scope_Color1="), std::string::npos);
    static_cast<void>(ini);
}

TEST_F(SheetTest, SettingsAppliedOverACaptureLeaveNothingToAskAtClose) {
    open();
    showSamples();
    CRtmDoc doc;
    view_->setDocument(&doc);
    TraceContext& context = traceContext();
    // The flag and the header's sample count are set together because SaveModified asks nothing
    // when either is zero; with both set, only the applied settings can have silenced the
    // question.
    context.bTraceModified = 1;
    context.wvfHeader.sampleCount = 50;
    boxes_.answer(platqt::IDOK);
    runSheet([] {}, QDialog::Accepted);
    EXPECT_EQ(context.bTraceModified, 0);
    const std::size_t boxes = boxes_.count();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(boxes_.count(), boxes);
    // The document is local to the test while the view belongs to the fixture and outlives it, so
    // the view has to let go of it here.
    view_->setDocument(nullptr);
}

// The scaling value set on the simulated drive (n03) replaces Nmax once the sheet has read it; a trace
// saved with one reloads at that value.
TEST_F(SheetTest, TheDrivesScalingValueReplacesNmaxInTheReadOuts) {
    constexpr int kN = 251; // wire group of n03
    linktest::DriveLine line(linktest::Line::Simulator, folder_);
    line.setWord(kN, 3, 6000); // 600.0 Hz
    // The drive already holds 6000 when the view opens, yet nmax() still gives 1500: opening the
    // window does not take the value over, an accepted sheet does.
    CRtmView& view = open();
    EXPECT_EQ(view.nmax(), 1500) << "before any read";
    runSheet([] {}, QDialog::Rejected);
    EXPECT_EQ(view.nmax(), 1500) << "a cancelled sheet leaves the plot's scaling";
    runSheet([] {}, QDialog::Accepted);
    EXPECT_EQ(view.nmax(), 600);

    // Output frequency (15, 4): a word W reads W x n03 / 20000 with two decimals.
    TraceContext& context = traceContext();
    context.settings.nChannelKind[0] = 1;
    context.settings.nTypeIndex[0] = 0;
    const AnalogSourceRecords* records = view.GetAnalogCatalog(0);
    int position = 0;
    // Walks the catalog for the record of kind 15 and number 4. The limit is tested first, so no
    // record beyond the list is read; if none matches, position ends at the limit and the ASSERT
    // below stops the test.
    while (position < kAnalogListRecords && (view.scope().GetFncKind(records, position) != 15 ||
                                             view.scope().GetFncNo(records, position) != 4)) {
        ++position;
    }
    ASSERT_LT(position, kAnalogListRecords);
    // The channel stores the record's position in the catalog, not its function number, and the
    // position has to fit a byte.
    context.settings.bySource[0] = static_cast<std::uint8_t>(position);
    const auto readsAt = [&](double scaling) {
        // At a scaling of 600 the three words read 600.00, 300.00 and -150.00. Rounding to two
        // decimals can be off by 0.005, which the tolerance of 0.006 lets pass.
        for (const int word : {20000, 10000, -5000}) {
            std::string text;
            int unit = 0;
            ASSERT_EQ(view.FormatLevelValue(0, static_cast<float>(word), text, unit), 1);
            EXPECT_NEAR(std::stod(text), word * scaling / 20000.0, 0.006) << word;
        }
    };
    readsAt(600.0);
    line.setWord(kN, 3, 9000);
    runSheet([] {}, QDialog::Accepted);
    EXPECT_EQ(view.nmax(), 900) << "read at each opening";

    // A trace captured at 600 reloads at 600, whatever the drive holds by then.
    CRtmDoc doc;
    view.setDocument(&doc);
    showSamples();
    context.settings.nAnalogCount = 1;
    context.settings.nDigitalCount = 0;
    context.settings.nNmax = 600;
    // The header carries its own copy of the settings and its own sample count, so both are
    // brought in line with the context before the save; a count of 0 would mean there is nothing
    // to save.
    context.wvfHeader.settings = context.settings;
    context.wvfHeader.sampleCount = 50;
    const auto path = folder_ / "n03.WVF";
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    // Cleared in memory so that the 600 found after loading can only come from the file: the view
    // stands at 900 by now and the drive holds 9000.
    context.settings.nNmax = 0;
    ASSERT_TRUE(doc.OnOpenDocument(path.string()));
    boxes_.answer(platqt::IDCANCEL);
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view.nmax(), 600);
    readsAt(600.0);
    view.setDocument(nullptr);
}

TEST_F(SheetTest, ChangedCountResetsPositionsNamesKeepThem) {
    open();
    TraceContext& context = traceContext();
    // The header's copy is filled as well, since a reset has to reach both records. Values other
    // than 0 make the reset visible.
    for (auto* s : {&context.settings, &context.wvfHeader.settings}) {
        s->nAmplitude.fill(3);
        s->nZoom.fill(250);
    }
    struct Case {
        const char* name;
        bool changeCount;
        std::int16_t amplitude;
        std::int16_t zoom;
    };
    // The order matters: the positions are filled once, before the loop, so the case that keeps
    // them must run before the one that sets them to 0.
    for (const Case c : {Case{"names only", false, 3, 250}, Case{"count changed", true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        runSheet(
            [&] {
                TraceSettings& edit = context.editSettings;
                edit.szStationLabel[0].assign("renamed");
                if (c.changeCount) {
                    // Gives a different count that stays within 1 to 4: 3 becomes 4, and 4 becomes
                    // 1.
                    edit.nAnalogCount = static_cast<std::int16_t>(edit.nAnalogCount % 4 + 1);
                    edit.nDigitalCount = 0;
                    // The kinds must agree with the new count, so all are cleared and the first
                    // ones set to analog: a count of 4 gives 1, 1, 1, 1, 0, 0, 0, 0.
                    edit.nChannelKind.fill(0);
                    std::fill_n(edit.nChannelKind.begin(), edit.nAnalogCount, std::int16_t{1});
                }
            },
            QDialog::Accepted);
        EXPECT_EQ(context.settings.szStationLabel[0].view(), "renamed");
        for (const TraceSettings* s : {&context.settings, &context.wvfHeader.settings}) {
            EXPECT_EQ(s->nAmplitude[0], c.amplitude);
            EXPECT_EQ(s->nZoom[3], c.zoom);
        }
        // Real time: the measure tab is the one selected.
        EXPECT_EQ(view_->currentTab(), 1);
    }
}

// The view with a trace of the simulated drive's run cycle on show, in each language.
class RtmViewLook : public ::testing::TestWithParam<const char*> {
protected:
    // The test parameter is already available while the fixture is being built, so the language is
    // in force before the surroundings and the view are made.
    testsupport::LanguageScope language_{GetParam()};
    tracetest::ViewSurroundings around_;
    std::unique_ptr<CRtmView>& view_ = around_.view;
};

TEST_P(RtmViewLook, DrawsTheDrivesRunCycle) {
    view_ = std::make_unique<CRtmView>();
    view_->resize(1000, 640);
    view_->OnInitialUpdate();
    TraceContext& context = traceContext();
    context.settings.nPeriodCode = 3;   // 10 ms
    context.settings.nTimeBaseCode = 2; // 5 s
    context.settings.nNmax = 120;       // the drive's maximum frequency
    // At 10 ms a sample this makes 6 s of trace, longer than the 5 s time base, and both cursor
    // positions used below fall within it.
    constexpr int kSamples = 600;
    ASSERT_EQ(GetTraceDataArea(1, &context.areas.a, kSamples * 4), 1);
    // Output frequency, output current and torque: the quantities of the drive's run cycle.
    const drivesim::SignalTable table = drivesim::SignalTable::standard();
    const std::array<std::uint8_t, 3> numbers = {4, 5, 7};
    const AnalogSourceRecords* records = view_->GetAnalogCatalog(0);
    context.settings.nAnalogCount = 3;
    context.settings.nDigitalCount = 0;
    context.settings.nChannelKind = {1, 1, 1, 0, 0, 0, 0, 0};
    for (std::size_t c = 0; c < numbers.size(); ++c) {
        int position = 0;
        // The same bounded search as for a single quantity, done once per channel; numbers[c] is
        // the function number looked for, and the position found becomes the channel's source.
        while (position < kAnalogListRecords && (view_->scope().GetFncKind(records, position) != 15 ||
                                                 view_->scope().GetFncNo(records, position) != numbers[c])) {
            ++position;
        }
        ASSERT_LT(position, kAnalogListRecords) << int{numbers[c]};
        context.settings.bySource[c] = static_cast<std::uint8_t>(position);
        context.settings.nTypeIndex[c] = 0;
        for (int t = 0; t < kSamples; ++t) {
            const std::uint16_t word = table.analog(15, numbers[c], t * 10, {});
            // A signed quantity is sign-extended into the 32-bit sample, so the word 0xFFFF
            // becomes -1; for an unsigned one it stays 65535.
            context.areas.a.channels[c][t] =
                table.isSigned(15, numbers[c]) ? static_cast<std::int16_t>(word) : std::int32_t{word};
        }
    }
    context.areas.a.count = kSamples;
    around_.boxes.answer(platqt::IDOK);
    view_->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view_->IsTraceAllowed(), 1);

    QWidget* plotWindow = view_->plot().window();
    ASSERT_NE(plotWindow, nullptr);
    const QImage plot = plotWindow->grab().toImage();
    // The first channel's line colour, unpacked with red in the low byte as in pixelsOf. Finding
    // it in the grab shows that the samples were drawn as a curve and not just stored.
    const auto color = static_cast<std::uint32_t>(view_->plotSetup().lineStyles[0].nColor);
    const QColor curve(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                       static_cast<int>((color >> 16) & 0xFF));
    int curvePixels = 0;
    for (int y = 0; y < plot.height(); ++y) {
        for (int x = 0; x < plot.width(); ++x) {
            curvePixels += plot.pixelColor(x, y) == curve ? 1 : 0;
        }
    }
    EXPECT_GT(curvePixels, 200);
    // Pictures for looking at are written only when the variable names a folder. The language is
    // part of the file name, so the two runs do not overwrite each other, and the test's result
    // does not depend on the pictures.
    if (const char* dir = std::getenv("DROVANE_GRAB_DIR")) {
        view_->grab().save(QString::fromStdString(std::string(dir) + "/traceview_" + GetParam() + ".png"));
    }

    // Cursor A at 1.2 s, B at 3 s, both measured on the measure tab.
    CRtmMeasure& measure = *view_->measurePanel();
    // The choice comes before each move because the scroll handler moves the chosen cursor. The
    // scroll position counts samples: 120 at 10 ms gives 1200 ms for A, and 300 gives 3000 ms for
    // B.
    measure.OnCursorChoice(0);
    view_->MoveTimeCursor(kScrollThumbTrack, 120);
    measure.OnCursorChoice(1);
    view_->MoveTimeCursor(kScrollThumbTrack, 300);
    measure.OnCursorChoice(2);
    platqt::findControl<QTabWidget>(view_.get(), kIdcTraceTab)->setCurrentIndex(1);
    EXPECT_EQ(view_->plot().GetCursolXdat(), 1200);
    EXPECT_EQ(view_->plot().GetCursolXdatB(), 3000);
    // The read-outs are looked up inside the measure panel, and each must hold some text once both
    // cursors are placed.
    for (const int id : {13121, 2774, 2782, 13122, 2775, 2783, 2801}) {
        EXPECT_FALSE(platqt::findControl<QLineEdit>(&measure, id)->text().isEmpty()) << id;
    }
    if (const char* dir = std::getenv("DROVANE_GRAB_DIR")) {
        view_->grab().save(
            QString::fromStdString(std::string(dir) + "/traceview_measure_" + GetParam() + ".png"));
        platqt::findControl<QTabWidget>(view_.get(), kIdcTraceTab)->setCurrentIndex(0);
        view_->grab().save(
            QString::fromStdString(std::string(dir) + "/traceview_graph_" + GetParam() + ".png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RtmViewLook, ::testing::Values("ENG", "CHS"));

// The save button, the clipboard copy and the print commands, with the view in a trace document.
class RtmViewFileTest : public RtmViewTest {
protected:
    void SetUp() override {
        open();
        // open() has to come first, as it makes the view that the document is attached to.
        view_->setDocument(&doc_);
        showSamples();
        traceContext().settings.nAnalogCount = 1;
        traceContext().settings.nDigitalCount = 0;
        traceContext().wvfHeader.settings = traceContext().settings;
        traceContext().wvfHeader.sampleCount = 50;
    }
    // doc_ belongs to this derived fixture and is destroyed before the base's members, among them
    // the view, so the view must drop its pointer here.
    void TearDown() override { view_->setDocument(nullptr); }

    testsupport::FileDialogAnswerer files_;
    CRtmDoc doc_;
};

TEST_F(RtmViewFileTest, SaveButtonIsRefusedWhileATraceRunsAndAsksForANameOtherwise) {
    traceContext().areas.traceState = 1;
    control<QPushButton>(kIdcTraceSave)->click();
    EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsTraceSaveRunning));
    // Runs whatever the click may have queued, so that a count of 0 means no file dialog came
    // afterwards either.
    QCoreApplication::processEvents();
    EXPECT_EQ(files_.count(), 0U);

    traceContext().areas.traceState = 0;
    const std::string path = (folder_.path() / "button.WVF").string();
    files_.choose(path);
    control<QPushButton>(kIdcTraceSave)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(files_.count(), 1U);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(doc_.GetPathName(), path);
}

TEST_F(RtmViewFileTest, CopyPutsThePlotOnTheClipboard) {
    // Emptied first, so that an image found afterwards can only come from this copy.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(view_->OnCommand(kIdcTraceCopy));
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), view_->plot().window()->size());
    // The plot's own face: mostly its background, with its axes drawn.
    EXPECT_GT(pixelsOf(image, view_->backColor()), image.width() * image.height() / 2);
    EXPECT_GT(pixelsOf(image, view_->lineStyles()[8].nColor), image.height());
    EXPECT_EQ(boxes_.last().text, platqt::loadString(kIdsTraceCopied));
}

TEST_F(RtmViewFileTest, PreviewShowsOnePagePerSpanOfThePlot) {
    const std::int32_t sampleTime = view_->plot().GetSampleTime();
    const std::int32_t span = view_->plot().GetAxisXScale();
    ASSERT_GT(span, 0);
    // Rounds up to whole pages: with a sample time of 10 and a span of 200, the 50 samples take
    // 500, and (500 + 199) / 200 gives 3. The product is formed in 64 bits so that it cannot
    // overflow.
    const auto expected = static_cast<int>((std::int64_t{sampleTime} * 50 + span - 1) / span);
    ASSERT_GE(expected, 2) << "the samples span more than one page";
    // Has to exist before the preview command, which it answers and records.
    testsupport::PrintAnswerer printing;
    EXPECT_TRUE(view_->OnCommand(platqt::kIdFilePrintPreview));
    ASSERT_EQ(printing.previews().size(), 1U);
    const auto& preview = printing.previews().front();
    EXPECT_EQ(preview.firstPage, 1);
    EXPECT_EQ(preview.lastPage, expected);
    EXPECT_EQ(preview.startPage, 1);
    ASSERT_FALSE(preview.images.empty());
    // Compared with a newly made page image, so that a page left as it was made would fail.
    EXPECT_NE(preview.images.front(), testsupport::makeA4Image(50)) << "the page was drawn";
}

} // namespace
