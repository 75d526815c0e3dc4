// The settings functions: the application settings file TevraINV.ini and the model settings files, all in
// the program folder. Nothing is cached: every call builds the path and reads or writes the file, so a
// value written by one window is seen at once by every later read, and an edit of a file while the
// program runs takes effect at the next read. A missing file reads as all defaults; a write creates it.
//
// Every function may be called from the user-interface thread and from worker threads alike; a reader
// never sees a half-written file.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace drovane {

// The path of the application settings file TevraINV.ini in the program folder.
[[nodiscard]] std::filesystem::path appIniPath();

// The program folder with a trailing '/' into out. 0 on success; -1 when it does not fit in out (out is
// left untouched); -5 when the program folder cannot be told (nothing is written).
[[nodiscard]] int GetExeFolder(std::span<char> out);

// An integer of TevraINV.ini: def when the key is missing or its value is empty; otherwise the value's
// leading decimal integer (blanks, sign, digits up to the first non-digit: "12ms" gives 12, "abc" 0).
[[nodiscard]] int ReadAppIniInt(std::string_view section, std::string_view key, int def);

// A text of TevraINV.ini, at most 199 bytes (cut on a character boundary); empty when missing.
[[nodiscard]] std::string ReadAppIniString(std::string_view section, std::string_view key);

// Writes value as "%d" or text into TevraINV.ini. True on success; a failure leaves the file whole.
bool WriteAppIniInt(std::string_view section, std::string_view key, int value);
bool WriteAppIniString(std::string_view section, std::string_view key, std::string_view text);

// The file name of the model settings file of a model kind, at most 259 bytes, possibly empty.
// TevraINV.ini [INIFILE] "IniFile" + index + suffix names it, where the index is 1 for model kind 2 and
// 0 for every other kind, and the suffix is empty with the Chinese language library (string 65000 is
// "CHS") and "_ENG" otherwise. When that entry is empty, the first non-empty "IniFile" + i (no suffix)
// for i from 0 below [InverterType] NumOfInverter (default 6), other than the index, names it.
[[nodiscard]] std::string GetModelIniName(int modelKind);

// An integer of the model kind's settings file: def when the key is missing (or the kind has no file);
// otherwise the value's leading decimal integer, so that an empty value gives 0.
[[nodiscard]] int ReadModelIniInt(std::string_view section, std::string_view key, int modelKind, int def);

// A text of the model kind's settings file, at most 259 bytes; empty when missing.
[[nodiscard]] std::string ReadModelIniString(std::string_view section, std::string_view key, int modelKind);

// One section of a model kind's settings file, read once: its keys give what ReadModelIniInt and
// ReadModelIniString give for them, without reading the file again for each key.
class ModelIniSection {
public:
    ModelIniSection(std::string_view section, int modelKind);

    [[nodiscard]] int readInt(std::string_view key, int def) const;
    [[nodiscard]] std::string readString(std::string_view key) const;

private:
    [[nodiscard]] const std::string* find(std::string_view key) const;

    // Values by key in upper case; the first of equal keys, as a read of the file finds it.
    std::unordered_map<std::string, std::string> values_;
};

// Writes into the model kind's settings file. False when the kind has no file or the write fails.
bool WriteModelIniInt(std::string_view section, std::string_view key, int value, int modelKind);
bool WriteModelIniString(std::string_view section, std::string_view key, std::string_view text,
                         int modelKind);

} // namespace drovane
