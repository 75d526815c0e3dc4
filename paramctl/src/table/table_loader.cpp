#include "table/table_loader.h"

#include "platform/text.h"
#include "table/fields.h"
#include "table/table_record.h"
#include "table/table_text.h"

#include <cmath>
#include <cstring>
#include <string>

namespace kestrom::table {

namespace {

constexpr std::size_t kCountLineMax = 500;
constexpr std::size_t kTitleLineMax = 4999;
constexpr int kColumnTitles = 50;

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
    // Every record past the last one read is cleared; those read were cleared just before their fill.
    std::memset(static_cast<void*>(set_.stFunc + count), 0,
                sizeof(SPrdFnc_Data) * static_cast<std::size_t>(SRVPRD_MAX_FUNC - count));
    set_.nFuncCount = count;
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
        // Cleared here rather than with the rest of the set: the record is still in the cache when it
        // is filled, so the set is written once, not twice.
        SPrdFnc_Data& rec = set_.stFunc[count];
        std::memset(static_cast<void*>(&rec), 0, sizeof rec);
        const RecordContext ctx{chinese_, convertSpecial_, u98_, newline_};
        if (!fillTableRecord(recordText, ctx, rec)) {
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
