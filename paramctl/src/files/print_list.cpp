#include "files/print_list.h"

#include "files/file_title.h"
#include "files/language_text.h"
#include "files/value_texts.h"
#include "funccodegroup.h"
#include "platform/lineio.h"
#include "platform/text.h"
#include "platform/textcells.h"
#include "platform/textfill.h"

#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kestrom::files {

namespace {

constexpr int kCsvHeader = 27017;
constexpr int kCsvLine = 27018;
constexpr int kCommentLabel = 27031;
constexpr int kNoFileName = 27051;
constexpr std::size_t kLabelBytes = 79;
constexpr std::size_t kTitleColumn = 59;
constexpr std::size_t kPrintLineBytes = SRVPRD_PRINT_LINE_SIZE - 1;
constexpr int kBreakLines = 3;

std::string cut(std::string_view s, std::size_t maxBytes) {
    return std::string(s.substr(0, plat::utf8FitLength(s, maxBytes)));
}

// The list's columns are counted in cells of a fixed-pitch face, where a Chinese character takes two.
std::string padRight(std::string s, std::size_t width) {
    return plat::padCellsRight(std::move(s), width);
}

std::string padLeft(std::string s, std::size_t width) {
    return plat::padCellsLeft(std::move(s), width);
}

std::string cutToCells(std::string_view s, std::size_t cells) {
    return std::string(s.substr(0, plat::cellFitLength(s, cells)));
}

// "00.07" for F07: the two-digit group number, a point and the name after its letter.
std::string codeNumber(const SPrdFnc_Data& rec) {
    const std::string_view name = plat::bufferText(rec.szName);
    const int group =
        name.empty() ? kestrom::kUnknownDisplayGroup
                     : kestrom::displayGroupOfLetter(name.front()).value_or(kestrom::kUnknownDisplayGroup);
    std::string text = (group < 10 ? "0" : "") + plat::formatInt(group) + ".";
    text += name.empty() ? name : name.substr(1);
    return text;
}

bool listedAtLevels(const SPrdFnc_Data& rec, const PrintOptions& o) noexcept {
    if (rec.bListed == 0) {
        return false;
    }
    switch (rec.nAccessLevel) {
    case 1:
        return o.level1 != 0 || o.level2 != 0;
    case 2:
        return o.level2 != 0;
    default:
        return true;
    }
}

std::string columnHeader(const PrintOptions& o) {
    if (o.fileForm) {
        return std::string(withoutLineEnd(languageText(kCsvHeader))) + std::string(plat::kLineEnd);
    }
    const bool compare = o.compare == 2;
    if (o.brief) {
        return compare ? "FNo.     Source Destination" : "FNo. Set value";
    }
    return compare ? " FNo. Function code Name" + std::string(47, ' ') + "Source   Destination"
                   : " FNo. Function code Name" + std::string(43, ' ') + "Set value  Factory Setting";
}

// For each "%s" of a CSV line format, read as plat::fillPlaceholders reads it: true where the format
// encloses it in double quotes.
std::vector<bool> quotedPlaceholders(std::string_view format) {
    std::vector<bool> quoted;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.substr(i, 2) == "%%") {
            ++i;
        } else if (format.substr(i, 2) == "%s") {
            quoted.push_back(i > 0 && format[i - 1] == '"' && format.substr(i + 2, 1) == "\"");
            ++i;
        }
    }
    return quoted;
}

// A value made fit for its place in a CSV line: inside quotes its quotes are doubled; standing alone it
// is quoted as well when it holds a separator, a quote or a line break.
std::string csvField(std::string_view value, bool quoted) {
    const bool addQuotes = !quoted && value.find_first_of(",\"\r\n") != std::string_view::npos;
    std::string field;
    field.reserve(value.size() + 2);
    if (addQuotes) {
        field += '"';
    }
    for (const char c : value) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    if (addQuotes) {
        field += '"';
    }
    return field;
}

// The line of a .CSV file: the format filled with the code number, title, value and default. A title
// whose escaped form would not fit the line gives way character by character, so that the line is never
// cut inside a field.
std::string csvLine(std::string_view format, const std::string& number, std::string_view title,
                    const std::string& value, const std::string& def) {
    const std::vector<bool> quoted = quotedPlaceholders(format);
    const auto field = [&](std::string_view text, std::size_t place) {
        return csvField(text, place < quoted.size() && quoted[place]);
    };
    const std::string numberField = field(number, 0);
    const std::string valueField = field(value, 2);
    const std::string defaultField = field(def, 3);
    const std::size_t room = kPrintLineBytes - plat::kLineEnd.size();
    std::string line;
    for (;;) {
        line = plat::fillPlaceholders(format, "%s", {numberField, field(title, 1), valueField, defaultField});
        if (line.size() <= room || title.empty()) {
            break;
        }
        title = title.substr(0, plat::utf8FitLength(title, title.size() - 1));
    }
    return cut(line, room) + std::string(plat::kLineEnd);
}

