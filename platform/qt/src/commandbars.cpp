// The menu bar and toolbar of the main window, built from the language library, and the update of their
// commands' states.
#include "platform/menulayout.h"
#include "platform/qt/application.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"

#include <algorithm>
#include <QAction>
#include <QBitmap>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QString>
#include <QToolBar>
#include <string>
#include <variant>

namespace platqt {

namespace {

// The layout of a menu or toolbar of the library in use; empty when it lacks it.
std::string layoutText(plat::ResourceLibrary::Kind kind, std::uint32_t id) {
    const auto library = resourceLibrary();
    const auto bytes = library ? library->find(kind, id) : std::nullopt;
    return bytes ? std::string(*bytes) : std::string();
}

// About as many characters of a recent file's path as its menu item shows; a longer path loses its
// middle.
constexpr int kRecentFileLabelChars = 40;

// "&1 /data/pump.FPC": an entry's number as its mnemonic, then its text.
QString numberedLabel(std::size_t index, const QString& text) {
    // Ampersands are doubled so that the menu shows them instead of underlining the next letter:
    // index 0 with "/data/R&D.fpc" gives "&1 /data/R&&D.fpc". The text is filled in last, so a
    // "%1" inside a path is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(QString(text).replace('&', QStringLiteral("&&")));
}

// The limit is a width, not a count: at an average character width of 7 pixels a path is cut to
// 280. Cutting comes before the ampersands are doubled, so the doubles do not use up room.
QString recentFileLabel(std::size_t index, const std::string& path, const QFontMetrics& metrics) {
    return numberedLabel(index, metrics.elidedText(QString::fromStdString(path), Qt::ElideMiddle,
                                                   metrics.averageCharWidth() * kRecentFileLabelChars));
}

} // namespace

// Makes the action and registers it in actions_, where updateCommands() finds it by id. One id may
// have several actions, such as a menu item and a button; onToolBar marks those that outlive a
// change of menu.
QAction* MdiFrame::commandAction(unsigned id, const QString& label, bool onToolBar) {
    auto* action = new QAction(label, this);
    // The string of a command's id holds its prompt and, after a line feed, its tool tip.
    const QString prompt = QString::fromStdString(loadString(id));
    // "Opens a file\nOpen" gives the status tip "Opens a file" and the tool tip "Open". Without a
    // line feed split is -1, for which left() returns the whole string, and the tool tip falls
    // back to the label without its ampersand.
    const qsizetype split = prompt.indexOf('\n');
    action->setStatusTip(prompt.left(split));
    action->setToolTip(split >= 0 ? prompt.mid(split + 1) : QString(label).remove('&'));
    // The command runs once the menu, button or shortcut that chose it has finished with the event: a
    // command may replace the menu bar that owns the menu and run a loop of its own, which would delete
    // the menu under its own handler.
    connect(action, &QAction::triggered, this, [this, id] {
        // The event queue owns the event from here on, and drops it if the frame is destroyed
        // before delivery.
        QCoreApplication::postEvent(this, new CommandEvent(id, CommandEvent::Source::Chosen));
    });
    actions_.emplace(id, CommandAction{action, onToolBar});
    return action;
}

// Replaces the menu bar by the one laid out under id. The layout is parsed before anything is
// taken down, so on a false return the bar on show and its actions are unchanged.
bool MdiFrame::buildMenu(std::uint32_t id) {
    const auto parsed = plat::parseMenuLayout(layoutText(plat::ResourceLibrary::Kind::Menu, id));
    const auto* lines = std::get_if<std::vector<plat::MenuLine>>(&parsed);
    if (lines == nullptr || lines->empty()) {
        return false;
    }
    // The items of the menu bar that goes; the toolbar's stay.
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (it->second.onToolBar) {
            ++it;
            continue;
        }
        it->second.action->deleteLater();
        it = actions_.erase(it);
    }
    // These point into the bar that is going. Cleared, they keep showRecentFiles() and
    // showWindowList() off its items until the new layout sets them again, or for good if it has
    // no such menus.
    recentFileItem_ = nullptr;
    recentFileEntries_.clear();
    windowMenu_ = nullptr;
    windowEntries_.clear();
    auto* bar = new QMenuBar(this);
    // The popups begun and not yet ended, innermost last; each line goes into the last one. Popup,
    // Item, Popup, Item, End, End puts the second popup inside the first. Item, Separator and End
    // lines need an open popup, as back() and pop_back() must not meet an empty stack.
    std::vector<QMenu*> open;
    for (const plat::MenuLine& line : *lines) {
        switch (line.kind) {
        case plat::MenuLine::Kind::Popup: {
            QMenu* menu = open.empty() ? bar->addMenu(toQString(line.text))
                                       : open.back()->addMenu(toQString(line.text));
            // Brings the lists and command states up to date just before the popup is seen, so
            // menus need no refresh while closed.
            connect(menu, &QMenu::aboutToShow, this, &MdiFrame::UpdateCommandUi);
            open.push_back(menu);
            break;
        }
        case plat::MenuLine::Kind::Item: {
            if (line.id == kIdFileMruFirst) {
                // Stands for the list while it is empty; the entries go in before it.
                recentFileItem_ = open.back()->addAction(toQString(line.text));
                recentFileItem_->setEnabled(false);
                break;
            }
            // The layout has no mark of its own for the menu that lists the windows; it is known
            // by holding Cascade or Tile.
            if (line.id == kIdWindowCascade || line.id == kIdWindowTileHorz) {
                windowMenu_ = open.back();
            }
            QAction* action = commandAction(line.id, toQString(line.text), false);
            if (!line.shortcut.empty()) {
                action->setShortcut(QKeySequence(toQString(line.shortcut)));
            }
            open.back()->addAction(action);
            break;
        }
        case plat::MenuLine::Kind::Separator:
            open.back()->addSeparator();
            break;
        case plat::MenuLine::Kind::End:
            open.pop_back();
            break;
        }
    }
    // The main window takes over the new bar and disposes of the old one with its menus.
    setMenuBar(bar);
    shownMenu_ = id;
    return true;
}

