// Attribute conversion over a full parameter set: 1,500 codes with a spread of attributes, each converted
// word to value (with text) and value to word, as a whole-set read and a parameter-file write do.
#include "convert/value_text.h"
#include "kestrom/convert.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int codeCount = 1500;

struct Code {
    short attribute;
    unsigned short word;
    double value;
    int special;
};

std::vector<Code> fullSet() {
    // Attributes in about the mix of a model's table: plain words and fixed scales most, then
    // hexadecimal words, mantissa and sign-and-scale words, ratings and special values.
    constexpr std::array<short, 24> attributes{1,  1,  1,  3,  3,  5,  5,  5,  7,  2,  4,  6,
                                               14, 14, 11, 12, 19, 22, 24, 25, 37, 45, 73, 200};
    std::vector<Code> set;
    set.reserve(codeCount);
    for (int i = 0; i < codeCount; ++i) {
        const short attribute = attributes[static_cast<std::size_t>(i) % attributes.size()];
        const auto word = static_cast<unsigned short>((i * 2654435761U) >> 16);
        set.push_back({attribute, word, 0.0, (i % 10 == 0) ? 0x84 : 0});
    }
    for (Code& c : set) {
        srvPrd_wZokusei_XRd(c.attribute, c.word, &c.value, 0, nullptr, nullptr, nullptr, nullptr, 50, 0, 10,
                            c.special);
    }
    return set;
}

void WordToValue(benchmark::State& state) {
    const std::vector<Code> set = fullSet();
    for (auto _ : state) {
        for (const Code& c : set) {
            double value = 0;
            unsigned short flags = 0;
            double step = 0;
            char text[SRVPRD_VALUE_TEXT_SIZE];
            srvPrd_wZokusei_XRd(c.attribute, c.word, &value, 0, nullptr, &flags, &step, text, 50, 0, 10,
                                c.special);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * codeCount);
}
BENCHMARK(WordToValue);

void ValueToWord(benchmark::State& state) {
    const std::vector<Code> set = fullSet();
    for (auto _ : state) {
        for (const Code& c : set) {
            short word = 0;
            unsigned short flags = 0;
            double step = 0;
            srvPrd_wZokusei_XRd(c.attribute, 0, nullptr, c.value, &word, &flags, &step, nullptr, 50, 0, 10,
                                c.special);
            benchmark::DoNotOptimize(word);
        }
    }
    state.SetItemsProcessed(state.iterations() * codeCount);
}
BENCHMARK(ValueToWord);

void FileValueText(benchmark::State& state) {
    const std::vector<Code> set = fullSet();
    for (auto _ : state) {
        for (const Code& c : set) {
            unsigned short flags = 0;
            short word = 0;
            srvPrd_wZokusei_XRd(c.attribute, 0, nullptr, c.value, &word, &flags, nullptr, nullptr, 50, 0, 10,
                                c.special);
            auto text = kestrom::fileValueText(c.value, flags, kestrom::ValueTextMode::Compact);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * codeCount);
}
BENCHMARK(FileValueText);

} // namespace
