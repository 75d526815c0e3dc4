// CPrmDataSet: the program's parameter set in memory: the set block Kestrom fills, the inverter type it is
// meant for, and the custom-list table its header points to. It creates, loads, saves, reads and writes a
// whole set through Kestrom and never shows a message or a window: every operation returns Kestrom's
// result for the caller to show, and a drive transfer runs through the progress sink its caller gives
// (prmtransfer.h), which shows it and lets the user cancel it.
//
// A set is several megabytes: it lives on the heap only (Create) and is handed to Kestrom as
// static_cast<SPrdPara_Data*>(this). User-interface thread only; while a drive transfer runs, its worker
// shares the progress and cancel words, and ReadFromDrive and WriteToDrive return only after it ended.
#pragma once

#include "kestrom/paramset.h"
#include "platform/qt/colorref.h"

#include <memory>
#include <string>

namespace drovane {
struct SPrmTransferJob;
class TransferProgressSink;
enum class TransferDirection;
} // namespace drovane

class CPrmDataSet : public SPrdPara_Data {
public:
    static constexpr int kItemListSize = SRVPRD_GROUP_LIST_SIZE;

    // A new, empty set of inverter type kind: no codes, no custom lists, its texts the filler string.
    [[nodiscard]] static std::unique_ptr<CPrmDataSet> Create(int kind);
    CPrmDataSet(const CPrmDataSet&) = delete;
    CPrmDataSet& operator=(const CPrmDataSet&) = delete;
    virtual ~CPrmDataSet();

    [[nodiscard]] SPrdPara_Data* set() noexcept { return static_cast<SPrdPara_Data*>(this); }
    [[nodiscard]] const SPrdPara_Data* set() const noexcept {
        return static_cast<const SPrdPara_Data*>(this);
    }

    // Whole-set operations; each returns Kestrom's result (0 success).
    // The table defaults of the selected model, with the group options of model invType's
    // [OptionList] ItemList<invType>.
    int InitNew(int invType);
    int OpenFile(const std::string& path);
    int SaveFile(const std::string& path);
    // The drive of connection row, run through progress; reload loads the table and refreshes it from the
    // drive. Custom lists already held are kept. -18 while an abandoned transfer still runs.
    int ReadFromDrive(int row, int reload, drovane::TransferProgressSink& progress);
    // mode 0 changed codes, 1 all, 2 those off their default, run through progress. -18 while an abandoned
    // transfer still runs.
    int WriteToDrive(int row, int mode, int writeY97, int reread, drovane::TransferProgressSink& progress);
    // A copy of src and of its custom lists, into this set's own table.
    void CopyFrom(const SPrdPara_Data* src);

    // Record i (1..1500), or null outside that range.
    [[nodiscard]] SPrdFnc_Data* GetRecord(int i) noexcept;
    [[nodiscard]] SPrdGrp_Data* GetItemList() const noexcept { return pGroupList; }
    int SetValue(int i, double value);
    void SetTablePath(const std::string& path);
    [[nodiscard]] std::string GetFileComment() const;
    int SetFileComment(const std::string& text);
    [[nodiscard]] bool IsAnyChanged() const noexcept;
    [[nodiscard]] std::string GetRangeText(int i) const;
    [[nodiscard]] std::string GetCodeErrorText(int i) const;

    // The record functions of prmrecord.h, for the pages that reach them through a set.
    [[nodiscard]] static std::string FormatValue(const SPrdFnc_Data& rec, int kind, double n03, int u97,
                                                 double u98);
    [[nodiscard]] static std::string GetValueFormat(const SPrdFnc_Data& rec, double value, double n03,
                                                    int u97, double u98);
    [[nodiscard]] static bool IsHexCode(const SPrdFnc_Data& rec) noexcept;
    [[nodiscard]] static double GetValue(const SPrdFnc_Data& rec) noexcept { return rec.dValue; }
    static int FormatCompareLine(const SPrdFnc_Data& a, const SPrdFnc_Data& b, std::string& line1,
                                 std::string& line2, double n03A, double n03B);
    [[nodiscard]] static bool IsVisible(const SPrdFnc_Data& rec) noexcept;
    [[nodiscard]] static double StepValue(const SPrdFnc_Data& rec, int n) noexcept;
    // The grid's colour of the code: "Modified" when it is changed, else "Normal".
    [[nodiscard]] static platqt::ColorRef GetCellColor(const SPrdFnc_Data& rec) noexcept;
    // Empties one record as a new set does.
    static void ClearRecord(SPrdFnc_Data& rec);

    [[nodiscard]] int GetInvType() const noexcept { return m_nInvType; }
    // The [OptionList] ItemList<type> mask as InitNew reads it; -1 when the key is empty or missing.
    [[nodiscard]] static long ReadOptionMask(int type);
    int ResetAllToDefaults();
    int SetFileName(const std::string& name);
    [[nodiscard]] void* GetWorkEntry(int i) const noexcept;
    // The first code of category (6..8), or -1.
    [[nodiscard]] int FindCategoryCode(int category) const;

    int m_nInvType = 0;
    std::unique_ptr<SPrdGrp_Data[]> m_pItemList;

private:
    explicit CPrmDataSet(int kind);
    // A new table of free entries, in m_pItemList and the header.
    void replaceItemList();
    // Runs job's transfer through progress and waits for its worker to end.
    int runTransfer(const std::shared_ptr<drovane::SPrmTransferJob>& job,
                    drovane::TransferDirection direction, drovane::TransferProgressSink& progress);
};
