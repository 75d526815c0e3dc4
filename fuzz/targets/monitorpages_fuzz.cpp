// The drive monitor's pages and the multi-drive monitor: the input is a model settings file, then, after a
// NUL, what a drive answers. Every table loaded stays within its room, every plan within its limits, every
// text within its field; a word that cannot be converted leaves its cell, and a read that fails shows
// nothing of its words.
#include "fuzz/harness.h"
#include "kestrom/connectedset.h"
#include "monitor/multi/multimonitoritems.h"
#include "monitor/multi/multimonitorpass.h"
#include "monitor/sheet/alarmdisplay.h"
#include "monitor/sheet/dmbreakdowndata.h"
#include "monitor/sheet/iomonitordata.h"
#include "monitor/sheet/meterdata.h"
#include "monitor/sheet/systemmonitordata.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using namespace drovane;

// A model kind whose settings file is entry 0 of [INIFILE].
constexpr int kModelKind = 3;
// AnsweringDrive ignores the station it is asked for, so this number only has to agree between the
// connection row and the reads.
constexpr int kStation = 1;
// The name must stay the same as the one prepare writes under IniFile0 and IniFile0_ENG, or the
// loaders would look for a file that run never writes.
constexpr std::string_view kModelFile = "FUZZMDL.INI";
// Longer than any text the parameter library makes of a word, two of them joined included.
constexpr std::size_t kLongestText = 64;
// The fields of a multi-drive monitor item's name and code, their terminators included.
constexpr std::size_t kItemNameField = 40;
constexpr std::size_t kItemCodeField = 20;

// A drive that answers from the input's bytes: each exchange takes one byte that says whether it fails,
// answers one item short or answers whole, then two bytes a word. Past the end every word is 0.
class AnsweringDrive final : public DriveAccess {
public:
    // Only a view is kept, so the input must outlive the drive. Each check builds its own drive
    // from the same answers and therefore starts again at their first byte.
    explicit AnsweringDrive(std::string_view answers) : answers_(answers) {}

    // A success takes three bytes and a failure one. Value and status are zeroed first, so a
    // failed read leaves no stale word behind.
    short readOne(int, int, int, short* value, short* status) override {
        *value = 0;
        *status = 0;
        if (fails()) {
            return -71;
        }
        *value = static_cast<short>(nextWord());
        return 0;
    }
    short readMonitor(int, int n, const unsigned char*, const unsigned char*, int* count, short* status,
                      unsigned short* values, unsigned short* states) override {
        *count = 0;
        *status = 0;
        // All n entries are cleared before any outcome is chosen, so the caller's arrays must hold
        // n even when the call is refused. The states stay 0 on every path; only values ever
        // carries input.
        std::fill_n(values, n, 0);
        std::fill_n(states, n, 0);
        // A refused size returns before a byte is taken, so the next exchange still starts where
        // this one would have.
        if (n < 0 || n > 21) {
            return -1;
        }
        // The low four bits choose the outcome: 0x01 or 0x11 fails, 0x02 or 0x12 answers one
        // short, anything else answers whole. With n = 5 and 0x02, count is 4 and the fifth value
        // keeps the 0 it was filled with.
        const std::uint8_t how = nextByte();
        if (how % 16 == 1) {
            return -71;
        }
        *count = how % 16 == 2 && n > 0 ? n - 1 : n;
        for (int i = 0; i < *count; ++i) {
            values[i] = nextWord();
        }
        return 0;
    }
    // Writes are refused without using up an answer byte, so they cannot shift the words that
    // later reads get.
    short writeOne(int, const SPrdFnc_Data&, short* status) override {
        *status = 0;
        return -71;
    }
    short openLink(short, int* link) override {
        *link = 0;
        return -14;
    }
    short primitiveAccess(int, int, int, int, int, int, int, int, int, int, int, const void*, int,
                          void*) override {
        return -14;
    }
    short closeLink(int) override { return 0; }

private:
    // The byte is used up whether or not it means failure. Past the end it is 0, so an exhausted
    // input gives successful exchanges of zeros, not failures.
    bool fails() { return nextByte() % 16 == 1; }
    std::uint8_t nextByte() {
        if (answers_.empty()) {
            return 0;
        }
        const auto byte = static_cast<std::uint8_t>(answers_.front());
        answers_.remove_prefix(1);
        return byte;
    }
    // The low byte comes first: 0x25 then 0x01 gives 0x0125. It is read in a statement of its own
    // because the operands of | have no fixed order of evaluation, and two calls in one expression
    // could swap the bytes.
    std::uint16_t nextWord() {
        const std::uint16_t low = nextByte();
        return static_cast<std::uint16_t>(low | (nextByte() << 8));
    }

