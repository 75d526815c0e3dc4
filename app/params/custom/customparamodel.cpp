/*
 * Turns the texts typed into the tool's rows into addresses, values and a period, loads and saves
 * the rows, and moves their words to and from a drive through a gate. A read takes three steps:
 * enabledAddresses copies what is wanted, readCustomRows fetches the words without touching the
 * rows, and applyCustomRead merges them back. The rows' fromDrive and blank flags tie reading to
 * writing: a failed read or forgetDriveWords turns words from a drive blank, and writeCustomRows
 * refuses to send while a row it would write is blank.
 */
#include "params/custom/customparamodel.h"

#include "drive/getinverterdata.h"
#include "kestrom/result.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace drovane {

namespace {

constexpr int kAddressMax = 9999;
constexpr long long kValueMax = 0xFFFF;
constexpr int kPeriodMaxSeconds = 10;
// Already a wire code: sendMockAlarm hands it to the gate without going through wireGroupOf.
constexpr int kMockAlarmGroup = 4; // H
constexpr int kMockAlarmNumber = 45;

// Wire group codes of the groups 00..18 as the user numbers them.
constexpr std::array<std::uint8_t, 19> kLowGroups{0,  1,  2, 3, 4, 5, 18, 10, 13, 19,
                                                  11, 14, 6, 9, 7, 8, 15, 16, 17};
constexpr std::uint8_t kUnknownGroup = 144;

// Rows count from 0, so row 3 keeps its address under "Address3". Loading and saving must build
// the same keys, or stored rows are lost.
std::string rowKey(std::string_view name, int row) {
    return std::string(name) + std::to_string(row);
}

// A text whose number carries a minus sign, which a hexadecimal reading does not take.
bool negativeNumber(std::string_view text) {
    const std::string_view t = plat::trim(text);
    // A lone minus sign does not count as a negative number.
    return t.size() > 1 && t.front() == '-';
}

} // namespace

// The table serves groups 0 to 18, so 6 gives 18. Groups 87 to 93 and 95 are shifted by 160, which
// still fits a byte: 87 gives 247 and 95 gives 255. Group 94, like any other number, gives 144.
std::uint8_t wireGroupOf(int group) noexcept {
    if (group >= 0 && group < static_cast<int>(kLowGroups.size())) {
        return kLowGroups[static_cast<std::size_t>(group)];
    }
    if ((group >= 87 && group <= 93) || group == 95) {
        return static_cast<std::uint8_t>(group + 160);
    }
    return kUnknownGroup;
}

// The number is limited before it is split, so the text has exactly four digits and both parts fit
// a byte. "1234" gives group 12, wire code 6, and number 34; "512" becomes "0512", group 5 and
// number 12.
CustomAddress customAddress(std::string_view text) {
    long long number = plat::parseLeadingInt64(text);
    if (number > kAddressMax || number < 0) {
        number = kAddressMax;
    }
    const int n = static_cast<int>(number);
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%.4d", n);
    return {digits.data(), wireGroupOf(n / 100), static_cast<std::uint8_t>(n % 100)};
}

CustomValue customValue(std::string_view text, bool hex) {
    long long number = 0;
    if (hex) {
        const std::string_view t = plat::trim(text);
        // A minus sign yields -1, which sends the text into the out-of-range branch below, as in
        // decimal. The bool passed to substr is 1 for a leading plus sign, so "+1F" is parsed as
        // "1F" and gives 31.
        number = negativeNumber(t) ? -1 : plat::parseLeadingHex(t.substr(!t.empty() && t.front() == '+'));
    } else {
        number = plat::parseLeadingInt64(text);
    }
    // The comparison is made in 64 bits; narrowing first would turn 65536 into 0 instead of 65535.
    if (number > kValueMax || number < 0) {
        return {static_cast<std::uint16_t>(kValueMax), true};
    }
    return {static_cast<std::uint16_t>(number), false};
}

std::string customValueText(std::uint16_t value, bool hex) {
    return hex ? plat::formatHex(value) : plat::formatInt(value);
}

