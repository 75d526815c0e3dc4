/*
 * Checks the selected row in a program folder made for the test, once with the shipped connection
 * file copied in and once without it.
 */
#include "connection/currentdrive.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CurrentDrive, ShippedConnectionFileSelectsTheSimulatorRow) {
    testsupport::ProgramFolder folder;
    folder.copyShipped("KORV.CST");
    EXPECT_EQ(drovane::ReadSelectedConnectionNo(), 1);
}

TEST(CurrentDrive, MissingConnectionFileGivesMinusOne) {
    testsupport::ProgramFolder folder;
    EXPECT_EQ(drovane::ReadSelectedConnectionNo(), -1);
}

} // namespace