    std::string_view answers_;
};

// Binary mode keeps the input's line ends as they are, and truncation drops what a longer earlier
// input left. The stream closes on return, so the loaders then read a complete file.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fuzz::check(static_cast<bool>(out), "the model settings file is written");
}

void checkMultiMonitor(std::string_view answers) {
    const std::vector<MultiMonitorItem> items = loadMultiMonitorItems(kModelKind);
    fuzz::check(items.size() <= kMaxMultiMonitorItems, "the items fit the table");
    for (const MultiMonitorItem& item : items) {
        fuzz::check(item.name.size() < kItemNameField && item.code.size() < kItemCodeField,
                    "an item's texts fit their fields");
    }
    const StationPlan plan = planStation(items);
    fuzz::check(plan.rows.size() == plan.codeOf.size(), "every shown row has its code position");
    fuzz::check(plan.codes.size() <= StationPlan::kMaxCodes, "a station's codes fit its list");
    const auto codes = static_cast<int>(plan.codes.size());
    // A position of -1 means no code and is accepted. With 5 codes, -1 to 4 pass and 5 does not.
    // The size is cast to int above so that the comparison with -1 stays signed.
    const auto inList = [codes](int position) { return position >= -1 && position < codes; };
    fuzz::check(std::all_of(plan.codeOf.begin(), plan.codeOf.end(), inList) && inList(plan.q50) &&
                    inList(plan.u97) && inList(plan.n03) && inList(plan.m16) && inList(plan.u98),
                "every position of the plan lies in its list");
    // Only rows with a code of their own count here; rows at -1 and the five single positions such
    // as q50 are left out.
    fuzz::check(std::count_if(plan.codeOf.begin(), plan.codeOf.end(), [](int p) { return p >= 0; }) <=
                    StationPlan::kMaxShown,
                "at most the shown items the column holds are read");

    // Read as the monitor reads a drive of a connection row that answered the probe.
    AnsweringDrive drive(answers);
    CGetInverterData gate(drive);
    CConnectedSetData table;
    stConnectedSet row{};
    row.nEnable = 1;
    row.nStation = kStation;
    row.nState = SRVPRD_ROW_PRESENT;
    fuzz::check(table.setConntectionInf(1, &row, 0) == 0, "the connection row is set");
    RunStatusByKind runStatus;
    const StationColumn column = ReadStation(table, 1, items, plan, gate, runStatus, {});
    fuzz::check(column.cells.size() == plan.rows.size(), "one cell for each shown row");
    // Rows, codeOf and cells are parallel lists under one index, which is why their sizes are
    // compared before this loop.
    for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const auto& cell = column.cells[r];
        if (plan.codeOf[r] < 0 || !cell) {
            continue; // no word of its own, or the cell keeps its text
        }
        fuzz::check(column.read == StationRead::Read || cell->empty(),
                    "a read that fails shows none of its words");
        fuzz::check(cell->find('\0') == std::string::npos && cell->size() < kLongestText,
                    "a value text ends inside the buffer it was made in");
    }
}

