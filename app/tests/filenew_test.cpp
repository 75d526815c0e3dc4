/*
 * Follows File New from the ini settings that shape its offer to the document a choice creates.
 * The dialog tests start the application, build the dialog from fileNewOffer() and call
 * OnInitDialog() themselves, so the controls can be read and changed by id without a modal loop.
 * Settings are written before start(). The remaining tests go round the dialog and create
 * documents by function and model kind, or load the type list alone.
 */
#include "appfixture.h"
#include "dialogs/filenewdlg.h"
#include "ids/resourceids.h"
#include "params/document/sdpeditdoc.h"
#include "platform/qt/controlid.h"
#include "trace/view/rtmdoc.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <typeinfo>

namespace {

using apptest::AppTest;

// The defaults are values no successful offer would give, so a field left unread cannot pass for a
// real result.
struct Shown {
    bool offered = false;
    std::vector<QString> tabs;
    std::vector<int> functions; // item data of the list, in order
    int modelKind = -1;
};

// Opens File New's dialog and reads what it offers.
Shown showFileNew(CUieFileNewDlg& dialog) {
    Shown shown;
    shown.offered = dialog.OnInitDialog();
    const auto* tabs = platqt::findControl<QTabBar>(&dialog, drovane::kIdcFileNewTypes);
    const auto* list = platqt::findControl<QListWidget>(&dialog, drovane::kIdcFileNewList);
    for (int i = 0; i < tabs->count(); ++i) {
        shown.tabs.push_back(tabs->tabText(i));
    }
    for (int i = 0; i < list->count(); ++i) {
        // Functions can be skipped, so the row is not the function number: with {0, 1, 3} listed,
        // row 2 stands for function 3.
        shown.functions.push_back(list->item(i)->data(Qt::UserRole).toInt());
    }
    shown.modelKind = dialog.chosenModelKind();
    return shown;
}

// The ini pairs are only what differs from the defaults that the loop writes first. In an
// [InvFunction] key such as Inverter01 the first digit is the type and the second the function.
struct FileNewCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> invFunction; // [InvFunction] key, value
    std::vector<std::pair<const char*, const char*>> enable;      // [EnableInverter] key, value
    std::vector<const char*> openExtensions;                      // documents open before the dialog
    std::vector<int> functions;
    std::vector<QString> tabs;
    int modelKind;
};

TEST_F(AppTest, FileNewListsTheEnabledFunctionsOfTheChosenType) {
    // The third type is the same for every case, so it is set once, outside the loop.
    setIni("InverterType", "NumOfInverter", "3");
    setIni("InverterType", "Inverter2", "K6100");
    // A function with value 0 is not listed, with 1 it is listed unless a document of its
    // extension is open, and with 2 it is listed either way. So an open .WVF leaves {0} while
    // Inverter01 is 1, but {0, 1} once it is 2.
    const std::vector<FileNewCase> cases = {
        {"shipped table", {}, {}, {}, {0, 1}, {"K4500", "K4200", "K6100"}, 3},
        {"value 1 hides a type with an open document", {}, {}, {".WVF"}, {0}, {"K4500", "K4200", "K6100"}, 3},
        {"value 2 keeps it",
         {{"Inverter01", "2"}},
         {},
         {".WVF", ".FPC"},
         {0, 1},
         {"K4500", "K4200", "K6100"},
         3},
        {"value 0 never", {{"Inverter00", "0"}}, {}, {}, {1}, {"K4500", "K4200", "K6100"}, 3},
        {"no template for .HIM; .MN2 listed",
         {{"NumofFunction", "4"}, {"Inverter02", "2"}, {"Inverter03", "2"}},
         {},
         {},
         {0, 1, 3},
         {"K4500", "K4200", "K6100"},
         3},
        {"more functions than extensions",
         {{"NumofFunction", "9"}, {"Inverter03", "1"}},
         {},
         {},
         {0, 1, 3},
         {"K4500", "K4200", "K6100"},
         3},
        {"type 0 disabled: type 1 first, model kind 2",
         {},
         {{"Inverter0", "0"}},
         {},
         {0, 1},
         {"K4200", "K6100"},
         2},
    };
    for (const FileNewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog counts types with its own default of 1; the shipped file names 2.
        setIni("InvFunction", "NumofFunction", "2");
        // The ini file outlives each pass, so every key a case may change is put back first.
        // Otherwise the case that sets Inverter00 to 0 would hide function 0 from the cases after
        // it.
        for (const char* key : {"Inverter00", "Inverter10"}) {
            setIni("InvFunction", key, "2");
        }
        for (const char* key : {"Inverter01", "Inverter11"}) {
            setIni("InvFunction", key, "1");
        }
        for (const char* key : {"Inverter02", "Inverter03"}) {
            setIni("InvFunction", key, "0");
        }
        for (const char* key : {"Inverter0", "Inverter1", "Inverter2"}) {
            setIni("EnableInverter", key, "1");
        }
        // Written after the defaults so that the case's own values win.
        for (const auto& [key, value] : c.invFunction) {
            setIni("InvFunction", key, value);
        }
        for (const auto& [key, value] : c.enable) {
            setIni("EnableInverter", key, value);
        }
        start();
        givePrmTable("K4500.fpb");
        giveTraceFiles();
        // The documents must be open before the dialog is filled, since value 1 depends on them.
        for (const char* ext : c.openExtensions) {
            ASSERT_NE(templateOf(ext)->OpenDocumentFile({}), nullptr);
        }
        CUieFileNewDlg dialog(theApp.fileNewOffer());
        const Shown shown = showFileNew(dialog);
        EXPECT_TRUE(shown.offered);
        EXPECT_EQ(shown.functions, c.functions);
        EXPECT_EQ(shown.tabs, c.tabs);
        EXPECT_EQ(shown.modelKind, c.modelKind);
        EXPECT_TRUE(boxes_.boxes().empty());
        // The cases share the one global application, so it is shut down, reset and wired again
        // before the next start().
        theApp.ExitInstance();
        theApp.reset();
        drovane::wireProgram(theApp);
    }
}