// Sets the menu for times when no document is active. frameMenu_ changes only once the menu has
// been built, and the active document's own menu may then replace it at once.
bool MdiFrame::LoadMenu(std::uint32_t id) {
    if (!buildMenu(id)) {
        return false;
    }
    frameMenu_ = id;
    showMenuOfActiveDocument();
    return true;
}

void MdiFrame::showMenuOfActiveDocument() {
    const Document* document = GetActiveDocument();
    const DocTemplate* owner = document != nullptr ? document->GetDocTemplate() : nullptr;
    // A template's resource id also names its menu. With a frame menu 1 and a template of id 2,
    // activating such a document builds menu 2 and closing the last one brings back menu 1.
    const std::uint32_t wanted = owner != nullptr ? owner->resourceId() : frameMenu_;
    // Skips a needless rebuild between documents of one type; a frameMenu_ of 0 means that
    // LoadMenu() has not succeeded yet.
    if (wanted == shownMenu_ || frameMenu_ == 0) {
        return;
    }
    // If the document's menu cannot be built, another document type's menu may still be on show;
    // the frame menu then replaces it, unless it is already there.
    if (!buildMenu(wanted) && shownMenu_ != frameMenu_) {
        (void)buildMenu(frameMenu_);
    }
}

// Returns null, with nothing added to the window, if the layout does not parse or its bitmap is
// missing or too small for the buttons.
QToolBar* MdiFrame::LoadToolBar(std::uint32_t id, const ToolBarLook& look) {
    const auto parsed = plat::parseToolbarLayout(layoutText(plat::ResourceLibrary::Kind::Toolbar, id));
    const auto* layout = std::get_if<plat::ToolbarLayout>(&parsed);
    if (layout == nullptr) {
        return nullptr;
    }
    QPixmap strip = loadBitmap(layout->bitmap);
    // A command of 0 is a separator and has no picture in the strip. The layout {10, 11, 0, 12}
    // has three buttons, so images of 16 by 15 need a strip at least 48 wide and 15 high.
    const auto buttons = std::count_if(layout->buttons.begin(), layout->buttons.end(),
                                       [](std::uint32_t command) { return command != 0; });
    if (strip.isNull() || strip.height() < look.imageSize.height() ||
        strip.width() < buttons * look.imageSize.width()) {
        return nullptr;
    }
    // The mask is set before the strip is cut, so each icon's copy carries its part of the
    // transparency.
    strip.setMask(strip.createMaskFromColor(look.transparent, Qt::MaskInColor));
    auto* toolBar = new QToolBar(this);
    toolBar->setIconSize(look.imageSize);
    int image = 0;
    for (const std::uint32_t command : layout->buttons) {
        if (command == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = commandAction(command, QString(), true);
        action->setIcon(QIcon(
            strip.copy(image * look.imageSize.width(), 0, look.imageSize.width(), look.imageSize.height())));
        toolBar->addAction(action);
        if (QWidget* button = toolBar->widgetForAction(action)) {
            button->setFixedSize(look.buttonSize);
        }
        // Counts buttons only, not separators: in {10, 11, 0, 12} command 12 takes image 2, which
        // starts at x = 32 for images 16 wide.
        ++image;
    }
    addToolBar(Qt::TopToolBarArea, toolBar);
    // Buttons stay in view and have no aboutToShow to refresh them as menus do; a timer runs from
    // here on.
    commandUiTimer_.start(kCommandUiIntervalMs);
    return toolBar;
}

// The lists come first: they add actions to actions_, and updateCommands() must find the new
// entries there to set their state.
void MdiFrame::UpdateCommandUi() {
    showRecentFiles();
    showWindowList();
    updateCommands(false);
}

// Entries are matched by pointer, since an id can have several actions. The window list's
// separator was never registered, so it is only taken out of the menu and deleted. A null menu
// skips just the removal from it.
void MdiFrame::dropEntries(std::vector<QAction*>& entries, QMenu* menu) {
    for (QAction* old : entries) {
        for (auto it = actions_.begin(); it != actions_.end(); ++it) {
            if (it->second.action == old) {
                actions_.erase(it);
                break;
            }
        }
        if (menu != nullptr) {
            menu->removeAction(old);
        }
        old->deleteLater();
    }
    entries.clear();
}

void MdiFrame::showWindowList() {
    if (windowMenu_ == nullptr) {
        return;
    }
    dropEntries(windowEntries_, windowMenu_);
    const std::vector<QMdiSubWindow*> windows = listedWindows();
    // No more windows are listed than there are ids: a range from 100 to 108 would allow nine.
    const std::size_t count =
        std::min<std::size_t>(windows.size(), kIdWindowLastChild - kIdWindowFirstChild + 1);
    if (count == 0) {
        return;
    }
    // Kept with the entries so that the next rebuild removes it as well; with no window there is
    // no separator either.
    QAction* separator = windowMenu_->addSeparator();
    windowEntries_.push_back(separator);
    for (std::size_t i = 0; i < count; ++i) {
        // The id encodes the position in listedWindows(), from which commandUi() finds the window
        // again. "[*]" is Qt's placeholder for the modified mark and would otherwise appear as
        // text.
        const auto id = static_cast<unsigned>(kIdWindowFirstChild + i);
        QAction* entry = commandAction(
            id, numberedLabel(i, windows[i]->windowTitle().remove(QStringLiteral("[*]"))), false);
        windowMenu_->addAction(entry);
        windowEntries_.push_back(entry);
    }
}

void MdiFrame::showRecentFiles() {
    if (recentFileItem_ == nullptr) {
        return;
    }
    // addAction() with a text made the menu the parent of the placeholder item, so the menu is
    // found through it.
    auto* menu = qobject_cast<QMenu*>(recentFileItem_->parent());
    dropEntries(recentFileEntries_, menu);
    Application* app = Application::instance();
    const plat::RecentFileList* list = app != nullptr ? app->recentFiles() : nullptr;
    const std::size_t count =
        list != nullptr ? std::min<std::size_t>(list->entries().size(), kIdFileMruLast - kIdFileMruFirst + 1)
                        : 0;
    recentFileItem_->setVisible(count == 0);
    if (menu == nullptr) {
        return;
    }
    // Every entry shows the prompt of the first id, in place of the one commandAction() looked up
    // under the entry's own id.
    const QString prompt = QString::fromStdString(loadString(kIdFileMruFirst)).section('\n', 0, 0);
    const QFontMetrics metrics(menu->font());
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = static_cast<unsigned>(kIdFileMruFirst + i);
        QAction* entry = commandAction(id, recentFileLabel(i, list->entries()[i], metrics), false);
        entry->setStatusTip(prompt);
        // Inserting each entry before the placeholder, which stays last, keeps them in the list's
        // order.
        menu->insertAction(recentFileItem_, entry);
        recentFileEntries_.push_back(entry);
    }
}

