/*
 * Reads and edits INI-style files without keeping anything between calls. Each call loads the
 * whole file, skips a byte order mark, cuts the text into lines and looks for the first matching
 * section and then the first matching key in it. Writes splice the new bytes in at recorded
 * offsets, so other lines, comments and line endings survive, and then hand the full text to
 * writeFileAtomic.
 */
#include "platform/profile.h"

#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "platform/text.h"

#include <optional>
#include <string>
#include <system_error>

namespace plat {

namespace {

// Both views point into the file's text, which must outlive them.
struct Entry {
    std::string_view name;
    std::string_view value;
};

// A mark left in place would stand before the '[' of a header on the first line and hide that
// section.
std::string_view stripBom(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return text;
}

// "[name]" gives name; any other line gives nullopt.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    // Text after the bracket is ignored, so "[a] note" gives "a". "[]" is a header with an empty
    // name, and "[a" is no header at all.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return trim(line.substr(1, close - 1));
}

bool isProfileQuote(char c) {
    return c == '"' || c == '\'';
}

std::optional<Entry> keyEntry(std::string_view line) {
    // The first '=' divides the line: "a=b=c" is key "a" with value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view value = trim(line.substr(eq + 1));
    // Takes off one matching pair, and blanks inside it stay. The size check keeps a lone quote
    // from counting as both ends.
    if (value.size() >= 2 && isProfileQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return Entry{trim(line.substr(0, eq)), value};
}

// A line of the file with its byte range, ending included.
struct Line {
    // The line without its ending, so it can be shorter than end - begin. In "a=1\r\nb=2" the
    // first line has text "a=1" and range 0 to 5, the second has range 5 to 8.
    std::string_view text;
    std::size_t begin;
    std::size_t end;
};

std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    LineReader reader(text);
    std::size_t begin = reader.offset();
    while (auto line = reader.next()) {
        lines.push_back({*line, begin, reader.offset()});
        begin = reader.offset();
    }
    return lines;
}

// Index range [first, last) of the lines inside the first matching section (after its header).
struct SectionRange {
    std::size_t header;
    std::size_t first;
    std::size_t last;
};

// A later section of the same name is never reached. last is the index of the next header, or the
// number of lines when the section runs to the end of the file.
std::optional<SectionRange> findSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (!name || !iequals(*name, section)) {
            continue;
        }
        std::size_t j = i + 1;
        while (j < lines.size() && !sectionName(lines[j].text)) {
            ++j;
        }
        return SectionRange{i, i + 1, j};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, const SectionRange& range,
                                   std::string_view key) {
    for (std::size_t i = range.first; i < range.last; ++i) {
        const auto entry = keyEntry(lines[i].text);
        if (entry && iequals(entry->name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// A missing or unreadable file reads as empty, so lookups simply find nothing. Writers use
// textToRewrite instead, because they must tell the two apart.
std::string readText(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file);
    return bytes ? std::move(*bytes) : std::string();
}

// The text a write starts from: empty for a file that does not exist yet, nullopt for one that exists but
// cannot be read, which a rewrite would otherwise replace by the one key it writes.
std::optional<std::string> textToRewrite(const std::filesystem::path& file) {
    std::error_code ec;
    // An error from exists is not taken as absence; the read below then decides.
    if (!std::filesystem::exists(file, ec) && !ec) {
        return std::string();
    }
    return readFileBytes(file);
}

// The line ending the file already uses for its lines (CR LF when it has none).
std::string_view endingOf(std::string_view text) {
    // Only the first line ending is examined, even in a file that mixes both kinds.
    const std::size_t lf = text.find('\n');
    return (lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r')) ? "\n" : "\r\n";
}

// Empty text counts as ended, so a new file does not start with a blank line.
bool endsWithNewline(std::string_view text) {
    return text.empty() || text.back() == '\n';
}

// The value as the file holds it: a value the reader would trim or unquote is put in quotes, so that
// what is written reads back the same.
std::string storedProfileValue(std::string_view value) {
    // A value that already has quotes around it gets a second pair, since keyEntry takes off just
    // one. An empty value is stored bare.
    const bool quoted = value.size() >= 2 && isProfileQuote(value.front()) && value.back() == value.front();
    if (trim(value) == value && !quoted) {
        return std::string(value);
    }
    return '"' + std::string(value) + '"';
}

} // namespace

std::optional<std::string> profileFind(const std::filesystem::path& file, std::string_view section,
                                       std::string_view key) {
    const std::string bytes = readText(file);
    const auto lines = linesOf(stripBom(bytes));
    const auto range = findSection(lines, section);
    if (!range) {
        return std::nullopt;
    }
    const auto index = findKey(lines, *range, key);
    if (!index) {
        return std::nullopt;
    }
    // findKey returns only lines that keyEntry accepts, so the result can be used unchecked. The
    // copy is needed because bytes goes away on return.
    return std::string(keyEntry(lines[*index].text)->value);
}

std::string profileReadString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view def) {
    auto value = profileFind(file, section, key);
    // The default is trimmed like a value from the file.
    return value ? std::move(*value) : std::string(trim(def));
}

std::size_t profileReadString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view def, std::span<char> out) {
    return copyBounded(out, profileReadString(file, section, key, def));
}

int profileReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                   int def) {
    const auto value = profileFind(file, section, key);
    // def stands in only for an absent key; a value that is present goes to parseLeadingInt
    // whatever it holds.
    return value ? parseLeadingInt(*value) : def;
}

