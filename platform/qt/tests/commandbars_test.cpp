// The main window's menu bar and toolbar from a language library, and the states of their commands.
#include "platform/qt/application.h"
#include "platform/qt/childframe.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/menuclicks.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

namespace {

using Kind = plat::ResourceLibrary::Kind;

// A window that enables command 2 only while told to and marks command 3.
class Window : public platqt::MdiFrame {
public:
    // OnUpdateCommand reads this, so a change reaches the actions of command 2 at the next
    // UpdateCommandUi, or when a waiting command is about to run.
    bool twoEnabled = false;
    std::vector<unsigned> carriedOut;

    // Records the id and returns true without asking the base class, so a command here has no
    // effect beyond its entry in carriedOut.
    bool OnCommand(unsigned id) override {
        carriedOut.push_back(id);
        return true;
    }

protected:
    // States left alone keep the value ui came with: command 3 is marked but its enabled flag is
    // not touched, and it stays enabled in the tests.
    void OnUpdateCommand(unsigned id, platqt::CommandUi& ui) override {
        if (id == 2) {
            ui.enabled = twoEnabled;
        } else if (id == 3) {
            ui.checked = true;
        }
    }
};

class CommandBars : public ::testing::Test {
protected:
    // A library with menu 1, toolbar 1 whose bitmap has images images, and the prompts of the commands.
    void useLibrary(int images) {
        // A toolbar image is 24 pixels wide, so two images make a strip of 48 by 24 and one image
        // is too short for the two buttons named below.
        QImage strip(24 * images, 24, QImage::Format_RGB32);
        strip.fill(QColor(192, 192, 192));
        // The bitmap resource holds just a file name, so the picture has to lie in the folder that
        // also receives res.DLL.
        ASSERT_TRUE(strip.save(QString::fromStdString((folder_ / "bar.png").string())));
        plat::ResourceLibraryBuilder builder;
        // The doubled backslash hands the builder the two characters \t, not a tab. What follows
        // them becomes the shortcut: "&Two\tCtrl+T" gives Ctrl+T.
        ASSERT_TRUE(
            builder.add(Kind::Menu, 1, "popup &File\nitem 2 &Two\\tCtrl+T\nseparator\nitem 3 Three\nend\n"));
        ASSERT_TRUE(builder.add(Kind::Toolbar, 1, "bitmap 7\nbutton 2\nseparator\nbutton 3\n"));
        ASSERT_TRUE(builder.add(Kind::Bitmap, 7, "bar.png"));
        // The first line of a prompt becomes the status tip and the second the tool tip. Command 3
        // gets no prompt on purpose.
        ASSERT_TRUE(builder.addString(2, "Does two\nTwo"));
        auto library = std::make_shared<plat::ResourceLibrary>();
        ASSERT_TRUE(library->open(folder_.write("res.DLL", builder.build())));
        platqt::setResourceLibrary(library);
    }
    // The library is set for the whole program, so it has to be taken back or the next test would
    // start with it. Members are destroyed after this body, so the folder still exists here.
    ~CommandBars() override { platqt::setResourceLibrary(nullptr); }

