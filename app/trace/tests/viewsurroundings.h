// What a trace window needs around it in a test: a program folder with the shipped settings, a component
// registry of its own with the plot control in it, fresh trace records, and an answerer for the boxes.
#pragma once

#include "platform/component/registry.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/view/plotregistration.h"
#include "trace/view/rtmview.h"

#include <gtest/gtest.h>
#include <memory>

namespace tracetest {

// The view goes first.
struct ViewSurroundings {
    ViewSurroundings() {
        for (const char* name : {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI",
                                 "MDL_FP_ENG.INI", "grpydim.csv", "KORV.CST", "KORV.SET"}) {
            folder.copyShipped(name);
        }
        plat::com::setRegistryFileOverride(registry / "components.ini");
        EXPECT_TRUE(drovane::registerPlotControl(testsupport::builtProgramFolder()));
        drovane::traceContext() = drovane::TraceContext{};
    }
    ~ViewSurroundings() {
        view.reset();
        plat::com::setRegistryFileOverride({});
    }

    testsupport::ProgramFolder folder;
    testsupport::TempFolder registry;
    testsupport::MessageBoxAnswerer boxes;
    std::unique_ptr<CRtmView> view;
};

} // namespace tracetest
