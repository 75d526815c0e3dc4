/*
 * Lets the user choose how many analog and digital channels a trace has and which station, block
 * and source each one reads. Data goes from the edit copy in the trace context into the combo
 * boxes and back. The station lists come first, because they settle channelType, and the source
 * lists are then read from the catalogue of that type. StoreSelections writes the choices back
 * when the page is left or the sheet confirmed. In triggered mode one common station serves all
 * channels, and channel 0 stands for it. Each box has a ComboItems beside it with the keys of its
 * positions, so the two must be refilled together.
 */
#include "trace/settings/tracesourcesel.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/index.h"
#include "platform/qt/controlid.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/scopesettings.h"
#include "trace/view/rtmview.h"

#include <algorithm>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace drovane;

namespace {

// Control ids of one channel's row. They follow no regular step from row to row, so they are
// listed, not computed. kRowIds fills the members by position: a change of their order here needs
// the same change in the table.
struct RowIds {
    std::uint16_t station, stationLabel, block, blockLabel, source, sourceLabel, kind;
};
constexpr std::array<RowIds, 8> kRowIds = {{{13148, 11473, 2822, 2823, 13147, 2831, 11828},
                                            {13149, 2824, 13150, 11438, 11507, 11474, 11829},
                                            {13157, 2825, 13151, 11439, 11513, 11476, 11830},
                                            {13158, 2826, 13152, 11440, 16631, 11478, 11831},
                                            {13159, 2830, 13153, 11441, 16651, 11480, 11832},
                                            {13160, 2829, 13154, 11442, 11464, 11482, 11833},
                                            {13161, 2828, 13155, 11443, 11468, 11484, 11834},
                                            {13162, 2827, 13156, 11444, 11472, 11486, 11835}}};

void showItems(QComboBox& box, const ComboItems& items) {
    // Keeps the box from reporting index changes while it is emptied and refilled and its
    // positions do not yet match the items.
    const QSignalBlocker quiet(&box);
    box.clear();
    for (const std::string& text : items.texts) {
        box.addItem(QString::fromStdString(text));
    }
    // The index is set last because the first addItem into an empty box selects that item; -1 then
    // leaves nothing selected.
    box.setCurrentIndex(items.selected);
}

// Turns the position in the box into the key kept for it, since a list may have gaps: with keys 0,
// 2 and 3, position 1 gives 2. No selection, or a position beyond the keys, gives -1.
int selectedKey(const QComboBox& box, const ComboItems& items) {
    const int i = box.currentIndex();
    return i >= 0 && plat::toIndex(i) < items.keys.size() ? static_cast<int>(items.keys[plat::toIndex(i)])
                                                          : -1;
}

} // namespace

CTraceSourceSel::CTraceSourceSel(CRtmView& view) : TraceSettingsPage(kIddTraceSourcePage, view) {}

CTraceSourceSel::~CTraceSourceSel() = default;

// The model is made at first use and then kept; OnSetActive takes an empty model_ to mean that the
// page was not filled before. The catalogue functions hold a plain pointer to the view, so the
// view must outlive the page.
TraceSourceSelModel& CTraceSourceSel::model() {
    if (!model_) {
        TraceContext& context = traceContext();
        CRtmView* v = &view_;
        model_.emplace(context.editSettings, context.triggerBlock,
                       SourceCatalogs{[v](int type) { return v->GetAnalogCatalog(type); },
                                      [v](int type) { return &v->GetDigitalCatalog(type); }},
                       view_.scope());
    }
    return *model_;
}

