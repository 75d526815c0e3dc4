// Digital graphs: a record per shown bit, the summary of the bit's bytes over the window and its
// conversion to step polylines, band boxes and label boxes.
#include "bytelevels.h"
#include "olecolor.h"
#include "plottext.h"
#include "pointbuilder.h"
#include "propertyfamilies.h"

#include <algorithm>

namespace wavomat {

namespace {

// Views of one bit's two byte arrays, both indexed by the sample's position in the store and not
// in the window. grg is read only where the key asks for bands, so it may be empty otherwise.
struct BitBytes {
    std::span<const std::uint8_t> dg;
    std::span<const std::uint8_t> grg;
};

// Each byte other than 0 counts as set. There is no range check: the caller keeps i between 0 and
// the span's size, which buildBit prepares by starting the window at 0 or later.
bool byteAt(std::span<const std::uint8_t> bytes, std::int64_t i) noexcept {
    return bytes[static_cast<std::size_t>(i)] != 0;
}

// Adds a band [left, right] where it covers something, merged with the one it touches.
void addBand(std::vector<XSpan>& bands, std::int32_t left, std::int32_t right) {
    // Samples that share an x give a cell without width, which is dropped here.
    if (right <= left) {
        return;
    }
    // Comparing with the last band is enough because cells arrive from left to right: 10 to 12
    // followed by 12 to 15 becomes one band from 10 to 15.
    if (!bands.empty() && bands.back().right == left) {
        bands.back().right = right;
        return;
    }
    bands.push_back({left, right});
}

// The step polyline of one run, thinned to the first and last point and the other level of each x, and
// the bands of the run. A band cell lies between the x of two samples, so only a cell that starts an x
// has width: only its second byte is read.
void summarizePolyline(const BitBytes& bytes, const SampleRun& run, const DigitalSummaryKey& key,
                       DigitalSummary& out, std::uint64_t& reads) {
    const XMapping& x = key.x;
    // The run's points start at the present end of the shared vector. The duplicate test in add
    // looks back no further than this, so a run keeps its own first point even if the run before
    // ended at the same place.
    SummaryRun part{run.start, run.count, out.points.size(), 0};
    const std::int64_t end = run.start + run.count;
    const auto add = [&](std::int32_t at, bool high) {
        if (out.points.size() > part.first && out.points.back().x == at && out.points.back().high == high) {
            return;
        }
        out.points.push_back({at, high});
    };
    if (run.count >= 1 && x(run.start) <= key.areaRight) {
        // One pass handles one x: a is the first sample on it and next the first sample after it.
        for (std::int64_t a = run.start; a < end;) {
            const std::int32_t column = x(a);
            if (a > run.start) {
                const std::int32_t before = x(a - 1);
                reads += key.bands ? 1 : 0;
                // The band byte of sample a stands for the cell between a - 1 and a, so a run's
                // first sample has no cell to its left.
                const bool band = key.bands && byteAt(bytes.grg, a);
                if (column > key.areaRight) {
                    ++reads;
                    // The level of the last sample inside is held up to the right edge, so the
                    // line ends at the border and not at the last visible sample.
                    add(key.areaRight, byteAt(bytes.dg, a - 1));
                    if (band) {
                        addBand(out.bands, before, key.areaRight);
                    }
                    break;
                }
                if (band) {
                    addBand(out.bands, before, column);
                }
            }
            const std::int64_t next = columnEnd(x, a, end);
            // The sample before the column is read as well, because its level is held until this
            // x. With a low sample at x 4 and a single high one at x 5, the column gives (5, low)
            // and (5, high): a flat line, then the vertical step.
            const std::int64_t from = a > run.start ? a - 1 : run.start;
            const auto levels = levelsOf(
                bytes.dg.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(next - from)));
            reads += static_cast<std::uint64_t>(next - from);
            const bool first = byteAt(bytes.dg, from);
            add(column, first);
            // However often the bit changes within one x, one vertical stroke shows it. After a
            // low sample, the bytes 0, 1, 0 give low, high, low at the same x.
            if (levels.anyHigh && levels.anyLow) {
                add(column, !first);
            }
            add(column, byteAt(bytes.dg, next - 1));
            a = next;
        }
    }
    // Counted after the loop, since add drops repeated points and the number can't be known
    // before.
    part.count = out.points.size() - part.first;
    if (part.count == 0) {
        part.sampleCount = 0; // a run that starts beyond the area draws nothing, nor any run after it
    }
    out.runs.push_back(part);
}

// Label form: every cell between two samples is a band, high (byte 1), low (byte 0) or none; neighbouring
// cells of one kind make one box. Boxes are kept as built: their labels are centred in them.
void summarizeLabels(const BitBytes& bytes, const SampleRun& run, const DigitalSummaryKey& key,
                     DigitalSummary& out, std::uint64_t& reads) {
    const XMapping& x = key.x;
    // A single sample passes this test but has no neighbour to form a cell with, so it gives no
    // box.
    if (run.count < 1 || x(run.start) > key.areaRight) {
        return;
    }
    enum class Cell { None, Band, High, Low };
    Cell open = Cell::None;
    XSpan box;
    // Files the open box under its kind. A None box is tracked like the others but dropped here,
    // which leaves a gap between its neighbours.
    const auto close = [&] {
        if (open == Cell::Band) {
            out.bands.push_back(box);
        } else if (open == Cell::High) {
            out.highs.push_back(box);
        } else if (open == Cell::Low) {
            out.lows.push_back(box);
        }
    };
    // Cell k lies between samples k - 1 and k: its level comes from the left sample, its band byte
    // from the right one. With x at 0, 10, 20, 30 and levels 1, 1, 0, the result is a high box
    // from 0 to 20 and a low one from 20 to 30.
    for (std::int64_t k = run.start + 1; k < run.start + run.count; ++k) {
        const std::int32_t right = x(k);
        const bool clipped = right > key.areaRight;
        const std::uint8_t level = bytes.dg[static_cast<std::size_t>(k - 1)];
        // Unlike the polyline, which takes each nonzero byte as high, this wants exactly 1 or 0;
        // another value leaves the cell empty unless a band covers it.
        Cell cell = level == 1 ? Cell::High : (level == 0 ? Cell::Low : Cell::None);
        if (key.bands && byteAt(bytes.grg, k)) {
            cell = Cell::Band;
        }
        reads += key.bands ? 2 : 1;
        const std::int32_t end = clipped ? key.areaRight : right;
        if (cell == open) {
            box.right = end;
        } else {
            close();
            open = cell;
            box = {x(k - 1), end};
        }
        // The clipped cell already reaches the right edge, so the cells after it have nothing left
        // to show.
        if (clipped) {
            break;
        }
    }
    // The last box has no following cell to close it.
    close();
}

} // namespace

