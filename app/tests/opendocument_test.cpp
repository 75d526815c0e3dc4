#include "appfixture.h"
#include "monitor/mnt2doc.h"
#include "monitor/multimonitordoc.h"
#include "monitor/trialdoc.h"
#include "params/sdpeditdoc.h"
#include "trace/rtmdoc.h"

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
        const std::string stored = r.missing ? (data_ / r.name).string() : file(r.name);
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

TEST_F(AppTest, TraceFileGoesIntoTheOpenTraceDocument) {
    start();
    const std::string first = file("first.WVF");
    const std::string second = file("second.wvf");
    platqt::Document* trace = theApp.OpenDocumentFile(first);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(theApp.OpenDocumentFile(second), trace);
    EXPECT_EQ(templateOf(".WVF")->documents().size(), 1u);
    EXPECT_EQ(trace->GetPathName(), second);
    EXPECT_EQ(trace->GetTitle(), "second.wvf");
    EXPECT_EQ(theApp.recentFiles()->entries(), (std::vector<std::string>{second, first}));

    // A changed trace whose user backs out of saving keeps its file, and nothing is returned.
    trace->SetModifiedFlag();
    boxes_.answer(platqt::IDCANCEL);
    EXPECT_EQ(theApp.OpenDocumentFile(first), nullptr);
    EXPECT_EQ(boxes_.last().style, platqt::MB_YESNOCANCEL | platqt::MB_ICONQUESTION);
    EXPECT_EQ(trace->GetPathName(), second);
    EXPECT_EQ(templateOf(".WVF")->documents().size(), 1u);
}

TEST_F(AppTest, DroppedFileOpensThroughTheApplication) {
    start();
    const std::string parameters = file("dropped.FPC");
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
