// Qt's own texts (the standard buttons of message boxes and dialogs, the file, print and preview
// dialogs) in the language of the program's edition, from the translations Qt installs beside itself.
#pragma once

class QLocale;

namespace platqt {

// Makes Qt's own texts speak the language of locale from now on, in place of the language chosen before.
// An English locale (or C) gives Qt's built-in English texts. False when Qt has no translation for the
// language: its texts are then English. User-interface thread only.
bool useQtTranslations(const QLocale& locale);

} // namespace platqt
