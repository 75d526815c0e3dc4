/*
 * Cleans and adapts file names as plain text, without touching the file system. Both cleaning
 * functions drop characters through one filter, and the path test uses the folder's set, so a path
 * joined from a cleaned folder and a cleaned name passes it.
 */
#include "ui/dialogs/csvfilerules.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr std::string_view kBadInFolder = "*?\"<>|";

std::string without(std::string_view text, std::string_view bad) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out),
                 [bad](char c) { return bad.find(c) == std::string_view::npos; });
    return out;
}

} // namespace

std::string csvCleanName(std::string_view name) {
    return without(name, "/*?\"<>|");
}

std::string csvCleanFolder(std::string_view folder) {
    // Cleaning comes first, so the slash is judged on what remains: "data*" becomes "data/", and a
    // folder of nothing but bad characters stays empty.
    std::string out = without(folder, kBadInFolder);
    if (!out.empty() && out.back() != '/') {
        out += '/';
    }
    return out;
}

bool csvPathHasBadCharacter(std::string_view path) noexcept {
    return path.find_first_of(kBadInFolder) != std::string_view::npos;
}

std::string nameForFileType(std::string_view name, std::string_view typeText) {
    const std::size_t star = typeText.find('*');
    if (star == std::string_view::npos) {
        return std::string(name);
    }
    const std::size_t end = typeText.find_first_of(");", star);
    // "CSV files (*.csv)" gives ".csv". Without a closing ')' or ';' the count is npos, which
    // takes the rest of the text.
    const std::string_view extension =
        typeText.substr(star + 1, end == std::string_view::npos ? end : end - star - 1);
    if (name.empty()) {
        return "*" + std::string(extension);
    }
    // "run.1.txt" becomes "run.csv"; without a dot, npos keeps the whole name.
    return std::string(name.substr(0, name.find('.'))) + std::string(extension);
}

std::string cutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // text is longer than maxBytes here, so text[end] exists. "aé" has 3 bytes: cut at 2, end
    // stands on the second byte of "é" and steps back to 1, which leaves "a".
    std::size_t end = maxBytes;
    // Step back over continuation bytes so that the cut falls before a lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    return std::string(text.substr(0, end));
}

} // namespace drovane
