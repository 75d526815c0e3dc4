// The function-code page under the offscreen platform, each figure beside a plain QTableWidget doing the
// same visible work:
// - opening a parameter file of the largest shipped table (K4500, 742 codes) into a shown page (the set's
//   read, the grid's columns, rows and tree, filter 0, the repaint), against Kestrom's read of the same
//   file plus a QTableWidget filled with the same texts and repainted; also a set of 1,500 codes made
//   from that table, the page against the table filled alone;
// - a filter change (all codes, one group, the changed codes in turn), against hiding the same rows of the
//   table and colouring its shown rows, then the repaint;
// - a search, against a plain case-folded substring scan of the same texts with the same hiding.
// Goal: each within 1.5 times its baseline.
#include "goal.h"
#include "offscreenapp.h"
#include "params/chart/prmchartedit.h"
#include "params/document/prmeditdoc.h"
#include "platform/qt/grid.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "testsupport/tempfolder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <QApplication>
#include <QTableWidget>
#include <string>
#include <vector>

namespace {

constexpr int kModelKind = 3;
constexpr double kGoal = 1.5;
constexpr int kColumns = 12;
constexpr int kGeneratedCodes = 1500;

// A program folder with the K4500 table, its settings and a parameter file of its defaults.
class Fixture {
public:
    Fixture() {
        benchapp::offscreenApplication();
        for (const char* name :
             {"TevraINV.ini", "country.ini", "resENG.DLL", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI",
              "MDL_FP_ENG.INI", "FP_GROUP.INI", "FNC_HN2.CSV", "CAPA_STD.CSV", "CAPA_FP.CSV", "K4500.fpb"}) {
            folder_.copyShipped(name);
        }
        auto library = std::make_shared<plat::ResourceLibrary>();
        if (library->open(folder_ / "resENG.DLL")) {
            platqt::setResourceLibrary(library);
        }
        auto set = CPrmDataSet::Create(kModelKind);
        set->SetTablePath((folder_ / "K4500.fpb").string());
        ok_ = set->InitNew(kModelKind) == 0 && set->SaveFile(path()) == 0;
    }
    [[nodiscard]] bool ok() const noexcept { return ok_; }
    [[nodiscard]] std::string path() const { return (folder_ / "K4500.FPC").string(); }

private:
    testsupport::ProgramFolder folder_;
    bool ok_ = false;
};

// The codes of set repeated up to count.
void growTo(CPrmDataSet& set, int count) {
    const int have = kestrom::funcCount(set);
    for (int i = have; i < count && have > 0; ++i) {
        set.stFunc[i] = set.stFunc[i % have];
        set.stFunc[i].nIndex = i + 1;
    }
    set.nFuncCount = std::max(have, count);
}

// Every code's texts, as the page shows them.
std::vector<std::array<std::string, kColumns>> textsOf(CPrmChartEditPage& page, int count) {
    std::vector<std::array<std::string, kColumns>> texts;
    for (int r = 1; r <= count; ++r) {
        texts.push_back(page.rowTexts(r));
    }
    return texts;
}

void fillTable(QTableWidget& table, const std::vector<std::array<std::string, kColumns>>& texts) {
    table.setUpdatesEnabled(false);
    table.clear();
    table.setColumnCount(kColumns);
    table.setRowCount(static_cast<int>(texts.size()));
    for (std::size_t r = 0; r < texts.size(); ++r) {
        for (int c = 1; c < kColumns; ++c) {
            table.setItem(
                static_cast<int>(r), c,
                new QTableWidgetItem(QString::fromStdString(texts[r][static_cast<std::size_t>(c)])));
        }
    }
    table.setUpdatesEnabled(true);
    table.viewport()->repaint();
}

// The table's rows shown where shown says, the shown ones grey and white by turns.
void hideInTable(QTableWidget& table, const std::vector<bool>& shown) {
    table.setUpdatesEnabled(false);
    int count = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        const bool show = shown[static_cast<std::size_t>(r)];
        table.setRowHidden(r, !show);
        if (!show) {
            continue;
        }
        const QColor back = ++count % 2 == 1 ? QColor(192, 192, 192) : QColor(255, 255, 255);
        for (int c = 1; c < kColumns; ++c) {
            if (QTableWidgetItem* item = table.item(r, c)) {
                item->setBackground(back);
            }
        }
    }
    table.setUpdatesEnabled(true);
    table.viewport()->repaint();
}

std::vector<bool> listedRows(CPrmDataSet& set) {
    std::vector<bool> shown;
    for (int i = 1; i <= kestrom::funcCount(set); ++i) {
        shown.push_back(set.GetRecord(i)->bListed != 0);
    }
    return shown;
}

struct Shown {
    CPrmEditDoc doc;
    CPrmChartEditPage page;
    QTableWidget table;
    Shown() {
        page.setDocument(&doc);
        page.resize(1000, 700);
        table.resize(1000, 700);
        page.show();
        table.show();
        page.ensureCreated();
    }
};