// One code's line in the list's form.
std::string codeLine(const SPrdFnc_Data& rec, const PrintOptions& o, const Influence& in,
                     std::string_view csvFormat) {
    const std::string number = codeNumber(rec);
    const std::string_view title = plat::bufferText(rec.szTitle);
    const std::string value = printValue(rec, rec.dValue, rec.bSpecial, in);
    const std::string def = printValue(rec, rec.dDefault, defaultSpecialFlags(rec, in), in);
    if (o.fileForm) {
        return csvLine(csvFormat, number, title, value, def);
    }
    const bool compare = o.compare == 2;
    const std::string other = compare ? printValue(rec, rec.dCellValue, 0, in) : def;
    if (o.brief) {
        return compare ? padRight(number, 4) + " " + padLeft(value, 10) + "  " + padLeft(other, 10)
                       : padRight(number, 3) + " " + padLeft(value, 10);
    }
    const char mark = value != def ? '*' : ' ';
    std::string line =
        mark + padRight(number, 3) + " " + padRight(cutToCells(title, kTitleColumn), kTitleColumn) + " ";
    line += compare ? padLeft(value, 10) + "    " + padLeft(other, 10)
                    : padLeft(value, 9) + "  " + padLeft(def, 15);
    return line;
}

class ListFiller {
public:
    explicit ListFiller(SPrdPrint_Data& list) noexcept : list_(list) {}

    [[nodiscard]] int free() const noexcept { return SRVPRD_PRINT_LINES - list_.nLineCount; }

    void add(std::string_view text) noexcept {
        if (free() > 0) {
            plat::copyBounded(list_.szLine[list_.nLineCount++],
                              text.substr(0, plat::utf8FitLength(text, kPrintLineBytes)));
        }
    }

private:
    SPrdPrint_Data& list_;
};

void fillHead(const SPrdPara_Data& set, SPrdPrint_Data& list, const PrintOptions& o) {
    std::string comment = cut(languageText(kCommentLabel), kLabelBytes);
    comment += plat::bufferText(set.szComment);
    if (o.fileForm) {
        comment += plat::kLineEnd;
    }
    plat::copyBounded(list.szComment, comment);
    list.nFuncCount = set.nFuncCount;
    const std::string_view name = splitFileName(plat::bufferText(set.szFileName)).name;
    plat::copyBounded(list.szTitle, name.empty() ? languageText(kNoFileName) : std::string(name));
    plat::copyBounded(list.szHeader, columnHeader(o));
}

} // namespace

void buildPrintList(const SPrdPara_Data& set, SPrdPrint_Data& list, const PrintOptions& options) {
    list.nLineCount = 0;
    list.nCodeLines = 0;
    list.nGroupBreaks = 0;
    std::memset(list.szLine, 0, sizeof list.szLine);
    fillHead(set, list, options);

    const int count = funcCount(set);
    int codesLeft = 0;
    for (int i = 1; i <= count; ++i) {
        codesLeft += listedAtLevels(record(set, i), options) ? 1 : 0;
    }
    const Influence in = headerInfluence(set);
    const std::string csvFormat = options.fileForm ? languageText(kCsvLine) : std::string();
    ListFiller lines(list);
    char lastLetter = '\0';
    bool first = true;
    for (int i = 1; i <= count; ++i) {
        const SPrdFnc_Data& rec = record(set, i);
        if (!listedAtLevels(rec, options)) {
            continue;
        }
        const char letter = rec.szName[0];
        // A group break is left out where it would leave no room for the codes still to come.
        if (!first && letter != lastLetter && options.compare <= 2 &&
            lines.free() >= kBreakLines + codesLeft) {
            for (int b = 0; b < kBreakLines; ++b) {
                lines.add("");
            }
            ++list.nGroupBreaks;
        }
        first = false;
        lastLetter = letter;
        lines.add(codeLine(rec, options, in, csvFormat));
        ++list.nCodeLines;
        --codesLeft;
    }
}

} // namespace kestrom::files
