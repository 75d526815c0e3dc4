// Analog graphs: their record, the summary of the window's samples and its conversion to points.
#include "olecolor.h"
#include "pointbuilder.h"
#include "propertyfamilies.h"

#include <algorithm>

namespace wavomat {

namespace {

// Line styles that draw a pattern: their pixels depend on where the line turns.
bool styledLine(std::int32_t style) noexcept {
    // Styles 1 to 4 only; style 0 and values outside the range count as plain lines and may be
    // thinned freely.
    return style >= 1 && style <= 4;
}

bool drawsMarkers(std::int32_t marker) noexcept {
    return marker >= 1 && marker <= 4;
}

// How much of the samples' course a record has to keep. Thinned keeps up to four points per x,
// Distinct every different y of an x, Patterned the extremes plus the turning back within an x.
enum class PointForm { Thinned, Distinct, Patterned };

// The pattern test comes first, so a record with DotConnect 0, LineStyle 2 and Marker 1 is
// Patterned although it has a marker. LineStyle, Marker and DotConnect must be filled in before
// the call.
PointForm pointFormOf(const TracePoints& record) noexcept {
    if (record.DotConnect == 0 && styledLine(record.LineStyle)) {
        return PointForm::Patterned;
    }
    if (record.DotConnect != 0 || drawsMarkers(record.Marker)) {
        return PointForm::Distinct;
    }
    return PointForm::Thinned;
}

// Distinct needs all raw samples because which of them share a y is known only once the y mapping
// is applied; the two column forms can be reduced before that.
AnalogSummaryForm summaryFormOf(PointForm form) noexcept {
    switch (form) {
    case PointForm::Thinned:
        return AnalogSummaryForm::Columns;
    case PointForm::Patterned:
        return AnalogSummaryForm::Turns;
    case PointForm::Distinct:
        break;
    }
    return AnalogSummaryForm::Raws;
}

// Appends points to a record, dropping a point equal to the one before it within the run.
class RunWriter {
public:
    // Remembers where this run begins in the shared point list. Only one writer may append to a
    // record at a time, as the run is described by its first index and a count.
    RunWriter(TracePoints& record, std::int64_t sampleCount) : record_(record) {
        run_.firstPoint = record.points.size();
        run_.sampleCount = sampleCount;
    }
    void add(PointXY p) {
        // The size test keeps the comparison inside the run: the first point is stored even when
        // it equals the last point of the run before, so each non-empty run has a start of its
        // own.
        if (record_.points.size() > run_.firstPoint && record_.points.back() == p) {
            return;
        }
        record_.points.push_back(p);
    }
    // Call once, after the last add: until then the points are in the record but no run covers
    // them.
    void finish() {
        run_.pointCount = record_.points.size() - run_.firstPoint;
        record_.Runs.push_back(run_);
    }

private:
    TracePoints& record_;
    TraceRun run_;
};

// Folds the samples that share an x into one column of first, last, minimum and maximum, still in
// raw units. Counts the samples it looked at in reads. The loop relies on columnEnd returning an
// index beyond i.
template <typename T>
void summarizeColumns(std::span<const T> all, const TraceAnalogBuffers& channel, const XMapping& x,
                      const SampleRun& run, std::vector<RawColumn>& out, std::uint64_t& reads) {
    const std::int64_t end = run.start + run.count;
    for (std::int64_t i = run.start; i < end;) {
        const std::int64_t next = columnEnd(x, i, end);
        RawColumn c{x(i), all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(next - 1)], 0, 0};
        // With one or two samples the first and last are also the extremes, so no lookup is
        // needed.
        if (next - i <= 2) {
            c.min = std::min(c.first, c.last);
            c.max = std::max(c.first, c.last);
            reads += static_cast<std::uint64_t>(next - i);
        } else {
            // Whole blocks come from the channel's block extremes: y is monotonic in the raw value.
            std::size_t scanned = 0;
            // The range holds at least three samples here, which is why the result is used without
            // a test for an empty one. The 2 added to reads stands for the first and last sample,
            // fetched directly above.
            const auto extent =
                channel.extentOf(static_cast<std::size_t>(i), static_cast<std::size_t>(next - i), &scanned);
            c.min = extent->min;
            c.max = extent->max;
            reads += scanned + 2;
        }
        out.push_back(c);
        i = next;
    }
}

// Every sample of each x read: its first, last and extremes, and whether it turns back.
template <typename T>
void summarizeTurns(std::span<const T> all, const XMapping& x, const SampleRun& run,
                    std::vector<RawColumn>& out, std::uint64_t& reads) {
    const std::int64_t end = run.start + run.count;
    for (std::int64_t i = run.start; i < end;) {
        const std::int64_t next = columnEnd(x, i, end);
        // Widened to 64 bits so that samples of any stored integer type are compared and kept as
        // plain signed numbers.
        std::int64_t previous = all[static_cast<std::size_t>(i)];
        RawColumn c{x(i), previous, all[static_cast<std::size_t>(next - 1)], previous, previous};
        int direction = 0;
        for (std::int64_t k = i + 1; k < next; ++k) {
            const std::int64_t v = all[static_cast<std::size_t>(k)];
            // A level stretch keeps the direction before it: 5, 7, 7, 9 does not turn, 5, 7, 7, 6
            // does.
            if (v == previous) {
                continue;
            }
            const int step = v > previous ? 1 : -1;
            // The first change only sets the direction, since there is none before it to
            // contradict. Once set, turns stays set for the rest of the column.
            c.turns = c.turns || (direction != 0 && step != direction);
            direction = step;
            c.min = std::min(c.min, v);
            c.max = std::max(c.max, v);
            previous = v;
        }
        reads += static_cast<std::uint64_t>(next - i);
        out.push_back(c);
        i = next;
    }
}

// Writes up to four points per column; the writer drops those that repeat. A column with first 3,
// minimum 3, maximum 9 and last 5 gives three points if their y differ, and a flat column gives
// one.
void convertColumns(const AnalogSummary& summary, const SummaryRun& run, const YMapping& y,
                    RunWriter& writer) {
    for (std::size_t c = run.first; c < run.first + run.count; ++c) {
        const auto& column = summary.columns[c];
        writer.add({column.x, y(column.first)});
        writer.add({column.x, y(column.min)});
        writer.add({column.x, y(column.max)});
        writer.add({column.x, y(column.last)});
    }
}

// Per x going one way its first and last point. Per x turning back the first point, both extremes and the
// last point, in an order that turns back even where first and last are the extremes themselves.
void convertTurns(const AnalogSummary& summary, const SummaryRun& run, const YMapping& y, RunWriter& writer) {
    for (std::size_t c = run.first; c < run.first + run.count; ++c) {
        const auto& column = summary.columns[c];
        writer.add({column.x, y(column.first)});
        // Without a turn the extremes are the first and last sample, so the two points outside
        // this branch describe the column fully.
        if (column.turns) {
            // Starts with the extreme that first is not, so the first leg really moves. With first
            // 2 as minimum, maximum 9 and last 9 the order is 2, 9, 2, 9.
            const bool lowFirst = column.first != column.min;
            writer.add({column.x, y(lowFirst ? column.min : column.max)});
            writer.add({column.x, y(lowFirst ? column.max : column.min)});
            // The last point would equal the one just written and be dropped, losing the final
            // leg. Going back to the other extreme keeps it: first 5, minimum 2, maximum 9, last 9
            // gives 5, 2, 9, 2, 9.
            if (column.last == (lowFirst ? column.max : column.min)) {
                writer.add({column.x, y(lowFirst ? column.min : column.max)});
            }
        }
        writer.add({column.x, y(column.last)});
    }
}

// Per x the first point, every other distinct y in order, the last point.
void convertDistinct(const AnalogSummary& summary, const SummaryRun& run, const XMapping& x,
                     const YMapping& y, RunWriter& writer, std::vector<std::int32_t>& ys) {
    // For this form first and count index the raws, while run.start is the sample number that x
    // needs.
    const auto raws = std::span<const std::int64_t>(summary.raws).subspan(run.first, run.count);
    for (std::size_t j = 0; j < raws.size();) {
        const std::int32_t column = x(run.start + static_cast<std::int64_t>(j));
        ys.clear();
        std::size_t k = j;
        // The sample at j always matches its own column, so ys is never empty when its front and
        // back are read.
        for (; k < raws.size() && x(run.start + static_cast<std::int64_t>(k)) == column; ++k) {
            ys.push_back(y(raws[k]));
        }
        // Taken before sorting, which loses the sample order. For y values 41, 40, 42 the points
        // become 41, 40, 41, 42; the closing 42 is dropped as a repeat.
        const std::int32_t first = ys.front();
        const std::int32_t last = ys.back();
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        writer.add({column, first});
        for (const auto v : ys) {
            writer.add({column, v});
        }
        writer.add({column, last});
        j = k;
    }
}

} // namespace

