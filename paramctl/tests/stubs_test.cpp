/*
 * Checks the fixed answers of three service calls; the system condition call clears its whole ten
 * by forty text array even though it returns -1.
 */
#include "kestrom/services.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Stubs, SystemConditionIsClearedAndReportsNoRecord) {
    char out[10][40];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(srvPrd_SysCondition_Rd(0, out), -1);
    for (const auto& text : out) {
        for (const char c : text) {
            ASSERT_EQ(c, '\0');
        }
    }
    EXPECT_EQ(srvPrd_SysCondition_Rd(0, nullptr), -1);
    EXPECT_EQ(srvPrd_ItiDatRunStatus_Rd(), 0);
    EXPECT_EQ(srvPrd_Mon_fprintf(), 0);
}

} // namespace
