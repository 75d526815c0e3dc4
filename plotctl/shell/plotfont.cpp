#include "plotfont.h"

#include <QStringList>

namespace wavomat {

QFont plotFont(std::string_view face, int tenthsOfPoint) {
    QFont font;
    font.setFamilies({QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), "SimSun",
                      "Noto Serif CJK SC", "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei",
                      "WenQuanYi Micro Hei", "AR PL UMing CN", "Droid Sans Fallback"});
    if (tenthsOfPoint > 0) {
        font.setPointSizeF(tenthsOfPoint / 10.0);
    }
    return font;
}

} // namespace wavomat