bool profileWriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    const auto current = textToRewrite(file);
    if (!current) {
        return false;
    }
    const std::string& text = *current;
    // 3 with a byte order mark, otherwise 0. Offsets in lines count from after the mark, so bom is
    // added wherever they index text.
    const std::size_t bom = stripBom(text).data() - text.data();
    const auto lines = linesOf(std::string_view(text).substr(bom));
    const std::string_view eol = endingOf(text);
    const std::string newLine = std::string(key) + "=" + storedProfileValue(value);

    std::string out;
    // The 8 covers the largest case, a new section: two brackets and three line endings of up to
    // two bytes each.
    out.reserve(text.size() + newLine.size() + section.size() + 8);
    const auto range = findSection(lines, section);
    if (!range) {
        out = text;
        // Without this the new header would join an unfinished last line.
        if (!endsWithNewline(out)) {
            out += eol;
        }
        out += "[" + std::string(section) + "]" + std::string(eol) + newLine + std::string(eol);
        return writeFileAtomic(file, out);
    }
    const auto index = findKey(lines, *range, key);
    if (index) {
        const Line& old = lines[*index];
        // The replaced line keeps its own ending, which may differ from eol or be empty on the
        // last line of the file.
        const std::string_view oldEnding = std::string_view(text).substr(
            bom + old.begin + old.text.size(), old.end - old.begin - old.text.size());
        out.append(text, 0, bom + old.begin);
        out += newLine;
        out += oldEnding;
        out.append(text, bom + old.end);
        return writeFileAtomic(file, out);
    }
    // Insert after the section's last non-blank line.
    std::size_t after = range->header;
    // Blank lines that separate this section from the next stay below the new key. In a section
    // with no other lines the key goes right under the header.
    for (std::size_t i = range->first; i < range->last; ++i) {
        if (!trim(lines[i].text).empty()) {
            after = i;
        }
    }
    const Line& anchor = lines[after];
    out.append(text, 0, bom + anchor.end);
    // True only when the anchor is the file's last line and has no ending.
    if (!endsWithNewline(out)) {
        out += eol;
    }
    out += newLine;
    out += eol;
    // When the anchor ends the file, this position equals the size of text, which append accepts
    // and adds nothing.
    out.append(text, bom + anchor.end);
    return writeFileAtomic(file, out);
}

bool profileWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     int value) {
    return profileWriteString(file, section, key, formatInt(value));
}

bool profileDelete(const std::filesystem::path& file, std::string_view section, std::string_view key) {
    const auto current = textToRewrite(file);
    if (!current) {
        return false;
    }
    const std::string& text = *current;
    const std::size_t bom = stripBom(text).data() - text.data();
    const auto lines = linesOf(std::string_view(text).substr(bom));
    const auto range = findSection(lines, section);
    if (!range) {
        // Nothing to delete counts as success, and the file is not rewritten.
        return true;
    }
    std::size_t from = 0;
    std::size_t to = 0;
    // An empty key deletes the whole section, from its header up to the next header, including
    // blank lines and comments between them.
    if (key.empty()) {
        from = lines[range->header].begin;
        // text.size() includes the mark but offsets do not: 23 bytes with a mark give an end of
        // 20.
        to = range->last < lines.size() ? lines[range->last].begin : text.size() - bom;
    } else {
        const auto index = findKey(lines, *range, key);
        if (!index) {
            return true;
        }
        from = lines[*index].begin;
        to = lines[*index].end;
    }
    std::string out = text;
    out.erase(bom + from, to - from);
    return writeFileAtomic(file, out);
}

std::vector<std::pair<std::string, std::string>> profileReadSection(const std::filesystem::path& file,
                                                                    std::string_view section) {
    std::vector<std::pair<std::string, std::string>> entries;
    const std::string bytes = readText(file);
    const auto lines = linesOf(stripBom(bytes));
    const auto range = findSection(lines, section);
    if (!range) {
        return entries;
    }
    // Lines without '=' are skipped, and repeated keys are all returned in file order, unlike
    // profileFind, which sees only the first.
    for (std::size_t i = range->first; i < range->last; ++i) {
        if (const auto entry = keyEntry(lines[i].text)) {
            entries.emplace_back(entry->name, entry->value);
        }
    }
    return entries;
}

std::vector<std::string> profileSectionNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    const std::string bytes = readText(file);
    // Names come in file order as spelled there, with repeated ones kept.
    for (const auto& line : linesOf(stripBom(bytes))) {
        if (const auto name = sectionName(line.text)) {
            names.emplace_back(*name);
        }
    }
    return names;
}

} // namespace plat