// Derives the scale from the slot's limits. The span is in raw steps times gain: limits 100 and 20
// with divisor 2 give 200, as the axis then starts at zero; 100 and -50 give 300; -10 and -50 give
// 100. Doubles keep the products from overflowing 32 bits.
YMapping analogYMapping(const GraphSlot& slot, const PropertyStore& props) noexcept {
    const double upper = slot.Upper;
    const double lower = slot.Lower;
    const double divisor = slot.Divisor;
    double span = 0;
    if (upper >= 0 && lower >= 0) {
        span = upper * divisor;
    } else if (upper > 0 || lower > 0) {
        span = (upper - lower) * divisor;
    } else {
        span = -lower * divisor;
    }
    // Graph height times gain; divided by span it is the pixel height of one raw step. Height 200,
    // gain 2 and a span of 400 make one pixel per step.
    const double k = static_cast<double>(std::int64_t{slot.Bottom} - slot.Top) * slot.Gain;
    // The grid layout placed the graph by its bias already.
    const std::int32_t bias = props.get<Prop::DispForm>() == 0
                                  ? props.longValue(family::kYBias[static_cast<std::size_t>(slot.Number - 1)])
                                  : 0;
    return {slot.ZeroY, slot.Offset, k, span, bias};
}

// CursorPass places its time cursors with this mapping too, so a change here moves them as well.
XMapping windowXMapping(const PlotLayout& layout, const SampleWindow& window) noexcept {
    return {layout.GraphLeft, window.WindowStart, layout.PixelsPerSample};
}

