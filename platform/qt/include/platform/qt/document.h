// A document of the document/view layer: the data behind one or more views, made and owned by its
// document template. It has a title, the path of its file (empty for a new document), a modified flag,
// and the views that show it. When its last view goes, the document closes and its template destroys it.
//
// The operations keep the window framework's names, so that the system's documents override them as
// they are named. User-interface thread only.
#pragma once

#include <QObject>
#include <string>
#include <vector>

namespace platqt {

class ChildFrame;
class DocTemplate;
class View;
struct CommandUi;

class Document : public QObject {
    Q_OBJECT

public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() override;

    [[nodiscard]] DocTemplate* GetDocTemplate() const noexcept { return template_; }

    [[nodiscard]] const std::string& GetTitle() const noexcept { return title_; }
    // Sets the title and shows it in the frames of the views.
    virtual void SetTitle(const std::string& title);

    [[nodiscard]] const std::string& GetPathName() const noexcept { return pathName_; }
    // Stores the full path, makes its file name the title, and adds the path to the application's
    // recent-file list when addToRecentList is set.
    virtual void SetPathName(const std::string& path, bool addToRecentList = true);
    // Forgets the document's file: the path and the title go, and a save asks for a name again.
    void clearPathName();

    [[nodiscard]] bool IsModified() const noexcept { return modified_; }
    void SetModifiedFlag(bool modified = true) noexcept { modified_ = modified; }

    [[nodiscard]] const std::vector<View*>& views() const noexcept { return views_; }

    // Calls OnUpdate of every view but sender.
    void UpdateAllViews(View* sender, long hint = 0, QObject* hintObject = nullptr);

    // A new, empty document: the contents are cleared, the flag unmodified, the path empty. False stops
    // the creation.
    virtual bool OnNewDocument();
    // Reads the file at path into the document. The base has no content: it clears the document and
    // succeeds. False stops the opening; the document then reports why.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the document to path. The base has nothing to write and fails.
    virtual bool OnSaveDocument(const std::string& path);
    // Closes every frame of the document, clears it and lets its template destroy it. Nothing may use
    // the document after this returns.
    virtual void OnCloseDocument();
    // Clears the document's contents.
    virtual void DeleteContents();

    // Asks, when the document is modified, whether to save it first (Yes, No, Cancel in the framework's
    // box). True to go on: saved, not modified, or No; false for Cancel or a failed save.
    virtual bool SaveModified();
    // Whether frame (nullptr: every frame, as when the program closes) may close: true while the
    // document has other frames, else SaveModified().
    virtual bool CanCloseFrame(ChildFrame* frame);
    // A command that the main frame hands to the document after its active view did not handle it, and
    // before the application. True when handled; the base handles none.
    virtual bool OnCommand(unsigned id);
    // What the document says of command id, after the main frame and before the active view; the base
    // says nothing.
    virtual void OnUpdateCommand(unsigned id, CommandUi& ui);

    // Saves to the document's path, or asks for one when it has none (DoSave).
    virtual bool DoFileSave();
    // Saves to path; an empty path asks for one through the application. With replace the document then
    // takes the path. False when nothing was saved.
    bool DoSave(const std::string& path, bool replace = true);

    // The framework's bookkeeping: the template that owns the document, and its views.
    void setDocTemplate(DocTemplate* owner) noexcept { template_ = owner; }
    void AddView(View* view);
    // Takes view out of the document; the last view leaving closes the document.
    void RemoveView(View* view);

private:
    void updateFrameTitles();

    DocTemplate* template_ = nullptr;
    std::vector<View*> views_;
    std::string title_;
    std::string pathName_;
    bool modified_ = false;
    bool closing_ = false;
};

} // namespace platqt