void checkMeter(std::string_view answers) {
    AnsweringDrive drive(answers);
    CMeterData data(drive, kModelKind);
    data.LoadSettings();
    const MeterSettings& settings = data.settings();
    fuzz::check(settings.items.size() <= CMeterData::kMaxItems, "the data items fit the table");
    for (const DataMonitorItem& item : settings.items) {
        fuzz::check(item.title.size() < CMeterData::kTitleBytes && item.unit.size() < CMeterData::kUnitBytes,
                    "a data item's texts fit their fields");
    }
    // The first kFixedItems slots ask for their own number; the others take a chosen entry less 8,
    // so a stored 12 asks for 4. The index k - 8 needs kFixedItems to be at least 8, since a
    // smaller k would wrap to a huge index in the cast.
    std::array<int, CMeterData::kSlots> slots{};
    for (int k = 0; k < CMeterData::kSlots; ++k) {
        slots[static_cast<std::size_t>(k)] =
            k < CMeterData::kFixedItems ? k : settings.chosen[static_cast<std::size_t>(k - 8)] - 8;
    }
    const MeterReadOutcome outcome = data.ReadValues(kStation, slots);
    // Checked before the outcome is looked at, because the list must fit even when the read fails.
    fuzz::check(data.codeList().size() <= CMeterData::kMaxCodes, "the data page's codes fit its list");
    if (outcome != MeterReadOutcome::Read) {
        return;
    }
    for (int k = 0; k < CMeterData::kSlots; ++k) {
        // A slot may have no text at all, but a text that is there must not be empty.
        if (const auto text = data.slotText(k)) {
            fuzz::check(!text->empty() && text->size() < kLongestText, "a slot's text fits its box");
        }
    }
}

void checkSystem(std::string_view answers) {
    AnsweringDrive drive(answers);
    CDSystemMonitorData data(drive, kModelKind);
    (void)data.LoadSettings();
    data.BuildRequest();
    fuzz::check(data.codeList().size() <= CDSystemMonitorData::kMaxCodes, "the system page's codes fit");
    // The snapshot is taken after BuildRequest and just before ReadAll, so a difference found
    // later can only come from the read itself.
    const std::array<int, CDSystemMonitorData::kItems> before = [&] {
        std::array<int, CDSystemMonitorData::kItems> values{};
        for (int i = 0; i < CDSystemMonitorData::kItems; ++i) {
            values[static_cast<std::size_t>(i)] = data.itemValue(static_cast<SystemItem>(i));
        }
        return values;
    }();
    const SystemReadOutcome outcome = data.ReadAll(kStation);
    // The values are compared with the snapshot only after a failed read, while the length of each
    // text is checked after either outcome.
    for (int i = 0; i < CDSystemMonitorData::kItems; ++i) {
        const auto item = static_cast<SystemItem>(i);
        if (outcome != SystemReadOutcome::Read) {
            fuzz::check(data.itemValue(item) == before[static_cast<std::size_t>(i)],
                        "a failed read leaves the item values");
        }
        fuzz::check(data.ValueText(item).size() < 260, "a system value text fits its field");
    }
    fuzz::check(data.ModelCode().size() < 64, "the model code fits its field");
}

void checkAlarms(std::string_view answers) {
    AnsweringDrive drive(answers);
    CDMBreakDownData data(drive);
    data.SetModelKind(kModelKind);
    data.LoadAlarmTable();
    fuzz::check(data.itemCount() <= CDMBreakDownData::kMaxItems, "the alarm items fit the table");
    // The first answer byte gives a variant from 0 to 4, for example 7 gives 2. The unsigned cast
    // matters: 0xFF gives 0, where a signed char would give -1. The byte is not taken from the
    // drive, which meets it again as the first byte of its first exchange.
    data.setVariant(answers.empty() ? 0 : static_cast<unsigned char>(answers.front()) % 5);
    data.setStation(kStation);
    const BlockReadOutcome outcome = data.ReadAll();
    fuzz::check(data.listCount() <= CDMBreakDownData::kListCapacity, "the alarm list fits its room");
    if (outcome != BlockReadOutcome::Read) {
        return;
    }
    // The last index of a range is inclusive, hence the - 1; both ranges start out covering their
    // whole box.
    const AlarmRange current{0, CDMBreakDownData::kCurrentAlarms - 1};
    const AlarmRange history{0, CDMBreakDownData::kHistoryEntries - 1};
    const AlarmDisplay shown = alarmDisplayOf(data, current, history);
    // An empty range is allowed as first = last + 1, so 0 to -1 passes while 2 to 0 fails. For a
    // size of 4, a last of 3 passes and 4 does not.
    const auto within = [](const AlarmRange& range, int size) {
        return range.first >= 0 && range.last < size && range.first <= range.last + 1;
    };
    fuzz::check(within(shown.current, CDMBreakDownData::kCurrentAlarms) &&
                    within(shown.history, CDMBreakDownData::kHistoryEntries),
                "the alarm ranges lie inside their boxes");
    fuzz::check(shown.cells.size() == static_cast<std::size_t>(data.itemCount()), "one cell for each item");
}