void CTraceSourceSel::build() {
    auto* layout = new QGridLayout(this);
    auto* analogBox = platqt::withControlId(
        new QGroupBox(platqt::dialogText(kIddTraceSourcePage, kIdcTraceSourceAnalogGroup), this),
        kIdcTraceSourceAnalogGroup);
    auto* analogLayout = new QHBoxLayout(analogBox);
    analogGroup_ = new QButtonGroup(this);
    // The id of a button in the group is the count it stands for, so idClicked hands the chosen
    // count straight to the handler. The control ids of the radio buttons must run on without gaps
    // from the first one. The digital group below works the same way.
    for (std::size_t a = 0; a < analogRadios.size(); ++a) {
        const auto id = static_cast<std::uint16_t>(kIdcTraceSourceAnalogRadio + a);
        analogRadios[a] = platqt::withControlId(
            new QRadioButton(platqt::dialogText(kIddTraceSourcePage, id), analogBox), id);
        analogGroup_->addButton(analogRadios[a], static_cast<int>(a));
        analogLayout->addWidget(analogRadios[a]);
    }
    auto* digitalBox = platqt::withControlId(
        new QGroupBox(platqt::dialogText(kIddTraceSourcePage, kIdcTraceSourceDigitalGroup), this),
        kIdcTraceSourceDigitalGroup);
    auto* digitalLayout = new QHBoxLayout(digitalBox);
    digitalGroup_ = new QButtonGroup(this);
    for (std::size_t d = 0; d < digitalRadios.size(); ++d) {
        const auto id = static_cast<std::uint16_t>(kIdcTraceSourceDigitalRadio + d);
        digitalRadios[d] = platqt::withControlId(
            new QRadioButton(platqt::dialogText(kIddTraceSourcePage, id), digitalBox), id);
        digitalGroup_->addButton(digitalRadios[d], static_cast<int>(d));
        digitalLayout->addWidget(digitalRadios[d]);
    }
    layout->addWidget(analogBox, 0, 0, 1, 4);
    layout->addWidget(digitalBox, 0, 4, 1, 4);
    commonStationLabel =
        platqt::dialogControl<QLabel>(this, kIddTraceSourcePage, kIdcTraceSourceCommonStationLabel);
    commonStation = platqt::withControlId(new QComboBox(this), kIdcTraceSourceCommonStation);
    layout->addWidget(commonStationLabel, 1, 0, 1, 2);
    layout->addWidget(commonStation, 1, 2, 1, 2);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const RowIds& ids = kRowIds[n];
        Row& row = rows[n];
        const int line = static_cast<int>(n) + 2;
        layout->addWidget(
            platqt::dialogControl<QLabel>(this, kIddTraceSourcePage,
                                          static_cast<std::uint16_t>(kIdcTraceSourceChannelLabel + n)),
            line, 0);
        row.kind = platqt::withControlId(new QLabel(this), ids.kind);
        row.stationLabel = platqt::dialogControl<QLabel>(this, kIddTraceSourcePage, ids.stationLabel);
        row.station = platqt::withControlId(new QComboBox(this), ids.station);
        row.blockLabel = platqt::dialogControl<QLabel>(this, kIddTraceSourcePage, ids.blockLabel);
        row.block = platqt::withControlId(new QComboBox(this), ids.block);
        row.sourceLabel = platqt::dialogControl<QLabel>(this, kIddTraceSourcePage, ids.sourceLabel);
        row.source = platqt::withControlId(new QComboBox(this), ids.source);
        int column = 1;
        for (QWidget* w :
             std::initializer_list<QWidget*>{row.kind, row.stationLabel, row.station, row.blockLabel,
                                             row.block, row.sourceLabel, row.source}) {
            layout->addWidget(w, line, column++);
        }
        const int channel = static_cast<int>(n);
        // activated comes only from a choice by the user, not from setCurrentIndex, so refilling a
        // list or putting a choice back does not run these handlers again.
        connect(row.station, &QComboBox::activated, this, [this, channel] { OnStationChange(channel); });
        connect(row.block, &QComboBox::activated, this, [this, channel] { OnBlockChange(channel); });
    }
    holdDriveNames();
    layout->setColumnStretch(7, 1);
    layout->setRowStretch(static_cast<int>(rows.size()) + 2, 1);
    connect(commonStation, &QComboBox::activated, this, &CTraceSourceSel::OnCommonStationChange);
    connect(analogGroup_, &QButtonGroup::idClicked, this, &CTraceSourceSel::OnAnalogCount);
    connect(digitalGroup_, &QButtonGroup::idClicked, this, &CTraceSourceSel::OnDigitalCount);
}