// The summary holds x positions and high or low flags but no y, so moving a row up or down needs
// no new one; buildBit adds the y. Whatever else shapes the result has to be part of the key, as
// the load generation stands for the contents of the arrays.
const DigitalSummary& PointBuilder::digitalSummary(std::size_t index, const DigitalSummaryKey& key) {
    return summaryFor(s_.caches.digital[index], key, [&](DigitalSummary& summary) {
        const auto& arrays = s_.store.digital[static_cast<std::size_t>(key.bit - 1)];
        const BitBytes bytes{arrays.dgBytes.span(), arrays.grgBytes.span()};
        // Without the mask the whole window is one run, so both cases share the loop below.
        const auto runs = key.masked ? maskedDigitalRuns(s_.store.statusMask.span(), key.start, key.count,
                                                         key.runLimit, s_.sampleReads)
                                     : std::vector<SampleRun>{{key.start, key.count}};
        for (const auto& run : runs) {
            if (key.labelMode) {
                summarizeLabels(bytes, run, key, summary, s_.sampleReads);
            } else {
                summarizePolyline(bytes, run, key, summary, s_.sampleReads);
            }
        }
    });
}

// Stacks the shown bits from the graph's bottom upwards, the highest bit lowest. With Top 100,
// Bottom 400, three bits and DigiBias 20, a row is 100 high: the first bit runs from 400 up to
// 320, the next from 300 up to 220.
void PointBuilder::buildDigital(GraphSlot& slot) {
    const auto& props = s_.props;
    const auto g = static_cast<std::size_t>(slot.Number - 1);
    const std::int64_t rowHeight = (std::int64_t{slot.Bottom} - slot.Top) / std::max(slot.TraceCount, 1);
    const std::int64_t bias = props.get<Prop::DigiBias>();
    const bool shiftLabels = props.get<Prop::DispForm>() == 0 && s_.window.FullRedraw != 0 &&
                             props.get<Prop::DigiPack>() != 0 && props.get<Prop::DpackTextEnabel>() != 0 &&
                             props.get<Prop::DpackMinTEnabel>() != 0;
    const std::int32_t halfText = fontMetricsOf(props.get<Prop::XYTxtFontSize>()).H / 2;
    std::int64_t built = 0;
    for (std::int32_t bit = 8; bit >= 1; --bit) {
        const auto b = static_cast<std::size_t>(bit - 1);
        if (slot.BitFlags[b] == 0) {
            continue;
        }
        const std::int64_t rowBottom = slot.Bottom - built * rowHeight;
        // Counted before a record is claimed, so a bit that gets none leaves its row empty and the
        // rows above keep their places.
        ++built;
        // The bias is the free space above a row's high level. It is ignored for a single bit, and
        // where it would use up the whole row.
        const std::int64_t high =
            slot.TraceCount == 1 || bias >= rowHeight ? rowBottom - rowHeight : rowBottom - rowHeight + bias;
        if (shiftLabels) {
            // The bit's "Ch%d" label stands at its row; the labels run in ascending bit order.
            const auto label = static_cast<std::size_t>(
                std::count_if(slot.BitFlags.begin(), slot.BitFlags.begin() + static_cast<std::ptrdiff_t>(b),
                              [](std::int32_t shown) { return shown != 0; }));
            slot.Labels[label].y = sat32(rowBottom - halfText);
        }
        std::size_t index = 0;
        TracePoints* record = claim(slot, bit, index);
        if (record == nullptr) {
            continue;
        }
        record->IsDigital = 1;
        record->AreaLeft = slot.Left;
        record->AreaTop = sat32(high);
        record->AreaRight = slot.Right;
        record->AreaBottom = sat32(rowBottom);
        record->LabelMode = props.get<Prop::DchLabel>() != 0 ? 1 : 0;
        record->BandMode = props.get<Prop::GrigeEnable>() != 0 ? 1 : 0;
        record->BandHatch = record->BandMode != 0 && props.get<Prop::GrdRtp>() != 0 ? 1 : 0;
        record->HighMarkMode = record->LabelMode == 0 && props.get<Prop::HlblSH>() != 0 ? 1 : 0;
        // Line style, width and colour belong to the graph and are shared by its bits; the texts
        // and colours below belong to the bit.
        record->LineStyle = props.longValue(family::kYLine[g]);
        record->LineWidth = props.longValue(family::kYLnBor[g]);
        record->LineColor = translateColor(props.colorValue(family::kYLnCl[g]), s_.host);
        record->HighText = props.textValue(family::kDchLblH[b]);
        record->LowText = props.textValue(family::kDchLblL[b]);
        record->HighColor = translateColor(props.colorValue(family::kDchColorH[b]), s_.host);
        record->LowColor = translateColor(props.colorValue(family::kDchColorL[b]), s_.host);
        s_.layout.LowestGraphBottom = std::max(s_.layout.LowestGraphBottom, record->AreaBottom);
        buildBit(*record, index, bit);
    }
}

