// The CSV export: the checked filling of its language texts, the sample rows, the line ends, and the
// shipped texts' conversions.
#include "platform/resourcelibrary.h"
#include "testsupport/tempfolder.h"
#include "trace/files/tracecsv.h"
#include "trace/scope/checkedformat.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drovane::FormatValue;

// A text is filled only when its conversions agree with the values in number and kind. Otherwise
// its words are dropped and the values are written alone, joined by commas and ended with a line
// feed, so a mistaken text still leaves the numbers in the output.
TEST(CheckedFormat, FillsOnlyConversionsThatMatchTheValues) {
    struct Case {
        const char* format;
        std::vector<FormatValue> values;
        const char* out;
    };
    // A literal %% uses up no value, and 1 << 40 is held at the largest 32-bit number instead of
    // wrapping to 0. Even a width, as in %5d, counts as a mismatch; with no values the fallback is
    // a bare line feed.
    const Case cases[] = {
        {"Samples,%ld\n", {std::int64_t{12}}, "Samples,12\n"},
        {"%d%%,%s", {std::int64_t{5}, std::string_view("Hz")}, "5%,Hz"},
        {"plain\n", {}, "plain\n"},
        {"big,%d", {std::int64_t{1} << 40}, "big,2147483647"},
        {"too few,%d", {std::int64_t{1}, std::int64_t{2}}, "1,2\n"},
        {"too many,%d,%d", {std::int64_t{1}}, "1\n"},
        {"text for a number,%s", {std::int64_t{3}}, "3\n"},
        {"writes memory,%n", {std::int64_t{3}}, "3\n"},
        {"width,%5d", {std::int64_t{3}}, "3\n"},
        {"trailing %", {}, "\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drovane::fillChecked(c.format, c.values), c.out) << c.format;
    }
}

TEST(TraceCsv, RowsHoldTimeValuesAndLevelsWithCrLfLineEnds) {
    drovane::WvfHeader h;
    h.kind = 1;
    h.samplePeriodMs = 20;
    h.sampleCount = 3;
    h.gain = {0.5F, -1.5F, 1.0F, 1.0F};
    h.offset = {0.0F, 0.0F, 0.0F, 0.0F};
    h.decimals = {0x8002, 0x8000, 0, 0};
    h.settings.nAnalogCount = 2;
    h.settings.nDigitalCount = 2;
    h.settings.szChannelName[0].assign("Speed");
    // Names are indexed across both kinds: after two analog channels, 3 is the second digital one.
    // Channels 1 and 2 stay unnamed but keep their commas, or Run would slide under another
    // column.
    h.settings.szChannelName[3].assign("Run");
    // Gain 0.5 turns 0, 3 and -7 into 0.00, 1.50 and -3.50. The time column is the row index times
    // the 20 ms period.
    const std::int32_t a1[] = {0, 3, -7};
    const std::int32_t a2[] = {1, 3, -3};
    const std::uint8_t d1[] = {0, 1, 0};
    const std::uint8_t d2[] = {1, 1, 0};
    drovane::TraceCsvSamples samples;
    samples.analog = {a1, a2, nullptr, nullptr};
    samples.digital = {d1, d2};
    samples.count = 3;
    // The sample count's text ends in a plain line feed, yet the output must have a carriage
    // return before it, so the export converts line ends itself.
    const auto text = [](std::uint32_t id) -> std::string {
        return id == 14384 ? "Name" : id == 14379 ? "Samples,%ld\n" : "";
    };
    const std::string csv = drovane::buildTraceCsv(h, samples, text);
    // Decimals 2 from 0x8002; decimals 0 truncate toward zero (-1.5 x 3 = -4.5 gives -4).
    EXPECT_NE(csv.find("Samples,3\r\n"), std::string::npos);
    EXPECT_NE(csv.find("Name,Speed,,,Run\r\n"), std::string::npos);
    EXPECT_TRUE(csv.ends_with("0,0.00,-1,0,1\r\n20,1.50,-4,1,1\r\n40,-3.50,4,0,0\r\n")) << csv;
    for (std::size_t i = csv.find('\n'); i != std::string::npos; i = csv.find('\n', i + 1)) {
        // At position 0 the index i - 1 below would wrap around, so the test stops here first.
        ASSERT_GT(i, 0U);
        EXPECT_EQ(csv[i - 1], '\r') << "a line feed without its carriage return at " << i;
    }
}

// The letters give a text's conversions in order: "ds" is a number, then a string, and "" is none.
// Both editions are held to one list, because fillChecked drops the words of a text that disagrees
// with its values.
TEST(TraceCsv, ShippedTextsCarryExactlyTheirConversions) {
    struct Case {
        std::uint32_t id;
        const char* conversions;
    };
    const char* eight = "dddddddd";
    const Case cases[] = {{14351, "s"},   {14352, "d"},   {14353, "d"},    {14354, "d"},    {14355, "d"},
                          {14356, ""},    {14357, "d"},   {14358, "d"},    {14359, "d"},    {14360, "d"},
                          {14361, ""},    {14362, "d"},   {14363, "d"},    {14364, eight},  {14365, eight},
                          {14367, eight}, {14368, eight}, {14369, "dddd"}, {14370, "dddd"}, {14371, "dddd"},
                          {14372, eight}, {14373, "d"},   {14374, "d"},    {14881, "d"},    {14375, "d"},
                          {14376, eight}, {14377, eight}, {14378, ""},     {14379, "d"},    {14386, ""},
                          {14381, "ds"},  {14380, ""},    {14382, ""},     {14383, ""},     {14384, ""}};
    for (const char* edition : {"resENG.DLL", "resCHS.DLL"}) {
        plat::ResourceLibrary library;
        ASSERT_TRUE(library.open(testsupport::builtProgramFolder() / edition));
        for (const Case& c : cases) {
            const auto text = library.find(plat::ResourceLibrary::Kind::String, c.id);
            ASSERT_TRUE(text.has_value()) << edition << " " << c.id;
            EXPECT_EQ(drovane::formatConversions(*text), c.conversions) << edition << " " << c.id;
        }
    }
}

} // namespace
