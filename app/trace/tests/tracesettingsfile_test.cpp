// The settings file WAVOMAT.SIT: created, loaded, put right and saved as a trace window needs it.
#include "testsupport/unprivileged.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/scopesettings.h"
#include "tracefixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace drovane;
using tracetest::fileBytes;
using tracetest::recordOf;

// Every test names the file by this one constant, both to write it into the program folder and to
// read it back.
constexpr std::string_view kFile = "WAVOMAT.SIT";
// Type 1 is the first enabled one: the default type of every channel.
constexpr std::string_view kOscilloscope =
    "[Oscilloscope]\r\nScopeEnableNum=3\r\nScopeEnable_Inverter0=0\r\nScopeEnable_Inverter1=2\r\n";
// The index of the first ScopeEnable_Inverter entry above 0, not its value: entry 0 holds 0 and is
// passed over, entry 1 holds 2, so the default is 1.
constexpr int kDefaultType = 1;

// Each test starts with a fresh folder that holds the ini but no settings file; a test that loads
// an existing record must write it first.
class SettingsFile : public ::testing::Test {
protected:
    // The ini has to be there before a load, since the default type comes from its entries. The
    // recorder takes the messages, so a test can compare their texts and their number.
    SettingsFile() {
        folder_.write("TevraINV.ini", kOscilloscope);
        context_.messages = recorder_.sink();
    }

    // Reads the file anew at each call, so it shows what was written and not what the context
    // holds in memory.
    [[nodiscard]] TraceSettings onDisk() const { return recordOf(folder_.read(kFile)); }

    testsupport::ProgramFolder folder_;
    tracetest::TraceLanguage language_;
    tracetest::MessageRecorder recorder_;
    // Declared last and so destroyed first, while the recorder whose sink it holds is still alive.
    TraceContext context_;
};

// A record as the user left it: a real-time trace of two analog and one digital channel.
TraceSettings usersRecord() {
    TraceSettings s;
    s.nAnalogCount = 2;
    s.nDigitalCount = 1;
    // The kinds must agree with the counts: two analog (1), then one digital (2), and 0 in the
    // five slots left over. Most values differ from the defaults, so a test can tell a field that
    // was kept from one that was overwritten.
    s.nChannelKind = {1, 1, 2, 0, 0, 0, 0, 0};
    s.bySource = {4, 5, 3, 0, 0, 0, 0, 0};
    s.nPeriodCode = 4;
    s.nTimeBaseCode = 5;
    s.nStationRow = {2, 2, 3, 1, 1, 1, 1, 1};
    s.nTypeIndex = {3, 3, 2, 0, 0, 0, 0, 0};
    s.szChannelName[0].assign("Speed");
    s.nZoom[1] = 250;
    s.nMode = 1;
    return s;
}

