#include "files/param_file_reader.h"

#include "edit/value_check.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "table/fields.h"
#include "table/group_list.h"
#include "unit_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace kestrom::files {

namespace {

constexpr std::size_t kHeaderFields = 25;
constexpr std::size_t kFirstHeaderWord = 4; // field 5, 0-based
constexpr std::size_t kCodeFields = 13;
constexpr int kClearedGroupEntries = 100;
constexpr std::size_t kCommentBytes = SRVPRD_COMMENT_SIZE - 1;

std::uint16_t hexWord(std::string_view field) noexcept {
    return static_cast<std::uint16_t>(plat::parseLeadingHex(plat::trim(field)));
}

std::uint8_t byteOf(std::string_view field) noexcept {
    return static_cast<std::uint8_t>(plat::parseLeadingInt(field));
}

bool isBlankOrTab(char c) noexcept {
    return c == ' ' || c == '\t';
}

// The number a value field holds: the whole field after its padding, and finite; nullopt for a field that
// is no number ("abc", "12abc", "0x10"). The plain decimals the writer writes are read here at once.
std::optional<double> fieldNumber(std::string_view field) noexcept {
    const std::string_view t = plat::trim(field);
    if (const auto d = table::plainDecimal(t)) {
        return d->value();
    }
    const auto v = plat::parseDouble(t);
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// Splits a code line into f and returns the number of fields; 0 for a line that has no second field,
// which is no code line.
template <std::size_t N>
std::size_t codeFields(std::string_view line, std::string_view (&f)[N]) noexcept {
    const std::size_t n = table::splitColumns(line, f);
    return n < 2 || std::all_of(f[1].begin(), f[1].end(), isBlankOrTab) ? 0 : n;
}

bool isMark(std::string_view line, std::string_view mark) noexcept {
    return plat::trim(line) == mark;
}

} // namespace

void ParamFileReader::readHeaderLine(std::string_view line) noexcept {
    std::string_view fields[kHeaderFields + 1];
    const std::size_t n = table::splitColumns(line, fields);
    if (n > 2) {
        plat::copyBounded(set_.szStation, table::shortColumn(fields[2]));
    }
    if (n > 3) {
        plat::copyBounded(set_.szDateTime, table::longColumn(fields[3]));
    }
    std::uint16_t* const words[] = {
        &set_.wHeadWord[0],  &set_.wHeadWord[1],  &set_.wHeadWord[2],  &set_.wHeadWord[3],
        &set_.wHeadWord[4],  &set_.wHeadWord[5],  &set_.wHeadWord[6],  &set_.wHeadWord[7],
        &set_.wHeadWord[8],  &set_.wHeadWord[9],  &set_.wHeadWord[10], &set_.wHeadWord[11],
        &set_.wHeadWord[12], &set_.wHeadWord[13], &set_.wHeadWord[14], &set_.wHeadWord[15],
        &set_.wHeadWord[16], &set_.wSeries,       &set_.wVoltClass,    &set_.wU98Word,
    };
    for (std::size_t i = 0; i < std::size(words) && kFirstHeaderWord + i < n; ++i) {
        *words[i] = hexWord(fields[kFirstHeaderWord + i]);
    }
    if (n >= kHeaderFields) {
        plat::copyBounded(set_.szTableName, plat::trim(fields[kHeaderFields - 1]));
    }
}

bool ParamFileReader::codeLinesMatch(plat::LineReader reader) const noexcept {
    const int count = funcCount(set_);
    for (int i = 1; i <= count; ++i) {
        const auto line = reader.next();
        // Only the index and whether a value follows are checked: the rest of the line stays whole.
        std::string_view f[3];
        if (!line || !codeFields(*line, f)) {
            return true;
        }
        const auto index = plat::parseInteger(f[0]);
        if (!index || *index != record(set_, i).nIndex) {
            return false;
        }
    }
    return true;
}

bool ParamFileReader::readCodeLine(std::string_view line, SPrdFnc_Data& rec) noexcept {
    std::string_view f[kCodeFields + 1];
    const std::size_t n = codeFields(line, f);
    if (n == 0) {
        return false;
    }
    // The limits first, as the value must lie within them; a limit that is no number keeps the table's.
    double* const limits[] = {&rec.dDefault, &rec.dMax, &rec.dMin}; // fields 3 to 5
    for (std::size_t i = 0; i < std::size(limits) && 2 + i < n; ++i) {
        if (const auto v = fieldNumber(f[2 + i])) {
            *limits[i] = *v;
        }
    }
    // A value that is no number, or that the code refuses, would reach the drive as a word its text does
    // not say: the code keeps the table's value and is marked for the user to see.
    const auto number = fieldNumber(f[1]);
    const auto accepted = number ? edit::acceptedValue(rec, *number) : std::nullopt;
    if (accepted) {
        rec.dValue = *accepted;
        rec.dRefValue = rec.dValue;
    }
    if (n > 5) {
        // The mark of a value refused belongs to the read that refused it, never to the file.
        const int mark = plat::parseLeadingInt(f[5]);
        rec.nTransferMark = mark == SRVPRD_MARK_FILE_VALUE ? 0 : mark;
    }
    if (n > 6) {
        rec.bChanged = plat::parseLeadingInt(f[6]);
    }
    if (!accepted) {
        rec.nTransferMark = SRVPRD_MARK_FILE_VALUE;
        rec.bChanged = 0;
    }
    if (n > 7) {
        rec.bSelected = byteOf(f[7]);
    }
    if (rec.bSelected == 0 || n <= 7) {
        return true;
    }
    std::uint8_t* const flags[] = {&rec.bVisible, &rec.bStopOnly, &rec.bReadOnly};
    for (std::size_t i = 0; i < std::size(flags) && 8 + i < n; ++i) {
        *flags[i] = byteOf(f[8 + i]);
    }
    if (plat::bufferText(rec.szName) == "H43") {
        rec.bReadOnly = 1;
    }
    if (n > 11) {
        setUnitText(rec, plat::trim(f[11]));
    }
    return true;
}

void ParamFileReader::readGroupSection(plat::LineReader& reader) noexcept {
    SPrdGrp_Data* const list = set_.pGroupList;
    if (list != nullptr) {
        std::memset(static_cast<void*>(list), 0, sizeof(SPrdGrp_Data) * kClearedGroupEntries);
        list[0].nFirst = -1;
    }
    plat::LineReader peek = reader;
    const auto start = peek.next();
    if (!start || !isMark(*start, "[GRP_START]")) {
        return;
    }
    reader = peek;
    int count = 0;
    while (const auto line = reader.next()) {
        const std::string_view text = line->substr(0, plat::utf8FitLength(*line, table::kGroupLineMax));
        SPrdGrp_Data entry{};
        if (!table::parseGroupLine(text, entry)) {
            break;
        }
        if (list != nullptr && count < SRVPRD_GROUP_LIST_SIZE - 1) {
            list[count++] = entry;
        }
    }
    if (list != nullptr) {
        list[count] = SPrdGrp_Data{};
        list[count].nFirst = -1;
    }
}

void ParamFileReader::readComment(std::string_view rest) noexcept {
    std::string comment;
    comment.reserve(rest.size() + rest.size() / 16);
    for (const char c : rest) {
        if (c == '\n') {
            comment += "\r\n";
        } else if (c != '\r') {
            comment += c;
        }
    }
    std::size_t keep = plat::utf8FitLength(comment, kCommentBytes);
    if (keep > 0 && keep < comment.size() && comment[keep - 1] == '\r') {
        --keep; // the cut took the LF of a line end: drop its CR too
    }
    plat::copyBounded(set_.szComment, std::string_view(comment).substr(0, keep));
}

short ParamFileReader::read(std::string_view text) {
    plat::LineReader reader(text);
    const auto first = reader.next();
    (void)reader.next(); // the column titles
    if (!codeLinesMatch(reader)) {
        return SRVPRD_ERR_FILE;
    }
    if (first) {
        readHeaderLine(*first);
    }

    const int count = funcCount(set_);
    for (int i = 1; i <= count; ++i) {
        plat::LineReader peek = reader;
        const auto line = peek.next();
        if (!line || !readCodeLine(*line, record(set_, i))) {
            break;
        }
        reader = peek;
        progressDone(set_).fetch_add(1);
        if (cancelWord(set_).load() == SRVPRD_ERR_CANCEL) {
            return SRVPRD_ERR_CANCEL;
        }
    }
    readGroupSection(reader);
    readComment(text.substr(reader.offset()));
    return 0;
}

} // namespace kestrom::files
