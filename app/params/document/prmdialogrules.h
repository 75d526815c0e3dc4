// The rules of the parameter view's small dialogs that need no widget: which write command a write
// radio chooses, how the write-scope controls start, the read dialog's source line and the find text's
// limit.
#pragma once

#include <string>
#include <string_view>

namespace drovane {

// The view's write commands, as the write radios choose them.
inline constexpr unsigned kWriteChangedCommand = 32862;
inline constexpr unsigned kWriteAllCommand = 32863;
inline constexpr unsigned kWriteDifferingCommand = 32884;

// The write command of a write radio (2597 changed, 2598 differing, 2599 all); 0 for any other id.
[[nodiscard]] unsigned writeCommandOf(int radio) noexcept;

// How the write-scope controls start: the radio checked, the re-read box, and which of them the user
// may change. The restricted dialog writes all codes and never reads them back.
struct WriteScopeState {
    int checkedRadio = 0; // 0: none, as with a chosen radio that is not one of the three
    bool reread = false;
    bool changedEnabled = true;   // radio 2597
    bool differingEnabled = true; // radio 2598
    bool rereadEnabled = true;    // check box 2600
    bool operator==(const WriteScopeState&) const = default;
};
[[nodiscard]] WriteScopeState writeScopeState(int writeRadio, int reread, bool restricted) noexcept;

// The read dialog's line on its source: format (the template's text, "%s") with the source's name in
// lower case (ASCII letters; other characters stay).
[[nodiscard]] std::string readSourceText(std::string_view format, std::string_view sourceName);

// The read dialog's reload box: checked as the member says; with connection target 2 (the single-row
// connection file) it is unchecked and locked.
struct ReloadBoxState {
    bool checked = false;
    bool enabled = true;
    bool operator==(const ReloadBoxState&) const = default;
};
[[nodiscard]] ReloadBoxState reloadBoxState(int reload, int connectTarget) noexcept;

// The longest text the find dialog takes, in characters.
inline constexpr std::size_t kFindTextMax = 255;
// text cut to kFindTextMax characters (a UTF-8 character is never split).
[[nodiscard]] std::string cutFindText(std::string_view text);

} // namespace drovane