CustomPeriod customPeriod(std::string_view text) {
    // Tested before parsing, so that an empty edit is left as it is; parsed as 0 it would be
    // reported as corrected.
    if (plat::trim(text).empty()) {
        return {1, false};
    }
    const long long seconds = plat::parseLeadingInt64(text);
    if (seconds == 0) {
        return {1, true};
    }
    if (seconds > kPeriodMaxSeconds || seconds < 0) {
        return {kPeriodMaxSeconds, true};
    }
    return {static_cast<int>(seconds), false};
}

int clampCustomPeriodMs(int ms) noexcept {
    return std::clamp(ms, kCustomPeriodMinMs, kCustomPeriodMaxMs);
}

std::string cutCustomComment(std::string_view text) {
    // The limit counts characters but substr counts bytes, so the helper supplies the byte length
    // of the first 190 characters.
    return std::string(text.substr(0, plat::utf8CharsLength(text, kCustomCommentMax)));
}

// The result is a view into the caller's text and must not outlive it. Only exactly one blank is
// hidden.
std::string_view shownCustomComment(std::string_view comment) noexcept {
    return comment == " " ? std::string_view() : comment;
}

CustomParaSettings loadCustomParaSettings() {
    CustomParaSettings settings;
    settings.periodMs =
        clampCustomPeriodMs(ReadAppIniInt(inikey::kCustomParameter, "AutoTime", kCustomPeriodMinMs));
    for (int i = 0; i < kCustomParaRowCount; ++i) {
        CustomParaRow& row = settings.rows[static_cast<std::size_t>(i)];
        // Only the text is stored; passing it through customAddress again derives the wire group
        // and number.
        row.address = customAddress(ReadAppIniString(inikey::kCustomParameter, rowKey("Address", i)));
        row.enabled = ReadAppIniInt(inikey::kCustomParameter, rowKey("Checked", i), 0) > 0;
        row.write = ReadAppIniInt(inikey::kCustomParameter, rowKey("Write", i), 0) > 0;
        // Read whole: 190 characters of Chinese are far more bytes than a settings text holds.
        const std::string comment = plat::profileReadString(appIniPath(), inikey::kCustomParameter,
                                                            rowKey("Comment", i), std::string_view());
        row.comment = comment.empty() ? std::string(" ") : cutCustomComment(comment);
    }
    return settings;
}

void saveCustomParaSettings(const CustomParaSettings& settings) {
    (void)WriteAppIniInt(inikey::kCustomParameter, "AutoTime", settings.periodMs);
    for (int i = 0; i < kCustomParaRowCount; ++i) {
        const CustomParaRow& row = settings.rows[static_cast<std::size_t>(i)];
        (void)WriteAppIniString(inikey::kCustomParameter, rowKey("Address", i), row.address.text);
        (void)WriteAppIniInt(inikey::kCustomParameter, rowKey("Checked", i), row.enabled ? 1 : 0);
        (void)WriteAppIniInt(inikey::kCustomParameter, rowKey("Write", i), row.write ? 1 : 0);
        (void)WriteAppIniString(inikey::kCustomParameter, rowKey("Comment", i), row.comment);
    }
}

// Each address carries its row index, because disabled rows are left out and the position in the
// list no longer tells the row.
std::vector<CustomRowAddress> enabledAddresses(const CustomParaRows& rows) {
    std::vector<CustomRowAddress> addresses;
    for (int i = 0; i < kCustomParaRowCount; ++i) {
        const CustomParaRow& row = rows[static_cast<std::size_t>(i)];
        if (row.enabled) {
            addresses.push_back({i, row.address});
        }
    }
    return addresses;
}

CustomRead readCustomRows(CGetInverterData& gate, int station, std::span<const CustomRowAddress> addresses,
                          std::stop_token stop) {
    CustomRead read;
    if (addresses.empty()) {
        read.result = kCustomNoRows;
        return read;
    }
    for (const CustomRowAddress& a : addresses) {
        if (stop.stop_requested()) {
            // A stopped read must not pass for a complete one, so its result is not 0. The words
            // read so far are kept.
            read.result = kCustomNoRows;
            break;
        }
        short value = 0;
        short status = 0;
        read.result = gate.ReadOneFunction(station, a.address.number, a.address.group, &value, &status);
        // Leaving before the push keeps words[i] paired with addresses[i].
        if (read.result != 0) {
            break;
        }
        read.words.push_back(static_cast<std::uint16_t>(value));
    }
    return read;
}

