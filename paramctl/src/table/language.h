// The language of the texts a table load takes, and language strings, through the language selector.
#pragma once

#include <span>

namespace kestrom {

inline constexpr int kLanguageChinese = 81;
inline constexpr int kLanguageEnglish = 1;

// The language id of the current setting, read afresh: 81 Chinese, 1 English (also for a setting that
// names no known language).
[[nodiscard]] int currentLanguageId();

// A string of the language resource library into out, cut to fit and terminated; the number of bytes
// stored, 0 when the string or the library is missing.
int loadLanguageString(int id, std::span<char> out);

} // namespace kestrom
