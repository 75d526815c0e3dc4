// A view of the document/view layer: the widget that shows a document inside a child frame. The view
// belongs to its frame (Qt's parent); it leaves its document when it goes.
#pragma once

#include <QWidget>

namespace platqt {

class ChildFrame;
class Document;

class View : public QWidget {
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    ~View() override;

    // The document shown, or nullptr once the document has closed.
    [[nodiscard]] Document* GetDocument() const noexcept { return document_; }
    // The child frame around the view, or nullptr.
    [[nodiscard]] ChildFrame* GetParentFrame() const;

    // Called once when the frame is first shown; the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the base repaints the view.
    virtual void OnUpdate(View* sender, long hint, QObject* hintObject);

    // The framework's bookkeeping: the document sets and clears itself.
    void setDocument(Document* document) noexcept { document_ = document; }

private:
    Document* document_ = nullptr;
};

} // namespace platqt
