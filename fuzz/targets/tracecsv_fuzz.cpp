// The CSV export reads the language library's texts as formats: any text, taken as every line's format,
// and any header give an export whose every line feed has its carriage return, and a text whose
// conversions match the values is filled without a conversion left over.
#include "fuzz/harness.h"
#include "trace/files/tracecsv.h"
#include "trace/scope/checkedformat.h"

#include <string>

namespace {

void run(std::string_view input) {
    const auto split = input.find('\0');
    const std::string format(input.substr(0, split));
    const std::string_view rest =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const drovane::FormatValue values[] = {std::int64_t{-7}, std::string_view("x%dy")};
    const std::string filled = drovane::fillChecked(format, values);
    if (drovane::formatConversions(format) == "ds") {
        fuzz::check(filled.find("x%dy") != std::string::npos, "a matching text takes its values as they are");
    } else {
        fuzz::check(filled == "-7,x%dy\n", "a text that does not match gives the plain values");
    }

    const drovane::WvfHeader header =
        drovane::decodeWvfHeader({reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()}).header;
    const std::int32_t column[] = {1, -1, 2147483647};
    const std::uint8_t bits[] = {0, 1, 2};
    drovane::TraceCsvSamples samples;
    samples.analog = {column, column, column, column};
    samples.digital = {bits, bits, bits, bits, bits, bits, bits, bits};
    samples.count = 3;
    const std::string csv = drovane::buildTraceCsv(header, samples, [&](std::uint32_t) { return format; });
    for (std::size_t i = csv.find('\n'); i != std::string::npos; i = csv.find('\n', i + 1)) {
        fuzz::check(i > 0 && csv[i - 1] == '\r', "every line feed has its carriage return");
    }
}

void writeSeeds(const std::filesystem::path& seeds) {
    fuzz::saveSeed(seeds, "station.txt", std::string_view(",CH%d %s\0", 10));
    fuzz::saveSeed(seeds, "eight.txt", "Bias,%d,%d,%d,%d,%d,%d,%d,%d\n");
}

} // namespace

const fuzz::Target fuzz::kTarget{nullptr, run, writeSeeds};
