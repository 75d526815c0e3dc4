/*
 * Keeps at most one translator for Qt's own texts installed and replaces it when the language
 * changes.
 */
#include "platform/qt/qttranslations.h"

#include <memory>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platqt {

namespace {

// Owns the translator while it is installed, since QCoreApplication does not take ownership.
std::unique_ptr<QTranslator>& installedTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool useQtTranslations(const QLocale& locale) {
    std::unique_ptr<QTranslator>& installed = installedTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // Qt's built-in texts are English, so removing the old translator is enough.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the texts of every widget and dialog the program uses.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The previous translator is already gone, so a failed load leaves Qt's English texts.
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace platqt