// The sample ranges to draw: one for the whole window, or several where the status mask splits it.
// A window start below zero is cut off without shifting the end: start -5 and count 20 give
// samples 0 to 14. The window has to end within the recorded samples.
std::vector<SampleRun> PointBuilder::analogRuns() const {
    const std::int64_t first = std::max(s_.window.WindowStart, 0);
    const std::int64_t end = std::int64_t{s_.window.WindowStart} + s_.window.WindowCount;
    if (end <= first) {
        return {};
    }
    if (!masked()) {
        return {{first, end - first}};
    }
    return maskedAnalogRuns(s_.store.statusMask.span(), first, end - first, runLimit(), s_.sampleReads);
}

// Holds raw values only, so the y mapping is not part of the key and a change of scale or bias
// needs no other summary. Whatever else the fill comes to depend on has to go into the key.
const AnalogSummary& PointBuilder::analogSummary(std::size_t index, const AnalogSummaryKey& key) {
    return summaryFor(s_.caches.analog[index], key, [&](AnalogSummary& summary) {
        const auto& channel = s_.store.analog[static_cast<std::size_t>(key.channel - 1)];
        const auto runs = analogRuns();
        channel.visitSamples(0, [&](auto all) {
            for (const auto& run : runs) {
                // The last two fields locate the run's part in summary.columns or summary.raws,
                // depending on the form; they are set around the append below.
                SummaryRun part{run.start, run.count, 0, 0};
                if (key.form == AnalogSummaryForm::Columns) {
                    part.first = summary.columns.size();
                    summarizeColumns(all, channel, key.x, run, summary.columns, s_.sampleReads);
                    part.count = summary.columns.size() - part.first;
                } else if (key.form == AnalogSummaryForm::Turns) {
                    part.first = summary.columns.size();
                    summarizeTurns(all, key.x, run, summary.columns, s_.sampleReads);
                    part.count = summary.columns.size() - part.first;
                } else {
                    part.first = summary.raws.size();
                    const auto samples =
                        all.subspan(static_cast<std::size_t>(run.start), static_cast<std::size_t>(run.count));
                    summary.raws.insert(summary.raws.end(), samples.begin(), samples.end());
                    part.count = samples.size();
                    s_.sampleReads += samples.size();
                }
                summary.runs.push_back(part);
            }
            return 0;
        });
    });
}

