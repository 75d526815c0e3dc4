#include "appfixture.h"
#include "monitor/multi/multimonitordoc.h"
#include "monitor/sheet/mnt2doc.h"
#include "monitor/trial/trialdoc.h"
#include "params/document/sdpeditdoc.h"
#include "trace/view/rtmdoc.h"

#include <functional>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <typeinfo>

namespace {

using apptest::AppTest;

TEST_F(AppTest, TemplatesAreFoundByExtensionInAnyCase) {
    start();
    const std::pair<const char*, const char*> cases[] = {
        {".FPC", ".FPC"}, {".fpc", ".FPC"},  {".Wvf", ".WVF"}, {".mn2", ".MN2"}, {".tRi", ".TRI"},
        {".MUL", ".MUL"}, {".HIM", nullptr}, {"FPC", nullptr}, {"", nullptr},
    };
    for (const auto& [asked, found] : cases) {
        const platqt::DocTemplate* t = theApp.FindTemplateByExt(asked);
        if (found == nullptr) {
            EXPECT_EQ(t, nullptr) << asked;
        } else {
            ASSERT_NE(t, nullptr) << asked;
            EXPECT_EQ(t->GetDocString(platqt::DocTemplate::Field::FilterExt), found);
        }
    }
}

// Where each file goes: the document class it opens as, or none with the box shown.
struct Route {
    const char* name;  // created in the data folder unless missing is set
    const char* asked; // the name asked for (the same when null)
    bool missing;
    const std::type_info* document; // nullptr: no document
    const char* box;
};

TEST_F(AppTest, OpenDocumentFileRoutesByExtension) {
    start();
    giveTraceFiles();
    const std::string parameters = parameterFileBytes();
    const Route routes[] = {
        {"gone.FPC", nullptr, true, nullptr, "The file cannot be found."},
        {"", nullptr, true, nullptr, "The file cannot be found."},
        {"p.FPC", nullptr, false, &typeid(CSdpEditDoc), nullptr},
        {"lower.fpc", nullptr, false, &typeid(CSdpEditDoc), nullptr},
        {"Stored.FPC", "stored.fpc", false, &typeid(CSdpEditDoc), nullptr},
        {"t.wvf", nullptr, false, &typeid(CRtmDoc), nullptr},
        {"m.MN2", nullptr, false, &typeid(CMnt2Doc), nullptr},
        {"r.TRI", nullptr, false, &typeid(CTrialDoc), nullptr},
        {"mm.MUL", nullptr, false, &typeid(CMultiMonitorDoc), nullptr},
        {"list.txt", nullptr, false, nullptr, "No document type opens the file %s."},
        {"noextension", nullptr, false, nullptr, "No document type opens the file %s."},
        {"folder.FPC", nullptr, true, nullptr, "The file cannot be found."},
    };
    std::filesystem::create_directory(data_ / "folder.FPC");
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        const bool isParameterFile = r.document == &typeid(CSdpEditDoc);
        const bool isTraceFile = r.document == &typeid(CRtmDoc);
        const std::string bytes = isParameterFile ? parameters : isTraceFile ? traceFileBytes() : "x";
        const std::string stored = r.missing ? (data_ / r.name).string() : file(r.name, bytes);
        const std::string asked = r.asked != nullptr ? (data_ / r.asked).string() : stored;
        const std::size_t boxesBefore = boxes_.count();
        platqt::Document* document = theApp.OpenDocumentFile(asked);
        if (r.document == nullptr) {
            EXPECT_EQ(document, nullptr);
            ASSERT_EQ(boxes_.count(), boxesBefore + 1);
            std::string text = r.box;
            if (const auto at = text.find("%s"); at != std::string::npos) {
                text.replace(at, 2, stored);
            }
            EXPECT_EQ(boxes_.last().text, text);
            EXPECT_EQ(boxes_.last().style, platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        } else {
            ASSERT_NE(document, nullptr);
            EXPECT_EQ(typeid(*document), *r.document);
            EXPECT_EQ(document->GetPathName(), stored); // the name as the disk has it
            EXPECT_EQ(boxes_.count(), boxesBefore);
        }
    }
}

// The model kind of a parameter file becomes the selected one, but only when the library's check of the
// file succeeds and the file holds a parameter set.
TEST_F(AppTest, ParameterFileSetsTheSelectedModelOnlyWhenItChecks) {
    setIni("DataFolder", "Path", data_.path().string());
    start();
    theApp.SetSelectedModel(7);
    // Neither file holds a whole set: the document says so and does not open.
    EXPECT_EQ(theApp.OpenDocumentFile(file("damaged.FPC", "not a parameter file\r\n")), nullptr);
    EXPECT_EQ(theApp.GetSelectedModel(), 7);
    EXPECT_EQ(theApp.OpenDocumentFile(file("k4200.fpc", "INVERTER,K4200, 1,2024/01/02 03:04:05\r\n")),
              nullptr);
    EXPECT_EQ(theApp.GetSelectedModel(), 2);

    // From the open dialog: a printable list checks as kind 5 and keeps the model kind.
    dialogs_.choose(file("list.CSV", "INVERTER,K4100, 1\r\n"));
    theApp.DoOpenFileDialog({});
    EXPECT_EQ(theApp.GetSelectedModel(), 2);
    dialogs_.choose(file("k4400.SYP", "INVERTER,K4400, 1\r\n"));
    theApp.DoOpenFileDialog({});
    EXPECT_EQ(theApp.GetSelectedModel(), 4);
    EXPECT_EQ(boxes_.count(), 6u); // two files not opened; neither a .CSV nor a .SYP has a document type
}

TEST_F(AppTest, TraceFileGoesIntoTheOpenTraceDocument) {
    start();
    const std::string first = file("first.WVF", traceFileBytes());
    const std::string second = file("second.wvf", traceFileBytes());
    platqt::Document* trace = theApp.OpenDocumentFile(first);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(theApp.OpenDocumentFile(second), trace);
    EXPECT_EQ(templateOf(".WVF")->documents().size(), 1u);
    EXPECT_EQ(trace->GetPathName(), second);
    EXPECT_EQ(trace->GetTitle(), "second.wvf");
    EXPECT_EQ(theApp.recentFiles()->entries(), (std::vector<std::string>{second, first}));

    // A changed trace with samples, whose user backs out of saving, keeps its file, and nothing is
    // returned.
    drovane::traceContext().bTraceModified = 1;
    drovane::traceContext().wvfHeader.sampleCount = 1;
    boxes_.answer(platqt::IDCANCEL);
    EXPECT_EQ(theApp.OpenDocumentFile(first), nullptr);
    drovane::traceContext().bTraceModified = 0;
    drovane::traceContext().wvfHeader.sampleCount = 0;
    EXPECT_EQ(boxes_.last().style, platqt::MB_YESNOCANCEL | platqt::MB_ICONQUESTION);
    EXPECT_EQ(trace->GetPathName(), second);
    EXPECT_EQ(templateOf(".WVF")->documents().size(), 1u);
}

TEST_F(AppTest, DroppedFileOpensThroughTheApplication) {
    start();
    const std::string parameters = file("dropped.FPC", parameterFileBytes());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(parameters))});
    CMainFrame* frame = theApp.mainFrameWindow();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &drop);
    ASSERT_TRUE(templateOf(".FPC")->hasOpenDocument());
    EXPECT_EQ(templateOf(".FPC")->documents().front()->GetPathName(), parameters);
}

} // namespace