void CTraceSourceSel::holdDriveNames() {
    // The sheet takes its width from this page when it is first made; in triggered mode the channels'
    // lists are empty then, so they are made as wide as the drives' names of the connection file now.
    ComboItems names;
    stationSelect_[0].FillCombo(names, false, view_.rowTypes());
    QComboBox& list = *rows[0].station;
    int widest = 0;
    for (const std::string& text : names.texts) {
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(QString::fromStdString(text)));
    }
    // The text width alone would be too narrow: the style adds the room its frame and drop-down
    // arrow take.
    QStyleOptionComboBox option;
    option.initFrom(&list);
    const int width = list.style()
                          ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                             QSize(widest, list.fontMetrics().height()), &list)
                          .width();
    for (Row& row : rows) {
        row.station->setMinimumWidth(width);
    }
}

bool CTraceSourceSel::OnInitDialog() {
    TraceSettingsPage::OnInitDialog();
    build();
    return true;
}

void CTraceSourceSel::fillPage() {
    TraceSourceSelModel& m = model();
    // The counts must be taken first, because the radio buttons and the number of enabled rows
    // below are set from the model's counts.
    m.countsFromKinds();
    analogRadios[plat::toIndex(m.analogCount())]->setChecked(true);
    digitalRadios[plat::toIndex(m.digitalCount())]->setChecked(true);
    enableDigitalRadios(m.analogCount());
    // fillRows has to run before enableRows: it sets triggered and fills the station lists, and
    // enableRows tests both.
    fillRows();
    enableRows(m.analogCount() + m.digitalCount());
    const TraceContext& context = traceContext();
    const bool running = context.areas.traceState != kTraceIdle;
    // The OK button belongs to the whole sheet. It is off while a trace runs or the view does not
    // allow one, and a page without a sheet or button skips the step.
    if (sheet() != nullptr && sheet()->okButton() != nullptr) {
        sheet()->okButton()->setEnabled(!running && view_.IsTraceAllowed() != 0);
    }
}

bool CTraceSourceSel::OnSetActive() {
    // Read before the base call, because that call can fill the page and so create the model.
    const bool first = !model_;
    const bool result = TraceSettingsPage::OnSetActive();
    const TraceSettings& edit = traceContext().editSettings;
    TraceSourceSelModel& m = model();
    // On a later activation the edit copy may hold other counts than the model last took; the
    // counts are then taken anew and the rows filled again.
    if (!first && (edit.nAnalogCount != m.analogCount() || edit.nDigitalCount != m.digitalCount())) {
        m.countsFromKinds();
        fillRows();
    }
    return result;
}

bool CTraceSourceSel::OnKillActive() {
    // Without a model the page was not filled and there is nothing to store. The result is dropped
    // on purpose of flow: a channel without a source does not keep the user on the page.
    if (model_) {
        static_cast<void>(StoreSelections());
    }
    return TraceSettingsPage::OnKillActive();
}

// Called from TraceSettingsPage::OnOK only when the page was filled in this opening, so the
// controls hold current choices.
void CTraceSourceSel::storePage() {
    static_cast<void>(StoreSelections());
}

// Gives the inverter type of a connection row and asks the scope only until it has an answer. A
// type found goes into the view's rowTypes and bRowProbed marks it as valid; a failed lookup is
// not marked, so the next call asks again. Rows count from 1, so row 1 is index 0, and row 0 of a
// channel without a station gives -1.
int CTraceSourceSel::rowType(int row) {
    if (row < 1 || row > kTraceConnectionRows) {
        return -1;
    }
    TraceSettings& edit = traceContext().editSettings;
    const std::size_t r = plat::toIndex(row - 1);
    if (edit.bRowProbed[r] == 1) {
        return view_.rowTypes()[r];
    }
    const int type = view_.scope().GetRowInvType(row);
    if (type >= 0) {
        view_.rowTypes()[r] = static_cast<std::int16_t>(type);
        edit.bRowProbed[r] = 1;
    }
    return type;
}

