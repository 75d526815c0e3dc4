// A view of the document/view layer: the widget that shows a document inside a child frame. The view
// belongs to its frame (Qt's parent); it leaves its document when it goes.
//
// A view draws itself through OnDraw, on the screen and on the printer alike, and prints through its
// print hooks: the print commands that reach it from the main frame run OnPreparePrinting (which shows
// the print dialog through DoPreparePrinting), OnBeginPrinting, then OnPrepareDC and OnPrint for each
// page, and OnEndPrinting; the preview runs the same hooks for the pages it shows.
#pragma once

#include <QWidget>

namespace platqt {

class ChildFrame;
class DeviceContext;
class Document;
struct CommandUi;
struct PrintInfo;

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

    // Makes what the view shows once it belongs to its document and its frame, before the initial
    // update. False fails the view, and the document's opening with it. The base succeeds.
    virtual bool Create();
    // Called once when the frame is first shown; the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The view's frame became the active document window (activate) or stopped being it. The base does
    // nothing.
    virtual void OnActivateView(bool activate, View* activateView, View* deactivateView);
    // The document changed (UpdateAllViews); the base repaints the view.
    virtual void OnUpdate(View* sender, long hint, QObject* hintObject);

    // The framework's bookkeeping: the document sets and clears itself.
    void setDocument(Document* document) noexcept { document_ = document; }

    // A command that the main frame hands to its active view before the application. The base carries
    // out print (57607), direct print (57608) and print preview (57609), and close (57602), which closes
    // the view's frame as its close box does (the document may refuse). True when handled.
    virtual bool OnCommand(unsigned id);
    // What the view says of command id after the main frame did; the base says nothing. A view that does
    // not print disables the print commands here.
    virtual void OnUpdateCommand(unsigned id, CommandUi& ui);

    // Prints with the print dialog, to the default printer, or shows the preview. Each does nothing
    // while the view prints already.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    // True from the print dialog to the end of a print job or preview.
    [[nodiscard]] bool isPrinting() const noexcept { return printing_; }

protected:
    // Sets the pages of the job (minPage, maxPage) and, for a preview, the page shown first and the
    // number of pages shown. The base returns DoPreparePrinting(info). False ends the job.
    virtual bool OnPreparePrinting(PrintInfo& info);
    // Runs the print dialog (the default printer for direct print) and takes the printer and the pages
    // chosen into info; in a preview it only returns true. False when the user cancelled.
    bool DoPreparePrinting(PrintInfo& info);
    // Once before the first page, on the printer's context. The base does nothing.
    virtual void OnBeginPrinting(DeviceContext& dc, PrintInfo& info);
    // Before every page (info set) and every screen drawing (info null). The base ends a job whose length
    // is not known after its first page.
    virtual void OnPrepareDC(DeviceContext& dc, PrintInfo* info);
    // Draws page info.currentPage; the base calls OnDraw.
    virtual void OnPrint(DeviceContext& dc, PrintInfo& info);
    // Once after the last page, also after a cancel or a failure. The base does nothing.
    virtual void OnEndPrinting(DeviceContext& dc, PrintInfo& info);
    // Draws the view's content; the base draws nothing.
    virtual void OnDraw(DeviceContext& dc);

    // The screen: OnPrepareDC(dc, nullptr), then OnDraw.
    void paintEvent(QPaintEvent* event) override;

private:
    void printJob(bool direct);

    Document* document_ = nullptr;
    bool printing_ = false;
};

} // namespace platqt