// Fills a claimed record from the bit's summary; the record's area and modes must be set before,
// as both the key and the y positions come from them.
void PointBuilder::buildBit(TracePoints& record, std::size_t index, std::int32_t bit) {
    const auto& arrays = s_.store.digital[static_cast<std::size_t>(bit - 1)];
    // A window that starts before the record is cut to it: start -50 with 200 samples leaves
    // samples 0 to 149.
    const std::int64_t first = std::max(s_.window.WindowStart, 0);
    const std::int64_t end = std::int64_t{s_.window.WindowStart} + s_.window.WindowCount;
    // With bands wanted but no band bytes present, the bit gets no line either, not just no bands.
    if (end <= first || !arrays.dgBytes.present() || (record.BandMode != 0 && !arrays.grgBytes.present())) {
        return;
    }
    const DigitalSummaryKey key{s_.store.loadGeneration,
                                bit,
                                first,
                                end - first,
                                xMapping(),
                                masked(),
                                masked() ? runLimit() : 0,
                                record.AreaRight,
                                record.BandMode != 0,
                                record.LabelMode != 0};
    const auto& summary = digitalSummary(index, key);
    const auto level = [&](bool high) { return high ? record.AreaTop : record.AreaBottom; };
    for (const auto& run : summary.runs) {
        // The run's first point is its place in the record's own points, so it is taken before
        // they are added.
        record.Runs.push_back({record.points.size(), run.count, run.sampleCount});
        for (std::size_t p = run.first; p < run.first + run.count; ++p) {
            record.points.push_back({summary.points[p].x, level(summary.points[p].high)});
        }
    }
    const auto boxes = [&](const std::vector<XSpan>& spans, std::vector<RectXY>& out) {
        for (const auto& span : spans) {
            out.push_back({span.left, record.AreaTop, span.right, record.AreaBottom});
        }
    };
    boxes(summary.bands, record.BandRects);
    boxes(summary.highs, record.HighRects);
    boxes(summary.lows, record.LowRects);
}

} // namespace wavomat
