// A multi-document template: one kind of document with its view and child frame classes, known by its
// resource id. Its document string (from the language library under that id) names the kind: the base
// of new titles, the File New name, the file dialogs' filter name and the filter extension by which the
// program finds the template. The template owns its open documents.
#pragma once

#include "platform/resourcelibrary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <QSize>
#include <string>
#include <vector>

namespace platqt {

class ChildFrame;
class Document;
class View;

class DocTemplate {
public:
    using Field = plat::ResourceLibrary::DocStringField;

    // How the template makes its document, frame and view.
    struct Classes {
        std::function<std::unique_ptr<Document>()> document;
        std::function<std::unique_ptr<ChildFrame>()> frame;
        std::function<std::unique_ptr<View>()> view;
    };

    template <typename DocumentClass, typename FrameClass, typename ViewClass>
    [[nodiscard]] static Classes classesOf() {
        return {[] { return std::make_unique<DocumentClass>(); },
                [] { return std::make_unique<FrameClass>(); }, [] { return std::make_unique<ViewClass>(); }};
    }

    // Reads the document string of resourceId from the language library in use.
    DocTemplate(std::uint32_t resourceId, Classes classes);
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;
    // Destroys the documents that are still open, without asking.
    ~DocTemplate();

    [[nodiscard]] std::uint32_t resourceId() const noexcept { return resourceId_; }
    // A field of the document string; empty when the library has none.
    [[nodiscard]] std::string GetDocString(Field field) const;
    // The filter of the file dialogs for the template's files: "name|*ext||".
    [[nodiscard]] std::string fileFilter() const;

    // The open documents, oldest first.
    [[nodiscard]] std::vector<Document*> documents() const;
    [[nodiscard]] bool hasOpenDocument() const noexcept { return !documents_.empty(); }

    // Makes a document with its frame and view in the main window's MDI area: an empty path makes a new
    // document (OnNewDocument, with a numbered default title); otherwise the file is opened
    // (OnOpenDocument) and becomes the document's path, added to the recent-file list. The view is made
    // first (View::Create) and updated last (OnInitialUpdate); a frame that the view did not place
    // itself meanwhile gets the template's size. Made visible, the frame becomes the active window, and
    // opens maximised when the active window was. Returns the document, or nullptr when there is no main
    // window, the view could not be made or the document refused; nothing is left open then.
    Document* OpenDocumentFile(const std::string& path, bool makeVisible = true);

    // Closes every open document without asking (OnCloseDocument).
    void CloseAllDocuments();

    // The framework's bookkeeping: destroys a closed document.
    void RemoveDocument(Document* document);

private:
    [[nodiscard]] ChildFrame* createFrame(Document& document);
    void setDefaultTitle(Document& document);
    [[nodiscard]] static QSize initialFrameSize(const ChildFrame& frame);

    std::uint32_t resourceId_;
    Classes classes_;
    std::vector<std::string> fields_;
    std::vector<std::unique_ptr<Document>> documents_;
    int untitledCount_ = 0;
};

} // namespace platqt
