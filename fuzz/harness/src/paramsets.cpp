#include "fuzz/paramsets.h"

#include "fuzz/harness.h"
#include "kestrom/files.h"
#include "platform/lineio.h"
#include "table/fields.h"
#include "table/table_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace fuzz {

namespace {

constexpr int kSmallTableRecords = 40;

// The index of the group list's end mark, or the list's size when it has none.
std::size_t groupEnd(std::span<const SPrdGrp_Data> list) noexcept {
    const auto end =
        std::find_if(list.begin(), list.end(), [](const SPrdGrp_Data& e) { return e.nFirst == -1; });
    return static_cast<std::size_t>(end - list.begin());
}

std::span<const SPrdGrp_Data> groupList(const SPrdPara_Data& set) noexcept {
    return set.pGroupList == nullptr ? std::span<const SPrdGrp_Data>()
                                     : std::span<const SPrdGrp_Data>(set.pGroupList, SRVPRD_GROUP_LIST_SIZE);
}

bool isZero(const SPrdFnc_Data& rec) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&rec);
    return std::all_of(bytes, bytes + sizeof rec, [](unsigned char b) { return b == 0; });
}

// Whether the bytes of a and b from one field up to another are equal.
bool sameBytes(const SPrdPara_Data& a, const SPrdPara_Data& b, std::size_t from, std::size_t to) noexcept {
    return std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from,
                       to - from) == 0;
}

bool sameGroups(std::span<const SPrdGrp_Data> a, std::span<const SPrdGrp_Data> b) noexcept {
    const std::size_t end = groupEnd(a);
    if (end != groupEnd(b)) {
        return false;
    }
    const std::size_t kept = std::min(end + 1, a.size());
    return std::memcmp(a.data(), b.data(), kept * sizeof(SPrdGrp_Data)) == 0;
}

} // namespace

void checkCodeTexts(const SPrdFnc_Data& rec) {
    check(endsInside(rec.szName) && endsInside(rec.szTitle) && endsInside(rec.szHelp) &&
              endsInside(rec.szExtra),
          "a code's name, title, help and extra text end inside their fields");
    // The unit may run on into the category's bytes (a table's column fills both); the pair ends inside.
    check(endsInside(rec.szUnitCategory) &&
              endsInside(std::span<const char>(rec.szUnitCategory + SRVPRD_UNIT_SIZE, SRVPRD_CATEGORY_SIZE)),
          "a code's unit and category end inside their fields");
    for (const auto& item : rec.szItemText) {
        check(endsInside(item), "a code's value texts end inside their fields");
    }
}

ListedSet::ListedSet() : set_(std::make_unique<SPrdPara_Data>()), groups_(SRVPRD_GROUP_LIST_SIZE) {
    set_->pGroupList = groups_.data();
}

// The codes past those in use are empty in every set Kestrom fills (checkTexts checks the first of them):
// clearing only the header and the codes in use spares most of the block's 8.5 MB on every input.
void ListedSet::clear() noexcept {
    const int inUse = std::clamp(set_->nFuncCount, 0, SRVPRD_MAX_FUNC);
    std::memset(static_cast<void*>(set_.get()), 0,
                offsetof(SPrdPara_Data, stFunc) + sizeof(SPrdFnc_Data) * static_cast<std::size_t>(inUse));
    std::fill(groups_.begin(), groups_.end(), SPrdGrp_Data{});
    set_->pGroupList = groups_.data();
}

void checkTexts(const SPrdPara_Data& set) {
    check(endsInside(set.szStation) && endsInside(set.szDateTime) && endsInside(set.szFileName) &&
              endsInside(set.szTablePath) && endsInside(set.szComment) && endsInside(set.szCompareModel) &&
              endsInside(set.szCompareFile) && endsInside(set.szTableName) && endsInside(set.szLoadTablePath),
          "the set's texts end inside their fields");
    for (const auto& title : set.szColumnTitle) {
        check(endsInside(title), "the column titles end inside their fields");
    }
    check(set.nFuncCount >= 0 && set.nFuncCount <= SRVPRD_MAX_FUNC, "the set holds 0 to 1,500 codes");
    for (int i = 0; i < set.nFuncCount; ++i) {
        checkCodeTexts(set.stFunc[i]);
    }
    check(set.nFuncCount == SRVPRD_MAX_FUNC || isZero(set.stFunc[set.nFuncCount]),
          "the code after the last one in use is empty");
    const auto list = groupList(set);
    for (std::size_t i = 0; i < groupEnd(list); ++i) {
        check(endsInside(list[i].szName), "the group names end inside their fields");
    }
}

bool hasGroupEndMark(const SPrdPara_Data& set) {
    const auto list = groupList(set);
    return groupEnd(list) < list.size();
}

bool sameContent(const SPrdPara_Data& a, const SPrdPara_Data& b) {
    constexpr std::size_t list = offsetof(SPrdPara_Data, pGroupList);
    constexpr std::size_t afterList = list + sizeof(SPrdGrp_Data*);
    constexpr std::size_t progress = offsetof(SPrdPara_Data, nProgressTotal);
    constexpr std::size_t afterProgress = offsetof(SPrdPara_Data, nLanguage);
    return sameBytes(a, b, 0, list) && sameBytes(a, b, afterList, progress) &&
           sameBytes(a, b, afterProgress, sizeof(SPrdPara_Data)) && sameGroups(groupList(a), groupList(b));
}

void checkWrittenFileReadsBack(SPrdPara_Data& set) {
    // Apart from the program folder, whose files a parameter file may name as its table.
    const auto out = folder() / "written";
    std::filesystem::create_directories(out);
    const std::string first = (out / "FIRST.FPC").string();
    const std::string second = (out / "SECOND.FPC").string();
    check(srvPrd_Para_Wt(first.c_str(), &set, 0, 0) == 0, "the set is written");
    static ListedSet back;
    back.clear();
    check(srvPrd_Para_Rd(first.c_str(), 0, back.get(), 0) == 0, "the written file is read");
    checkTexts(*back);
    check(srvPrd_Para_Wt(second.c_str(), back.get(), 0, 0) == 0, "the set read back is written");
    check(plat::readFileBytes(first) == plat::readFileBytes(second),
          "the file read back is written the same");
}

void prepareSmallTable() {
    const auto shipped = plat::readFileBytes(testsupport::builtProgramFolder() / "K4500.fpb").value_or("");
    kestrom::table::TableText text(shipped);
    (void)text.line(kestrom::table::kRecordMax); // the count, made anew below
    const std::string titles(text.line(kestrom::table::kRecordMax).value_or(""));
    std::string records;
    int count = 0;
    std::string scratch;
    std::string_view record;
    while (text.record(scratch, record) == kestrom::table::TableText::RecordStatus::Complete) {
        std::string_view cols[4];
        (void)kestrom::table::splitColumns(record, cols);
        // the first records, u96 to u98, n03 and H43
        const bool wanted = count < kSmallTableRecords ||
                            (cols[1] == "90" && cols[2] >= "96" && cols[2] <= "98") ||
                            (cols[1] == "91" && cols[2] == "03") || (cols[1] == "4" && cols[2] == "43");
        if (wanted) {
            records.append(record).append("\r\n");
            ++count;
        }
    }
    (void)folder().write(kSmallTable, "K4500," + std::to_string(count) + "\r\n" + titles + "\r\n" + records);
}

} // namespace fuzz
