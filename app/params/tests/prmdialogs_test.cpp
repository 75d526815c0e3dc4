// The parameter view's dialogs as their user sees them: what they show of their members, what OK takes
// back, and the initialisation modes of the shipped settings in both languages.
#include "ids/resourceids.h"
#include "params/autotuning/initinvselectmode.h"
#include "params/chart/prmfinddlg.h"
#include "params/document/fncwrtsel.h"
#include "params/document/fncwrtsel1.h"
#include "params/document/funcreadsel.h"
#include "params/document/prmdialogrules.h"
#include "params/print/funcsetprintdlg.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "settings/settings.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"
#include "ui/sheets/sheetenvironment.h"

#include <gtest/gtest.h>
#include <optional>
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace drovane;

// Records a failure naming the id if the control is missing. Callers use the result directly, so
// the id has to exist in the dialog under test; use findControl where absence is expected.
template <class T = QAbstractButton>
T* control(const QWidget& dialog, int id) {
    T* found = platqt::findControl<T>(&dialog, id);
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

bool checked(const QWidget& dialog, int id) {
    return control(dialog, id)->isChecked();
}

bool enabled(const QWidget& dialog, int id) {
    return control<QWidget>(dialog, id)->isEnabled();
}

// Gives each test its own program folder, a language and a target that the dialogs can query. The
// callback captures this and reads target_ when called, so a test may change target_ at any time.
// The destructor replaces the environment, as the callback must not outlive the fixture.
class ParamDialogs : public ::testing::Test {
protected:
    ParamDialogs() {
        setSheetEnvironment({[this] { return target_; }, {}, {}});
    }
    ~ParamDialogs() override { setSheetEnvironment({}); }

    // Ends the running scope before building the next, so two language scopes never overlap.
    void useLanguage(std::string_view language) {
        language_.reset();
        language_.emplace(language);
    }

    int target_ = 0;
    testsupport::ProgramFolder program_;
    // Declared after program_, so the scope starts once the folder exists and ends before the
    // folder is destroyed.
    std::optional<testsupport::LanguageScope> language_{"ENG"};
};

TEST_F(ParamDialogs, WriteScopeShowsTheMembersAndOkTakesTheChoice) {
    CfncWrtSel dlg;
    dlg.m_nWriteRadio = 2598;
    dlg.m_bReread = 1;
    // Called directly, this fills the controls from the members without running the dialog
    // modally, so the members must be set first.
    dlg.OnInitDialog();
    EXPECT_TRUE(checked(dlg, kIdcWriteDiffering));
    EXPECT_TRUE(checked(dlg, kIdcWriteReread));
    EXPECT_TRUE(checked(dlg, kIdcWriteTargetSettings));
    // A radio is already selected, but no command is reported until OK has been taken.
    EXPECT_EQ(dlg.writeCommand(), 0u);

    control(dlg, kIdcWriteAll)->click();
    // The box started checked, so this click clears it and m_bReread becomes 0.
    control(dlg, kIdcWriteReread)->click();
    control(dlg, kIdcWriteTargetLink)->click();
    dlg.accept();
    EXPECT_EQ(dlg.result(), platqt::IDOK);
    EXPECT_EQ(dlg.m_nWriteRadio, 2599);
    EXPECT_EQ(dlg.m_nResultRadio, 2599);
    EXPECT_EQ(dlg.m_bReread, 0);
    EXPECT_EQ(dlg.m_nTargetRadio, 2631);
    EXPECT_EQ(dlg.writeCommand(), kWriteAllCommand);
}

TEST_F(ParamDialogs, WriteScopeRunsModallyAndCancelKeepsTheMembers) {
    testsupport::DialogAnswerer answerer;
    CfncWrtSel dlg;
    // The answer is registered before exec, which blocks until the dialog closes. The click inside
    // it must leave no trace in the members, because the run ends with Cancel.
    answerer.answer([](QDialog& d) { platqt::findControl<QAbstractButton>(&d, kIdcWriteChanged)->click(); });
    EXPECT_EQ(dlg.exec(), platqt::IDCANCEL);
    EXPECT_EQ(dlg.m_nResultRadio, 0);
    EXPECT_EQ(dlg.writeCommand(), 0u);

    // The same object runs a second time and is accepted without a click, so it returns the
    // command of the radio it starts with.
    answerer.answer([](QDialog& d) { d.accept(); }, platqt::IDOK);
    EXPECT_EQ(dlg.exec(), platqt::IDOK);
    EXPECT_EQ(dlg.writeCommand(), kWriteChangedCommand);
}

TEST_F(ParamDialogs, RestrictedWriteScopeWritesAllWithoutReadingBack) {
    // Both passes start with m_bReread at 1, so the restricted pass shows that the stored value is
    // overridden: it comes back as 0, while the other pass keeps 1.
    for (const int restrict : {0, 1}) {
        CfncWrtSel1 dlg;
        dlg.m_bReread = 1;
        dlg.m_bRestrict = restrict;
        dlg.OnInitDialog();
        // This dialog lacks the link target radio. The lookup bypasses control(), which would
        // report the absence as a failure.
        EXPECT_EQ(platqt::findControl(&dlg, kIdcWriteTargetLink), nullptr);
        EXPECT_EQ(checked(dlg, kIdcWriteChanged), restrict == 0) << restrict;
        EXPECT_EQ(checked(dlg, kIdcWriteAll), restrict != 0) << restrict;
        EXPECT_EQ(checked(dlg, kIdcWriteReread), restrict == 0) << restrict;
        for (const int id : {kIdcWriteChanged, kIdcWriteDiffering, kIdcWriteReread}) {
            EXPECT_EQ(enabled(dlg, id), restrict == 0) << restrict << " control " << id;
        }
        dlg.accept();
        EXPECT_EQ(dlg.writeCommand(), restrict != 0 ? kWriteAllCommand : kWriteChangedCommand);
        EXPECT_EQ(dlg.m_bReread, restrict != 0 ? 0 : 1);
    }
}

TEST_F(ParamDialogs, ReadScopeNamesItsSourceAndLocksReloadWithTargetTwo) {
    struct Case {
        std::string_view language;
        int target;
        const char* text;
        bool reload;
    };
    // Targets 0 and 1 both name the inverter and leave reload on; target 2 names the copy adapter
    // and locks the box unchecked.
    const Case cases[] = {
        {"ENG", 0, "The function codes are read from the inverter into this window.", true},
        {"ENG", 2, "The function codes are read from the copy adapter into this window.", false},
        {"CHS", 1, "从变频器读取功能码到本窗口。", true},
        {"CHS", 2, "从复制适配器读取功能码到本窗口。", false},
    };
    for (const Case& c : cases) {
        // Language and target are set before the dialog is built and initialised, since its text
        // and box depend on them.
        useLanguage(c.language);
        target_ = c.target;
        CFuncReadSel dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(control<QLabel>(dlg, kIdcReadSource)->text().toStdString(), c.text);
        EXPECT_EQ(checked(dlg, kIdcReadReload), c.reload) << c.text;
        EXPECT_EQ(enabled(dlg, kIdcReadReload), c.reload) << c.text;
        dlg.accept();
        EXPECT_EQ(dlg.m_bReload, c.reload ? 1 : 0) << c.text;
    }
}

TEST_F(ParamDialogs, FindKeepsItsChoicesAndCutsTheText) {
    CPrmFindDlg dlg;
    dlg.m_strFind = std::string(300, 'x');
    dlg.m_bCaseSensitive = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(control<QLineEdit>(dlg, kIdcFindText)->text().size(), 255);
    EXPECT_TRUE(checked(dlg, kIdcFindAllTerms));
    EXPECT_TRUE(checked(dlg, kIdcFindCase));
    EXPECT_FALSE(checked(dlg, kIdcFindWidth));

    control<QLineEdit>(dlg, kIdcFindText)->setText(QString::fromUtf8("\"加速 时间\" F07"));
    // These clicks reverse every starting choice: any term replaces all terms, case goes from on
    // to off, and width from off to on.
    control(dlg, kIdcFindAnyTerm)->click();
    control(dlg, kIdcFindCase)->click();
    control(dlg, kIdcFindWidth)->click();
    dlg.accept();
    EXPECT_EQ(dlg.m_strFind, "\"加速 时间\" F07");
    EXPECT_EQ(dlg.m_nMatch, 0);
    EXPECT_FALSE(dlg.matchAll());
    EXPECT_EQ(dlg.m_bCaseSensitive, 0);
    EXPECT_EQ(dlg.m_bWidthSensitive, 1);
}

TEST_F(ParamDialogs, PrintChoiceExchangesItsBox) {
    CFuncSetPrintDlg dlg;
    dlg.OnInitDialog();
    EXPECT_FALSE(checked(dlg, kIdcPrintChoice));
    control(dlg, kIdcPrintChoice)->click();
    dlg.accept();
    EXPECT_EQ(dlg.m_bCheck, 1);
}

// The modes that the shipped settings list for a model kind, and what each writes.
struct ShippedModes {
    int modelKind;
    std::vector<std::pair<int, int>> choices; // function kind, set value of each listed entry
};

// Runs the mode tests once per ShippedModes value, on top of the folder and language handling of
// ParamDialogs.
class InitModeDialog : public ParamDialogs, public ::testing::WithParamInterface<ShippedModes> {
protected:
    // The settings have to be in the folder before a dialog is initialised. Tests on ParamDialogs
    // itself do not get this copy.
    InitModeDialog() { program_.copyShipped("TevraINV.ini"); }

    // The names listed and the choice of each entry.
    static std::pair<std::vector<std::string>, std::vector<std::pair<int, int>>>
    listed(CInitInvSelectMode& dlg) {
        std::vector<std::string> names;
        std::vector<std::pair<int, int>> choices;
        for (int p = 0; p < dlg.m_cbMode->count(); ++p) {
            names.push_back(dlg.m_cbMode->itemText(p).toStdString());
            // Each entry is selected and accepted before GetSelection is asked, which returns the
            // set value and writes the function kind through its pointer. The dialog is not
            // running modally, so accept can be repeated for every entry.
            dlg.m_cbMode->setCurrentIndex(p);
            dlg.accept();
            int kind = 0;
            const int value = dlg.GetSelection(&kind);
            choices.emplace_back(kind, value);
        }
        return {names, choices};
    }
};

TEST_P(InitModeDialog, ListsTheModelsModesInBothLanguages) {
    const ShippedModes& m = GetParam();
    std::vector<std::string> englishNames;
    // English has to come first, because its names are kept for comparison with the Chinese ones.
    for (const std::string_view language : {"ENG", "CHS"}) {
        useLanguage(language);
        CInitInvSelectMode dlg(m.modelKind);
        dlg.OnInitDialog();
        // This counts the configured modes, not the listed ones: it is 8 even for model kind 21,
        // which lists none.
        EXPECT_EQ(dlg.m_nNumOfList, 8);
        const auto [names, choices] = listed(dlg);
        EXPECT_EQ(choices, m.choices) << language;
        if (language == "ENG") {
            englishNames = names;
        } else if (!names.empty()) {
            EXPECT_NE(names, englishNames);
        }
    }
}

// Function kind 4 takes the set values 1 to 6, while 250 and 251 each take 2. Order matters, as
// the lists are compared entry by entry.
const std::vector<std::pair<int, int>> kEveryMode = {{4, 1}, {4, 2}, {4, 3},   {4, 4},
                                                     {4, 5}, {4, 6}, {250, 2}, {251, 2}};

// Kinds 0 and 4 lack set values 3 and 4 of function kind 4, kind 2 lacks only 3, and kind 6 lacks
// only 4.
INSTANTIATE_TEST_SUITE_P(
    ModelKinds, InitModeDialog,
    ::testing::Values(
        ShippedModes{0, {{4, 1}, {4, 2}, {4, 5}, {4, 6}, {250, 2}, {251, 2}}}, ShippedModes{1, kEveryMode},
        ShippedModes{2, {{4, 1}, {4, 2}, {4, 4}, {4, 5}, {4, 6}, {250, 2}, {251, 2}}},
        ShippedModes{3, kEveryMode}, ShippedModes{4, {{4, 1}, {4, 2}, {4, 5}, {4, 6}, {250, 2}, {251, 2}}},
        ShippedModes{5, kEveryMode},
        ShippedModes{6, {{4, 1}, {4, 2}, {4, 3}, {4, 5}, {4, 6}, {250, 2}, {251, 2}}}, ShippedModes{21, {}}));

TEST_F(ParamDialogs, InitModeWithoutModesKeepsOkDisabled) {
    CInitInvSelectMode dlg(21);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_cbMode->count(), 0);
    EXPECT_FALSE(enabled(dlg, platqt::IDOK));
    // Calling accept directly bypasses the disabled button, so accept itself has to refuse when
    // nothing can be selected.
    dlg.accept();
    EXPECT_EQ(dlg.m_nSel, -1);
    EXPECT_NE(dlg.result(), platqt::IDOK);
}