TEST_F(SettingsFile, AMissingFileIsCreatedWithTheDefaultsAndTheBlockGetsItsOwn) {
    // A marker in every byte shows which ones the load writes: byte 20 becomes 0x00, while byte 30
    // still holds 0xAA and was left alone.
    context_.triggerBlock.bytes.fill(0xAA);
    EXPECT_EQ(context_.LoadSettingsFile(), 1);
    EXPECT_TRUE(recorder_.texts.empty());

    const TraceSettings& s = context_.settings;
    EXPECT_EQ(s.nAnalogCount, 3);
    EXPECT_EQ(s.nDigitalCount, 0);
    EXPECT_EQ(s.nChannelKind, (std::array<std::int16_t, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.bySource[1], 6);
    EXPECT_EQ(s.bySource[2], 8);
    EXPECT_EQ(s.nAmplitude, (std::array<std::int16_t, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.nBias[2], 396);
    EXPECT_EQ(s.nTimeBaseCode, 2);
    EXPECT_EQ(s.nStationRow, (std::array<std::int16_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(s.nTypeIndex[7], kDefaultType);
    EXPECT_EQ(s.nPeriodCode, 7) << "every load starts at the slowest period";
    EXPECT_EQ(context_.editSettings, s);

    const std::string bytes = folder_.read(kFile);
    ASSERT_EQ(bytes.size(), kTraceSettingsSize);
    // The slowest period is applied to the record in memory only: 7 there, 2 in the file just
    // created.
    EXPECT_EQ(recordOf(bytes).nPeriodCode, 2) << "the file holds the defaults themselves";
    EXPECT_EQ(context_.triggerBlock.bytes[1], 0x65);
    EXPECT_EQ(context_.triggerBlock.bytes[12], 0x09);
    EXPECT_EQ(context_.triggerBlock.bytes[20], 0x00);
    EXPECT_EQ(context_.triggerBlock.bytes[30], 0xAA);
}

TEST_F(SettingsFile, ALoadKeepsTheRecordButStartsInRealTimeAtTheSlowestPeriod) {
    const TraceSettings written = usersRecord();
    folder_.write(kFile, fileBytes(written));
    context_.triggerBlock.bytes.fill(0xAA);

    EXPECT_EQ(context_.LoadSettingsFile(), 1);
    EXPECT_TRUE(recorder_.texts.empty());
    // Of the whole record just two fields may change: the mode from 1 to 0 and the period from 4
    // to 7. The file keeps 1 and 4.
    TraceSettings expected = written;
    expected.nMode = 0;
    expected.nPeriodCode = 7;
    EXPECT_EQ(context_.settings, expected);
    EXPECT_EQ(context_.editSettings, expected);
    EXPECT_EQ(context_.triggerBlock.bytes[1], 0xAA) << "only a created file resets the block";
    EXPECT_EQ(onDisk(), written) << "nothing was written back";
}

TEST_F(SettingsFile, CountsThatClashGiveTheDefaultsOverTheRecordRead) {
    TraceSettings clashing = usersRecord();
    // Together 4 and 5 ask for nine channels, one more than the eight slots of the channel arrays.
    clashing.nAnalogCount = 4;
    clashing.nDigitalCount = 5;
    folder_.write(kFile, fileBytes(clashing));

    EXPECT_EQ(context_.LoadSettingsFile(), 1);
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"settings repaired"}));
    const TraceSettings& s = context_.settings;
    EXPECT_EQ(s.nAnalogCount, 3);
    EXPECT_EQ(s.nDigitalCount, 0);
    EXPECT_EQ(s.nChannelKind, (std::array<std::int16_t, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.bySource[0], 0);
    EXPECT_EQ(s.nTypeIndex[0], kDefaultType);
    // What the defaults do not set stays as read.
    EXPECT_EQ(s.szChannelName[0].view(), "Speed");
    EXPECT_EQ(s.nZoom[1], 250);
    EXPECT_EQ(onDisk().nAnalogCount, 3) << "the put-right record is written back";
}

TEST_F(SettingsFile, FieldsOutOfRangeArePutRight) {
    TraceSettings damaged = usersRecord();
    damaged.nMode = 0;
    // Both sides of each range are tried: 40 and -2 for a row, 12 and -1 for a type.
    damaged.nStationRow[0] = 40;
    damaged.nStationRow[1] = -2;
    damaged.nTypeIndex[2] = 12;
    damaged.nTypeIndex[3] = -1;
    damaged.nTimeBaseCode = 20;
    damaged.nTrigEdge[4] = 7;
    damaged.nChannelKind[5] = 1; // beyond the three channels in use
    folder_.write(kFile, fileBytes(damaged));

    EXPECT_EQ(context_.LoadSettingsFile(), 1);
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"settings repaired"}));
    const TraceSettings& s = context_.settings;
    // A bad row becomes 0, not the 1 a default record has, whereas a bad type or time base gets
    // its default. The row and type beside them, 3 and 3, stay as read.
    EXPECT_EQ(s.nStationRow[0], 0);
    EXPECT_EQ(s.nStationRow[1], 0);
    EXPECT_EQ(s.nStationRow[2], 3);
    EXPECT_EQ(s.nTypeIndex[2], kDefaultType);
    EXPECT_EQ(s.nTypeIndex[3], kDefaultType);
    EXPECT_EQ(s.nTypeIndex[0], 3);
    EXPECT_EQ(s.nTimeBaseCode, 2);
    EXPECT_EQ(s.nTrigEdge[4], 0);
    EXPECT_EQ(s.nChannelKind, (std::array<std::int16_t, 8>{1, 1, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(onDisk().nStationRow[0], 0);
}

TEST_F(SettingsFile, AShortFileReadsZeroBehindItsEnd) {
    TraceSettings s = usersRecord();
    // The cut at 120 bytes falls behind the time base code, which is still read as 5, and before
    // the station rows, whose first entry was 2 and now reads 0.
    folder_.write(kFile, fileBytes(s).substr(0, 120));
    EXPECT_EQ(context_.LoadSettingsFile(), 1);
    EXPECT_EQ(context_.settings.nAnalogCount, 2);
    EXPECT_EQ(context_.settings.nTimeBaseCode, 5);
    EXPECT_EQ(context_.settings.nAmplitude[0], 0);
    // The rows and types beyond the end read as 0: valid, so nothing was put right.
    EXPECT_EQ(context_.settings.nStationRow[0], 0);
    EXPECT_TRUE(recorder_.texts.empty());
}

TEST_F(SettingsFile, AFileThatCanNeitherBeReadNorCreatedLeavesTheRecordZero) {
    // A count other than zero beforehand proves that the failed load clears the record instead of
    // leaving the old one.
    context_.settings.nAnalogCount = 2;
    // A directory under the file's name can be neither read as a file nor replaced by a new one.
    std::filesystem::create_directory(folder_ / kFile);
    EXPECT_EQ(context_.LoadSettingsFile(), 0);
    EXPECT_EQ(context_.settings, TraceSettings{});
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"settings file not created"}));

    std::filesystem::remove(folder_ / kFile);
    // The second way to fail: no file exists, and without write permission on the folder none can
    // be created.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Neither result of a load, so the 0 checked below must come from the call.
    int result = -1;
    // A privileged user passes over permission bits, and the load would then create the file after
    // all.
    ASSERT_TRUE(testsupport::runWithoutPermissionOverride([&] { result = context_.LoadSettingsFile(); }));
    // Permission is given back before the checks, as entries of a folder can only be removed while
    // it is writable.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(recorder_.texts.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / kFile));
}