TEST_F(AppTest, FileNewReadsTheTableOfOneTypeWhenTheCountIsMissing) {
    ASSERT_TRUE(plat::profileDelete(program_ / "TevraINV.ini", "InverterType", "NumOfInverter"));
    start();
    // Two defaults meet here: the application falls back to six types, which gives six tabs, while
    // the dialog reads the function table for one type only.
    EXPECT_EQ(theApp.GetInverterTypeCount(), 6); // the application's own default
    CUieFileNewDlg dialog(theApp.fileNewOffer());
    const Shown shown = showFileNew(dialog);
    EXPECT_EQ(shown.tabs.size(), 6u);
    EXPECT_EQ(shown.functions, (std::vector<int>{0, 1}));
    // The second tab exists, but its type lies outside the one-type table, so its list is empty.
    platqt::findControl<QTabBar>(&dialog, drovane::kIdcFileNewTypes)->setCurrentIndex(1);
    EXPECT_EQ(platqt::findControl<QListWidget>(&dialog, drovane::kIdcFileNewList)->count(), 0);
}

TEST_F(AppTest, FileNewWithoutAnEnabledTypeSaysSoAndOffersNothing) {
    setIni("EnableInverter", "Inverter0", "0");
    setIni("EnableInverter", "Inverter1", "0");
    start();
    CUieFileNewDlg dialog(theApp.fileNewOffer());
    // With both types disabled the dialog refuses to open, and the chosen type stays -1.
    EXPECT_FALSE(dialog.OnInitDialog());
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text,
              "No inverter type is enabled for File New. Enable one in [EnableInverter] of "
              "TevraINV.ini.");
    EXPECT_EQ(boxes_.last().style, platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
    EXPECT_EQ(dialog.chosenType(), -1);
}

