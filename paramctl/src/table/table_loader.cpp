#include "table/table_loader.h"

#include "platform/text.h"
#include "table/fields.h"
#include "table/table_record.h"
#include "table/table_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace kestrom::table {

namespace {

constexpr std::size_t kCountLineMax = 500;
constexpr std::size_t kTitleLineMax = 4999;
constexpr int kColumnTitles = 50;
// Records cleared in one call ahead of their fill: about 90 KB, well inside the cache.
constexpr int kClearedAhead = 16;

// The record count of the first line: its second field, at most SRVPRD_MAX_FUNC, never negative.
int declaredCount(std::string_view line, NewlineRule newline) noexcept {
    std::string_view cols[3];
    if (splitColumns(line, cols) < 2) {
        return 0;
    }
    const long long n = numberField(shortColumn(cols[1], newline));
    return n < 0 ? 0 : (n > SRVPRD_MAX_FUNC ? SRVPRD_MAX_FUNC : static_cast<int>(n));
}

} // namespace

TableLoader::TableLoader(SPrdPara_Data& set, bool chinese, bool convertSpecial, NewlineRule newline) noexcept
    : set_(set), chinese_(chinese), convertSpecial_(convertSpecial), newline_(newline) {}

void TableLoader::load(std::string_view text) {
    const int count = loadRecords(text);
    // The records past those cleared ahead of their fill are cleared now.
    clearRecords(cleared_, SRVPRD_MAX_FUNC - cleared_);
    set_.nFuncCount = count;
}

void TableLoader::clearRecords(int first, int count) noexcept {
    std::memset(static_cast<void*>(set_.stFunc + first), 0,
                sizeof(SPrdFnc_Data) * static_cast<std::size_t>(count));
}

int TableLoader::loadRecords(std::string_view text) {
    TableText table(text);
    const auto countLine = table.line(kCountLineMax);
    if (!countLine) {
        return 0;
    }
    const int declared = declaredCount(*countLine, newline_);
    if (const auto titles = table.line(kTitleLineMax)) {
        readColumnTitles(*titles);
    }
    std::string scratch;
    int count = 0;
    while (count < declared) {
        std::string_view recordText;
        if (table.record(scratch, recordText) != TableText::RecordStatus::Complete) {
            break;
        }
        // The records are cleared a few at a time just ahead of their fill rather than with the rest of
        // the set: they are still in the cache when they are filled, so the set is written once, not
        // twice. A clear of one record alone costs more than the record's share of a larger clear.
        if (count == cleared_) {
            cleared_ = std::min(count + kClearedAhead, SRVPRD_MAX_FUNC);
            clearRecords(count, cleared_ - count);
        }
        SPrdFnc_Data& rec = set_.stFunc[count];
        const RecordContext ctx{chinese_, convertSpecial_, u98_, newline_};
        if (!fillTableRecord(recordText, ctx, rec)) {
            clearRecords(count, 1); // the dropped record may be half filled
            break;
        }
        if (rec.szName[0] != lastLetter_ || groups_ == 0) {
            ++groups_;
            lastLetter_ = rec.szName[0];
        }
        ++count;
        noteInfluence(rec, count);
    }
    return count;
}

void TableLoader::readColumnTitles(std::string_view line) noexcept {
    for (int i = 0; i < kColumnTitles && !line.empty(); ++i) {
        const std::size_t comma = line.find(',');
        plat::copyBounded(set_.szColumnTitle[i], line.substr(0, comma));
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    }
}

void TableLoader::noteInfluence(const SPrdFnc_Data& rec, int index) {
    const std::string_view name = plat::bufferText(rec.szName);
    if (name.size() != 3 || (name[0] != 'u' && name[0] != 'n')) {
        return; // most codes are ruled out by their letter
    }
    if (name == "u96") {
        if (u96_ < 0) {
            u96_ = index;
        }
        return;
    }
    if (name == "u97") {
        // Only a set the record can hold becomes the set in use; the others leave set 0.
        const double v = std::trunc(rec.dValue);
        set_.nInitSet = (v >= 0 && v <= 5) ? static_cast<int>(v) : 0;
    } else if (name == "u98") {
        u98_ = rec.dValue;
        set_.dU98 = u98_;
    } else if (name == "n03") {
        set_.dN03 = rec.dValue;
    } else {
        return;
    }
    influence_.push_back(index);
}

} // namespace kestrom::table