// The fixture's file in the page and the same texts in the table; prepare changes the set in between.
template <typename Prepare>
bool openBoth(const Fixture& fixture, Shown& shown, benchmark::State& state, Prepare prepare) {
    CPrmDataSet& set = *shown.doc.GetDataSet();
    if (!fixture.ok() || set.OpenFile(fixture.path()) != 0) {
        state.SkipWithError("no parameter file");
        return false;
    }
    prepare();
    shown.page.OnInitGrid();
    fillTable(shown.table, textsOf(shown.page, kestrom::funcCount(set)));
    return true;
}

void BM_OpenIntoPage(benchmark::State& state) {
    const Fixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("no parameter file");
        return;
    }
    const bool generated = state.range(0) != 0;
    Shown shown;
    CPrmDataSet& set = *shown.doc.GetDataSet();
    auto plain = CPrmDataSet::Create(kModelKind);
    benchgoal::RatioTimer timer(state);
    for (auto _ : state) {
        const int opened = timer.figure([&] {
            int r = 0;
            if (!generated) {
                r = set.OpenFile(fixture.path());
            }
            shown.page.OnInitGrid();
            shown.page.grid()->viewport()->repaint();
            return r;
        });
        if (opened != 0) {
            state.SkipWithError("the file does not open");
            break;
        }
        if (generated && kestrom::funcCount(set) < kGeneratedCodes) {
            (void)set.OpenFile(fixture.path());
            growTo(set, kGeneratedCodes);
        }
        const auto texts = textsOf(shown.page, kestrom::funcCount(set));
        timer.baseline([&] {
            if (!generated) {
                (void)plain->OpenFile(fixture.path());
            }
            fillTable(shown.table, texts);
        });
    }
    state.counters["codes"] = kestrom::funcCount(set);
    state.counters["rows"] = shown.page.grid()->rows() - 1;
    timer.report(kGoal);
}
BENCHMARK(BM_OpenIntoPage)->Arg(0)->ArgName("generated")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenIntoPage)->Arg(1)->ArgName("generated")->Unit(benchmark::kMillisecond);

void BM_FilterChange(benchmark::State& state) {
    const Fixture fixture;
    Shown shown;
    CPrmDataSet& set = *shown.doc.GetDataSet();
    if (!openBoth(fixture, shown, state, [&set] {
            for (int i = 1; i <= kestrom::funcCount(set); i += 15) {
                set.GetRecord(i)->bChanged = 1;
            }
        })) {
        return;
    }
    const int group = set.GetRecord(kestrom::funcCount(set) / 2)->nGroupCode;
    const std::array<std::pair<int, int>, 3> filters = {{{1, group}, {11, 0}, {0, 0}}};
    benchgoal::RatioTimer timer(state);
    std::size_t turn = 0;
    for (auto _ : state) {
        const auto [kind, argument] = filters[turn++ % filters.size()];
        timer.figure([&] {
            shown.page.FillGrid(kind, argument, 0);
            shown.page.grid()->viewport()->repaint();
        });
        const std::vector<bool> listed = listedRows(set);
        timer.baseline([&] { hideInTable(shown.table, listed); });
        state.counters["listed"] = static_cast<double>(std::count(listed.begin(), listed.end(), true));
    }
    timer.report(kGoal);
}
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state) {
    const Fixture fixture;
    Shown shown;
    CPrmDataSet& set = *shown.doc.GetDataSet();
    if (!openBoth(fixture, shown, state, [] {})) {
        return;
    }
    const int count = kestrom::funcCount(set);
    const auto texts = textsOf(shown.page, count);
    const std::array<std::string, 2> words = {"FREQUENCY", "TIME"};
    benchgoal::RatioTimer timer(state);
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string& word = words[turn++ % words.size()];
        timer.figure([&] {
            shown.page.Find(word, {true, false, false});
            shown.page.grid()->viewport()->repaint();
        });
        timer.baseline([&] {
            std::vector<bool> found(static_cast<std::size_t>(count), false);
            for (int r = 0; r < count; ++r) {
                const SPrdFnc_Data& rec = *set.GetRecord(r + 1);
                if ((rec.bVisible & 1) == 0) {
                    continue;
                }
                for (int c = 1; c < kColumns && !found[static_cast<std::size_t>(r)]; ++c) {
                    const std::string folded =
                        plat::toUpperAscii(texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                    found[static_cast<std::size_t>(r)] = folded.find(word) != std::string::npos;
                }
            }
            hideInTable(shown.table, found);
            state.counters["found"] = static_cast<double>(std::count(found.begin(), found.end(), true));
        });
        const std::vector<bool> listed = listedRows(set);
        state.counters["listed"] = static_cast<double>(std::count(listed.begin(), listed.end(), true));
    }
    timer.report(kGoal);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

} // namespace
