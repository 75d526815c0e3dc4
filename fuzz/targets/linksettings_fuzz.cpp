// The link settings file KORV.SET: any text reads into settings a link can open with, and the settings
// written back read back the same (a port beyond COM255 is written as COM1) and are judged a settings file
// by the program, which tells of a damaged one at start.
#include "fuzz/harness.h"
#include "kestrom/linksettings.h"
#include "settings/linksettingsfile.h"

#include <cstring>

namespace {

constexpr unsigned kHighestPortIndex = 254;

void prepare(const testsupport::ProgramFolder& folder) {
    folder.copyShipped("resENG.DLL");
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
}

bool operator==(const SPrdSup_Data& a, const SPrdSup_Data& b) noexcept {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void run(std::string_view input) {
    (void)fuzz::folder().write("KORV.SET", input);
    SPrdSup_Data read{};
    fuzz::check(srvPrd_Set_Rd(&read) == 0, "a settings file that can be read is read");
    fuzz::check(read.nModelKind == 0, "the model kind is not read from the file");
    fuzz::check(read.nBaudRate >= 0 && read.nBaudRate < SRVPRD_BAUD_COUNT, "the baud rate is one of five");
    fuzz::check(read.nComPort >= 0, "the port is COM1 or above");

    (void)drovane::holdsLinkSettings(input);

    fuzz::check(srvPrd_SetOnc_Wt(&read) == 0, "the settings are written");
    fuzz::check(drovane::holdsLinkSettings(fuzz::folder().read("KORV.SET")),
                "the settings written are no damaged file");
    SPrdSup_Data back{};
    fuzz::check(srvPrd_Set_Rd(&back) == 0, "the settings written are read");
    SPrdSup_Data expected = read;
    if (static_cast<unsigned>(read.nComPort) > kHighestPortIndex) {
        expected.nComPort = 0;
    }
    fuzz::check(back == expected, "the settings written read back as they were");
}

void writeSeeds(const std::filesystem::path& seeds) {
    const SPrdSup_Data settings[] = {
        {0, 0, 3, 2, 500, {0, 0, 0, 0, 0, 0}},
        {3, 11, 0, 7, 1500, {1, 2, 3, 4, 5, 6}},
        {5, 254, 4, -1, 999, {0, 0, 0, -7, 100000, 0}},
        {0, 1, 2, 2, 12345, {0, 0, 0, 0, 1, 1}},
    };
    int n = 0;
    for (const SPrdSup_Data& s : settings) {
        fuzz::check(srvPrd_SetOnc_Wt(&s) == 0, "a seed is written");
        fuzz::saveSeed(seeds, "written" + std::to_string(++n) + ".SET", fuzz::folder().read("KORV.SET"));
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
