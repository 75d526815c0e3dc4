/*
 * Implements the base behaviour of a document: title and path, the list of views, the save prompt
 * and closing. Views are not owned; each side's link is cleared when the other goes away. Title
 * changes reach the frames through the views. Closing destroys the frames first and then has the
 * template destroy the document, so a caller must not touch it afterwards.
 */
#include "platform/qt/document.h"

#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/filedialog.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/textfill.h"

#include <algorithm>
#include <filesystem>

namespace platqt {

Document::Document() = default;

Document::~Document() {
    // Views can outlive the document and must not keep a pointer to it.
    for (View* view : views_) {
        view->setDocument(nullptr);
    }
}

void Document::SetTitle(const std::string& title) {
    title_ = title;
    updateFrameTitles();
}

void Document::SetPathName(const std::string& path, bool addToRecentList) {
    pathName_ = path;
    // The title is the last part of the path: "/tmp/notes.txt" gives "notes.txt".
    SetTitle(std::filesystem::path(path).filename().string());
    if (addToRecentList) {
        if (Application* app = Application::instance()) {
            app->AddToRecentFileList(path);
        }
    }
}

void Document::clearPathName() {
    pathName_.clear();
    SetTitle({});
}

// The sender is skipped because it made the change; a null sender updates every view in the list.
void Document::UpdateAllViews(View* sender, long hint, QObject* hintObject) {
    // A copy: a view may change the list while it updates.
    const std::vector<View*> views = views_;
    for (View* view : views) {
        if (view != sender) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

bool Document::OnNewDocument() {
    DeleteContents();
    modified_ = false;
    // Without a path, the first save asks for a file name.
    pathName_.clear();
    return true;
}

bool Document::OnOpenDocument(const std::string& /*path*/) {
    DeleteContents();
    modified_ = false;
    return true;
}

bool Document::OnSaveDocument(const std::string& /*path*/) {
    // Failure makes DoSave stop before it changes the path or clears the modified flag.
    return false;
}

void Document::OnCloseDocument() {
    // Set before any frame goes: removing the last view would otherwise make RemoveView start a
    // second close.
    closing_ = true;
    const std::vector<View*> views = views_;
    for (View* view : views) {
        if (ChildFrame* frame = view->GetParentFrame()) {
            frame->destroyFrame();
        } else {
            RemoveView(view);
        }
    }
    views_.clear();
    DeleteContents();
    if (template_ != nullptr) {
        template_->RemoveDocument(this); // destroys this document
    }
}

void Document::DeleteContents() {}

// Returns whether the caller may go on. Cancel stops it, and so does a Yes whose save fails or is
// abandoned in the file dialog.
bool Document::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const std::string name = pathName_.empty() ? title_ : pathName_;
    const std::string prompt = plat::fillPlaceholders(loadString(kIdsAskToSave), "%s", {name});
    switch (frameworkMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool Document::CanCloseFrame(ChildFrame* frame) {
    if (frame != nullptr) {
        for (View* view : views_) {
            // Only the last frame has to ask about changes. A null frame skips this search and
            // goes straight to the prompt.
            if (view->GetParentFrame() != frame) {
                return true; // the document stays open in another frame
            }
        }
    }
    return SaveModified();
}

bool Document::DoFileSave() {
    return DoSave(pathName_);
}

bool Document::DoSave(const std::string& path, bool replace) {
    std::string target = path;
    if (target.empty()) {
        FileDialogRequest request;
        request.save = true;
        request.initialName = title_;
        if (template_ != nullptr) {
            const std::string ext = template_->GetDocString(DocTemplate::Field::FilterExt);
            request.filter = template_->fileFilter();
            // The dialog's default extension has no dot: ".txt" becomes "txt".
            request.defaultExt = ext.starts_with('.') ? ext.substr(1) : ext;
        }
        request.owner = defaultMessageOwner();
        const auto chosen = showFileDialog(request);
        if (!chosen) {
            return false;
        }
        target = *chosen;
    }
    if (!OnSaveDocument(target)) {
        return false;
    }
    // With replace off the file is written, but the document keeps its own path and title.
    if (replace) {
        SetPathName(target);
    }
    modified_ = false;
    return true;
}

void Document::AddView(View* view) {
    // Adding a view twice has no effect, so the list holds no duplicates.
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) {
        views_.push_back(view);
        view->setDocument(this);
    }
}

void Document::RemoveView(View* view) {
    const auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) {
        return;
    }
    views_.erase(it);
    view->setDocument(nullptr);
    // Losing the last view closes the document, which may destroy it, so nothing may follow this
    // call.
    if (views_.empty() && !closing_) {
        OnCloseDocument();
    }
}

void Document::updateFrameTitles() {
    for (View* view : views_) {
        if (ChildFrame* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle(true);
        }
    }
}

bool Document::OnCommand(unsigned /*id*/) {
    return false;
}

void Document::OnUpdateCommand(unsigned /*id*/, CommandUi& /*ui*/) {}

} // namespace platqt
