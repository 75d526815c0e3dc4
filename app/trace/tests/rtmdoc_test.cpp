// The trace document: which file a save writes by its extension, the refusals while a trace runs or has
// nothing to save, the close question, and a load refused with its message.
#include "ids/stringids.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/filedialoganswerer.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"
#include "trace/acquisition/tracesession.h"
#include "trace/view/rtmdoc.h"
#include "tracefile_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using drovane::traceContext;

class RtmDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        traceContext() = drovane::TraceContext{};
        tracetest::fillTrace(traceContext(), 2, 1, 10);
        traceContext().bTraceModified = 1;
    }
    void TearDown() override {
        DeleteIDTraceArea(1, 1);
        traceContext() = drovane::TraceContext{};
    }

    [[nodiscard]] std::string text(std::uint32_t id) const { return platqt::loadString(id); }

    testsupport::LanguageScope language_{"ENG"};
    testsupport::TempFolder folder_;
    testsupport::MessageBoxAnswerer boxes_;
    testsupport::FileDialogAnswerer files_;
    CRtmDoc doc_;
};

TEST_F(RtmDocTest, SaveWritesTheFormatOfTheExtensionInItsExactCase) {
    struct Case {
        const char* name;
        std::int16_t kind;
        bool csv;
        bool otherExtensionBox;
    };
    const Case cases[] = {{"x.csv", 3, true, false},  {"x.CSV", 3, true, false}, {"x.wvf", 1, false, false},
                          {"x.WVF", 1, false, false}, {"x.Wvf", 0, false, true}, {"x.Csv", 0, false, true}};
    for (const Case& c : cases) {
        const std::size_t before = boxes_.count();
        const auto path = folder_ / c.name;
        ASSERT_TRUE(doc_.OnSaveDocument(path.string())) << c.name;
        EXPECT_EQ(doc_.nSaveKind, c.kind) << c.name;
        EXPECT_EQ(boxes_.count() - before, c.otherExtensionBox ? 1U : 0U) << c.name;
        const std::string file = plat::readFileBytes(path).value_or("");
        EXPECT_EQ(file.size() == drovane::kWvfHeaderSize + 10 * (3 * 4 + 2), !c.csv) << c.name;
        EXPECT_EQ(file.find("\r\n") != std::string::npos, c.csv) << c.name;
    }
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsTraceOtherExtension));
}

// Whether a trace runs is the session's to say; a stopped capture whose read has not ended keeps it busy
// too (the session's own tests).
TEST_F(RtmDocTest, SavingAndClosingAreRefusedWhileTheSessionIsBusy) {
    drovane::CScopeCommon scope;
    drovane::CInvSelect select;
    TraceRequest request{};
    drovane::RowTypeTable types{};
    drovane::TraceSession session(traceContext(), scope, select, request, types, {});
    traceContext().areas.traceState = drovane::kTraceRunning;
    ASSERT_TRUE(session.busy());
    const std::size_t before = boxes_.count();
    EXPECT_TRUE(doc_.OnCommand(platqt::kIdFileSave));
    EXPECT_TRUE(doc_.OnCommand(platqt::kIdFileSaveAs));
    EXPECT_FALSE(doc_.CanCloseFrame(nullptr));
    EXPECT_FALSE(doc_.SaveModified());
    ASSERT_EQ(boxes_.count() - before, 4U);
    EXPECT_EQ(boxes_.boxes()[before].text, text(drovane::kIdsTraceSaveRunning));
    EXPECT_EQ(boxes_.boxes()[before + 1].text, text(drovane::kIdsTraceSaveRunning));
    EXPECT_EQ(boxes_.boxes()[before + 2].text, text(drovane::kIdsTraceBusyClose));
    EXPECT_EQ(boxes_.boxes()[before + 3].text, text(drovane::kIdsTraceBusyClose));
    EXPECT_EQ(files_.count(), 0U);
    traceContext().areas.traceState = drovane::kTraceIdle;
}

TEST_F(RtmDocTest, NothingToSaveIsSaidAndNoNameAsked) {
    traceContext().wvfHeader.sampleCount = 0;
    EXPECT_FALSE(doc_.OnFileSaveAs());
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsTraceNothingToSave));
    EXPECT_EQ(files_.count(), 0U);
}

TEST_F(RtmDocTest, ACsvExportKeepsTheTraceChangedAndTakesTheCsvPath) {
    const auto csv = (folder_ / "trace.csv").string();
    files_.choose(csv);
    ASSERT_TRUE(doc_.OnFileSaveAs());
    EXPECT_EQ(doc_.GetPathName(), csv);
    EXPECT_EQ(traceContext().bTraceModified, 1);

    // Closing asks again; Cancel keeps the window, No lets it go.
    boxes_.answer(platqt::IDCANCEL);
    EXPECT_FALSE(doc_.SaveModified());
    EXPECT_NE(boxes_.last().text.find("Save changes to"), std::string::npos);
    boxes_.answer(platqt::IDNO);
    EXPECT_TRUE(doc_.SaveModified());

    // Yes saves under a name asked for; a .WVF save clears the change.
    boxes_.answer(platqt::IDYES);
    files_.choose((folder_ / "trace.WVF").string());
    EXPECT_TRUE(doc_.SaveModified());
    EXPECT_EQ(traceContext().bTraceModified, 0);
    EXPECT_TRUE(doc_.SaveModified());
}

TEST_F(RtmDocTest, AFileWithMoreSamplesThanTheAreaIsRefusedWithBothCounts) {
    const auto path = folder_ / "t.WVF";
    ASSERT_TRUE(doc_.OnSaveDocument(path.string()));
    doc_.nAreaBytes = 16; // room for 4 samples
    EXPECT_FALSE(doc_.OnOpenDocument(path.string()));
    EXPECT_EQ(boxes_.last().text,
              "The trace file holds 10 samples, more than the 4 the trace can hold. Nothing "
              "was loaded.");
    EXPECT_EQ(traceContext().areas.a.count, 10U);

    doc_.nAreaBytes = 4096;
    EXPECT_TRUE(doc_.OnOpenDocument(path.string()));
    EXPECT_EQ(traceContext().areas.a.count, 10U);
    EXPECT_EQ(traceContext().bTraceModified, 0);
}

} // namespace

namespace {

// A capture that gave nothing, or settings applied over one, leave a changed flag without samples:
// closing asks nothing, as there is nothing to save.
TEST_F(RtmDocTest, WithoutSamplesClosingAsksNothing) {
    traceContext().bTraceModified = 1;
    traceContext().wvfHeader.sampleCount = 0;
    EXPECT_TRUE(doc_.SaveModified());
    EXPECT_EQ(boxes_.count(), 0U);
}

} // namespace
