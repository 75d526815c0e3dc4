// The file forms of the settings record and the .WVF header: every field at its offset, little-endian,
// and back.
#include "platform/lebytes.h"
#include "trace/files/wvfheader.h"
#include "trace/settings/tracesettings.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace drovane;
namespace le = plat::le;

// A record with a value of its own in every field, so that a field written at another's offset shows.
TraceSettings distinctSettings() {
    // Arrays get a base value plus the channel index, so both a wrong field and a wrong element
    // within the right field change the value read back.
    TraceSettings s;
    s.nAnalogCount = 0x0102;
    s.nDigitalCount = 0x0304;
    for (int i = 0; i < 8; ++i) {
        const auto c = static_cast<std::size_t>(i);
        s.nChannelKind[c] = static_cast<std::int16_t>(0x1000 + i);
        s.bySource[c] = static_cast<std::uint8_t>(0x20 + i);
        s.byFileNo[c] = static_cast<std::uint8_t>(0x30 + i);
        s.bTrigSource[c] = 0x40000000 + i;
        s.nTrigEdge[c] = static_cast<std::int16_t>(0x1100 + i);
        s.nAmplitude[c] = static_cast<std::int16_t>(0x1200 + i);
        // Negative on purpose, so the sign has to survive the way through bytes.
        s.nBias[c] = static_cast<std::int16_t>(-0x1300 - i);
        s.szChannelName[c].assign("Channel " + std::to_string(i + 1));
        s.nZoom[c] = static_cast<std::int16_t>(0x1400 + i);
        s.szStationLabel[c].assign("No." + std::to_string(i + 1) + "[  S] Drive");
        s.nStationRow[c] = static_cast<std::int16_t>(0x1500 + i);
        s.nTypeIndex[c] = static_cast<std::int16_t>(0x1600 + i);
        s.byFncKind[c] = static_cast<std::uint8_t>(0x50 + i);
        s.byFncNo[c] = static_cast<std::uint8_t>(0x60 + i);
        s.byBitPos[c] = static_cast<std::uint8_t>(0x70 + i);
    }
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<std::size_t>(i);
        s.nTrigCond[c] = static_cast<std::int16_t>(0x2100 + i);
        s.nTrigMode[c] = static_cast<std::int16_t>(0x2200 + i);
        s.nTrigLevelPct[c] = static_cast<std::int16_t>(0x2300 + i);
        // 1.5 to 4.5 in steps of one are exact as floats, so the tests may compare them with plain
        // equality.
        s.fTrigLevel[c] = 1.5f + static_cast<float>(i);
        s.nTrigAux[c] = static_cast<std::int16_t>(0x2400 + i);
    }
    s.nPeriodCode = 0x3101;
    s.nTrigPosition = 0x3102;
    s.nSaveWindowOnly = 0x3103;
    s.nTimeBaseCode = 0x3104;
    // Reserved bytes carry values too: they have to be written and read back unchanged, not
    // zeroed.
    s.reserved148 = {0xA1, 0xA2};
    s.nTrigLevelInt = 0x3105;
    s.szTrigLevel.assign("Hz");
    s.nNmax = 0x3106;
    s.nTrigOption = 0x3107;
    s.reserved672 = {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9};
    for (int r = 0; r < 32; ++r) {
        s.bRowProbed[static_cast<std::size_t>(r)] = 0x50000000 + r;
    }
    // Four different bytes make the byte order visible: little-endian, the file holds 64 63 62 61.
    s.nMode = 0x61626364;
    return s;
}

template <typename T>
T at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return le::load<T>(std::span<const std::uint8_t>(bytes), offset);
}

// Reads up to the first zero byte, so it may only be used on a field that has its terminator.
std::string textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

std::vector<std::uint8_t> encoded(const TraceSettings& s) {
    // The record always takes its full fixed size. It is returned as a vector so that tests can
    // shorten or overwrite the bytes before decoding.
    std::array<std::uint8_t, kTraceSettingsSize> out{};
    encodeTraceSettings(s, out);
    return {out.begin(), out.end()};
}