void checkTerminals(std::string_view answers) {
    AnsweringDrive drive(answers);
    CIOMonitorData data(drive, kModelKind);
    data.Reload();
    fuzz::check(data.inputCount() >= 0 && data.inputCount() <= CIOMonitorData::kInputRows &&
                    data.outputCount() >= 0 && data.outputCount() <= CIOMonitorData::kOutputRows,
                "the terminal counts fit the table");
    const IOReadOutcome outcome = data.ReadAll(kStation, {});
    const auto codes = static_cast<int>(data.codeList().size());
    fuzz::check(codes <= CIOMonitorData::kMaxCodes, "the terminal codes fit their list");
    for (int i = 0; i < CIOMonitorData::kRows; ++i) {
        const IOMonitorRow& row = data.rows()[static_cast<std::size_t>(i)];
        fuzz::check(row.caption.size() < CIOMonitorData::kCaptionBytes, "a caption fits its field");
        // Only the upper bound is checked, because a negative slot marks a row without such a
        // word; the name check below skips those rows as well.
        fuzz::check(row.viewSlot < codes && row.functionSlot < codes, "a row's words lie in the list");
        fuzz::check(row.bitState == 0 || row.bitState == 1, "a terminal is on or off");
        if (outcome == IOReadOutcome::Read && row.functionSlot >= 0) {
            // Input rows come first in the table and output rows follow from kInputRows on. The
            // side decides both the name looked up and the field size it must fit.
            const bool outputs = i >= CIOMonitorData::kInputRows;
            const std::string name =
                data.GetValueName(outputs, CIOMonitorData::valueKey(data.functionWord(i)));
            fuzz::check(name.size() <
                            (outputs ? CIOMonitorData::kOutputNameBytes : CIOMonitorData::kInputNameBytes),
                        "a function name fits its field");
        }
    }
}

void prepare(const testsupport::ProgramFolder& folder) {
    folder.copyShipped("resENG.DLL");
    // Both entries name the same file, so the plain and the ENG key lead to the input's settings
    // alike.
    writeFile(folder / "TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n[INIFILE]\r\nIniFile0=FUZZMDL.INI\r\n"
                                       "IniFile0_ENG=FUZZMDL.INI\r\n");
}

void run(std::string_view input) {
    // The first NUL ends the settings; later ones belong to the answers. Without a NUL the whole
    // input is settings, and the drive answers every word with 0.
    const std::size_t end = input.find('\0');
    const std::string_view settings = input.substr(0, end);
    const std::string_view answers =
        end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    // The file must be in place before the checks, since each of them loads its tables anew by
    // model kind.
    writeFile(fuzz::folder() / std::string(kModelFile), settings);
    checkMultiMonitor(answers);
    checkMeter(answers);
    checkSystem(answers);
    checkAlarms(answers);
    checkTerminals(answers);
}

void writeSeeds(const std::filesystem::path& seeds) {
    // The shipped model settings with a drive that answers every word with a few set bits.
    std::string answers;
    // Each round adds three bytes: 0x03, which neither fails nor shortens an exchange, then a
    // word, low byte first. Round 1 gives 03 25 01, the word 0x0125. An exchange of n words takes
    // 1 + 2n bytes, so a longer one runs on into the next rounds.
    for (int i = 0; i < 120; ++i) {
        answers += '\x03';
        answers += static_cast<char>(i * 37);
        answers += static_cast<char>(i % 3);
    }
    for (const char* name : {"MDL_FP_ENG.INI", "MDL_STD_ENG.INI"}) {
        std::ifstream in(testsupport::builtProgramFolder() / name, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The NUL is added as a char; as a string literal "\0" it would append nothing, and run
        // would find no split between settings and answers.
        fuzz::saveSeed(seeds, std::string(name) + ".answered", shipped + '\0' + answers);
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