void CTraceSourceSel::fillStation(int channel) {
    const TraceSettings& edit = traceContext().editSettings;
    const std::size_t c = plat::toIndex(channel);
    const bool allowed = view_.IsTraceAllowed() != 0;
    QComboBox& picker = triggered ? *commonStation : *rows[c].station;
    ComboItems& items = triggered ? commonItems_ : stationItems_[c];
    const int row = edit.nStationRow[c];
    // When the view does not allow a trace, no lookup is made and the stored type index stands in.
    // Only the sign of looked matters below; the type itself comes out of FillStationCombo.
    const int looked = allowed ? rowType(row) : edit.nTypeIndex[c];
    int type = -1;
    static_cast<void>(view_.scope().FillStationCombo(stationSelect_[c], channel, allowed, edit, items,
                                                     view_.rowTypes(), &type));
    showItems(picker, items);
    picker.setEnabled(items.enabled);
    lastStationPos = items.selected;
    // A channel without a row, or whose row's type cannot be had, reads the program's default catalogue.
    channelType[c] =
        static_cast<std::int16_t>(row <= 0 || looked < 0 || type < 0 ? defaultTraceTypeIndex() : type);
}

// Rebuilds the block and source lists of one channel from the catalogue of channelType, which must
// be settled before. An analog channel fills only the source list. An unused channel, or a view
// that does not allow a trace, ends with both lists empty.
void CTraceSourceSel::fillSourceLists(int channel) {
    const TraceSettings& edit = traceContext().editSettings;
    const std::size_t c = plat::toIndex(channel);
    Row& row = rows[c];
    ComboItems& blocks = blockItems_[c];
    ComboItems& entries = entryItems_[c];
    blocks.clear();
    entries.clear();
    const bool allowed = view_.IsTraceAllowed() != 0;
    if (allowed && edit.nChannelKind[c] == 1) {
        const AnalogSourceRecords* records = view_.GetAnalogCatalog(channelType[c]);
        for (int p = 0; p < kAnalogListRecords; ++p) {
            const auto pick = view_.scope().GetAnalogByPosition(records, p);
            // The first position without a record ends the list, even when fewer than
            // kAnalogListRecords were read.
            if (!pick) {
                break;
            }
            // A record without a proper name is not offered; the positions after it stay theirs.
            if (pick->name.size() >= 2) {
                entries.add(pick->name, p);
            }
        }
        // bySource holds a catalogue position, not a place in the list: with names at positions 0,
        // 2 and 3, bySource 2 selects place 1. A source that is not offered leaves nothing
        // selected, and StoreSelections then passes over the channel.
        const auto it = std::ranges::find(entries.keys, static_cast<long>(edit.bySource[c]));
        entries.selected = it == entries.keys.end() ? -1 : static_cast<int>(it - entries.keys.begin());
    } else if (allowed && edit.nChannelKind[c] == 2) {
        const TraceDigitalPart& part = view_.GetDigitalCatalog(channelType[c]);
        view_.scope().FillDigitalCombos(channel, blocks, entries, part, edit);
        const int block =
            blocks.selected >= 0 ? static_cast<int>(blocks.keys[plat::toIndex(blocks.selected)]) : -1;
        // Entries a slot byte cannot carry are not offered.
        ComboItems fitting;
        for (std::size_t i = 0; i < entries.keys.size(); ++i) {
            const auto info = view_.scope().GetDigitalEntry(part, block, static_cast<int>(entries.keys[i]));
            if (info && info->fileNo <= 15 && info->bitPos <= 15) {
                // Leaving entries out shifts the places after them, so the selection moves along:
                // with place 1 dropped, place 3 becomes 2. The size before add is the place the
                // entry is about to get.
                if (static_cast<int>(i) == entries.selected) {
                    fitting.selected = static_cast<int>(fitting.keys.size());
                }
                fitting.add(entries.texts[i], entries.keys[i]);
            }
        }
        entries = fitting;
    }
    showItems(*row.block, blocks);
    showItems(*row.source, entries);
}

void CTraceSourceSel::fillRows() {
    const TraceSettings& edit = traceContext().editSettings;
    triggered = edit.nMode != 0;
    commonStation->setEnabled(triggered);
    commonStationLabel->setEnabled(triggered);
    if (!triggered) {
        showItems(*commonStation, ComboItems{});
    }
    // Channel 0 must come first: in triggered mode it alone fills a station list, the common one,
    // and the channels after it copy its type and show an empty list of their own.
    for (int n = 0; n < kTraceChannels; ++n) {
        const std::size_t c = plat::toIndex(n);
        if (!triggered || n == 0) {
            fillStation(n);
        } else {
            channelType[c] = channelType[0];
            showItems(*rows[c].station, ComboItems{});
        }
        // The kind is added to a string id, so a value outside 0..2 would load an unrelated text.
        const int kind = std::clamp<int>(edit.nChannelKind[c], 0, 2);
        rows[c].kind->setText(QString::fromStdString(
            platqt::loadString(kIdsTraceKindUnused + static_cast<std::uint32_t>(kind))));
        fillSourceLists(n);
    }
}

