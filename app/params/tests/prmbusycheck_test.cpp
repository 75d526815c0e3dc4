/*
 * Two rules decide whether busy tuning pages refuse a drive command. The first picks the pages to
 * examine from command, model kind and target; the second refuses when an examined page is
 * starting or running. Page states are optional numbers, so a page that does not exist can be told
 * from an idle one.
 */
#include "params/document/prmbusycheck.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace drovane;
using Cmd = PrmDriveCommand;

TEST(PrmBusyCheck, PagesExaminedByCommandKindAndTarget) {
    struct Case {
        Cmd command;
        int kind;
        int target;
        TuningPagesToCheck pages;
    };
    // The same kind and target give different pages by command: for kind 4 and target 1, writing
    // all examines the second page, writing the differing codes the first, and reading both.
    const Case cases[] = {
        {Cmd::WriteChanged, 1, 0, {true, false}},    {Cmd::WriteChanged, 1, 1, {true, false}},
        {Cmd::WriteChanged, 1, 2, {false, false}},   {Cmd::WriteChanged, 4, 2, {false, true}},
        {Cmd::WriteChanged, 0, 0, {false, false}},   {Cmd::WriteChanged, 6, 1, {false, false}},
        {Cmd::WriteAll, 1, 0, {true, false}},        {Cmd::WriteAll, 1, 1, {false, false}},
        {Cmd::WriteAll, 4, 1, {false, true}},        {Cmd::WriteAll, 4, 0, {true, true}},
        {Cmd::WriteDiffering, 4, 0, {true, false}},  {Cmd::WriteDiffering, 4, 1, {true, false}},
        {Cmd::WriteDiffering, 4, 2, {false, false}}, {Cmd::Read, 4, 1, {true, true}},
        {Cmd::Read, 3, 2, {false, false}},           {Cmd::Initialize, 4, 0, {true, true}},
        {Cmd::Initialize, 5, 1, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.command) << " kind " << c.kind << " target " << c.target);
        EXPECT_EQ(tuningPagesToCheck(c.command, c.kind, c.target), c.pages);
    }
}

TEST(PrmBusyCheck, OnlyStartingOrRunningPagesRefuse) {
    struct Case {
        const char* what;
        Cmd command;
        int kind;
        int target;
        std::optional<int> first;
        std::optional<int> second;
        bool blocked;
    };
    // States 1 and 2 block, 0 and 30 do not, and an empty optional means there is no page. Write
    // differing for kind 4 and target 0 examines the first page alone, so a running second page
    // lets it through.
    const Case cases[] = {
        {"first page starting", Cmd::Read, 1, 0, 1, std::nullopt, true},
        {"first page running", Cmd::WriteChanged, 1, 1, 2, std::nullopt, true},
        {"first page finished", Cmd::WriteChanged, 1, 1, 30, std::nullopt, false},
        {"first page idle", Cmd::Initialize, 4, 0, 0, 0, false},
        {"second page running", Cmd::Initialize, 4, 2, 0, 2, true},
        {"second page running, not examined by write differing", Cmd::WriteDiffering, 4, 0, 0, 2, false},
        {"first page running, target 2 not examined", Cmd::WriteAll, 1, 2, 2, std::nullopt, false},
        {"no pages yet", Cmd::Read, 4, 0, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(driveCommandBlocked(c.command, c.kind, c.target, c.first, c.second), c.blocked);
    }
}

} // namespace
