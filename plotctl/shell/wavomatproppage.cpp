#include "wavomatproppage.h"

#include "dialogunits.h"
#include "plotfont.h"
#include "wavomat/identity.h"

namespace wavomat {

namespace {
constexpr int kWidthUnits = 250;
constexpr int kHeightUnits = 52;
constexpr int kFontTenths = 90;
} // namespace

CWavomatPropPage::CWavomatPropPage(QWidget* parent) : QWidget(parent) {
    setFont(plotFont("宋体", kFontTenths));
    setFixedSize(dialogUnitsToPixels({kWidthUnits, kHeightUnits}, font()));
}

QString CWavomatPropPage::caption() {
    return QString::fromUtf8(kPropPageCaption.data(), static_cast<qsizetype>(kPropPageCaption.size()));
}

} // namespace wavomat