void MdiFrame::updateCommands(bool toolBarOnly) {
    View* view = activeView();
    Document* document = GetActiveDocument();
    for (const auto& [id, entry] : actions_) {
        if (toolBarOnly && !entry.onToolBar) {
            continue;
        }
        QAction* action = entry.action;
        const CommandUi ui = commandUi(id, document, view);
        action->setEnabled(ui.enabled);
        // An action can be checked only if a handler gave checked a value, true or false; with
        // none it shows no check mark at all.
        action->setCheckable(ui.checked.has_value());
        if (ui.checked) {
            action->setChecked(*ui.checked);
        }
    }
}

// The state is passed through the frame, the document and the view in turn, each able to overwrite
// the one before, so the view has the last word. Ids of the window list are answered here without
// asking them: enabled if the window exists, checked if it is the active one.
CommandUi MdiFrame::commandUi(unsigned id, Document* document, View* view) {
    CommandUi ui;
    if (id >= kIdWindowFirstChild && id <= kIdWindowLastChild) {
        const std::vector<QMdiSubWindow*> windows = listedWindows();
        const std::size_t index = id - kIdWindowFirstChild;
        ui.checked = index < windows.size() && windows[index] == mdiArea_->activeSubWindow();
        ui.enabled = index < windows.size();
        return ui;
    }
    OnUpdateCommand(id, ui);
    if (document != nullptr) {
        document->OnUpdateCommand(id, ui);
    }
    if (view != nullptr) {
        view->OnUpdateCommand(id, ui);
    }
    return ui;
}

std::vector<QAction*> MdiFrame::commandActions(unsigned id) const {
    std::vector<QAction*> found;
    const auto [first, last] = actions_.equal_range(id);
    for (auto it = first; it != last; ++it) {
        found.push_back(it->second.action);
    }
    return found;
}

// Leaves the state as it stands, for the document and view to decide.
void MdiFrame::OnUpdateCommand(unsigned /*id*/, CommandUi& /*ui*/) {}

} // namespace platqt