void CTraceSourceSel::enableDigitalRadios(int analogCount) {
    const auto allowed = digitalCountsAllowed(analogCount);
    for (std::size_t d = 0; d < digitalRadios.size(); ++d) {
        digitalRadios[d]->setEnabled(allowed[d]);
    }
}

// count is the total of both kinds, and analog channels come first. With 3 analog channels and a
// count of 5, rows 0 to 2 offer a source, rows 3 and 4 a block as well, and rows 5 to 7 are off.
// The station of a used row is open only in real-time mode.
void CTraceSourceSel::enableRows(int count) {
    const int analog = model().analogCount();
    for (int n = 0; n < kTraceChannels; ++n) {
        Row& row = rows[plat::toIndex(n)];
        const bool used = n < count;
        const bool station = used && !triggered && row.station->count() > 0 && view_.IsTraceAllowed() != 0;
        row.station->setEnabled(station);
        row.stationLabel->setEnabled(used && !triggered);
        row.block->setEnabled(used && n >= analog);
        row.blockLabel->setEnabled(used && n >= analog);
        row.source->setEnabled(used);
        row.sourceLabel->setEnabled(used);
    }
}

void CTraceSourceSel::ResetChannelsFrom(int first) {
    model().resetChannelsFrom(first);
}

void CTraceSourceSel::OnAnalogCount(int count) {
    TraceSourceSelModel& m = model();
    if (!m.chooseAnalogCount(count)) {
        return;
    }
    fillRows();
    enableDigitalRadios(count);
    // A new analog count goes with no digital channels, so the rows are enabled for the analog
    // ones alone. setChecked does not emit idClicked, so OnDigitalCount does not run from here.
    digitalRadios[0]->setChecked(true);
    enableRows(count);
}

void CTraceSourceSel::OnDigitalCount(int count) {
    TraceSourceSelModel& m = model();
    if (!m.chooseDigitalCount(count)) {
        return;
    }
    fillRows();
    // enableRows wants the total, while the button gives only the digital part: 2 analog channels
    // and button 3 enable five rows.
    enableRows(m.analogCount() + count);
}

void CTraceSourceSel::takeStation(int channel, int row) {
    const int type = rowType(row);
    // The type is set before the lists are filled, because fillSourceLists picks its catalogue by
    // it.
    channelType[plat::toIndex(channel)] =
        static_cast<std::int16_t>(type >= 0 ? type : defaultTraceTypeIndex());
    fillSourceLists(channel);
}

void CTraceSourceSel::OnStationChange(int channel) {
    const std::size_t c = plat::toIndex(channel);
    QComboBox& picker = *rows[c].station;
    ComboItems& items = stationItems_[c];
    const int pos = picker.currentIndex();
    int type = 0;
    const int row = stationSelect_[c].StationFromListPos(pos, false, &type, view_.rowTypes());
    // A position that stands for no connection row changes nothing.
    if (row <= 0) {
        return;
    }
    // A drive whose type cannot be had is refused: items.selected still holds the earlier position
    // at this point, and the box returns to it.
    if (rowType(row) < 0) {
        picker.setCurrentIndex(items.selected);
        return;
    }
    // The new position is entered before the call because OnSelChange judges the list as it is
    // passed; a result of 0 refuses the change.
    items.selected = pos;
    if (stationSelect_[c].OnSelChange(items) == 0) {
        // The drive is busy: the earlier choice and its type stay.
        items.selected = lastStationPos;
        picker.setCurrentIndex(lastStationPos);
        return;
    }
    lastStationPos = pos;
    takeStation(channel, row);
}

