// The trace source catalogue: the input is the [Scope_Source_Type] of a model settings file, then, after
// a NUL, the unit list grpydim.csv. The unit list read alone has as many names as its second line has
// fields, each without its blanks; the catalogue loaded through the program's own load keeps its counts
// and texts inside their room, and a record's unit name is the list's name of its unit number.
#include "fuzz/harness.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/unitlist.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace drovane;

// Both the number of ScopeEnable_Inverter switches that prepare turns on and the ScopeEnableNum it
// writes, so the two agree.
constexpr int kTypes = 3; // types 0 and 1 read settings file 0, type 2 file 1

// Opened binary, so that line ends and NULs reach the disk unchanged, and truncated, so that a
// short input leaves no tail of the longer one before it.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fuzz::check(static_cast<bool>(out), "the input's file is written");
}

// Blanks are looked for at the two ends of a name alone; one inside, as in "a b", passes. An empty
// name is let through first, because front() and back() may not be called on an empty string.
void checkUnitList(std::string_view bytes) {
    const UnitList list = parseUnitList(bytes);
    for (const std::string& name : list.names) {
        fuzz::check(name.find('\n') == std::string::npos, "a unit name holds no line end");
        fuzz::check(name.empty() || (name.front() != ' ' && name.back() != ' '), "a unit name has no blanks");
    }
}

bool analogTextsEndInside(const TraceAnalogSource& r) {
    return fuzz::endsInside(r.szFormula.bytes()) && fuzz::endsInside(r.szName.bytes()) &&
           fuzz::endsInside(r.szFormula2.bytes()) && fuzz::endsInside(r.szUnitName.bytes());
}

// Loads the catalogue from the files in the program folder, so run must have written them first.
// unitBytes must be the same bytes as grpydim.csv, since they are parsed again here to judge the
// loaded unit names.
void checkCatalog(std::string_view unitBytes) {
    // A new, value-initialised catalogue for each input: no record left by the input before can
    // pass for one just loaded.
    const auto catalog = std::make_unique<TraceSourceCatalog>();
    CScopeCommon scope;
    scope.LoadAnalogCatalog(catalog->analog);
    scope.LoadDigitalCatalog(catalog->digital);
    const UnitList units = parseUnitList(unitBytes);
    // Goes through all the inverter types, not just the kTypes switched on, so the records of a
    // type that is off are held to the same rules.
    for (int type = 0; type < kTraceInverterTypes; ++type) {
        const AnalogSourceRecords& records = catalog->analog[static_cast<std::size_t>(type)];
        // GetAnalogCount numbers the types from 1 while the catalogue's arrays start at 0: records
        // of index 0 belong to type 1 here.
        const int count = scope.GetAnalogCount(type + 1);
        fuzz::check(count >= 0 && count <= kAnalogSourcesPerType, "a type's analog count fits its records");
        for (int n = 0; n < kAnalogSourcesPerType; ++n) {
            const TraceAnalogSource& r = records[static_cast<std::size_t>(n)];
            // Holds both ways: with a count of 3, records 0 to 2 must be present and each one from
            // 3 on absent, so a gap fails as well as a surplus.
            fuzz::check(r.isPresent() == (n < count), "the records loaded are the first of the count");
            fuzz::check(analogTextsEndInside(r), "an analog record's texts end inside their fields");
            // Unit numbers start at 1, so unit 1 is names[0]. Number 0 and numbers past the end of
            // the list have no name to compare with and are passed over.
            if (r.isPresent() && r.nUnitNo >= 1 && r.nUnitNo <= units.names.size()) {
                const std::string& name = units.names[r.nUnitNo - 1u];
                fuzz::check(name.starts_with(r.szUnitName.view()),
                            "a unit name is the list's, cut to its field");
            }
            // Asked for each n, also past the count. Finding nothing is no failure; a source that
            // is found must carry the name of the record at that index.
            if (const auto source = scope.GetAnalogSource(&records, 600, n)) {
                fuzz::check(source->name == r.szName.view(), "a looked-up source is its record");
            }
        }
        const TraceDigitalPart& part = catalog->digital[static_cast<std::size_t>(type)];
        fuzz::check(part.nBlockCount >= 0 && part.nBlockCount <= kDigitalBlocksPerType,
                    "a type's digital blocks fit their room");
        // Visits each block and each entry in the room, not just those counted, so unused ones
        // must hold ended texts too.
        for (const TraceDigitalBlock& block : part.blocks) {
            fuzz::check(block.nCount >= 0 && block.nCount <= kDigitalEntriesPerBlock &&
                            fuzz::endsInside(block.szName.bytes()),
                        "a digital block's entries and name fit their room");
            fuzz::check(
                std::all_of(block.entries.begin(), block.entries.end(),
                            [](const TraceDigitalSource& e) { return fuzz::endsInside(e.szName.bytes()); }),
                "a digital entry's name ends inside its field");
        }
    }
}

void prepare(const testsupport::ProgramFolder& folder) {
    // The plain key and the _ENG key name the same file, so the load reaches the input whichever
    // of the two it reads.
    std::string ini = "[INIFILE]\r\nIniFile0=FUZZ0.INI\r\nIniFile0_ENG=FUZZ0.INI\r\nIniFile1=FUZZ1.INI\r\n"
                      "IniFile1_ENG=FUZZ1.INI\r\n[Oscilloscope]\r\nScopeEnableNum=" +
                      std::to_string(kTypes) + "\r\n";
    for (int type = 0; type < kTypes; ++type) {
        ini += "ScopeEnable_Inverter" + std::to_string(type) + "=1\r\n";
    }
    // One maximum is a number and the other is not, so the load meets both kinds of value.
    ini += "[Scope_Source_Type]\r\nAnalogMaxValue1_2=1200\r\nAnalogMaxValue2_2=abc\r\n";
    writeFile(folder / "TevraINV.ini", ini);
    // Type 2's file stays the shipped one, so that a catalogue of two files is loaded.
    folder.copyShipped("MDL_FP_ENG.INI");
    // copy_file without an overwrite option throws if the target exists, so the folder must not
    // hold a FUZZ1.INI yet.
    std::filesystem::copy_file(folder / "MDL_FP_ENG.INI", folder / "FUZZ1.INI");
}

// Splits at the first NUL; later ones stay in the unit list. Without a NUL, substr(0, npos) takes
// the whole input as settings and the list is empty. Both files are written even when empty, so
// nothing of the last input is loaded again.
void run(std::string_view input) {
    const std::size_t end = input.find('\0');
    const std::string_view settings = input.substr(0, end);
    const std::string_view units = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    checkUnitList(units);
    writeFile(fuzz::folder() / "FUZZ0.INI", settings);
    writeFile(fuzz::folder() / "grpydim.csv", units);
    checkCatalog(units);
}

void writeSeeds(const std::filesystem::path& seeds) {
    const auto shipped = [](const char* name) {
        std::ifstream in(testsupport::builtProgramFolder() / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string units = shipped("grpydim.csv");
    for (const char* name : {"MDL_FP_ENG.INI", "MDL_STD_ENG.INI", "MDL_FP.INI"}) {
        // The NUL is appended as a char: as the string literal "\0" it would add nothing, and run
        // would find no place to split.
        fuzz::saveSeed(seeds, std::string(name) + ".units", shipped(name) + '\0' + units);
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
