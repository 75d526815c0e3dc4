// Switching the program's language: the saved setting [Language] Language, which the program reads when
// it starts. The texts of the switch are built in, in both languages, since the library loaded now
// speaks the language being left.
#pragma once

namespace drovane {

inline constexpr int kLanguageChinese = 81;
inline constexpr int kLanguageEnglish = 1;

// The language id of the saved setting (81 Chinese, 1 English).
[[nodiscard]] int savedLanguage();

// Asks whether to switch to language (81 or 1) and on OK saves it and says whether that worked. Nothing
// happens when it is the saved language already.
void switchLanguage(int language);

} // namespace drovane
