// The main window of a multi-document program: a QMainWindow whose central widget is the MDI area that
// holds the child frames of the documents. It routes the commands that it does not handle to the
// application, opens files dropped on it, and on closing asks every document before it closes them.
#pragma once

#include <QEvent>
#include <QMainWindow>

class QMdiArea;

namespace platqt {

class ChildFrame;
class Document;

// A command posted to a window, delivered to its OnCommand when control returns to the event loop.
class CommandEvent : public QEvent {
public:
    explicit CommandEvent(unsigned id);
    [[nodiscard]] unsigned id() const noexcept { return id_; }
    [[nodiscard]] static QEvent::Type eventType();

private:
    unsigned id_;
};

class MdiFrame : public QMainWindow {
    Q_OBJECT

public:
    MdiFrame();
    MdiFrame(const MdiFrame&) = delete;
    MdiFrame& operator=(const MdiFrame&) = delete;
    ~MdiFrame() override;

    [[nodiscard]] QMdiArea* mdiArea() const noexcept { return mdiArea_; }
    [[nodiscard]] ChildFrame* activeChildFrame() const;
    [[nodiscard]] Document* GetActiveDocument() const;

    // Lets files be dropped on the window; each is opened with the application's OpenDocumentFile.
    void DragAcceptFiles(bool accept = true);

    // Posts command id to this window (CommandEvent).
    void postCommand(unsigned id);
    // Carries command id out; the base passes it to the application. True when it was handled.
    virtual bool OnCommand(unsigned id);

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Asks every document (Application::SaveAllModified); when all agree, closes them and the window.
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* mdiArea_;
};

} // namespace platqt
