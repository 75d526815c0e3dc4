/*
 * Builds function-code table files in memory from Row objects and writes them to a temporary
 * program folder, so a test describes its input in code and hands the loader a real path. Rows go
 * through tableText() into one string, and TableFolder::table() stores it and returns the path.
 * Fields are not escaped, so a comma or '$' inside a value changes the structure of the record.
 */
#include "table_fixture.h"

#include <utility>

namespace tabletest {

std::string Row::text() const {
    const std::string* cols[] = {&index,  &group,    &number,    &titleCn, &titleEn,  &helpCn,
                                 &helpEn, &def,      &stopOnly,  &min,     &max,      &step,
                                 &unit,   &hex,      &wireGroup, &visible, &readOnly, &attribute,
                                 &scope,  &editKind, &special,   &access};
    std::string out;
    for (const std::string* c : cols) {
        out += *c;
        out += ',';
    }
    out += '$';
    return out;
}

Row code(std::string group, std::string number, std::string title, std::string attribute, std::string def) {
    Row r;
    r.group = std::move(group);
    r.number = std::move(number);
    r.titleEn = title;
    r.titleCn = std::move(title);
    r.attribute = std::move(attribute);
    r.def = std::move(def);
    r.min = "0";
    r.max = "65535";
    return r;
}

std::string tableText(const std::vector<Row>& rows, long long declared) {
    std::string out =
        "TEST," + std::to_string(declared < 0 ? static_cast<long long>(rows.size()) : declared) + "\r\n";
    out += "Index,Group,Number,Title\r\n";
    int i = 1;
    for (Row r : rows) {
        // Only rows still holding the default index "1" are numbered by position: a third
        // untouched row gets "3", while an index such as "7" stays as given.
        if (r.index == "1") {
            r.index = std::to_string(i);
        }
        ++i;
        // inner line breaks of a field become line ends of the file
        for (const char c : r.text()) {
            if (c == '\n') {
                out += "\r\n";
            } else {
                out += c;
            }
        }
        out += "\r\n";
    }
    return out;
}

std::unique_ptr<SPrdPara_Data> newSet() {
    return std::make_unique<SPrdPara_Data>();
}

TableFolder::TableFolder(std::string_view language) {
    write("TevraINV.ini", "[Language]\r\nLanguage=" + std::string(language) + "\r\n");
}

std::string TableFolder::table(std::string_view name, std::string_view text) const {
    return write(name, text).string();
}

} // namespace tabletest
