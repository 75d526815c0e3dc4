// The file dialog's own edit follows a change of the file type.
#include "ui/dialogs/customfiledialog.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomFileDialog, TypeChangeRewritesTheTypedName) {
    drovane::CCustomFileDialog dialog(false, "csv", "report.txt", "Text (*.txt);;CSV files (*.csv)");
    ASSERT_EQ(dialog.typedName(), "report.txt");
    dialog.OnTypeChange("CSV files (*.csv)");
    EXPECT_EQ(dialog.typedName(), "report.csv");
}

} // namespace
