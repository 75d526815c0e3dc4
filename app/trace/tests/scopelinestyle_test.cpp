#include "trace/scope/scopecommon.h"
#include "ui/controls/colorstatic.h"

#include <gtest/gtest.h>

namespace {

using drovane::CScopeCommon;

TEST(ApplyLineStyle, GivesTheBoxTheStyleOfItsGraph) {
    drovane::TraceLineStyles table{};
    for (int n = 0; n < drovane::kTraceLineStyles; ++n) {
        table[static_cast<std::size_t>(n)] = {0x10 * n + 1, n % 5, n % 6 + 1};
    }
    CColorStatic box;
    box.SetLineMode(1);
    box.resize(60, 12);
    for (const int n : {0, 7, 9}) {
        CScopeCommon::ApplyLineStyle(box, table, n);
        EXPECT_EQ(box.lineColor(), static_cast<platqt::ColorRef>(0x10 * n + 1)) << n;
        EXPECT_EQ(box.lineStyle(), n % 5) << n;
        EXPECT_EQ(box.lineWidth(), n % 6 + 1) << n;
    }
    // A style number outside the table leaves the box as it was.
    for (const int n : {-1, 10}) {
        CScopeCommon::ApplyLineStyle(box, table, n);
        EXPECT_EQ(box.lineColor(), static_cast<platqt::ColorRef>(0x91)) << n;
    }
    // The line is drawn in the style's colour across the middle.
    table[2] = {0x0000FF, 0, 3}; // red (0x00BBGGRR)
    CScopeCommon::ApplyLineStyle(box, table, 2);
    const QImage image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(30, 6), QColor(255, 0, 0));
}

} // namespace
