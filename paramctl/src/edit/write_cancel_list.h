// The write-cancel list of a model: the codes that a whole-set write through a copy adapter (connection
// type 2) leaves out, and that get no copy-target flag.
//
// It is the [TPWrtCancelFnc] section of the model settings file: "NumOfFnc" (default 0), then the names
// under the keys "Fnc%02d" for every number from 0 to NumOfFnc inclusive. The model settings file of a
// model kind is the file that TevraINV.ini [INIFILE] "IniFile<model kind>" names, in the program folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom::edit {

class WriteCancelList {
public:
    static constexpr std::size_t kMaxEntries = 1500;
    static constexpr std::size_t kMaxNameBytes = 19;

    // The list of a model kind; empty when the settings name no model settings file or it has no list.
    // Callable from several threads at once.
    [[nodiscard]] static WriteCancelList forModelKind(int modelKind);

    // The list of one model settings file: the non-empty names in key order, each cut to kMaxNameBytes
    // bytes, at most kMaxEntries of them; empty when the file cannot be read.
    [[nodiscard]] static WriteCancelList fromFile(const std::filesystem::path& modelSettings);

    // True when a name of the list equals name exactly (case counts).
    [[nodiscard]] bool contains(std::string_view name) const noexcept;

    [[nodiscard]] const std::vector<std::string>& names() const noexcept { return names_; }
    [[nodiscard]] std::size_t size() const noexcept { return names_.size(); }

private:
    std::vector<std::string> names_;
};

} // namespace kestrom::edit