TEST_F(SettingsFile, SaveReplacesTheFileButNeverCreatesItAgain) {
    // This load creates the file that the first save needs in order to succeed.
    ASSERT_EQ(context_.LoadSettingsFile(), 1);
    context_.settings.szChannelName[3].assign("Torque");
    EXPECT_EQ(context_.SaveSettingsFile(), 1);
    EXPECT_EQ(onDisk().szChannelName[3].view(), "Torque");

    std::filesystem::remove(folder_ / kFile);
    EXPECT_EQ(context_.SaveSettingsFile(), 0);
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"settings not saved"}));
    EXPECT_FALSE(std::filesystem::exists(folder_ / kFile));
}

TEST_F(SettingsFile, SetDefaultSettingsLeavesWhatTheDefaultsDoNotSet) {
    context_.settings = usersRecord();
    EXPECT_EQ(context_.SetDefaultSettings(), 1);
    EXPECT_EQ(context_.settings.nAnalogCount, 3);
    EXPECT_EQ(context_.settings.nChannelKind[2], 1);
    EXPECT_EQ(context_.settings.szChannelName[0].view(), "Speed");
    // The mode stays 1 here, so the start in real time comes from the load and not from the
    // defaults.
    EXPECT_EQ(context_.settings.nMode, 1);
}

TEST(DefaultTraceType, IsTheFirstEnabledTypeOrTheCount) {
    struct Case {
        const char* oscilloscope;
        int type;
    };
    const Case cases[] = {
        {"ScopeEnableNum=3\r\n", 3}, // none enabled: the count
        {"", 0},                     // no count (-1)
        {"ScopeEnableNum=3\r\nScopeEnable_Inverter0=-1\r\nScopeEnable_Inverter1=0\r\n"
         "ScopeEnable_Inverter2=2\r\n",
         2},                                                      // the first above 0
        {"ScopeEnableNum=12\r\n", 0},                             // beyond the catalogue's nine
        {"ScopeEnableNum=12\r\nScopeEnable_Inverter10=1\r\n", 0}, // enabled beyond it does not count
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that no entry of the previous ini can reach the next one;
        // the function takes no argument and finds the ini by itself.
        testsupport::ProgramFolder folder;
        folder.write("TevraINV.ini", std::string("[Oscilloscope]\r\n") + c.oscilloscope);
        EXPECT_EQ(defaultTraceTypeIndex(), c.type) << c.oscilloscope;
    }
}

} // namespace