// With rows 0, 3 and 7 requested and the second read failing, words holds one entry: row 0 takes
// it, and rows 3 and 7 go blank if they held a word from a drive.
void applyCustomRead(CustomParaRows& rows, std::span<const CustomRowAddress> addresses,
                     const CustomRead& read) {
    const std::size_t count = std::min(read.words.size(), addresses.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CustomRowAddress& a = addresses[i];
        if (a.row < 0 || a.row >= kCustomParaRowCount) {
            continue;
        }
        CustomParaRow& row = rows[static_cast<std::size_t>(a.row)];
        // An address may be edited while the read is under way; the word then belongs to the old
        // address and is dropped.
        if (row.address.text == a.address.text) {
            row.value = read.words[i];
            row.fromDrive = true;
            row.blank = false;
        }
    }
    if (read.result == 0) {
        return;
    }
    for (std::size_t i = count; i < addresses.size(); ++i) {
        const int index = addresses[i].row;
        // A value the user typed is not from the drive and stays valid after a failed read.
        if (index >= 0 && index < kCustomParaRowCount && rows[static_cast<std::size_t>(index)].fromDrive) {
            rows[static_cast<std::size_t>(index)].blank = true;
        }
    }
}

void forgetDriveWords(CustomParaRows& rows) noexcept {
    for (CustomParaRow& row : rows) {
        // Rows already blank stay so, and typed values are kept for the new drive.
        row.blank = row.blank || row.fromDrive;
    }
}

short writeCustomRows(CGetInverterData& gate, int station, const CustomParaRows& rows) {
    // A blank row holds a word of another drive, or of a read that failed: none of it is sent.
    if (std::ranges::any_of(rows,
                            [](const CustomParaRow& row) { return row.enabled && row.write && row.blank; })) {
        return kCustomNoRows;
    }
    // Stays the result when no row is both enabled and flagged for writing, so that an empty write
    // is not reported as success.
    short result = kCustomNoRows;
    for (const CustomParaRow& row : rows) {
        if (!row.enabled || !row.write) {
            continue;
        }
        std::array<unsigned char, 4> response{};
        result = gate.PrimitiveWrite(static_cast<short>(station), row.address.number, row.address.group,
                                     &row.value, response.data());
        // Rows written before the failure stay written; nothing is rolled back.
        if (result != 0) {
            break;
        }
    }
    return result;
}

short sendMockAlarm(CGetInverterData& gate, int station) {
    constexpr std::uint16_t kTrip = 1;
    std::array<unsigned char, 4> response{};
    return gate.PrimitiveWrite(static_cast<short>(station), kMockAlarmNumber, kMockAlarmGroup, &kTrip,
                               response.data());
}

bool customLinkFault(short result) noexcept {
    // Positive results are the link library's own; the drive's refusals are negative.
    return (result > 0 && result != kCustomNoRows) || result == SRVPRD_ERR_LINK_OPEN;
}

std::string customParaMessage(CustomParaAction action, bool failed, bool chinese) {
    using Texts = std::array<std::string_view, 6>;
    // Read success, read failure, write success, write failure, mock alarm success, mock alarm failure.
    static constexpr Texts kEnglish{
        "Parameter read successfully! ", "Parameter read failed! \nPlease check the access address. ",
        "Parameter write success!",      "Parameter write failed! \nPlease check the address and value. ",
        "Mock alarm write success!",     "Mock alarm write failed! \nPlease retry. "};
    static constexpr Texts kChinese{"参数读取成功！",     "参数读取失败！\n请检查访问地址。",
                                    "参数写入成功！",     "参数写入失败！\n请检查访问地址及数值。",
                                    "模拟故障写入成功！", "模拟故障写入失败！\n请重试。"};
    // Texts come in pairs of success and failure, in the order of the enum, which starts at 1. A
    // failed write gives (2 - 1) * 2 + 1 = 3, the fourth text.
    const auto index = static_cast<std::size_t>((static_cast<int>(action) - 1) * 2 + (failed ? 1 : 0));
    return std::string((chinese ? kChinese : kEnglish).at(index));
}

} // namespace drovane