// Offsets are written out as numbers instead of being taken from the code under test, since files
// already saved depend on them. For arrays the last element is mostly checked as base + element
// size * index, which also fixes the element size.
TEST(TraceSettingsRecord, EveryFieldLiesAtItsOffset) {
    const auto b = encoded(distinctSettings());
    EXPECT_EQ(at<std::int16_t>(b, 0), 0x0102);
    EXPECT_EQ(at<std::int16_t>(b, 2), 0x0304);
    EXPECT_EQ(at<std::int16_t>(b, 4 + 2 * 7), 0x1007);
    EXPECT_EQ(b[20], 0x20);
    EXPECT_EQ(b[27], 0x27);
    EXPECT_EQ(b[28], 0x30);
    EXPECT_EQ(b[35], 0x37);
    EXPECT_EQ(at<std::int32_t>(b, 36), 0x40000000);
    EXPECT_EQ(at<std::int32_t>(b, 36 + 4 * 7), 0x40000007);
    EXPECT_EQ(at<std::int16_t>(b, 68), 0x2100);
    EXPECT_EQ(at<std::int16_t>(b, 76 + 6), 0x2203);
    EXPECT_EQ(at<std::int16_t>(b, 84), 0x2300);
    EXPECT_EQ(at<std::int16_t>(b, 92 + 14), 0x1107);
    EXPECT_EQ(at<std::int16_t>(b, 108), 0x3101);
    EXPECT_EQ(at<std::int16_t>(b, 110), 0x3102);
    EXPECT_EQ(at<std::int16_t>(b, 112), 0x3103);
    EXPECT_EQ(at<std::int16_t>(b, 114), 0x3104);
    EXPECT_EQ(at<std::int16_t>(b, 116 + 14), 0x1207);
    EXPECT_EQ(at<std::int16_t>(b, 132), -0x1300);
    EXPECT_EQ(b[148], 0xA1);
    EXPECT_EQ(b[149], 0xA2);
    EXPECT_EQ(at<std::int16_t>(b, 150), 0x3105);
    EXPECT_EQ(textAt(b, 152), "Hz");
    EXPECT_EQ(textAt(b, 172), "Channel 1");
    // A channel name takes 60 bytes and a station label 65, so the eighth ones start at 172 + 420
    // = 592 and 682 + 455 = 1137.
    EXPECT_EQ(textAt(b, 172 + 60 * 7), "Channel 8");
    EXPECT_EQ(at<std::int16_t>(b, 652 + 14), 0x1407);
    EXPECT_EQ(at<std::int16_t>(b, 668), 0x3106);
    EXPECT_EQ(at<std::int16_t>(b, 670), 0x3107);
    EXPECT_EQ(b[672], 0xB0);
    EXPECT_EQ(b[681], 0xB9);
    EXPECT_EQ(textAt(b, 682), "No.1[  S] Drive");
    EXPECT_EQ(textAt(b, 682 + 65 * 7), "No.8[  S] Drive");
    // The trigger levels of channels 1..4 start at 1202, right after the last station label.
    EXPECT_EQ(at<float>(b, 1202), 1.5f);
    EXPECT_EQ(at<float>(b, 1214), 4.5f);
    EXPECT_EQ(at<std::int16_t>(b, 1218 + 6), 0x2403);
    EXPECT_EQ(at<std::int16_t>(b, 1226), 0x1500);
    // The last of the 32 row entries, at 1366; the next field follows directly at 1370. Four-byte
    // fields such as this one start at offsets not divisible by four, so the form has no padding
    // and cannot be a plain copy of an aligned struct.
    EXPECT_EQ(at<std::int32_t>(b, 1242 + 4 * 31), 0x5000001F);
    EXPECT_EQ(at<std::int16_t>(b, 1370 + 14), 0x1607);
    EXPECT_EQ(at<std::int32_t>(b, 1386), 0x61626364);
    EXPECT_EQ(b[1390], 0x50);
    EXPECT_EQ(b[1398 + 7], 0x67);
    // The last of the eight bit positions, which start at 1406.
    EXPECT_EQ(b[1413], 0x77);
}

// Complements the offset test: a field misplaced in the same way by encoder and decoder would
// still pass here, while a field the decoder forgets shows only here.
TEST(TraceSettingsRecord, ReadsBackWhatItWrote) {
    const TraceSettings s = distinctSettings();
    const auto b = encoded(s);
    const TraceSettingsDecode back = decodeTraceSettings(b);
    EXPECT_EQ(back.settings, s);
    EXPECT_FALSE(back.textCut);
}

TEST(TraceSettingsRecord, ShortBytesReadAsZeroBehindThem) {
    auto b = encoded(distinctSettings());
    // The cut at 200 falls inside the first channel name, which starts at 172. Its nine characters
    // end at 181, so the name survives, while mode at 1386 and the trigger levels at 1202 are gone
    // and read as 0.
    b.resize(200);
    const TraceSettings s = decodeTraceSettings(b).settings;
    EXPECT_EQ(s.nAnalogCount, 0x0102);
    EXPECT_EQ(s.szChannelName[0].view(), "Channel 1");
    EXPECT_EQ(s.nMode, 0);
    EXPECT_EQ(s.fTrigLevel[0], 0.0f);
}

