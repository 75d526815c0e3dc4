// The main window of a multi-document program: a QMainWindow whose central widget is the MDI area that
// holds the child frames of the documents. It builds its menu bar and toolbar from the language library,
// carries out the window commands and routes the commands that it does not handle to the active view, its
// document and then the application, shows the menu of the active document's type where the library has
// one,
// asks the window for the enabled state and check mark of each command before a menu opens and while the
// toolbar shows, opens files dropped on it, and on closing asks every document before it closes them.
#pragma once

#include "platform/qt/commandui.h"

#include <cstdint>
#include <map>
#include <QColor>
#include <QEvent>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace platqt {

class ChildFrame;
class Document;
class View;

// A command posted to a window, delivered to its OnCommand when control returns to the event loop. One
// the user chose from the menu bar, the toolbar or a shortcut is dropped when it is disabled by then.
class CommandEvent : public QEvent {
public:
    enum class Source { Program, Chosen };
    explicit CommandEvent(unsigned id, Source source = Source::Program);
    [[nodiscard]] unsigned id() const noexcept { return id_; }
    [[nodiscard]] Source source() const noexcept { return source_; }
    [[nodiscard]] static QEvent::Type eventType();

private:
    unsigned id_;
    Source source_;
};

// How a toolbar's buttons look: the size of a button, of its image in the bitmap, and the bitmap's
// colour that is shown transparent.
struct ToolBarLook {
    QSize buttonSize{31, 30};
    QSize imageSize{24, 24};
    QColor transparent{192, 192, 192};
};

class MdiFrame : public QMainWindow {
    Q_OBJECT

public:
    MdiFrame();
    MdiFrame(const MdiFrame&) = delete;
    MdiFrame& operator=(const MdiFrame&) = delete;
    ~MdiFrame() override;

    [[nodiscard]] QMdiArea* mdiArea() const noexcept { return mdiArea_; }
    // Where document windows go: the MDI area's client rectangle, or the window's own size while it has
    // not been shown yet.
    [[nodiscard]] QRect clientArea() const;
    // Where a new document window goes: each one a title bar's height further down and to the right of
    // the windows already shown, from the area's top left corner and back there past its middle.
    [[nodiscard]] QPoint nextFramePosition() const;
    // Makes frame lie within the client area: it keeps its corner and gives up what reaches beyond the
    // area where it may shrink, and moves back as far as it must where it may not.
    void keepInClientArea(ChildFrame& frame) const;
    [[nodiscard]] ChildFrame* activeChildFrame() const;
    // The view of the active child frame, or nullptr.
    [[nodiscard]] View* activeView() const;
    [[nodiscard]] Document* GetActiveDocument() const;

    // Lets files be dropped on the window; each is opened with the application's OpenDocumentFile.
    void DragAcceptFiles(bool accept = true);

    // Posts command id to this window (CommandEvent).
    void postCommand(unsigned id);
    // Carries command id out; the base carries out the window commands (cascade, tile, the window list,
    // exit), which keep every document window within the client area, and passes the others to the
    // active view and then to the application. True when it was handled.
    virtual bool OnCommand(unsigned id);

    // Builds the window's menu bar from menu id of the language library, in place of the one it had. Each
    // item carries out its command; its status-bar prompt and tool tip are the two lines of the string
    // of the same id. False, and the menu bar as it was, when the library lacks the menu or its layout is
    // broken. While a document window is active, the menu of its template's resource id shows in its
    // place when the library has one. An item, a toolbar button or a shortcut posts its command
    // (CommandEvent), so that the command runs after the menu that chose it is done with the event. An
    // item of command kIdFileMruFirst marks where the application's recent-file list goes: each entry
    // shows there, numbered, as a command of its own (kIdFileMruFirst + its index); with an empty list
    // the item itself shows, disabled. The menu that holds Cascade or Tile ends with the list of the open
    // document windows, numbered, the active one checked; each activates its window
    // (kIdWindowFirstChild + its index).
    bool LoadMenu(std::uint32_t id);
    // The id of the menu the menu bar shows; 0 before any.
    [[nodiscard]] std::uint32_t shownMenu() const noexcept { return shownMenu_; }
    // Adds the toolbar id of the language library at the top, its images cut from its bitmap. Returns
    // the toolbar, or nullptr when the library lacks the toolbar, its layout is broken, or the bitmap
    // cannot be read or holds fewer images than the toolbar has buttons.
    QToolBar* LoadToolBar(std::uint32_t id, const ToolBarLook& look = {});

    // Brings the recent-file entries and the window list of the menu bar up to date, then asks the window
    // (OnUpdateCommand), the active document and view for every command of the menu bar and toolbar and shows
    // the answers. Runs before a menu opens; the toolbar's commands alone are asked for again every
    // kCommandUiIntervalMs while a toolbar exists.
    void UpdateCommandUi();
    static constexpr int kCommandUiIntervalMs = 250;

    // The actions of the menu bar and toolbar that carry command id.
    [[nodiscard]] std::vector<QAction*> commandActions(unsigned id) const;

protected:
    // Sets what the window says of command id; the base leaves every command enabled without a mark.
    virtual void OnUpdateCommand(unsigned id, CommandUi& ui);

    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Asks every document (Application::SaveAllModified); when all agree, closes them and the window.
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* commandAction(unsigned id, const QString& label, bool onToolBar);
    // Replaces the menu bar by menu id; false when the library lacks it.
    bool buildMenu(std::uint32_t id);
    // The menu of the active document's type, or the window's own.
    void showMenuOfActiveDocument();
    // Makes window, the newly active document window, hold this window's focus, also while another
    // window of the program is the active one.
    void holdFocusIn(QMdiSubWindow* window);
    void updateCommands(bool toolBarOnly);
    // What the window, then document and then view say of command id.
    CommandUi commandUi(unsigned id, Document* document, View* view);
    void keepFramesInClientArea() const;
    // Shows the application's recent files in place of the menu bar's recent-file item.
    void showRecentFiles();
    // Lists the open document windows at the end of the Window menu.
    void showWindowList();
    // Takes entries out of menu and of the commands.
    void dropEntries(std::vector<QAction*>& entries, QMenu* menu);
    // The document windows the Window menu lists, in the order they were opened.
    [[nodiscard]] std::vector<QMdiSubWindow*> listedWindows() const;
    void activateListed(std::size_t index);
    void cascade();
    // Windows of a fixed size side by side, the resizable ones over the rest of the area.
    void tile();

    QMdiArea* mdiArea_;
    struct CommandAction {
        QAction* action;
        bool onToolBar;
    };
    std::multimap<unsigned, CommandAction> actions_;
    QTimer commandUiTimer_;
    QMetaObject::Connection menuSwitch_;
    std::uint32_t frameMenu_ = 0;
    std::uint32_t shownMenu_ = 0;
    // The menu bar's recent-file item (none when its menu has none) and the entries shown before it.
    QAction* recentFileItem_ = nullptr;
    std::vector<QAction*> recentFileEntries_;
    // The menu bar's Window menu (none when it has none) and its entries for the open windows.
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> windowEntries_;
};

} // namespace platqt