TEST_F(AppTest, FileNewSelectionTabsAndChoice) {
    start();
    CUieFileNewDlg dialog(theApp.fileNewOffer());
    ASSERT_TRUE(dialog.OnInitDialog());
    auto* list = platqt::findControl<QListWidget>(&dialog, drovane::kIdcFileNewList);
    auto* tabs = platqt::findControl<QTabBar>(&dialog, drovane::kIdcFileNewTypes);
    auto* ok = platqt::findControl<QPushButton>(&dialog, drovane::kIdcOk);
    auto* description = platqt::findControl<QLabel>(&dialog, drovane::kIdcFileNewDescription);
    // Nothing is selected at first, and OK stays disabled until a function is.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.chosenFunction(), -1);

    list->setCurrentRow(1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.chosenFunction(), 1);
    EXPECT_EQ(description->text(), "Creates a new Trace.");

    // Changing the type drops the selection, and with it the function, the description and the OK
    // button's enabled state, but the list is filled again for the new type. Type 1 has model kind
    // 2.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(dialog.chosenType(), 1);
    EXPECT_EQ(dialog.chosenModelKind(), 2);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.chosenFunction(), -1);
    EXPECT_TRUE(description->text().isEmpty());
    EXPECT_EQ(list->count(), 2);
}

TEST_F(AppTest, FileNewChoiceMakesTheDocumentWithTheModelKind) {
    start();
    givePrmTable("K4200.fpb");
    // The first argument is the function and the second the model kind. Creating the document also
    // sets the application's selected model and the main frame's table path.
    platqt::Document* parameters = theApp.newDocumentOfFunction(0, 2);
    ASSERT_NE(parameters, nullptr) << (boxes_.count() ? boxes_.last().text : "");
    // typeid on the dereferenced pointer compares the exact class, so a derived class would not
    // pass.
    EXPECT_EQ(typeid(*parameters), typeid(CSdpEditDoc));
    EXPECT_EQ(parameters->GetTitle(), "Parameter1");
    EXPECT_EQ(theApp.GetSelectedModel(), 2);
    EXPECT_EQ(std::filesystem::path(theApp.mainFrameWindow()->m_szTablePath), program_ / "K4200.fpb");
    // The trace is made for kind 3, and this moves the selected model and table path even though
    // the kind 2 parameter document is still open.
    platqt::Document* trace = theApp.newDocumentOfFunction(1, 3);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(typeid(*trace), typeid(CRtmDoc));
    EXPECT_EQ(theApp.GetSelectedModel(), 3);
    EXPECT_EQ(std::filesystem::path(theApp.mainFrameWindow()->m_szTablePath), program_ / "K4500.fpb");
    EXPECT_EQ(theApp.newDocumentOfFunction(2, 3), nullptr); // .HIM has no template
    EXPECT_EQ(theApp.newDocumentOfFunction(7, 3), nullptr);
}

TEST_F(AppTest, InverterTypeListIsCutToItsRoom) {
    // Twelve types are asked for but ten are kept, so 9 is the last valid index.
    setIni("InverterType", "NumOfInverter", "12");
    setIni("InverterType", "Inverter9", "A name much longer than nineteen bytes");
    setIni("InverterType", "Inverter8", "变频器类型名称很长很长");
    setIni("EnableInverter", "Inverter9", "0");
    theApp.LoadInverterTypes();
    EXPECT_EQ(theApp.GetInverterTypeCount(), 10);
    char name[20] = {};
    int enabled = -1;
    EXPECT_TRUE(theApp.GetInverterTypeInfo(9, name, &enabled));
    // The 20-byte buffer leaves 19 bytes for text beside the terminator, and the trailing space is
    // the nineteenth.
    EXPECT_STREQ(name, "A name much longer ");
    EXPECT_EQ(enabled, 0);
    // Each of these characters takes three bytes in UTF-8. Six fill 18 bytes, and a seventh would
    // end at 21, past the 19 available. The null argument shows that the enabled flag may be left
    // out.
    EXPECT_TRUE(theApp.GetInverterTypeInfo(8, name, nullptr));
    EXPECT_STREQ(name, "变频器类型名"); // cut to 18 bytes on a character boundary
    EXPECT_TRUE(theApp.GetInverterTypeInfo(0, {}, &enabled));
    EXPECT_EQ(enabled, 1);
    // Indexes just past either end are refused, here 10 and -1.
    EXPECT_FALSE(theApp.GetInverterTypeInfo(10, name, &enabled));
    EXPECT_FALSE(theApp.GetInverterTypeInfo(-1, name, &enabled));

    // A negative count is taken as no types, and loading again replaces the ten from before.
    setIni("InverterType", "NumOfInverter", "-3");
    theApp.LoadInverterTypes();
    EXPECT_EQ(theApp.GetInverterTypeCount(), 0);
}

} // namespace
