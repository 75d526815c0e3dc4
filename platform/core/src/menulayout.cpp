/*
 * Parses the line-based text of menus and toolbars into structures, stopping at the first error.
 * Both parsers take the trimmed, non-empty lines, split off a keyword and then check what remains
 * of the line. The index in a LayoutError counts those lines from 0, so blank lines are not
 * included, and an error found at the end carries the number of lines.
 */
#include "platform/menulayout.h"

#include "platform/text.h"

#include <charconv>
#include <optional>

namespace plat {

namespace {

// Two characters, a backslash and a t, as typed in the source, not a tab.
constexpr std::string_view kShortcutMark = "\\t";

// The non-empty lines of source, trimmed.
std::vector<std::string_view> trimmedLinesOf(std::string_view source) {
    std::vector<std::string_view> lines;
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        const std::string_view line = trim(source.substr(0, end));
        if (!line.empty()) {
            lines.push_back(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        source.remove_prefix(end + 1);
    }
    return lines;
}

// Splits the first word off text; text keeps the rest, trimmed.
std::string_view takeWord(std::string_view& text) {
    // Without a blank the whole text is the word and the rest becomes empty.
    const std::size_t end = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : trim(text.substr(end));
    return word;
}

// The whole word must be a decimal number that fits 32 bits: "12a", "-1" and "0" are all refused.
// Zero is kept free because a toolbar uses it for a separator. The word is taken off text even
// when it is refused.
std::optional<std::uint32_t> takeId(std::string_view& text) {
    const std::string_view word = takeWord(text);
    std::uint32_t id = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), id);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || id == 0) {
        return std::nullopt;
    }
    return id;
}

} // namespace

std::variant<std::vector<MenuLine>, LayoutError> parseMenuLayout(std::string_view source) {
    std::vector<MenuLine> menu;
    int depth = 0;
    const std::vector<std::string_view> lines = trimmedLinesOf(source);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view rest = lines[i];
        const std::string_view keyword = takeWord(rest);
        MenuLine line;
        if (keyword == "popup") {
            if (rest.empty()) {
                return LayoutError{i, "a popup needs a text"};
            }
            line.kind = MenuLine::Kind::Popup;
            line.text = rest;
            ++depth;
        } else if (keyword == "item") {
            const auto id = takeId(rest);
            if (!id || rest.empty()) {
                return LayoutError{i, "an item is 'item <id> <text>'"};
            }
            line.kind = MenuLine::Kind::Item;
            line.id = *id;
            // With "item 12 Open\tCtrl+O" rest is now "Open\tCtrl+O", giving the text "Open" and
            // the shortcut "Ctrl+O". Without a mark, find gives npos and the whole rest is the
            // text.
            const std::size_t mark = rest.find(kShortcutMark);
            line.text = trim(rest.substr(0, mark));
            if (mark != std::string_view::npos) {
                line.shortcut = trim(rest.substr(mark + kShortcutMark.size()));
            }
        } else if (keyword == "separator" && rest.empty()) {
            line.kind = MenuLine::Kind::Separator;
        } else if (keyword == "end" && rest.empty()) {
            if (depth == 0) {
                return LayoutError{i, "an end without an open popup"};
            }
            line.kind = MenuLine::Kind::End;
            --depth;
        } else {
            return LayoutError{i, "a menu line is popup, item, separator or end"};
        }
        // Checked after depth has changed: an outermost popup has already raised it to 1 and
        // passes, while an item outside stays at 0 and fails. The end that closes an outermost
        // popup brings depth to 0, hence its exemption.
        if (depth == 0 && line.kind != MenuLine::Kind::End) {
            return LayoutError{i, "items and separators belong in a popup"};
        }
        menu.push_back(std::move(line));
    }
    if (depth != 0) {
        return LayoutError{lines.size(), "a popup is not closed"};
    }
    return menu;
}

std::variant<ToolbarLayout, LayoutError> parseToolbarLayout(std::string_view source) {
    ToolbarLayout layout;
    const std::vector<std::string_view> lines = trimmedLinesOf(source);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view rest = lines[i];
        const std::string_view keyword = takeWord(rest);
        if (keyword == "separator" && rest.empty()) {
            // A separator is stored as button 0, which takeId never returns for a real button.
            layout.buttons.push_back(0);
            continue;
        }
        const auto id = takeId(rest);
        if (!id || !rest.empty() || (keyword != "bitmap" && keyword != "button")) {
            return LayoutError{i, "a toolbar line is 'bitmap <id>', 'button <id>' or separator"};
        }
        if (keyword == "bitmap") {
            // A bitmap of 0 means none was named yet. Separators are in buttons too, so even one
            // of them before the bitmap is an error.
            if (layout.bitmap != 0 || !layout.buttons.empty()) {
                return LayoutError{i, "the bitmap is named once, before the buttons"};
            }
            layout.bitmap = *id;
        } else {
            layout.buttons.push_back(*id);
        }
    }
    // An empty source fails here, whereas parseMenuLayout accepts one as an empty menu.
    if (layout.bitmap == 0) {
        return LayoutError{lines.size(), "a toolbar names its bitmap"};
    }
    return layout;
}

} // namespace plat
