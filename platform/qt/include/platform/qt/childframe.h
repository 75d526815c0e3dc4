// The frame of a document window inside the main window's MDI area: it holds one view, tells it when
// the frame becomes the active document window and when it stops being it, and asks the view's
// document before it closes.
#pragma once

#include <QMdiSubWindow>

namespace platqt {

class Document;
class View;

class ChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    ChildFrame();
    ChildFrame(const ChildFrame&) = delete;
    ChildFrame& operator=(const ChildFrame&) = delete;
    ~ChildFrame() override;

    // Makes view the frame's view (the frame owns it).
    void setView(View* view);

    [[nodiscard]] View* GetActiveView() const;
    [[nodiscard]] Document* GetActiveDocument() const;

    // Shows the frame and makes it the active document window.
    virtual void ActivateFrame();
    // Shows the document's title as the frame's title when addToTitle is set.
    virtual void OnUpdateFrameTitle(bool addToTitle);

    // Takes the view out of its document and destroys the frame once control returns to the event loop;
    // the frame is hidden and taken out of the MDI area at once, so it is no longer the active frame.
    void destroyFrame();

protected:
    // Closing asks the document (CanCloseFrame); the last frame of a document closes the document.
    void closeEvent(QCloseEvent* event) override;
};

} // namespace platqt
