// The connection files KORV.CST and REZ.CON: any text reads into rows whose values lie in their ranges and
// whose names end inside their fields; a table read whole writes a file that reads back the same, one
// that was not a connection file holds nothing, and one whose read failed part-way is never written over a
// file.
#include "fuzz/harness.h"
#include "kestrom/connectedset.h"
#include "platform/lineio.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

void prepare(const testsupport::ProgramFolder& folder) {
    folder.copyShipped("resENG.DLL");
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
}

bool isRow(int row) noexcept {
    return row >= 0 && row <= SRVPRD_CONNECTION_ROWS;
}

void checkRanges(const CConnectedSetData& table) {
    fuzz::check(isRow(table.m_nConnectionNo) && isRow(table.m_nDPNetConnectionNo),
                "the selected and the DP-NET row are rows");
    fuzz::check(table.m_nDPNetConnect == 0 || table.m_nDPNetConnect == 1, "the DP-NET flag is 0 or 1");
    for (const stConnectedSet& r : table.m_Row) {
        fuzz::check(fuzz::endsInside(r.szName), "a row's name ends inside its field");
        fuzz::check(r.nStation >= 0 && r.nStation <= SRVPRD_STATION_SIMULATOR && r.nStation2 >= 0 &&
                        r.nStation2 <= SRVPRD_STATION_SIMULATOR,
                    "a row's stations are 0 to 256");
        fuzz::check((r.nEnable == 0 || r.nEnable == 1) && (r.nFlag == 0 || r.nFlag == 1) && r.nState >= 0 &&
                        r.nState <= 2,
                    "a row's flags and state lie in their ranges");
    }
}

// The row as written and read back: a name's CR and LF are written as blanks.
bool sameRowWritten(const stConnectedSet& a, const stConnectedSet& b) {
    return a.nEnable == b.nEnable && a.nStation == b.nStation && a.nStation2 == b.nStation2 &&
           a.nFlag == b.nFlag && a.nState == b.nState && plat::oneLine(a.szName) == plat::oneLine(b.szName);
}

bool sameTable(const CConnectedSetData& a, const CConnectedSetData& b) {
    return a.m_nConnectionNo == b.m_nConnectionNo && a.m_nDPNetConnectionNo == b.m_nDPNetConnectionNo &&
           a.m_nDPNetConnect == b.m_nDPNetConnect && a.m_nReadingFirstTime == b.m_nReadingFirstTime &&
           std::equal(std::begin(a.m_Row), std::end(a.m_Row), std::begin(b.m_Row), sameRowWritten);
}

std::string outPath(std::string_view name) {
    const auto out = fuzz::folder() / "written";
    std::filesystem::create_directories(out);
    return (out / std::string(name)).string();
}

void run(std::string_view input) {
    std::string path = fuzz::folder().write("FUZZ.CST", input).string();
    CConnectedSetData table;
    const int result = table.readData(path.data());
    checkRanges(table);
    if (result == 0) {
        std::string first = outPath("FIRST.CST");
        std::string second = outPath("SECOND.CST");
        fuzz::check(table.writeData(first.data()) == 0, "a table read whole is written");
        CConnectedSetData back;
        fuzz::check(back.readData(first.data()) == 0, "the written file is read");
        fuzz::check(sameTable(table, back), "the written file reads back the same");
        fuzz::check(back.writeData(second.data()) == 0, "the table read back is written");
        fuzz::check(plat::readFileBytes(first) == plat::readFileBytes(second),
                    "the file read back is written the same");
    } else if (result == -3) {
        std::string kept = outPath("KEPT.CST");
        (void)fuzz::folder().write("written/KEPT.CST", "a good file");
        fuzz::check(table.writeData(kept.data()) == -1, "a table read part-way is not written");
        fuzz::check(fuzz::folder().read("written/KEPT.CST") == "a good file", "the file stays whole");
    } else {
        fuzz::check(result == -1, "a read fails with -1 or -3");
        fuzz::check(sameTable(table, CConnectedSetData()), "a file that is no connection file gives nothing");
    }
}

// A table of every kind of row, written.
void writeSeeds(const std::filesystem::path& seeds) {
    CConnectedSetData table;
    const struct {
        int row;
        int station;
        const char* name;
        int state;
    } rows[] = {{1, 256, "Simulator", 2}, {2, 1, "Pump 1", 1}, {5, 247, "Fan, hall", 0}, {32, 12, "", 2}};
    for (const auto& r : rows) {
        stConnectedSet row{};
        row.nEnable = 1;
        row.nStation = r.station;
        row.nState = r.state;
        std::strncpy(row.szName, r.name, sizeof row.szName - 1);
        (void)table.setConntectionInf(r.row, &row, 0);
    }
    (void)table.setConnectionNo(2);
    (void)table.setDPNetConnectionNo(5);
    table.setDP_NET_Connect(1);
    std::string path = outPath("SEED.CST");
    fuzz::check(table.writeData(path.data()) == 0, "the seed is written");
    fuzz::saveSeed(seeds, "written.CST", plat::readFileBytes(path).value_or(""));
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
