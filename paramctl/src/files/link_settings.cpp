/*
 * Translates between the settings line of the link settings file and an SPrdSup_Data. Reading sets
 * the defaults first, picks the line out of the file and lets the parser overwrite the fields it
 * accepts. Writing formats the struct anew below a title from the language library and commits
 * both lines as one atomic file. Port and baud rate are indexes in the struct but texts in the
 * file.
 */
#include "files/link_settings.h"

#include "files/language_text.h"
#include "fixedfiles.h"
#include "kestrom/result.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "platform/text.h"
#include "table/fields.h"

#include <climits>

namespace kestrom::files {

// Baud texts by baud index.
constexpr std::string_view kBaudTexts[SRVPRD_BAUD_COUNT] = {"2400", "4800", "9600", "19200", "38400"};

namespace {

constexpr int kTitle = 27001;
constexpr std::size_t kLineBytes = 499;
constexpr int kSettingsFields = 11;
constexpr int kBaudDefault = 3;
constexpr int kStationFieldDefault = 2;
constexpr int kTimeOutDefault = 2;
constexpr int kMaxModelKind = 5;
constexpr unsigned kMaxPortIndex = 254;

// Seconds with a decimal fraction ("1.5", "2", "0.25s") as whole milliseconds, cut, not rounded, and
// computed from the digits so that "1.1" gives 1100 exactly.
int secondsText(std::string_view s) noexcept {
    s = plat::trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long ms = 0;
    std::size_t i = 0;
    // The bound on ms stops the loop soon after INT_MAX is passed, so neither a long row of digits
    // nor the multiplication by 1000 can overflow the long long. The result is cut to INT_MAX
    // below.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && ms <= INT_MAX; ++i) {
        ms = ms * 10 + (s[i] - '0');
    }
    ms *= 1000;
    if (i < s.size() && s[i] == '.') {
        // The scale runs 100, 10, 1 and then 0, which ends the loop: "0.2579" adds 200, 50 and 7,
        // and the 9 is dropped.
        long long scale = 100;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9' && scale > 0; ++i, scale /= 10) {
            ms += (s[i] - '0') * scale;
        }
    }
    ms = ms > INT_MAX ? INT_MAX : ms;
    return static_cast<int>(negative ? -ms : ms);
}

int timeOutOf(std::string_view field) noexcept {
    // "250ms" is taken as 250, while "1.5s" or a bare "1.5" counts as seconds and gives 1500.
    return field.find("ms") != std::string_view::npos ? plat::parseLeadingInt(field) : secondsText(field);
}

std::string path() {
    // An empty string stands for a path that could not be formed. Both the reader and the writer
    // turn it into SRVPRD_ERR_FILE.
    return fixedFilePath(kestrom::kLinkSettingsFileId, SRVPRD_PATH_SIZE - 1).value_or(std::string());
}

} // namespace

SPrdSup_Data defaultLinkSettings() noexcept {
    SPrdSup_Data sup{};
    sup.nBaudRate = kBaudDefault;
    sup.nStationField = kStationFieldDefault;
    sup.nTimeOut = kTimeOutDefault;
    return sup;
}

void parseSettingsLine(std::string_view line, SPrdSup_Data& sup) noexcept {
    std::size_t pos = 0;
    for (int field = 1; field <= kSettingsFields; ++field) {
        const table::ShortField f = table::takeShortField(line, pos);
        if (f.end) {
            return;
        }
        pos = f.next;
        const std::string_view text = f.field;
        if (field == 2 && text.starts_with("COM")) {
            const int port = plat::parseLeadingInt(text.substr(3));
            if (port >= 1) {
                sup.nComPort = port - 1; // "COM0" names no port
            }
        } else if (field == 3) {
            // The text must match exactly. An unknown rate leaves the index that sup already
            // holds.
            for (int i = 0; i < SRVPRD_BAUD_COUNT; ++i) {
                if (text == kBaudTexts[i]) {
                    sup.nBaudRate = i;
                }
            }
        } else if (field == 4) {
            sup.nStationField = plat::parseLeadingInt(text);
        } else if (field == 5) {
            sup.nTimeOut = timeOutOf(text);
        } else if (field >= 6) {
            sup.nOption[field - 6] = plat::parseLeadingInt(text);
        }
    }
}

std::string timeOutText(int milliseconds) {
    // Tenths are used only where they lose nothing: 1500 gives "1.5s", but 1550 gives "1550ms".
    // Both read back as the same number through timeOutOf.
    if (milliseconds < 1000 || milliseconds % 100 != 0) {
        return plat::formatInt(milliseconds) + "ms";
    }
    return plat::formatInt(milliseconds / 1000) + "." + plat::formatInt(milliseconds / 100 % 10) + "s";
}

std::string settingsLine(const SPrdSup_Data& sup) {
    // A model kind outside 0 to kMaxModelKind is written as 0.
    const int modelKind = sup.nModelKind >= 0 && sup.nModelKind <= kMaxModelKind ? sup.nModelKind : 0;
    // As unsigned, a negative index becomes a huge one, so a single comparison catches both ends:
    // -1 and 255 are written as COM1, 254 as COM255.
    const unsigned port = static_cast<unsigned>(sup.nComPort);
    std::string line =
        plat::formatInt(modelKind) + ",COM" + plat::formatInt(port > kMaxPortIndex ? 1 : port + 1);
    line += ",";
    line += baudRateText(sup.nBaudRate);
    line += "," + plat::formatInt(sup.nStationField) + "," + timeOutText(sup.nTimeOut);
    for (const int option : sup.nOption) {
        line += "," + plat::formatInt(option);
    }
    return line;
}

short readLinkSettings(SPrdSup_Data& sup) {
    sup = defaultLinkSettings();
    const std::string file = path();
    const auto bytes = file.empty() ? std::nullopt : plat::readFileBytes(file);
    if (!bytes) {
        return SRVPRD_ERR_FILE;
    }
    plat::LineReader reader(*bytes);
    const auto first = reader.next();
    const auto second = reader.next();
    // The settings stand on the second line, below the title. A file of one line is read as
    // settings without a title.
    const std::string_view line = second ? *second : first.value_or(std::string_view());
    parseSettingsLine(line.substr(0, kLineBytes), sup);
    return 0;
}

short writeLinkSettings(const SPrdSup_Data& sup) {
    const std::string file = path();
    plat::AtomicFile out;
    if (file.empty() || !out.open(file)) {
        return SRVPRD_ERR_FILE;
    }
    plat::LineWriter text;
    text.line(withoutLineEnd(languageText(kTitle)));
    text.line(settingsLine(sup));
    // Until the commit the old file stays in place, so a failed write does not leave half a
    // settings file.
    if (!out.write(text.text()) || !out.commit()) {
        return SRVPRD_ERR_WRITE;
    }
    return 0;
}

} // namespace kestrom::files

std::string_view kestrom::baudRateText(int index) noexcept {
    using kestrom::files::kBaudTexts;
    return index >= 0 && index < SRVPRD_BAUD_COUNT ? kBaudTexts[index] : kBaudTexts[SRVPRD_BAUD_COUNT - 1];
}
