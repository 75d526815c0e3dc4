// The comparison of two loaded parameter sets and the filling of its list, each against a bare loop in
// the same run: (a) every code's outcome and both lines against turning each code's two values into text
// (value to word to text) and comparing the texts; (b) filling the list with every code different against
// adding the same three texts a row to the same list widget. Sets: the largest shipped table (K4500,
// 742 codes) and a synthetic set of 1,500 codes, each against a copy differing in every code and an
// identical copy. A whole file comparison, load included, is printed for scale.
#include "goal.h"
#include "kestrom/convert.h"
#include "kestrom/table.h"
#include "kestrom/transfer.h"
#include "offscreenapp.h"
#include "params/compare/cmpexecdlg.h"
#include "params/compare/cmptable.h"
#include "testsupport/tempfolder.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <QTreeWidget>
#include <string>

namespace {

constexpr double kGoal = 2.0;
constexpr int kK4500 = 0;
constexpr int kSynthetic = 1;

struct Sets {
    std::unique_ptr<SPrdPara_Data> doc = std::make_unique<SPrdPara_Data>();
    std::unique_ptr<SPrdPara_Data> other = std::make_unique<SPrdPara_Data>();
};

// The two sets of a case: the table's (or 1,500 synthetic codes), the other a copy differing in every code
// or not at all.
std::unique_ptr<Sets> makeSets(int kind, bool differ) {
    auto sets = std::make_unique<Sets>();
    if (kind == kK4500) {
        testsupport::ProgramFolder folder;
        folder.copyShipped("K4500.fpb");
        folder.copyShipped("TevraINV.ini");
        const std::string path = (folder / "K4500.fpb").string();
        if (srvPrd_ParaIni_XRd(3, 0, sets->doc.get(), 1, path.c_str(), 0) != 0) {
            return nullptr;
        }
    } else {
        sets->doc->nFuncCount = SRVPRD_MAX_FUNC;
        for (int i = 0; i < SRVPRD_MAX_FUNC; ++i) {
            SPrdFnc_Data& rec = sets->doc->stFunc[i];
            std::snprintf(rec.szName, sizeof rec.szName, "F%02d", i % 100);
            std::snprintf(rec.szTitle, sizeof rec.szTitle, "Synthetic code %d", i + 1);
            rec.wAttribute = 5;
            rec.wDispFlags = 1;
            rec.bVisible = 1;
            rec.dValue = (i % 500) / 10.0;
        }
    }
    for (int i = 0; i < SRVPRD_MAX_FUNC; ++i) {
        sets->doc->stFunc[i].bVisible = 1;
        sets->doc->stFunc[i].nAccessLevel = 0;
    }
    *sets->other = *sets->doc;
    if (differ) {
        for (int i = 0; i < sets->other->nFuncCount; ++i) {
            SPrdFnc_Data& rec = sets->other->stFunc[i];
            rec.dValue = rec.dValue == rec.dMax ? rec.dMin : rec.dMax;
            if (rec.dValue == sets->doc->stFunc[i].dValue) {
                rec.dValue += 1;
            }
        }
    }
    return sets;
}

// What no comparison can save: both values of every code as text (value to word to text) and compared.
// The conversion reads the word, and so makes its text, only when it is given a value to read it into.
int bareTextCompare(const SPrdPara_Data& a, const SPrdPara_Data& b) {
    int differing = 0;
    for (int i = 0; i < a.nFuncCount; ++i) {
        std::array<std::array<char, SRVPRD_VALUE_TEXT_SIZE>, 2> texts{};
        const std::array<const SPrdPara_Data*, 2> sets{&a, &b};
        for (std::size_t k = 0; k < 2; ++k) {
            const SPrdFnc_Data& rec = sets[k]->stFunc[i];
            short word = 0;
            double value = 0;
            (void)srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, rec.dValue, &word,
                                      nullptr, nullptr, nullptr, sets[k]->dN03, 0, 0, 0);
            (void)srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), static_cast<unsigned short>(word),
                                      &value, 0, nullptr, nullptr, nullptr, texts[k].data(), sets[k]->dN03, 0,
                                      0, 0);
        }
        differing += texts[0] != texts[1] ? 1 : 0;
    }
    return differing;
}