    testsupport::TempFolder folder_;
    Window window_;
};

TEST_F(CommandBars, ItemsAndButtonsCarryOutTheirCommandsInTheStatesTheWindowGives) {
    useLibrary(2);
    ASSERT_TRUE(window_.LoadMenu(1));
    ASSERT_NE(window_.LoadToolBar(1), nullptr);
    // The actions come in the order they were built: [0] is the menu item, as LoadMenu ran first,
    // and [1] is the toolbar button.
    const auto two = window_.commandActions(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(two[0]->statusTip(), "Does two");
    EXPECT_EQ(two[1]->toolTip(), "Two");
    EXPECT_EQ(window_.commandActions(3)[0]->toolTip(), "Three") << "without a prompt the label is the tip";

    // Nothing has set the states yet; this call asks OnUpdateCommand for them. With twoEnabled
    // false, the item and the button of command 2 both go grey.
    window_.UpdateCommandUi();
    EXPECT_FALSE(two[0]->isEnabled());
    EXPECT_FALSE(two[1]->isEnabled());
    EXPECT_TRUE(window_.commandActions(3)[0]->isChecked());
    window_.twoEnabled = true;
    window_.UpdateCommandUi();
    EXPECT_TRUE(two[1]->isEnabled());

    ASSERT_TRUE(window_.commandActions(3)[1]->isEnabled());
    // Triggering just queues the command. It reaches OnCommand when runChosenCommands lets the
    // window handle what is waiting.
    window_.commandActions(3)[1]->trigger();
    testsupport::runChosenCommands(window_);
    EXPECT_EQ(window_.carriedOut, std::vector<unsigned>{3});

    // A command disabled while it waited is dropped.
    window_.commandActions(2)[1]->trigger();
    // No UpdateCommandUi follows, so the button still looks enabled. The window must ask for the
    // state again when the command's turn comes, and carriedOut stays at {3}.
    window_.twoEnabled = false;
    testsupport::runChosenCommands(window_);
    EXPECT_EQ(window_.carriedOut, std::vector<unsigned>{3});
}

// A window whose command 3, like opening a document of another type, puts menu 2 in place of the menu
// bar and then runs a loop of its own, as a dialog does.
class MenuSwitchingWindow : public platqt::MdiFrame {
public:
    // A QPointer turns null when its menu is deleted, which lets the command test the menu's life
    // without touching freed memory.
    QPointer<QMenu> choosing;
    bool menuLivedThroughLoop = false;
    std::vector<unsigned> carriedOut;

    bool OnCommand(unsigned id) override {
        carriedOut.push_back(id);
        if (id == 3) {
            // Replacing the menu bar from inside a command is the risky moment: the menu that was
            // clicked belongs to the bar that goes.
            EXPECT_TRUE(LoadMenu(2));
            QEventLoop loop;
            // The zero timer ends the loop on its first pass; without it exec() would never
            // return.
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            menuLivedThroughLoop = !choosing.isNull();
        }
        return true;
    }
};

TEST_F(CommandBars, ACommandThatReplacesTheMenuBarRunsAfterItsMenuIsDone) {
    // This test needs two menus and its own window class, so it builds a library itself and leaves
    // the fixture's window_ unused.
    plat::ResourceLibraryBuilder builder;
    ASSERT_TRUE(builder.add(Kind::Menu, 1, "popup &Drive\nitem 3 &Parameters...\nend\n"));
    ASSERT_TRUE(builder.add(Kind::Menu, 2, "popup &Inverter\nitem 4 &Read...\nend\n"));
    auto library = std::make_shared<plat::ResourceLibrary>();
    ASSERT_TRUE(library->open(folder_.write("res.DLL", builder.build())));
    platqt::setResourceLibrary(library);
    MenuSwitchingWindow window;
    ASSERT_TRUE(window.LoadMenu(1));
    window.show();

    window.choosing = testsupport::chooseFromMenuBar(*window.menuBar(), "Drive", "Parameters...");
    ASSERT_FALSE(window.choosing.isNull()) << "the menu lived through the click that chose its item";
    testsupport::runChosenCommands(window);
    EXPECT_EQ(window.carriedOut, std::vector<unsigned>{3});
    EXPECT_TRUE(window.menuLivedThroughLoop);

    // The program goes on: the new menu bar carries out its commands.
    ASSERT_NE(testsupport::chooseFromMenuBar(*window.menuBar(), "Inverter", "Read..."), nullptr);
    testsupport::runChosenCommands(window);
    EXPECT_EQ(window.carriedOut, (std::vector<unsigned>{3, 4}));
}

// The recent-file item of a menu stands for the application's list: its entries show in its place,
// numbered, and each carries out its own command; an empty list shows the item, disabled.
TEST_F(CommandBars, TheRecentFileItemShowsTheApplicationsList) {
    plat::ResourceLibraryBuilder builder;
    ASSERT_TRUE(builder.add(Kind::Menu, 1, "popup &File\nitem 57616 Recent\nseparator\nitem 3 Three\nend\n"));
    ASSERT_TRUE(builder.addString(platqt::kIdFileMruFirst, "Open this document"));
    // The recent-file list takes just files that a template can open, so a template with the
    // extension .FPC has to exist although no document is opened here.
    ASSERT_TRUE(builder.add(Kind::DocString, 10, "\nPump\n\n\n.FPC"));
    auto library = std::make_shared<plat::ResourceLibrary>();
    ASSERT_TRUE(library->open(folder_.write("res.DLL", builder.build())));
    platqt::setResourceLibrary(library);
    platqt::Application app;
    app.AddDocTemplate(std::make_unique<platqt::DocTemplate>(
        10, platqt::DocTemplate::classesOf<platqt::Document, platqt::ChildFrame, platqt::View>()));
    app.LoadStdProfileSettings(folder_ / "app.ini", "Recent File List", 4);
    ASSERT_TRUE(window_.LoadMenu(1));
    QMenu* file = window_.menuBar()->actions().front()->menu();
    // Gives the texts a user would see, top to bottom, leaving out separators and hidden actions,
    // so a placeholder that is hidden rather than removed does not count.
    const auto shown = [file] {
        std::vector<std::string> texts;
        for (const QAction* action : file->actions()) {
            if (action->isVisible() && !action->isSeparator()) {
                texts.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (disabled)"));
            }
        }
        return texts;
    };
    window_.UpdateCommandUi();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Recent (disabled)", "Three"}));

    app.AddToRecentFileList("/data/a&b.FPC");
    app.AddToRecentFileList("/data/pump.FPC");
    window_.UpdateCommandUi();
    // The file added last comes first. An ampersand in a path is doubled, a&b to a&&b, or the menu
    // would take it for a mnemonic and swallow it.
    EXPECT_EQ(shown(), (std::vector<std::string>{"&1 /data/pump.FPC", "&2 /data/a&&b.FPC", "Three"}));
    const auto second = window_.commandActions(platqt::kIdFileMruFirst + 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.front()->statusTip(), "Open this document");
    // The window's OnCommand records the id and opens nothing, so the /data paths need not exist.
    second.front()->trigger();
    testsupport::runChosenCommands(window_);
    EXPECT_EQ(window_.carriedOut, std::vector<unsigned>{platqt::kIdFileMruFirst + 1});

    // Shown again, the entries are not doubled.
    window_.UpdateCommandUi();
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_EQ(window_.commandActions(platqt::kIdFileMruFirst).size(), 1u);
}

TEST_F(CommandBars, MissingOrShortResourcesBuildNothing) {
    useLibrary(1); // two buttons, one image
    EXPECT_EQ(window_.LoadToolBar(1), nullptr);
    EXPECT_FALSE(window_.LoadMenu(9));
    EXPECT_EQ(window_.LoadToolBar(9), nullptr);
    // A toolbar that fails must not leave a half-built bar in the window, nor actions for its
    // commands.
    EXPECT_TRUE(window_.findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(window_.commandActions(2).empty());
}

} // namespace
