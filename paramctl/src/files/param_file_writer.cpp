/*
 * Writes a parameter set as text: a header line, column titles, one line per code, the group
 * section and the comment. The append methods only add to one buffer, which write() passes on to
 * an atomic file and commits at the end. ParamFileReader takes fields by position, so order and
 * number of fields must stay in step with it. Progress and cancel are words in the set itself, and
 * the caller must have reset the progress before.
 */
#include "files/param_file_writer.h"

#include "files/language_text.h"
#include "files/series.h"
#include "files/value_texts.h"
#include "kestrom/result.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "platform/text.h"
#include "unit_text.h"

#include <charconv>

namespace kestrom::files {

namespace {

constexpr int kColumnTitles = 27000;
constexpr std::size_t kFlushBytes = 64 * 1024;

// Appends a whole number, right-aligned in width characters ("%*d"), without a temporary text.
void appendInt(std::string& out, long long v, std::size_t width = 0) {
    // A long long takes at most 20 characters with its sign, so the conversion cannot run out of
    // room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    // The width is a minimum: with width 3, 7 becomes "  7", while 1234 stays whole.
    if (length < width) {
        out.append(width - length, ' ');
    }
    out.append(digits, length);
}

// The name with extension of a path that may use either kind of separator.
std::string_view fileNameOf(std::string_view path) noexcept {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

} // namespace

std::string ParamFileWriter::headerLine() const {
    const std::string_view station = plat::bufferText(set_.szStation);
    std::string line = "INVERTER,";
    line += seriesName(set_.nModelKind);
    line += ", ";
    line += station.empty() ? std::string("-") : plat::oneLine(station);
    line += ',';
    line += plat::oneLine(plat::bufferText(set_.szDateTime));
    // These words start at field 5, where the reader expects them, followed by the three below and
    // then the table's file name.
    for (const std::uint16_t w : set_.wHeadWord) {
        line += ',';
        line += plat::formatHex(w, 4);
    }
    for (const std::uint16_t w : {set_.wSeries, set_.wVoltClass, set_.wU98Word}) {
        line += ',';
        line += plat::formatHex(w, 4);
    }
    line += ',';
    line += plat::oneLine(fileNameOf(plat::bufferText(set_.szTablePath)));
    line += plat::kLineEnd;
    return line;
}

void ParamFileWriter::appendCodeLine(std::string& out, SPrdFnc_Data& rec, const Influence& in) {
    // This changes the set being written, not just the output: a code without a unit keeps "-"
    // afterwards.
    if (unitText(rec).empty()) {
        setUnitText(rec, "-");
    }
    appendInt(out, rec.nIndex, 3);
    for (const double v : {rec.dValue, rec.dDefault, rec.dMax, rec.dMin}) {
        out += ", ";
        out += parameterFileValue(rec, v, in);
    }
    out += ", ";
    // A refused value's mark belongs to the read that set it, so the file gets 0. The reader drops
    // that mark in the same way.
    appendInt(out, rec.nTransferMark == SRVPRD_MARK_FILE_VALUE ? 0 : rec.nTransferMark);
    out += " ,";
    appendInt(out, rec.bChanged);
    for (const int flag : {rec.bSelected, rec.bVisible, rec.bStopOnly, rec.bReadOnly}) {
        out += ", ";
        appendInt(out, flag);
    }
    out += ", ";
    out += plat::oneLine(unitText(rec)); // a table's unit may run over a line end
    out += ", ";
    appendInt(out, rec.bSpecial);
    out += plat::kLineEnd;
}

void ParamFileWriter::appendGroupSection(std::string& out) const {
    // Without a list even the marks are left out, and the reader then takes what follows the codes
    // as the comment.
    if (set_.pGroupList == nullptr) {
        return;
    }
    out += "[GRP_START]";
    out += plat::kLineEnd;
    for (int i = 0; i < SRVPRD_GROUP_LIST_SIZE; ++i) {
        const SPrdGrp_Data& e = set_.pGroupList[i];
        // The list ends at an entry with -1 or at one with both numbers zero. A full list without
        // either ends at its size.
        if (e.nFirst == -1 || (e.nFirst == 0 && e.nSecond == 0)) {
            break;
        }
        out += plat::formatInt(e.nFirst) + "," + plat::formatInt(e.nSecond) + ",";
        out += plat::oneLine(plat::bufferText(e.szName));
        out += plat::kLineEnd;
    }
    out += "[GRP_END]";
    out += plat::kLineEnd;
}

void ParamFileWriter::appendComment(std::string& out) const {
    for (const char c : plat::bufferText(set_.szComment)) {
        // CR is dropped and each LF becomes a full line end, so "a\nb" and "a\r\nb" come out
        // alike.
        if (c == '\n') {
            out += plat::kLineEnd;
        } else if (c != '\r') {
            out += c;
        }
    }
}

short ParamFileWriter::write(const std::filesystem::path& target) {
    plat::AtomicFile file;
    if (!file.open(target)) {
        return SRVPRD_ERR_CREATE;
    }
    std::string out = headerLine();
    // The extra 1024 bytes make room for the line that takes the buffer past the flush limit.
    out.reserve(kFlushBytes + 1024);
    // The titles must fill exactly one line, even when the text is missing, because the reader
    // skips one line before the codes.
    out += plat::oneLine(withoutLineEnd(languageText(kColumnTitles)));
    out += plat::kLineEnd;

    const Influence in = currentInfluence(set_);
    const int count = funcCount(set_);
    for (int i = 1; i <= count; ++i) {
        appendCodeLine(out, record(set_, i), in);
        if (out.size() >= kFlushBytes) {
            if (!file.write(out)) {
                return SRVPRD_ERR_WRITE;
            }
            out.clear();
        }
        progressDone(set_).fetch_add(1);
        // Checked after each code, the last included. Returning before the commit leaves the
        // target unreplaced, though parts were already written.
        if (cancelWord(set_).load() == SRVPRD_ERR_CANCEL) {
            return SRVPRD_ERR_CANCEL;
        }
    }
    appendGroupSection(out);
    appendComment(out);
    // Sends the rest that never reached the flush limit, which for a small set is the whole file.
    if (!file.write(out) || !file.commit()) {
        return SRVPRD_ERR_WRITE;
    }
    return 0;
}

} // namespace kestrom::files
