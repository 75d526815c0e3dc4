// Test fixture of the application object: a program folder of its own with the shipped settings, both
// language libraries and their pictures, a runtime folder of its own for the single-instance lock, boxes
// and file dialogs answered, and theApp returned to its start after each test.
#pragma once

#include "framework/appglobals.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "params/document/prmdataset.h"
#include "platform/component/registry.h"
#include "platform/profile.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/mdiframe.h"
#include "platform/text.h"
#include "programwiring.h"
#include "testsupport/filedialoganswerer.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"
#include "trace/files/wvffile.h"
#include "trace/view/plotregistration.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <QCoreApplication>
#include <string>
#include <string_view>
#include <vector>

namespace apptest {

// Points the user's runtime folder somewhere else for the life of the scope.
class RuntimeFolderScope {
public:
    explicit RuntimeFolderScope(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved_ = old;
            hadValue_ = true;
        }
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    RuntimeFolderScope(const RuntimeFolderScope&) = delete;
    RuntimeFolderScope& operator=(const RuntimeFolderScope&) = delete;
    ~RuntimeFolderScope() {
        if (hadValue_) {
            ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }

private:
    std::string saved_;
    bool hadValue_ = false;
};

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        for (const char* name :
             {"TevraINV.ini", "country.ini", "resENG.DLL", "resCHS.DLL", "splash_eng.png", "splash_chs.png",
              "doc_parameter.png", "doc_trace.png", "doc_monitor.png", "doc_trial.png",
              "doc_multimonitor.png", "toolbar.png", "mainframe.png", "CAPA_STD.CSV", "CAPA_FP.CSV"}) {
            program_.copyShipped(name);
        }
        setIni("FileSerive", "InitialMenu", "0");
        // The plot control in a registry of the test's own, as the program registers it at start-up.
        plat::com::setRegistryFileOverride(program_ / "components.ini");
        EXPECT_TRUE(drovane::registerPlotControl(testsupport::builtProgramFolder()));
        drovane::wireProgram(theApp);
        theApp.setStartupObserver([this](drovane::StartupStep step) { steps_.push_back(step); });
    }
    ~AppTest() override {
        theApp.ExitInstance();
        theApp.reset();
        resetAppGlobals();
        flushDeletes();
        plat::com::setRegistryFileOverride({});
    }

    void setIni(std::string_view section, std::string_view key, std::string_view value) const {
        ASSERT_TRUE(plat::profileWriteString(program_ / "TevraINV.ini", section, key, value));
    }
    [[nodiscard]] std::string iniValue(std::string_view section, std::string_view key) const {
        return plat::profileReadString(program_ / "TevraINV.ini", section, key, "");
    }

    // Starts the program; fails the test when start-up fails.
    void start() { ASSERT_TRUE(theApp.InitInstance()); }

    // Model settings whose I/O monitor items name codes every test drive holds (M14, E01, E02), under each
    // file name TevraINV.ini gives the model kinds: a drive monitor's first page reads them.
    void giveMonitorItems() const {
        constexpr std::string_view kItems =
            "[MIOMonitorItem]\r\nMIControls=2\r\nMOControls=1\r\n"
            "ViewMI1=15.14\r\nViewBitMI1=0\r\nFuncMI1=01.01\r\nCaptionMI1=FWD\r\n"
            "ViewMI2=15.14\r\nViewBitMI2=1\r\nFuncMI2=01.02\r\nCaptionMI2=REV\r\n"
            "ViewMO1=15.14\r\nViewBitMO1=3\r\nFuncEnableTypeMO1=0\r\nCaptionMO1=30\r\n"
            "[SystemMonitor]\r\nNumOfFunc=33\r\n";
        for (const char* name : {"MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI"}) {
            program_.write(name, kItems);
        }
    }

    // What a trace window reads besides the model settings: the connection file and the unit names.
    void giveTraceFiles() const {
        for (const char* name : {"KORV.CST", "grpydim.csv"}) {
            program_.copyShipped(name);
        }
    }

    // A new parameter document loads the defaults of this shipped table.
    void givePrmTable(const char* table) const {
        for (const char* name : {"MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI",
                                 "FP_GROUP.INI", "FNC_HN2.CSV", "CAPA_STD.CSV", "CAPA_FP.CSV", table}) {
            program_.copyShipped(name);
        }
        plat::copyBounded(theApp.mainFrameWindow()->m_szTablePath, (program_ / table).string());
    }

    // The bytes of a parameter file of the K4500 table's defaults (model kind 3 is selected).
    [[nodiscard]] std::string parameterFileBytes() const {
        givePrmTable("K4500.fpb");
        theApp.SetSelectedModel(3);
        auto set = CPrmDataSet::Create(3);
        set->SetTablePath((program_ / "K4500.fpb").string());
        EXPECT_EQ(set->InitNew(3), 0);
        const std::filesystem::path made = data_ / "made.FPC";
        EXPECT_EQ(set->SaveFile(made.string()), 0);
        std::ifstream in(made, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The bytes of a .WVF file of a trace without samples.
    [[nodiscard]] static std::string traceFileBytes() {
        drovane::WvfSavePlan empty;
        empty.stored.format = 1;
        empty.stored.kind = 1;
        return drovane::encodeWvfFile(empty, {});
    }

    [[nodiscard]] std::filesystem::path lockFile() const { return runtime_ / "IvicvDafhieuoGgrkdkb.lock"; }
    [[nodiscard]] std::string file(std::string_view name, std::string_view bytes = "x") const {
        return data_.write(name, bytes).string();
    }
    [[nodiscard]] static platqt::DocTemplate* templateOf(std::string_view ext) {
        return theApp.FindTemplateByExt(ext);
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    testsupport::ProgramFolder program_;
    testsupport::TempFolder runtime_;
    testsupport::TempFolder data_;
    RuntimeFolderScope runtimeScope_{runtime_.path()};
    testsupport::MessageBoxAnswerer boxes_;
    testsupport::FileDialogAnswerer dialogs_;
    std::vector<drovane::StartupStep> steps_;
};

} // namespace apptest
