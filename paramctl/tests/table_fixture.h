// Small function-code tables for tests: rows with sensible defaults that a case changes column by column.
#pragma once

#include "kestrom/paramset.h"
#include "testsupport/tempfolder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tabletest {

// One record of a table file, column by column, as text.
struct Row {
    std::string index = "1";
    std::string group = "0"; // F
    std::string number = "07";
    std::string titleCn = "加速时间1";
    std::string titleEn = "Acceleration time 1";
    std::string helpCn = "设定加速时间。";
    std::string helpEn = "Sets the acceleration time.";
    std::string def = "6.00";
    std::string stopOnly = "0";
    std::string min = "0.00";
    std::string max = "600.00";
    std::string step = "0.01";
    std::string unit = "s";
    std::string hex = "0";
    std::string wireGroup = "0";
    std::string visible = "1";
    std::string readOnly = "0";
    std::string attribute = "5";
    std::string scope = "0";
    std::string editKind = "2";
    std::string special = "0";
    std::string access = "0";

    // The record's text with its end mark, without the line end.
    [[nodiscard]] std::string text() const;
};

// A row for code letter/number of a group column with a title and attribute; the rest as Row.
[[nodiscard]] Row code(std::string group, std::string number, std::string title, std::string attribute = "1",
                       std::string def = "0");

// A whole table file: the count line (declared count, or the number of rows), the column titles, the
// records; lines end with CR LF.
[[nodiscard]] std::string tableText(const std::vector<Row>& rows, long long declared = -1);

// A zeroed set on the heap.
[[nodiscard]] std::unique_ptr<SPrdPara_Data> newSet();

// A program folder with TevraINV.ini choosing a language ("ENG", "CHS").
class TableFolder : public testsupport::ProgramFolder {
public:
    explicit TableFolder(std::string_view language = "ENG");
    // Writes a table file and returns its path as text.
    std::string table(std::string_view name, std::string_view text) const;
};

} // namespace tabletest