TEST_F(ParamDialogs, InitModesWithoutKeysWriteByTheirPlace) {
    // The names, the count and SetVal8 go into the section with the language suffix, matching the
    // fixture's ENG; the Conceals keys go into the shared one.
    const std::string section = "InitializationMode_ENG";
    ASSERT_TRUE(WriteAppIniInt(section, "NumOfList", 9));
    for (int i = 0; i < 9; ++i) {
        // Mode 4 has no name and is skipped, so the eighth entry is Mode8.
        if (i != 4) {
            ASSERT_TRUE(WriteAppIniString(section, "Mode" + std::to_string(i), "Mode " + std::to_string(i)));
        }
        ASSERT_TRUE(WriteAppIniString("InitializationMode", "Conceals" + std::to_string(i), "1FF"));
    }
    // The only explicit set value. It belongs to Mode8, which stands at place 7, so that entry
    // writes 1 while its function kind 251 still follows from the place.
    ASSERT_TRUE(WriteAppIniInt(section, "SetVal8", 1));
    CInitInvSelectMode dlg(3);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_ModeList, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    int kind = 0;
    // Without keys the place in the list decides, not the mode number: place 4 holds Mode5 and
    // gives function kind 4 with value 5.
    const std::vector<std::pair<int, int>> expected = {{4, 1}, {4, 2}, {4, 3},   {4, 4},
                                                       {4, 5}, {4, 6}, {250, 2}, {251, 1}};
    for (int p = 0; p < 8; ++p) {
        dlg.m_cbMode->setCurrentIndex(p);
        dlg.accept();
        const int value = dlg.GetSelection(&kind);
        EXPECT_EQ(std::pair(kind, value), expected[static_cast<std::size_t>(p)]) << p;
    }
}

} // namespace
