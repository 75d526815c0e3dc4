// The point builder's frame: the window, claiming records, releasing and erasing them, paging the
// real-time window and the trigger mark. The analog and digital builds have files of their own.
#include "pointbuilder.h"

#include "propertyfamilies.h"

#include <algorithm>

namespace wavomat {

// The release has to come first: claim() takes only records whose InUse is 0, so a second build()
// on top of the first would find fewer free ones and, once all eight are taken, none.
void PointBuilder::rebuild() {
    release();
    build();
}

void PointBuilder::release() noexcept {
    for (auto& record : s_.records) {
        record.release();
    }
}

// The order inside matters. WindowCount is set before the graphs are built because runLimit()
// reads it, and TraceDatOut before the trigger because buildTrigger() uses it as its upper bound.
// The trigger comes last since its marks sit at the AreaTop of the records built here.
void PointBuilder::build() {
    auto& w = s_.window;
    const std::int64_t count = s_.store.sampleCount;
    const std::int64_t end = std::int64_t{w.WindowStart} + w.WindowLength;
    // With 1000 samples, a window of 200 from 900 holds 100. From 1200 the difference is -200,
    // which the clamp below turns into an empty window.
    const std::int64_t inWindow = end < count ? w.WindowLength : count - w.WindowStart;
    w.WindowCount = sat32(std::max<std::int64_t>(inWindow, 0));
    s_.props.set<Prop::TraceDatOut>(sat32(std::int64_t{w.WindowStart} + w.WindowCount));
    for (auto& slot : s_.graphs) {
        if (slot.Enabled == 0 || slot.Bound == 0) {
            continue;
        }
        if (slot.Digital != 0) {
            buildDigital(slot);
        } else {
            buildAnalog(slot);
        }
    }
    buildTrigger();
}

void PointBuilder::erase(std::int32_t graph) noexcept {
    if (graph < 1 || graph > 8) {
        return;
    }
    auto& slot = s_.graphs[static_cast<std::size_t>(graph - 1)];
    if (slot.Enabled == 0) {
        return;
    }
    // RecordOwner runs parallel to the records, and 0 means that the slot does not own that
    // record. The loop does not stop at the first hit because a digital graph can own a record per
    // bit.
    for (std::size_t r = 0; r < s_.records.size(); ++r) {
        if (slot.RecordOwner[r] != 0) {
            s_.records[r].release();
        }
    }
    // build() skips an unbound slot, so a rebuild alone does not bring the graph back.
    slot.Bound = 0;
}

void PointBuilder::pageWindow() {
    auto& w = s_.window;
    const std::int64_t count = s_.store.sampleCount;
    const std::int64_t length = w.WindowLength;
    std::int64_t start = w.WindowStart;
    // The length test also guards the division below. From start 0 with length 100, 250 samples
    // move the window to 200, while 200 samples move it to 100, where sample 199 is the last one
    // shown.
    if (length >= 1 && start + length < count) {
        // Whole windows on, to the one that holds the newest sample: a count that lies a whole number of
        // windows past the start must not page to an empty window beyond it.
        start += length * ((count - 1 - start) / length);
        w.WindowStart = sat32(start);
    }
    s_.props.set<Prop::AxisXOffset>(sat32(std::int64_t{s_.props.get<Prop::SampleTime>()} * w.WindowStart));
}

// Takes the first free record and enters it on both sides: the slot notes the owner under the
// record's index, the record notes the graph's number. With no record free it returns null and
// leaves index and slot untouched.
TracePoints* PointBuilder::claim(GraphSlot& slot, std::int32_t owner, std::size_t& index) {
    const auto free =
        std::find_if(s_.records.begin(), s_.records.end(), [](const TracePoints& r) { return r.InUse == 0; });
    if (free == s_.records.end()) {
        return nullptr;
    }
    index = static_cast<std::size_t>(free - s_.records.begin());
    slot.RecordOwner[index] = owner;
    free->InUse = 1;
    free->Graph = slot.Number;
    return &*free;
}

XMapping PointBuilder::xMapping() const noexcept {
    return windowXMapping(s_.layout, s_.window);
}

bool PointBuilder::masked() const noexcept {
    return s_.props.get<Prop::TraceSelect>() == 1 && s_.props.get<Prop::BnCkFnc>() != 0 &&
           s_.store.statusCount() > 0;
}

// A scale of 1000 at sample time 10 with BnCkSet 1 gives (100 + 1) / 2 = 50 runs, or 30 if the
// window holds only 30 samples. The clamps keep both divisors at 1 or more, and the result is
// never below 1.
std::size_t PointBuilder::runLimit() const noexcept {
    const std::int64_t sampleTime = std::max(s_.props.get<Prop::SampleTime>(), 1);
    const std::int64_t thinning = std::int64_t{std::max(s_.props.get<Prop::BnCkSet>(), 0)} + 1;
    const std::int64_t runs = (s_.props.get<Prop::AxisXScale>() / sampleTime + 1) / thinning;
    return static_cast<std::size_t>(
        std::max<std::int64_t>(std::min<std::int64_t>(s_.window.WindowCount, runs), 1));
}

void PointBuilder::buildTrigger() {
    auto& t = s_.trigger;
    t.shown = false;
    t.marks.clear();
    const std::int64_t at = s_.props.get<Prop::TrgPntX>();
    // The range is half open: with a window from 100 and TraceDatOut 300, a trigger at 299 is
    // shown and one at 300 is not. The mark list is already cleared, so returning here leaves no
    // old trigger behind.
    if (at < s_.window.WindowStart || at >= s_.props.get<Prop::TraceDatOut>()) {
        return;
    }
    const auto& l = s_.layout;
    const std::int32_t x = xMapping()(at);
    const bool rowLayout = s_.props.get<Prop::DispForm>() == 0;
    t.shown = true;
    t.from = {x, rowLayout ? l.FirstGraphTop : 0};
    t.to = {x, rowLayout ? l.LowestGraphBottom : l.XLabelY};
    const std::int64_t size = s_.props.get<Prop::TrgPntSize>();
    // For size 2 the triangle's base runs from x - 6 to x + 6 at y and its tip lies at y + 12.
    // Size 0 still gives a small mark, 2 to each side and 4 deep.
    const auto mark = [&](std::int32_t y) {
        t.marks.push_back({PointXY{sat32(x - 2 * size - 2), y}, PointXY{sat32(x + 2 * size + 2), y},
                           PointXY{x, sat32(y + 4 * size + 4)}});
    };
    for (const auto& slot : s_.graphs) {
        if (slot.Enabled == 0) {
            continue;
        }
        if (slot.Digital == 0) {
            if (slot.Channel == s_.props.get<Prop::TrgANCh>()) {
                mark(slot.Top);
            }
            continue;
        }
        for (std::int32_t bit = 1; bit <= 8; ++bit) {
            const auto b = static_cast<std::size_t>(bit - 1);
            if (slot.BitFlags[b] == 0 || s_.props.longValue(family::kTrgDMak[b]) == 0) {
                continue;
            }
            for (std::size_t r = 0; r < s_.records.size(); ++r) {
                const auto& record = s_.records[r];
                // The owner entry alone is not enough: release() empties the records but leaves
                // RecordOwner as it was, so the record must also be in use and carry this graph's
                // number.
                if (slot.RecordOwner[r] == bit && record.InUse != 0 && record.Graph == slot.Number) {
                    mark(record.AreaTop);
                }
            }
        }
    }
}

} // namespace wavomat
