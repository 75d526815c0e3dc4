// The custom-parameter tool without its window: the rows of raw function-code words, the rules that turn
// what the user types into addresses, values and a reading period, the settings the rows are kept in,
// and the read, write and mock-alarm transfers through a drive-access gate.
//
// Threads: readRows runs on a worker over a copy of the addresses; everything else belongs to the
// user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

class CGetInverterData;

namespace drovane {

inline constexpr int kCustomParaRowCount = 20;
inline constexpr std::size_t kCustomCommentMax = 190; // characters
inline constexpr int kCustomPeriodMinMs = 1000;
inline constexpr int kCustomPeriodMaxMs = 10000;
// What Read and Write report when nothing was sent, which is no success: no row takes part, or a row to
// write has no value of its own.
inline constexpr short kCustomNoRows = 1;

// The wire group code of a group as the user sees it (the two digits before the point); 144 for a group
// the drive does not have.
[[nodiscard]] std::uint8_t wireGroupOf(int group) noexcept;

// An address typed as four decimal digits GGNN. A text that does not start with a number counts as 0;
// a number above 9999, or negative, becomes 9999.
struct CustomAddress {
    std::string text = "0000"; // always four digits
    std::uint8_t group = 0;    // the wire group code
    std::uint8_t number = 0;
};
[[nodiscard]] CustomAddress customAddress(std::string_view text);

// A value typed in decimal, or in hexadecimal in hex mode. Empty counts as 0; above 0xFFFF or negative
// becomes 0xFFFF, and corrected says that the edit must show the corrected text.
struct CustomValue {
    std::uint16_t value = 0;
    bool corrected = false;
};
[[nodiscard]] CustomValue customValue(std::string_view text, bool hex);
// "%X" in hex mode, else "%u".
[[nodiscard]] std::string customValueText(std::uint16_t value, bool hex);

// The reading period typed in seconds: empty counts as 1, 0 becomes 1, above 10 or negative 10.
struct CustomPeriod {
    int seconds = 1;
    bool corrected = false;
};
[[nodiscard]] CustomPeriod customPeriod(std::string_view text);
// A stored period in ms, held within 1000..10000.
[[nodiscard]] int clampCustomPeriodMs(int ms) noexcept;
// A comment cut to 190 characters on a character boundary.
[[nodiscard]] std::string cutCustomComment(std::string_view text);
// The text a comment edit shows: empty for the single blank that stands for no comment, which would
// otherwise lead whatever the user types after it.
[[nodiscard]] std::string_view shownCustomComment(std::string_view comment) noexcept;

struct CustomParaRow {
    bool enabled = false;
    bool write = false; // written by Write; its value is editable only then
    CustomAddress address;
    std::uint16_t value = 0;
    std::string comment = " ";
    bool fromDrive = false; // the value is a word read from a drive, not one the user typed
    bool blank = false;     // the word is no longer the chosen drive's: shown empty, never written
};
using CustomParaRows = std::array<CustomParaRow, kCustomParaRowCount>;

// What the settings file keeps: section "CustomParameter" of the application settings file.
struct CustomParaSettings {
    int periodMs = kCustomPeriodMinMs;
    CustomParaRows rows;
};
[[nodiscard]] CustomParaSettings loadCustomParaSettings();
void saveCustomParaSettings(const CustomParaSettings& settings);

// One enabled row as a read job copies it.
struct CustomRowAddress {
    int row = 0;
    CustomAddress address;
};
// The enabled rows' addresses, in row order.
[[nodiscard]] std::vector<CustomRowAddress> enabledAddresses(const CustomParaRows& rows);

// What a read brought back: the words of the rows read, in order, up to the first failure.
struct CustomRead {
    short result = 0;
    std::vector<std::uint16_t> words; // one for each of the first words.size() addresses
};
// Reads the addresses in order until the first failure; a stop ends the loop between rows. No address:
// kCustomNoRows and nothing sent.
[[nodiscard]] CustomRead readCustomRows(CGetInverterData& gate, int station,
                                        std::span<const CustomRowAddress> addresses,
                                        std::stop_token stop = {});
// Puts the words read into the rows whose address is still the one read. After a failure the rows not
// read that showed a word of a drive go blank: what they showed is not the drive's now.
void applyCustomRead(CustomParaRows& rows, std::span<const CustomRowAddress> addresses,
                     const CustomRead& read);
// Another drive is chosen: every row that shows a word read from a drive goes blank.
void forgetDriveWords(CustomParaRows& rows) noexcept;
// Writes every enabled row with the write flag, in order, until the first failure. None, or one of them
// blank: kCustomNoRows, and nothing is sent.
[[nodiscard]] short writeCustomRows(CGetInverterData& gate, int station, const CustomParaRows& rows);
// Writes the word 1 to H45, which makes the drive trip.
[[nodiscard]] short sendMockAlarm(CGetInverterData& gate, int station);

// The tool's own result texts, in English or Chinese.
enum class CustomParaAction { Read = 1, Write = 2, MockAlarm = 3 };
[[nodiscard]] std::string customParaMessage(CustomParaAction action, bool failed, bool chinese);
// Whether a failed transfer's result is a fault of the link (a drive that does not answer, a damaged
// answer, a port that does not open) rather than the drive's refusal or nothing sent: its message then
// says what the link found instead of blaming the address.
[[nodiscard]] bool customLinkFault(short result) noexcept;

} // namespace drovane
