/*
 * Translates the text of a language library into entries of a builder and gathers errors with
 * their line numbers instead of stopping at the first. Each line is trimmed and then read as a
 * section header, a layout line or an "id = text" entry, depending on the headers before it.
 * Entries are checked and added one by one, while the lines of a menu or toolbar are collected and
 * checked together when the next header or the end of the source closes them. Good entries reach
 * the builder even when others fail, so a caller has to look at the errors before using it.
 */
#include "resourcesource.h"

#include "platform/lineio.h"
#include "platform/menulayout.h"
#include "platform/text.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace res {

namespace {

using Kind = plat::ResourceLibrary::Kind;

struct SectionName {
    std::string_view name;
    Kind kind;
};

constexpr SectionName kSections[] = {
    {"string", Kind::String},
    {"docstring", Kind::DocString},
    {"bitmap", Kind::Bitmap},
    {"icon", Kind::Icon},
};

constexpr std::string_view kDialogSection = "dialog";

// Sections whose lines make one resource: a menu's or a toolbar's layout.
constexpr SectionName kLayoutSections[] = {
    {"menu", Kind::Menu},
    {"toolbar", Kind::Toolbar},
};

// Accepts decimal digits that fill the whole text and fit the type. For an unsigned type
// from_chars takes no sign and no leading blank, "12x" fails because the end is not reached, and
// 65536 fails as a 16-bit number instead of wrapping to 0.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return n;
}

// Where the entries of a section go: their kind and, in a dialog's section, the dialog; in a layout
// section, the id of the one resource its lines make.
struct Section {
    Kind kind = Kind::String;
    // At most one of dialog and layout is set; with neither, the section holds plain entries by
    // id.
    std::optional<std::uint16_t> dialog;
    std::optional<std::uint32_t> layout;
};

// The number after a section's name ("dialog 10243"), when the name is followed by a blank and a number.
template <typename Number>
std::optional<Number> sectionNumber(std::string_view name, std::string_view prefix) {
    // The caller has already checked that name starts with prefix. "dialog 10243" leaves " 10243"
    // and gives 10243; "dialogs" leaves "s" and "dialog" leaves nothing, and both give no number.
    const std::string_view rest = name.substr(prefix.size());
    if (rest.empty() || (rest.front() != ' ' && rest.front() != '\t')) {
        return std::nullopt;
    }
    return parseNumber<Number>(plat::trim(rest));
}

// The section a header names, or the reason it names none.
struct SectionLookup {
    std::optional<Section> section;
    std::string error;
};

SectionLookup sectionOf(std::string_view name) {
    for (const auto& s : kSections) {
        if (s.name == name) {
            return {Section{s.kind, std::nullopt, std::nullopt}, {}};
        }
    }
    // Plain names must match whole, but here the start is enough to choose the message: "dialog x"
    // is answered with the right form of a dialog header, not with "unknown section". Layout names
    // below work the same way.
    if (name.starts_with(kDialogSection)) {
        if (const auto dialog = sectionNumber<std::uint16_t>(name, kDialogSection)) {
            return {Section{Kind::DialogText, dialog, std::nullopt}, {}};
        }
        return {std::nullopt, "a dialog section is [dialog <id from 0 to 65535>]"};
    }
    for (const auto& s : kLayoutSections) {
        if (name.starts_with(s.name)) {
            if (const auto id = sectionNumber<std::uint32_t>(name, s.name)) {
                return {Section{s.kind, std::nullopt, id}, {}};
            }
            return {std::nullopt,
                    "a " + std::string(s.name) + " section is [" + std::string(s.name) + " <id>]"};
        }
    }
    return {std::nullopt, "unknown section [" + std::string(name) + "]"};
}

// The text of an entry with its quotes removed and its escapes resolved, or the reason it is wrong.
struct Unescaped {
    std::string text;
    std::string error;
};

Unescaped unescape(std::string_view raw) {
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
        raw = raw.substr(1, raw.size() - 2);
    }
    Unescaped out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out.text.push_back(raw[i]);
            continue;
        }
        if (i + 1 == raw.size()) {
            out.error = "a backslash ends the text";
            return out;
        }
        // Stepping over the escaped character here keeps it from being read again: two backslashes
        // and an n give one backslash and an n, not a line feed.
        switch (raw[++i]) {
        case 'n':
            out.text.push_back('\n');
            break;
        case 'r':
            out.text.push_back('\r');
            break;
        case 't':
            out.text.push_back('\t');
            break;
        case '"':
            out.text.push_back('"');
            break;
        case '\\':
            out.text.push_back('\\');
            break;
        default:
            // The text read so far stays in out, so callers must test error before they use text.
            out.error = std::string("unknown escape \\") + raw[i];
            return out;
        }
    }
    return out;
}

// The lines of the layout section being read, added as one resource when the section ends.
struct PendingLayout {
    Kind kind = Kind::Menu;
    std::uint32_t id = 0;
    std::size_t headerLine = 0;
    std::string text;
    std::vector<std::size_t> lineNumbers; // source line of each layout line
};

