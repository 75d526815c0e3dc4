/*
 * Decides what kind of file a path names and, for parameter files, reads model kind, station and
 * table path from the first line. checkFile goes from the cheapest test to the dearest: the name's
 * ending, then the file's bytes, then the first line's columns. Its findings collect in one
 * FileCheck, whose result stays 0 unless a step refuses the file. The exported function wraps this
 * for C callers and copies the findings into their buffers.
 */
#include "files/file_check.h"

#include "files/series.h"
#include "kestrom/files.h"
#include "kestrom/result.h"
#include "module.h"
#include "platform/lineio.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "table/fields.h"

#include <cstring>
#include <span>
#include <utility>

namespace kestrom::files {

namespace {

// Four characters of ending plus at least one before them, so a bare ".FPC" is refused.
constexpr std::size_t kMinPathBytes = 5;
constexpr std::size_t kTableNameField = 24; // field 25, 0-based
// Field 25 of a file whose series has model kind 0 and that names no table.
constexpr std::string_view kFallbackTable = "K4500.fpb";

struct Ending {
    std::string_view text;
    int kind;
};

constexpr Ending kEndings[] = {
    {".FPC", SRVPRD_FILE_FPC}, {".SYP", SRVPRD_FILE_SYP}, {".PLD", SRVPRD_FILE_PLD},
    {".SET", SRVPRD_FILE_SET}, {".CON", SRVPRD_FILE_CON}, {".CSV", SRVPRD_FILE_CSV},
    {".SCP", SRVPRD_FILE_SCP},
};

// The last part of a name that may carry folders of either kind of separator.
std::string_view lastNamePart(std::string_view name) noexcept {
    // Both separators are searched whatever the platform, so "tabs\K4500.fpb" and "tabs/K4500.fpb"
    // both give "K4500.fpb". This keeps the table lookup inside the program folder.
    const std::size_t cut = name.find_last_of("/\\");
    name = cut == std::string_view::npos ? name : name.substr(cut + 1);
    // These two name folders, not files, so they count as no name.
    return name == "." || name == ".." ? std::string_view() : name;
}

// The program folder and the table name of field 25, looked up without regard to case.
std::string tablePathOf(std::string_view fieldText, int modelKind) {
    std::string_view name = lastNamePart(plat::trim(fieldText));
    if (name.empty() && modelKind == 0) {
        name = kFallbackTable;
    }
    if (name.empty()) {
        // Joining an empty part leaves a trailing separator, so the caller gets the program folder
        // itself as a prefix.
        return (programFolder() / "").string();
    }
    return plat::resolveNoCase(programFolder(), name).string();
}

// The "INVERTER" mark is required of every kind that reaches this point, but only parameter files
// have their further columns read. The others keep model kind 0 and an empty station.
void readFirstLine(std::string_view line, bool wantTablePath, FileCheck& check) {
    std::string_view fields[kTableNameField + 2];
    const std::size_t n = table::splitColumns(line, fields);
    if (plat::trim(fields[0]) != "INVERTER") {
        check.result = SRVPRD_ERR_KIND;
        return;
    }
    if (!isParameterFileKind(check.kind)) {
        return;
    }
    const auto kind = modelKindOfSeries(n > 1 ? plat::trim(fields[1]) : std::string_view());
    // An unknown series is refused only when no table path is wanted. Otherwise it goes on as
    // model kind 0, which also lets tablePathOf use the fallback table.
    if (!kind && !wantTablePath) {
        check.result = SRVPRD_ERR_KIND;
        return;
    }
    check.modelKind = kind.value_or(0);
    check.station = n > 2 ? std::string(table::shortColumn(fields[2])) : std::string();
    if (wantTablePath) {
        // Shorter lines have no field 25; the empty name then leads to the fallback table or the
        // bare program folder.
        const std::string_view name = n > kTableNameField ? fields[kTableNameField] : std::string_view();
        check.tablePath = tablePathOf(name, check.modelKind);
    }
}

} // namespace

std::optional<int> fileKindOfName(std::string_view path) noexcept {
    if (path.size() < kMinPathBytes) {
        return std::nullopt;
    }
    const std::string_view ending = path.substr(path.size() - 4);
    for (const auto& e : kEndings) {
        if (plat::iequals(ending, e.text)) {
            return e.kind;
        }
    }
    return std::nullopt;
}

bool isParameterFileKind(int kind) noexcept {
    return kind == SRVPRD_FILE_FPC || kind == SRVPRD_FILE_SYP || kind == SRVPRD_FILE_PLD ||
           kind == SRVPRD_FILE_SCP;
}

FileCheck checkFile(std::string_view path, bool wantTablePath) {
    FileCheck check;
    const auto kind = fileKindOfName(path);
    if (!kind) {
        check.result = SRVPRD_ERR_KIND;
        return check;
    }
    check.kind = *kind;
    // A .SET file is accepted by its name alone and is not opened, so result 0 does not show that
    // it exists.
    if (check.kind == SRVPRD_FILE_SET) {
        return check;
    }
    const auto bytes = plat::readFileBytes(std::string(path));
    if (!bytes) {
        check.result = SRVPRD_ERR_FILE;
        return check;
    }
    // The bytes stay in check.text even if the first line is refused later, and a caller can parse
    // them without reading the file again.
    check.text = std::move(*bytes);
    plat::LineReader reader(check.text);
    const auto first = reader.next();
    if (!first) {
        check.result = SRVPRD_ERR_KIND; // an empty file is no parameter file
        return check;
    }
    readFirstLine(*first, wantTablePath, check);
    return check;
}

} // namespace kestrom::files

// kind and modelKind are required, station and tablePath optional. Passing tablePath also changes
// what is accepted, because an unknown series then passes as model kind 0.
KESTROM_API short srvPrd_File_Chk(const char* path, int* kind, int* modelKind, char* station,
                                  char* tablePath) {
    if (path == nullptr || kind == nullptr || modelKind == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    *kind = -1;
    *modelKind = 0;
    // The bounded length stops at SRVPRD_PATH_SIZE, so a path without a terminator in that range
    // is refused rather than read further.
    const std::size_t length = ::strnlen(path, SRVPRD_PATH_SIZE);
    if (length >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_KIND;
    }
    const auto check = kestrom::files::checkFile(std::string_view(path, length), tablePath != nullptr);
    *kind = check.kind;
    // By now kind is already set, so a caller can still see it after a failure; it stays -1 when
    // the ending is unknown.
    if (check.result != 0) {
        return check.result;
    }
    *modelKind = check.modelKind;
    if (!kestrom::files::isParameterFileKind(check.kind)) {
        return 0;
    }
    // A cut path would name another file, so one that does not fit with its terminator is refused.
    // Testing before either copy leaves both text buffers untouched on this error.
    if (tablePath != nullptr && check.tablePath.size() >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_KIND;
    }
    if (station != nullptr) {
        plat::copyBounded(std::span<char>(station, SRVPRD_STATION_SIZE), check.station);
    }
    if (tablePath != nullptr) {
        plat::copyBounded(std::span<char>(tablePath, SRVPRD_PATH_SIZE), check.tablePath);
    }
    return 0;
}
