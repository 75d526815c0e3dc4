/*
 * Copies one entry of the line style table to a legend box; a style number outside the table
 * returns before the box is touched.
 */
#include "trace/scope/scopecommon.h"
#include "ui/controls/colorstatic.h"

namespace drovane {

void CScopeCommon::ApplyLineStyle(CColorStatic& box, const TraceLineStyles& table, int n) {
    if (n < 0 || n >= kTraceLineStyles) {
        return;
    }
    const TraceLineStyle& style = table[static_cast<std::size_t>(n)];
    box.SetLineColor(static_cast<platqt::ColorRef>(style.nColor));
    box.SetLineStyle(style.nKind);
    box.SetLineWidth(style.nThickness);
}

} // namespace drovane
