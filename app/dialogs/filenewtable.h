// What File New offers: the function table of TevraINV.ini [InvFunction] (for each inverter type and
// function, 0 not offered, 1 offered while no document of that function is open, any other value always
// offered), and the list of functions it gives for one inverter type. No widgets.
#pragma once

#include "settings/filenames.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File New's extension of each function number.
inline constexpr std::array<std::string_view, 4> g_szFunctionExt = {
    drovane::docext::kParameter, drovane::docext::kTrace, drovane::docext::kHim, drovane::docext::kMonitor};

namespace drovane {

class FileNewTable {
public:
    static constexpr int kMaxFunctions = 4; // one per File New extension
    static constexpr int kMaxTypes = 20;

    // Reads [InvFunction] NumofFunction (default 2) and [InverterType] NumOfInverter (default 1), each cut
    // to the table's size, and, when either is above 0, the value "Inverter" + type + function (default 0)
    // of every type and function.
    [[nodiscard]] static FileNewTable read();

    [[nodiscard]] int functionCount() const noexcept { return functions_; }
    [[nodiscard]] int typeCount() const noexcept { return types_; }
    // The value of type and function; 0 outside the table.
    [[nodiscard]] int value(int type, int function) const noexcept;

private:
    int functions_ = 0;
    int types_ = 0;
    std::array<std::array<int, kMaxTypes>, kMaxFunctions> values_{};
};

// The model kind that File New gives to new documents of inverter type index (0 to 9): only type 1 gives
// model kind 2, every other 3.
[[nodiscard]] int modelKindOfInverterType(int index) noexcept;

// The icon of a function's documents (the template id), or 0 for none.
[[nodiscard]] unsigned fileNewIcon(int function) noexcept;

// The template of a function's extension, as File New sees it.
struct FileNewTemplate {
    std::string newName; // the template's File New name
    bool hasOpenDocument = false;
};

// The template of an extension; nullopt when no template has it.
using FileNewTemplates = std::function<std::optional<FileNewTemplate>(std::string_view ext)>;

// An inverter type that File New offers: its index in the application's list and its name.
struct FileNewType {
    int index = 0;
    std::string name;
};

// What the application gives File New besides the table: the enabled inverter types in order, and the
// templates.
struct FileNewOffer {
    std::vector<FileNewType> types;
    FileNewTemplates templates;
};

struct FileNewItem {
    int function = 0;
    std::string name; // the template's File New name
    bool operator==(const FileNewItem&) const = default;
};

// The functions File New lists for inverter type index: those whose value is not 0, whose extension has
// a template, and whose value is not 1 or whose template has no open document; in function order.
[[nodiscard]] std::vector<FileNewItem> fileNewItems(const FileNewTable& table, int type,
                                                    const FileNewTemplates& templates);

} // namespace drovane