void addLayout(const PendingLayout& layout, plat::ResourceLibraryBuilder& out,
               std::vector<SourceError>& errors) {
    // Parsing serves only as a check; what is stored is the collected text, not the parsed layout.
    std::optional<plat::LayoutError> error;
    if (layout.kind == Kind::Menu) {
        if (auto menu = plat::parseMenuLayout(layout.text); std::holds_alternative<plat::LayoutError>(menu)) {
            error = std::get<plat::LayoutError>(std::move(menu));
        }
    } else if (auto bar = plat::parseToolbarLayout(layout.text);
               std::holds_alternative<plat::LayoutError>(bar)) {
        error = std::get<plat::LayoutError>(std::move(bar));
    }
    if (error) {
        // An error past the collected lines, as an empty layout may give, is reported at the
        // header.
        const std::size_t line =
            error->line < layout.lineNumbers.size() ? layout.lineNumbers[error->line] : layout.headerLine;
        errors.push_back({line, std::move(error->message)});
        return;
    }
    if (!out.add(layout.kind, layout.id, layout.text)) {
        errors.push_back({layout.headerLine, "id " + std::to_string(layout.id) + " appears twice"});
    }
}

} // namespace

std::vector<SourceError> compileResourceSource(std::string_view source, plat::ResourceLibraryBuilder& out) {
    std::vector<SourceError> errors;
    // A byte order mark would otherwise hide the '[' or '#' that the first line starts with.
    if (source.starts_with("\xEF\xBB\xBF")) {
        source.remove_prefix(3);
    }
    std::optional<Section> section;
    bool inUnknownSection = false; // its entries are not reported one by one
    PendingLayout layout;
    bool inLayout = false;
    // Does nothing when no layout is open, so it can be called at every header and once more at
    // the end.
    auto endLayout = [&] {
        if (inLayout) {
            addLayout(layout, out, errors);
            inLayout = false;
        }
    };
    plat::LineReader reader(source);
    std::size_t lineNo = 0;
    while (auto next = reader.next()) {
        // Counted before any line is skipped, so the numbers match the source and start at 1.
        ++lineNo;
        const std::string_view line = plat::trim(*next);
        auto fail = [&](std::string message) { errors.push_back({lineNo, std::move(message)}); };
        // Applies inside layouts too, so a layout line cannot start with '#'. Comments are skipped
        // before the UTF-8 check and may hold any bytes.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!plat::isValidUtf8(line)) {
            fail("the line is not valid UTF-8");
            continue;
        }
        if (line.front() == '[') {
            // A lone '[' fails here as well, so the header has at least two characters when its
            // brackets are cut off below.
            if (line.back() != ']') {
                fail("a section line must end with ']'");
                continue;
            }
            // Must come before the new section is set up, since a layout header overwrites the
            // collected lines.
            endLayout();
            SectionLookup lookup = sectionOf(plat::trim(line.substr(1, line.size() - 2)));
            section = lookup.section;
            inUnknownSection = !section;
            if (!section) {
                fail(std::move(lookup.error));
            } else if (section->layout) {
                layout = PendingLayout{section->kind, *section->layout, lineNo, {}, {}};
                inLayout = true;
            }
            continue;
        }
        if (inLayout) {
            // Taken before the search for '=', without quotes or escapes. Each line adds one line
            // feed and one line number, which keeps the two in step.
            layout.text.append(line).push_back('\n');
            layout.lineNumbers.push_back(lineNo);
            continue;
        }
        if (!section) {
            if (!inUnknownSection) {
                fail("an entry before the first section");
            }
            continue;
        }
        // The first '=' divides the line, so the text may contain more of them.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fail("an entry needs 'id = text'");
            continue;
        }
        const std::string_view idText = plat::trim(line.substr(0, eq));
        std::optional<std::uint32_t> id;
        if (section->dialog) {
            if (const auto control = parseNumber<std::uint16_t>(idText)) {
                // The dialog and the control number are joined into one id, so equal control
                // numbers in two dialogs do not collide.
                id = plat::ResourceLibrary::dialogTextId(*section->dialog, *control);
            } else {
                fail("a control id must be a decimal number from 0 to 65535");
                continue;
            }
        } else if (id = parseNumber<std::uint32_t>(idText); !id) {
            fail("the id must be a decimal number from 0 to 4294967295");
            continue;
        }
        // Trimmed before the quotes are removed, so blanks inside the quotes survive.
        Unescaped text = unescape(plat::trim(line.substr(eq + 1)));
        if (!text.error.empty()) {
            fail(text.error);
            continue;
        }
        // Judged on the resolved text: an empty name, a '/' or a name that means a folder would
        // not lead to a file beside the library.
        const bool picture = section->kind == Kind::Bitmap || section->kind == Kind::Icon;
        if (picture && (text.text.empty() || text.text.find('/') != std::string::npos || text.text == "." ||
                        text.text == "..")) {
            fail("a picture is named by a plain file name beside the library");
            continue;
        }
        if (!out.add(section->kind, *id, text.text)) {
            // Names the id as written in the source, because in a dialog section *id is the joined
            // number.
            fail("id " + std::string(idText) + " appears twice");
        }
    }
    // The last layout has no header after it to close it.
    endLayout();
    return errors;
}

} // namespace res