// Fills the graph's record with its frame and style, then converts the window's samples run by
// run. The cached summary supplies the raw values, and the mapping from the slot is applied afresh
// on each build.
void PointBuilder::buildAnalog(GraphSlot& slot) {
    std::size_t index = 0;
    TracePoints* record = claim(slot, slot.Number, index);
    if (record == nullptr) {
        return;
    }
    const auto g = static_cast<std::size_t>(slot.Number - 1);
    const auto& props = s_.props;
    record->IsDigital = 0;
    record->AreaLeft = slot.Left;
    record->AreaTop = slot.Top;
    record->AreaRight = slot.Right;
    record->AreaBottom = slot.Bottom;
    record->LineStyle = props.longValue(family::kYLine[g]);
    record->LineWidth = props.longValue(family::kYLnBor[g]);
    record->LineColor = translateColor(props.colorValue(family::kYLnCl[g]), s_.host);
    record->Marker = props.longValue(family::kYMaker[g]);
    record->DotConnect = props.longValue(family::kYDotCnnec[g]);
    // Done before the early return below, so a graph without samples still counts. In row layout
    // the time cursors end at this height.
    s_.layout.LowestGraphBottom = std::max(s_.layout.LowestGraphBottom, slot.Bottom);

    const auto& channel = s_.store.analog[static_cast<std::size_t>(slot.Channel - 1)];
    // The same bounds as in analogRuns; they go into the key and must describe the runs that the
    // fill takes from there.
    const std::int64_t first = std::max(s_.window.WindowStart, 0);
    const std::int64_t end = std::int64_t{s_.window.WindowStart} + s_.window.WindowCount;
    if (end <= first || !channel.present()) {
        return;
    }
    const PointForm form = pointFormOf(*record);
    const XMapping x = xMapping();
    // The run limit enters the key as 0 when nothing is masked, as it has no effect on the runs
    // then.
    const AnalogSummaryKey key{s_.store.loadGeneration,   slot.Channel,       first, end - first, x, masked(),
                               masked() ? runLimit() : 0, summaryFormOf(form)};
    const auto& summary = analogSummary(index, key);
    const YMapping y = analogYMapping(slot, props);
    // Scratch space kept across runs, so its memory is reused.
    std::vector<std::int32_t> ys;
    for (const auto& run : summary.runs) {
        RunWriter writer(*record, run.sampleCount);
        switch (form) {
        case PointForm::Thinned:
            convertColumns(summary, run, y, writer);
            break;
        case PointForm::Distinct:
            convertDistinct(summary, run, x, y, writer, ys);
            break;
        case PointForm::Patterned:
            convertTurns(summary, run, y, writer);
            break;
        }
        writer.finish();
    }
}

} // namespace wavomat
