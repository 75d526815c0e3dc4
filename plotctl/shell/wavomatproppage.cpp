/*
 * Gives the property page its font, fixed size and caption. The font comes before the size, which
 * is converted from dialog units with it.
 */
#include "wavomatproppage.h"

#include "dialogunits.h"
#include "plotfont.h"
#include "wavomat/identity.h"

namespace wavomat {

namespace {
constexpr int kPropPageWidthUnits = 250;
constexpr int kPropPageHeightUnits = 52;
} // namespace

CWavomatPropPage::CWavomatPropPage(QWidget* parent) : QWidget(parent) {
    setFont(plotFont("宋体", kDialogFontTenths));
    setFixedSize(dialogUnitsToPixels({kPropPageWidthUnits, kPropPageHeightUnits}, font()));
}

QString CWavomatPropPage::caption() {
    // The length is passed along, so the text needs no terminating null.
    return QString::fromUtf8(kPropPageCaption.data(), static_cast<qsizetype>(kPropPageCaption.size()));
}

} // namespace wavomat
