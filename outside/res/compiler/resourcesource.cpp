#include "resourcesource.h"

#include "platform/lineio.h"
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
};

std::optional<Kind> sectionKind(std::string_view name) {
    for (const auto& s : kSections) {
        if (s.name == name) {
            return s.kind;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> parseId(std::string_view text) {
    std::uint32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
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
            out.error = std::string("unknown escape \\") + raw[i];
            return out;
        }
    }
    return out;
}

} // namespace

std::vector<SourceError> compileResourceSource(std::string_view source, plat::ResourceLibraryBuilder& out) {
    std::vector<SourceError> errors;
    if (source.starts_with("\xEF\xBB\xBF")) {
        source.remove_prefix(3);
    }
    std::optional<Kind> kind;
    bool inUnknownSection = false; // its entries are not reported one by one
    plat::LineReader reader(source);
    std::size_t lineNo = 0;
    while (auto next = reader.next()) {
        ++lineNo;
        const std::string_view line = plat::trim(*next);
        auto fail = [&](std::string message) { errors.push_back({lineNo, std::move(message)}); };
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!plat::isValidUtf8(line)) {
            fail("the line is not valid UTF-8");
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                fail("a section line must end with ']'");
                continue;
            }
            const std::string_view name = plat::trim(line.substr(1, line.size() - 2));
            kind = sectionKind(name);
            inUnknownSection = !kind;
            if (!kind) {
                fail("unknown section [" + std::string(name) + "]");
            }
            continue;
        }
        if (!kind) {
            if (!inUnknownSection) {
                fail("an entry before the first section");
            }
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fail("an entry needs 'id = text'");
            continue;
        }
        const auto id = parseId(plat::trim(line.substr(0, eq)));
        if (!id) {
            fail("the id must be a decimal number from 0 to 4294967295");
            continue;
        }
        Unescaped text = unescape(plat::trim(line.substr(eq + 1)));
        if (!text.error.empty()) {
            fail(text.error);
            continue;
        }
        if (!out.add(*kind, *id, text.text)) {
            fail("id " + std::to_string(*id) + " appears twice");
        }
    }
    return errors;
}

} // namespace res