void BM_CompareSets(benchmark::State& state) {
    const auto sets = makeSets(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!sets) {
        state.SkipWithError("the table does not load");
        return;
    }
    CmpResultTable table;
    benchgoal::RatioTimer timer(state);
    int bareDiffering = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            timer.figure([&] { return drovane::compareSets(*sets->doc, *sets->other, table); }));
        bareDiffering = timer.baseline([&] { return bareTextCompare(*sets->doc, *sets->other); });
        benchmark::DoNotOptimize(bareDiffering);
    }
    state.counters["codes"] = sets->doc->nFuncCount;
    // The texts the two sides found different: equal counts show that the baseline made the same texts.
    state.counters["different"] =
        static_cast<double>(std::count_if(table.begin(), table.begin() + sets->doc->nFuncCount,
                                          [](const stCmpResult& e) { return e.nResult == 2; }));
    state.counters["bare_different"] = bareDiffering;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["compare_us"] = timer.typicalFigure().count() * 1000.0 / iterations;
    state.counters["bare_us"] = timer.typicalBaseline().count() * 1000.0 / iterations;
    timer.report(kGoal);
}
BENCHMARK(BM_CompareSets)
    ->ArgNames({"set", "differ"})
    ->Args({kK4500, 1})
    ->Args({kK4500, 0})
    ->Args({kSynthetic, 1})
    ->Args({kSynthetic, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_FillList(benchmark::State& state) {
    benchapp::offscreenApplication();
    const auto sets = makeSets(static_cast<int>(state.range(0)), true);
    if (!sets) {
        state.SkipWithError("the table does not load");
        return;
    }
    CmpResultTable table;
    const int count = drovane::compareSets(*sets->doc, *sets->other, table);
    const CmpResultTable filled = table;
    // The same three texts a row, as they stand in the list.
    std::vector<QStringList> bareRows;
    {
        CmpResultTable copy = filled;
        for (const drovane::CmpListRow& row : drovane::takeListRows(copy, count)) {
            bareRows.push_back({QString::fromStdString(row.texts[0]), QString::fromStdString(row.texts[1]),
                                QString::fromStdString(row.texts[2])});
        }
    }
    QTreeWidget list;
    list.setColumnCount(3);
    benchgoal::RatioTimer timer(state);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table = filled;
        list.clear();
        state.ResumeTiming();
        rows = timer.figure([&] { return drovane::fillCompareList(list, table, count); });
        timer.baseline([&] {
            list.clear();
            QList<QTreeWidgetItem*> items;
            for (int i = 0; i < static_cast<int>(bareRows.size()); ++i) {
                auto* item = new QTreeWidgetItem(bareRows[static_cast<std::size_t>(i)]);
                item->setData(0, Qt::UserRole, i + 1);
                items.append(item);
            }
            list.addTopLevelItems(items);
            return 0;
        });
    }
    state.counters["rows"] = rows;
    timer.report(kGoal);
}
BENCHMARK(BM_FillList)->ArgNames({"set"})->Arg(kK4500)->Arg(kSynthetic)->Unit(benchmark::kMicrosecond);

// A whole comparison with a parameter file: the file loaded over a copy of the set, then compared.
void BM_FileComparison(benchmark::State& state) {
    // Made before the program folder: the folder that makeSets uses ends its override when it goes.
    const auto sets = makeSets(kK4500, true);
    if (!sets) {
        state.SkipWithError("the table does not load");
        return;
    }
    testsupport::ProgramFolder folder;
    for (const char* name : {"K4500.fpb", "TevraINV.ini", "FP_GROUP.INI", "FNC_HN2.CSV"}) {
        folder.copyShipped(name);
    }
    const std::string path = (folder / "other.FPC").string();
    if (srvPrd_Para_ComWt(path.c_str(), nullptr, 0, 0, sets->other.get(), 0, 0, 0, 0) != 0) {
        state.SkipWithError("the file cannot be written");
        return;
    }
    auto loaded = std::make_unique<SPrdPara_Data>();
    CmpResultTable table;
    for (auto _ : state) {
        *loaded = *sets->doc;
        if (const short r = srvPrd_Para_ComRd(path.c_str(), nullptr, 3, 0, loaded.get()); r != 0) {
            state.SkipWithError(("the file does not load: " + std::to_string(r)).c_str());
            break;
        }
        benchmark::DoNotOptimize(drovane::compareSets(*sets->doc, *loaded, table));
    }
}
BENCHMARK(BM_FileComparison)->Unit(benchmark::kMicrosecond);

} // namespace