TEST(TraceSettingsRecord, TextsAreUtf8CutOnACharacterAndGbkReadsAsUtf8) {
    TraceSettings s;
    // 20 three-byte characters do not fit in 59 bytes: 19 of them do.
    std::string chinese;
    for (int i = 0; i < 20; ++i) {
        chinese += "\xE7\x94\xB5";
    }
    s.szChannelName[1].assign(chinese);
    // Twenty characters need 60 bytes, one more than fits beside the terminator. A cut at 59 would
    // split the last character, so the text stops after 19 * 3 = 57.
    EXPECT_EQ(s.szChannelName[1].view().size(), 57u);
    auto b = encoded(s);
    // The second name starts at 172 + 60, so this is the byte right behind its 57 bytes of text.
    EXPECT_EQ(b[172 + 60 + 57], 0);

    // A name written by an earlier installation in GBK, and a label filling its field without a terminator.
    const char gbk[] = "\xB5\xE7\xBB\xFA"; // "电机"
    // These bytes are not valid UTF-8, since 0xB5 cannot begin a character. Decoding turns the two
    // GBK characters into six bytes of UTF-8.
    std::memcpy(b.data() + 172, gbk, 4);
    // All 65 bytes are overwritten, terminator included. The decoder keeps 64 of them and sets
    // textCut to tell that text was lost.
    std::memset(b.data() + 682, 'x', 65);
    const TraceSettingsDecode back = decodeTraceSettings(b);
    EXPECT_EQ(back.settings.szChannelName[0].view(), "\xE7\x94\xB5\xE6\x9C\xBA");
    EXPECT_EQ(back.settings.szStationLabel[0].view(), std::string(64, 'x'));
    EXPECT_TRUE(back.textCut);
}

TEST(WvfHeaderRecord, EveryFieldLiesAtItsOffsetAndTheSettingsFollow) {
    WvfHeader h;
    h.format = 1;
    h.kind = 0x0202;
    h.word4 = 0x0303;
    h.trigKnown = 0x04040404;
    h.trigIndex = 0x05050505;
    h.trigChannel = 0x0606;
    h.machineType.assign("K4500-4");
    h.xUnit = 0x0707;
    h.samplePeriodMs = 0x0808;
    // Only the low 16 bits fit. 60000 turns negative in the signed field, but its bytes are still
    // those of 60000, which is why the checks below load both spans as unsigned.
    h.timeSpanMs = static_cast<std::int16_t>(600000 & 0xFFFF);
    h.timeSpanTenthMs = static_cast<std::int16_t>(60000 & 0xFFFF);
    h.windowStartMs = 0x0A0A0A0A;
    h.sampleCount = 0x0B0B0B0B;
    h.gain = {0.15f, 0.25f, 0.5f, 2.0f};
    h.offset = {1.0f, 2.0f, 3.0f, 4.0f};
    // 0x8002 has the top bit set, so reading it back as a signed value would not match.
    h.decimals = {0x8002, 1, 2, 3};
    h.trigDataNum = 128;
    // The last reserved byte, at 116 + 39 = 155, directly before the settings at 156. A reserved
    // block of the wrong length would move everything behind it.
    h.reserved116[39] = 0xEE;
    h.settings = distinctSettings();

    std::array<std::uint8_t, kWvfHeaderSize> out{};
    encodeWvfHeader(h, out);
    const std::vector<std::uint8_t> b(out.begin(), out.end());
    EXPECT_EQ(at<std::int16_t>(b, 0), 1);
    EXPECT_EQ(at<std::int16_t>(b, 2), 0x0202);
    EXPECT_EQ(at<std::int16_t>(b, 4), 0x0303);
    EXPECT_EQ(at<std::int32_t>(b, 6), 0x04040404);
    EXPECT_EQ(at<std::uint32_t>(b, 10), 0x05050505u);
    EXPECT_EQ(at<std::int16_t>(b, 14), 0x0606);
    EXPECT_EQ(textAt(b, 16), "K4500-4");
    EXPECT_EQ(at<std::int16_t>(b, 56), 0x0707);
    EXPECT_EQ(at<std::int16_t>(b, 58), 0x0808);
    EXPECT_EQ(at<std::uint16_t>(b, 60), 600000 & 0xFFFF);
    EXPECT_EQ(at<std::uint16_t>(b, 62), 60000);
    EXPECT_EQ(at<std::int32_t>(b, 64), 0x0A0A0A0A);
    EXPECT_EQ(at<std::uint32_t>(b, 68), 0x0B0B0B0Bu);
    EXPECT_EQ(at<float>(b, 72), 0.15f);
    EXPECT_EQ(at<float>(b, 84), 2.0f);
    EXPECT_EQ(at<float>(b, 88), 1.0f);
    EXPECT_EQ(at<std::uint16_t>(b, 104), 0x8002);
    EXPECT_EQ(at<std::int32_t>(b, 112), 128);
    EXPECT_EQ(b[155], 0xEE);
    EXPECT_EQ(at<std::int16_t>(b, 156), 0x0102);            // the settings' first field
    EXPECT_EQ(at<std::int32_t>(b, 156 + 1386), 0x61626364); // and one near their end
    // The settings' last bit position again: 156 + 1413.
    EXPECT_EQ(b[1569], 0x77);

    // Whole-header equality also covers the fields that have no offset check above, such as the
    // middle gains and offsets.
    EXPECT_EQ(decodeWvfHeader(b).header, h);
}

} // namespace
