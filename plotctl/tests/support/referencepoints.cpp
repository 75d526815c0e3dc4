/*
 * Empties the geometry in a copy of the control's trace records and fills it again from the loaded
 * samples. referencePoints sends a record in use to analog or bit by its IsDigital flag; both ask
 * windowOf for the sample range, split it into runs at masked samples and store their points
 * through addRun, while bit also gathers boxes with BoxMaker. The area, LabelMode and BandMode
 * kept in the copied record steer the result, so the control has to have built its own points
 * first.
 */
#include "referencepoints.h"

#include "pointbuilder.h"
#include "sampleaccess.h"

#include <algorithm>
#include <vector>

namespace wavomat::testkit {

namespace {

// Covers the sample indexes from first up to but not including end; end at or below first means
// there is nothing to build.
struct Window {
    std::int64_t first = 0;
    std::int64_t end = 0;
    bool masked = false;
    std::size_t limit = 1; // runs of masked mode
};

Window windowOf(const CWavomatCtrl& ctrl) {
    const auto& props = ctrl.props();
    const auto& w = ctrl.window();
    Window out;
    // A negative start is cut to 0 but end still counts from the raw start: start -5 and count 20
    // give samples 0 to 14.
    out.first = std::max(w.WindowStart, 0);
    out.end = std::int64_t{w.WindowStart} + w.WindowCount;
    out.masked = props.get<Prop::TraceSelect>() == 1 && props.get<Prop::BnCkFnc>() != 0 &&
                 ctrl.traceStore().statusCount() > 0;
    const std::int64_t sampleTime = std::max(props.get<Prop::SampleTime>(), 1);
    // With a scale of 1000, a sample time of 10 and BnCkSet 4 the table holds (100 + 1) / 5 = 20
    // runs; a sample time under 1 counts as 1 and a negative BnCkSet as 0.
    const std::int64_t table =
        (props.get<Prop::AxisXScale>() / sampleTime + 1) / (std::max(props.get<Prop::BnCkSet>(), 0) + 1);
    out.limit =
        static_cast<std::size_t>(std::max<std::int64_t>(std::min<std::int64_t>(w.WindowCount, table), 1));
    return out;
}

bool validSample(const CWavomatCtrl& ctrl, std::int64_t i) {
    const auto mask = ctrl.traceStore().statusMask.span();
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends; a
    // sample without a status word counts as masked.
    return static_cast<std::uint64_t>(i) < mask.size() && mask[static_cast<std::size_t>(i)] == 0;
}

void addRun(TracePoints& record, const std::vector<PointXY>& points, std::int64_t samples) {
    record.Runs.push_back({record.points.size(), points.size(), samples});
    record.points.insert(record.points.end(), points.begin(), points.end());
}

void analog(const CWavomatCtrl& ctrl, const GraphSlot& slot, TracePoints& record) {
    const auto& channel = ctrl.traceStore().analog[static_cast<std::size_t>(slot.Channel - 1)];
    const Window w = windowOf(ctrl);
    if (w.end <= w.first || !channel.present()) {
        return;
    }
    const XMapping x = windowXMapping(ctrl.layout(), ctrl.window());
    const YMapping y = analogYMapping(slot, ctrl.props());
    const auto point = [&](std::int64_t i) { return PointXY{x(i), y(*sampleAt(channel, i))}; };
    std::vector<PointXY> run;
    if (!w.masked) {
        for (std::int64_t i = w.first; i < w.end; ++i) {
            run.push_back(point(i));
        }
        addRun(record, run, static_cast<std::int64_t>(run.size()));
        return;
    }
    // A masked sample after valid ones closes their run: kept with two points or more, else dropped; a full
    // table of runs ends the building; the run open at the end is the last.
    for (std::int64_t i = w.first; i < w.end; ++i) {
        if (validSample(ctrl, i)) {
            run.push_back(point(i));
        } else if (!run.empty()) {
            if (run.size() >= 2) {
                addRun(record, run, static_cast<std::int64_t>(run.size()));
                if (record.Runs.size() == w.limit) {
                    return;
                }
            }
            run.clear();
        }
    }
    addRun(record, run, static_cast<std::int64_t>(run.size()));
}

// Neighbouring cells of one kind make one box.
class BoxMaker {
public:
    explicit BoxMaker(std::vector<RectXY>& out, std::int32_t top, std::int32_t bottom)
        : out_(out), top_(top), bottom_(bottom) {}
    void cell(bool member, std::int32_t left, std::int32_t right) {
        if (!member) {
            close();
            return;
        }
        if (!open_) {
            open_ = true;
            left_ = left;
        }
        // left_ stays at the first cell and right_ follows the newest, so cells 10..20 and 20..30
        // become one box 10..30.
        right_ = right;
    }
    // A box reaches the list only here, so the maker must be closed after the last cell; closing
    // again adds nothing.
    void close() {
        if (open_) {
            out_.push_back({left_, top_, right_, bottom_});
        }
        open_ = false;
    }

private:
    std::vector<RectXY>& out_;
    std::int32_t top_;
    std::int32_t bottom_;
    bool open_ = false;
    std::int32_t left_ = 0;
    std::int32_t right_ = 0;
};

void bit(const CWavomatCtrl& ctrl, std::int32_t bitNumber, TracePoints& record) {
    const auto& arrays = ctrl.traceStore().digital[static_cast<std::size_t>(bitNumber - 1)];
    const Window w = windowOf(ctrl);
    if (w.end <= w.first || !arrays.dgBytes.present() ||
        (record.BandMode != 0 && !arrays.grgBytes.present())) {
        return;
    }
    const auto dg = arrays.dgBytes.span();
    const auto grg = arrays.grgBytes.span();
    const XMapping x = windowXMapping(ctrl.layout(), ctrl.window());
    const auto level = [&](std::int64_t i) {
        return dg[static_cast<std::size_t>(i)] != 0 ? record.AreaTop : record.AreaBottom;
    };

    std::vector<std::pair<std::int64_t, std::int64_t>> runs; // first, end
    if (!w.masked) {
        runs.emplace_back(w.first, w.end);
    } else {
        std::int64_t open = -1;
        // The extra step at w.end counts as invalid and so closes a run still open there; a last
        // run of one sample is dropped too, unlike in analog.
        for (std::int64_t i = w.first; i <= w.end && runs.size() < w.limit; ++i) {
            const bool valid = i < w.end && validSample(ctrl, i);
            if (valid && open < 0) {
                open = i;
            } else if (!valid && open >= 0) {
                if (i - open >= 2) {
                    runs.emplace_back(open, i);
                }
                open = -1;
            }
        }
    }

    for (const auto& [s, e] : runs) {
        std::vector<PointXY> line;
        if (x(s) > record.AreaRight) {
            // A run that starts right of the area has nothing to draw but still takes its entry in
            // Runs.
            if (record.LabelMode == 0) {
                addRun(record, line, 0);
            }
            continue;
        }
        BoxMaker bands(record.BandRects, record.AreaTop, record.AreaBottom);
        BoxMaker highs(record.HighRects, record.AreaTop, record.AreaBottom);
        BoxMaker lows(record.LowRects, record.AreaTop, record.AreaBottom);
        line.push_back({x(s), level(s)});
        // The cell between samples k - 1 and k takes its level from k - 1 but its band from k.
        // Bytes 0, 0, 1 at x 10, 20, 30 give the line (10, bottom), (20, bottom), (30, bottom),
        // (30, top) and one low box 10..30.
        for (std::int64_t k = s + 1; k < e; ++k) {
            const bool clipped = x(k) > record.AreaRight;
            const std::int32_t left = x(k - 1);
            const std::int32_t right = clipped ? record.AreaRight : x(k);
            const bool band = record.BandMode != 0 && grg[static_cast<std::size_t>(k)] != 0;
            const std::uint8_t before = dg[static_cast<std::size_t>(k - 1)];
            bands.cell(band, left, right);
            highs.cell(!band && before == 1, left, right);
            lows.cell(!band && before == 0, left, right);
            line.push_back({right, level(k - 1)});
            if (clipped) {
                break;
            }
            if (dg[static_cast<std::size_t>(k)] != before) {
                line.push_back({right, level(k)});
            }
        }
        bands.close();
        highs.close();
        lows.close();
        if (record.LabelMode == 0) {
            addRun(record, line, static_cast<std::int64_t>(line.size()));
        }
    }
    // The boxes were gathered for either mode; with LabelMode 0 the line shows the levels and just
    // the bands stay.
    if (record.LabelMode == 0) {
        record.HighRects.clear();
        record.LowRects.clear();
    }
}

} // namespace

std::array<TracePoints, 8> referencePoints(const CWavomatCtrl& ctrl) {
    auto records = ctrl.tracePoints();
    for (std::size_t r = 0; r < records.size(); ++r) {
        auto& record = records[r];
        const bool inUse = record.InUse != 0;
        // Cleared ahead of the test below, so a record that is not in use comes back without old
        // geometry.
        record.Runs.clear();
        record.points.clear();
        record.HighRects.clear();
        record.LowRects.clear();
        record.BandRects.clear();
        if (!inUse || record.Graph < 1 || record.Graph > 8) {
            continue;
        }
        const auto& slot = ctrl.graphSlots()[static_cast<std::size_t>(record.Graph - 1)];
        if (record.IsDigital == 0) {
            analog(ctrl, slot, record);
        } else {
            bit(ctrl, slot.RecordOwner[r], record);
        }
    }
    return records;
}

} // namespace wavomat::testkit