void CTraceSourceSel::OnCommonStationChange() {
    const int pos = commonStation->currentIndex();
    int type = 0;
    const int row = stationSelect_[0].StationFromListPos(pos, false, &type, view_.rowTypes());
    if (row <= 0) {
        return;
    }
    if (rowType(row) < 0) {
        commonStation->setCurrentIndex(commonItems_.selected);
        return;
    }
    commonItems_.selected = pos;
    if (stationSelect_[0].OnSelChange(commonItems_) == 0) {
        commonItems_.selected = lastStationPos;
        commonStation->setCurrentIndex(lastStationPos);
        return;
    }
    lastStationPos = pos;
    takeStation(0, row);
    // The accepted station holds for all channels, so channels 1 to 7 take over the type and
    // rebuild their lists from its catalogue.
    for (int n = 1; n < kTraceChannels; ++n) {
        channelType[plat::toIndex(n)] = channelType[0];
        fillSourceLists(n);
    }
}

void CTraceSourceSel::OnBlockChange(int channel) {
    const std::size_t c = plat::toIndex(channel);
    const TraceDigitalPart& part = view_.GetDigitalCatalog(channelType[c]);
    const int block = selectedKey(*rows[c].block, blockItems_[c]);
    // The list leaves out entries a slot byte cannot carry: its keys, not its places, are the entries.
    const int entry = std::max(selectedKey(*rows[c].source, entryItems_[c]), 0);
    auto info = view_.scope().GetDigitalEntry(part, block, entry);
    // The entry number is kept when the new block has it, otherwise the block's first entry is
    // taken: entry 5 in a block without one becomes entry 0.
    if (!info) {
        info = view_.scope().GetDigitalEntry(part, block, 0);
    }
    if (info) {
        TraceSettings& edit = traceContext().editSettings;
        // The edit copy is updated before the lists are rebuilt, because fillSourceLists works
        // from it. When the block has neither entry, the earlier assignment stays and the lists
        // are rebuilt from that.
        edit.byFileNo[c] = static_cast<std::uint8_t>(info->fileNo);
        edit.bySource[c] = static_cast<std::uint8_t>(info->bitPos);
    }
    fillSourceLists(channel);
}

// Writes the page into the edit copy and returns false when a channel in use could not be stored.
// One such channel does not stop the loop, so the others are still stored. Channels beyond the
// counts get kind 0 and keep their remaining fields.
bool CTraceSourceSel::StoreSelections() {
    TraceSettings& edit = traceContext().editSettings;
    TraceSourceSelModel& m = model();
    // The station of a triggered trace serves every channel.
    if (triggered && commonStation->currentIndex() >= 0) {
        const int row = selectedKey(*commonStation, commonItems_);
        // All eight channels get the common row and type, in use or not; the label is written here
        // for channel 0 alone.
        for (std::size_t c = 0; c < kTraceChannels; ++c) {
            if (c == 0) {
                edit.szStationLabel[c].assign(commonStation->currentText().toStdString());
            }
            edit.nStationRow[c] = static_cast<std::int16_t>(row);
            edit.nTypeIndex[c] = channelType[0];
        }
    }
    bool all = true;
    const int analog = edit.nAnalogCount;
    const int used = analog + edit.nDigitalCount;
    for (int n = 0; n < kTraceChannels; ++n) {
        const std::size_t c = plat::toIndex(n);
        Row& row = rows[c];
        if (n >= used) {
            edit.nChannelKind[c] = 0;
            continue;
        }
        if (row.source->currentIndex() < 0) {
            all = false;
            continue;
        }
        // In real-time mode each channel stores its own station. With an empty list or no
        // selection, the label, row and type already in the edit copy stay.
        if (!triggered && row.station->currentIndex() >= 0 && !stationItems_[c].keys.empty()) {
            edit.szStationLabel[c].assign(row.station->currentText().toStdString());
            edit.nStationRow[c] = static_cast<std::int16_t>(selectedKey(*row.station, stationItems_[c]));
            // This is the type whose catalogue filled the source list, so the key stored next
            // refers to the same catalogue.
            edit.nTypeIndex[c] = channelType[c];
        }
        const int key = selectedKey(*row.source, entryItems_[c]);
        // Analog channels come first, so the channel number alone decides the kind: with 3 analog
        // channels, channel 2 is stored as analog and channel 3 as digital with its block.
        if (n < analog) {
            m.storeAnalog(n, channelType[c], key, triggered);
        } else if (!m.storeDigital(n, channelType[c], selectedKey(*row.block, blockItems_[c]), key)) {
            all = false;
        }
    }
    return all;
}
