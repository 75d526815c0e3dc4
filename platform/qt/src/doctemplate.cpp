/*
 * Creates a document together with its view and child frame, and owns the documents until they
 * close. Opening first wires the three together, then creates the view, loads or starts the
 * document, and last updates, sizes and shows the frame. A step that fails is undone through the
 * document's OnCloseDocument, whose base version comes back to RemoveDocument to destroy it.
 */
#include "platform/qt/doctemplate.h"

#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/text.h"

#include <algorithm>
#include <QIcon>
#include <QMdiArea>
#include <QRect>
#include <QSize>
#include <utility>

namespace platqt {

namespace {

constexpr int kFieldCount = 7;

} // namespace

DocTemplate::DocTemplate(std::uint32_t resourceId, Classes classes)
    : resourceId_(resourceId), classes_(std::move(classes)) {
    for (int i = 0; i < kFieldCount; ++i) {
        // Pushed in order of the Field values, so a field's number is its index in GetDocString.
        fields_.push_back(loadDocString(resourceId, static_cast<Field>(i)));
    }
}

DocTemplate::~DocTemplate() {
    // Done while the members still exist, because closing documents call back into RemoveDocument.
    CloseAllDocuments();
}

std::string DocTemplate::GetDocString(Field field) const {
    const auto i = static_cast<std::size_t>(field);
    return i < fields_.size() ? fields_[i] : std::string();
}

std::string DocTemplate::fileFilter() const {
    // A name of "Text (*.txt)" and an extension of ".txt" give "Text (*.txt)|*.txt||", the form
    // that parseFileFilter reads.
    return GetDocString(Field::FilterName) + "|*" + GetDocString(Field::FilterExt) + "||";
}

std::vector<Document*> DocTemplate::documents() const {
    std::vector<Document*> result;
    for (const auto& d : documents_) {
        result.push_back(d.get());
    }
    return result;
}

Document* DocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
    const Application* app = Application::instance();
    if (app == nullptr || app->mainFrame() == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Document> made = classes_.document();
    Document* document = made.get();
    document->setDocTemplate(this);
    // The list must own the document before a step can fail, since RemoveDocument destroys only
    // what it finds there.
    documents_.push_back(std::move(made));

    ChildFrame* frame = createFrame(*document);
    if (!frame->GetActiveView()->Create()) {
        // The base OnCloseDocument destroys the frame and the document, so neither pointer may be
        // used after this call.
        document->OnCloseDocument();
        return nullptr;
    }
    if (path.empty()) {
        setDefaultTitle(*document);
        if (!document->OnNewDocument()) {
            document->OnCloseDocument();
            return nullptr;
        }
        // Counted only on success, so the number of a failed new document goes to the next one.
        ++untitledCount_;
    } else {
        if (!document->OnOpenDocument(path)) {
            document->OnCloseDocument();
            return nullptr;
        }
        // Set after loading, which keeps a file that failed to open out of the recent list.
        document->SetPathName(path, true);
    }
    // A view that placed its frame itself keeps that placement; other frames get the template's size.
    const QRect placed = frame->geometry();
    const bool maximized = frame->isMaximized();
    if (View* view = frame->GetActiveView()) {
        view->OnInitialUpdate();
    }
    frame->OnUpdateFrameTitle(true);
    // An unchanged geometry shows that OnInitialUpdate did not place the frame. A maximized frame
    // is left alone as well.
    if (!maximized && !frame->isMaximized() && frame->geometry() == placed) {
        frame->resize(initialFrameSize(*frame));
    }
    Application::instance()->mainFrame()->keepInClientArea(*frame);
    if (makeVisible) {
        frame->ActivateFrame();
    }
    return document;
}

ChildFrame* DocTemplate::createFrame(Document& document) {
    ChildFrame* frame = classes_.frame().release(); // owned by the MDI area from here on
    View* view = classes_.view().release();         // owned by the frame
    frame->setView(view);
    // The view knows its frame and its document before OpenDocumentFile calls its Create.
    document.AddView(view);
    frame->setWindowIcon(loadIcon(resourceId_));
    MdiFrame* main = Application::instance()->mainFrame();
    main->mdiArea()->addSubWindow(frame);
    // Placed now, so that a view that sizes its frame keeps this corner; the area does not move it.
    frame->move(main->nextFramePosition());
    return frame;
}

QSize DocTemplate::initialFrameSize(const ChildFrame& frame) {
    // A new window takes two thirds of the area unless its view asks for more.
    const QSize area = Application::instance()->mainFrame()->clientArea().size();
    // Width and height grow separately: an area of 900 by 600 gives 600 by 400, and a hint of 700
    // by 300 makes that 700 by 400.
    return (area * 2 / 3).expandedTo(frame.sizeHint());
}

void DocTemplate::setDefaultTitle(Document& document) {
    std::string title = GetDocString(Field::DocName);
    if (title.empty()) {
        title = loadString(kIdsUntitled);
    }
    document.SetTitle(title + plat::formatInt(untitledCount_ + 1));
}

void DocTemplate::CloseAllDocuments() {
    while (!documents_.empty()) {
        Document* document = documents_.back().get();
        document->OnCloseDocument();
        // Compares addresses only, since the document may already be gone. Without the pop, a
        // document still in the list would keep the loop running forever.
        if (!documents_.empty() && documents_.back().get() == document) {
            documents_.pop_back(); // a document that did not let its template destroy it
        }
    }
}

void DocTemplate::RemoveDocument(Document* document) {
    const auto it = std::find_if(documents_.begin(), documents_.end(),
                                 [document](const auto& d) { return d.get() == document; });
    if (it != documents_.end()) {
        // Held in a local so that the document is destroyed after the erase, when the list no
        // longer contains it.
        const std::unique_ptr<Document> gone = std::move(*it);
        documents_.erase(it);
    }
}

} // namespace platqt
