#include "plotfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace wavomat {

namespace {

// Sans faces only: the fallback is for Chinese glyphs, and a serif one would change the look of any text
// that reaches it.
const QStringList& cjkFallbacks() {
    static const QStringList faces = {"Noto Sans Mono CJK SC", "Noto Sans CJK SC",    "Source Han Sans SC",
                                      "WenQuanYi Zen Hei",     "WenQuanYi Micro Hei", "Droid Sans Fallback"};
    return faces;
}

QString installedFace(std::string_view face) {
    const QString named = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    if (!named.isEmpty() && QFontDatabase::hasFamily(named)) {
        return named;
    }
    // The project's packages install DejaVu Sans Mono; the others are its like on other machines.
    for (const char* fixed : {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Noto Mono"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(fixed))) {
            return QString::fromLatin1(fixed);
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace

QFont plotFont(std::string_view face, int tenthsOfPoint) {
    QFont font;
    // The name stays first, as the properties give it; a machine without it draws with the next face.
    const QString named = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    const QString installed = installedFace(face);
    QStringList families = {installed};
    if (!named.isEmpty() && named != installed) {
        families.prepend(named);
    }
    families.append(cjkFallbacks());
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    if (tenthsOfPoint > 0) {
        font.setPointSizeF(tenthsOfPoint / 10.0);
    }
    return font;
}

} // namespace wavomat
