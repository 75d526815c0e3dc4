/*
 * Creates a grid of labels and line samples once in OnInitDialog and refills it from the edit copy
 * whenever the page is activated. Inverter, kind and condition come from summarizeChannel, while
 * the source name is looked up through the view. The widgets in rows have to exist before fillPage
 * runs, since it uses their pointers unchecked. The settings are only read here.
 */
#include "trace/settings/rtmchsetcnf.h"

#include "ids/resourceids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/scope/scopecommon.h"
#include "trace/settings/rtmchsetcnfmodel.h"
#include "trace/view/rtmview.h"
#include "ui/controls/colorstatic.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

using namespace drovane;

namespace {

// Ids of the four text cells of one row; the channel label and the sample get theirs from a base
// plus the channel number instead.
struct SummaryRowIds {
    std::uint16_t inverter, kind, source, condition;
};
// Entry n belongs to channel n. The first row's ids lie apart from the others (13171 against
// 11588), so they cannot be computed from one base. The table needs as many entries as rows, whose
// index is used on it.
constexpr std::array<SummaryRowIds, 8> kSummaryRowIds = {{{2654, 13171, 13172, 13174},
                                                          {2655, 11588, 11589, 11591},
                                                          {2656, 11592, 11593, 11595},
                                                          {2657, 11596, 11597, 11599},
                                                          {2658, 11600, 11601, 11603},
                                                          {2659, 11604, 11605, 11607},
                                                          {2660, 11608, 11609, 11611},
                                                          {2661, 11612, 11613, 11615}}};
constexpr int kSampleBoxWidth = 48;

// The label starts without text; fillPage supplies it.
QLabel* valueLabel(QWidget* parent, int id) {
    auto* label = platqt::withControlId(new QLabel(parent), id);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

CRtmChSetCnf::CRtmChSetCnf(CRtmView& view) : TraceSettingsPage(kIddTraceSummaryPage, view) {}

CRtmChSetCnf::~CRtmChSetCnf() = default;

bool CRtmChSetCnf::OnInitDialog() {
    TraceSettingsPage::OnInitDialog();
    auto* layout = new QGridLayout(this);
    // Headings take grid row 0, heading h in column h, so channel n goes to grid row n + 1.
    for (std::size_t h = 0; h < kIdcTraceSummaryHeadings.size(); ++h) {
        layout->addWidget(
            platqt::withControlId(
                new QLabel(platqt::dialogText(kIddTraceSummaryPage, kIdcTraceSummaryHeadings[h]), this),
                kIdcTraceSummaryHeadings[h]),
            0, static_cast<int>(h));
    }
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const SummaryRowIds& ids = kSummaryRowIds[n];
        Row& row = rows[n];
        // Control ids count from 1: channel 0 has base + 1 and channel 7 base + 8.
        const int channelLabel = kIdcTraceSummaryChannelLabelBase + static_cast<int>(n) + 1;
        layout->addWidget(
            platqt::withControlId(
                new QLabel(platqt::dialogText(kIddTraceSummaryPage, static_cast<std::uint16_t>(channelLabel)),
                           this),
                channelLabel),
            static_cast<int>(n) + 1, 0);
        row.inverter = valueLabel(this, ids.inverter);
        row.kind = valueLabel(this, ids.kind);
        row.source = valueLabel(this, ids.source);
        row.condition = valueLabel(this, ids.condition);
        row.sample = platqt::withControlId(new CColorStatic(this),
                                           kIdcTraceSummarySampleBase + static_cast<int>(n) + 1);
        row.sample->SetLineMode(1);
        row.sample->setMinimumWidth(kSampleBoxWidth);
        // Column 0 already holds the channel label; the five cells follow in columns 1 to 5 and
        // must keep the order of the headings.
        int column = 1;
        for (QWidget* cell : {static_cast<QWidget*>(row.inverter), static_cast<QWidget*>(row.kind),
                              static_cast<QWidget*>(row.source), static_cast<QWidget*>(row.condition),
                              static_cast<QWidget*>(row.sample)}) {
            layout->addWidget(cell, static_cast<int>(n) + 1, column++);
        }
    }
    // Column 3, the source, takes the spare width. The empty grid row 9 below the eight channels
    // takes the spare height and so keeps the rows together at the top.
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(static_cast<int>(rows.size()) + 1, 1);
    return true;
}

bool CRtmChSetCnf::OnSetActive() {
    // Another page may have changed the edit copy since this page was last shown.
    fillPage();
    return TraceSettingsPage::OnSetActive();
}

void CRtmChSetCnf::fillPage() {
    const TraceSettings& s = traceContext().editSettings;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const int channel = static_cast<int>(n);
        const ChannelSummary summary = summarizeChannel(s, channel);
        Row& row = rows[n];
        row.inverter->setText(QString::fromStdString(summary.inverter));
        row.kind->setText(platqt::stringText(summary.kindText));
        std::string source;
        // Kind 1 is found by inverter type and source byte, kind 2 also needs the file number;
        // other kinds leave the source empty.
        if (s.nChannelKind[n] == 1) {
            // The result is dropped, so the cell shows whatever the call left in source.
            static_cast<void>(view_.GetSourceCodeEx(s.nTypeIndex[n], s.bySource[n], &source));
        } else if (s.nChannelKind[n] == 2) {
            const auto name = view_.scope().FindDigitalName(view_.GetDigitalCatalog(s.nTypeIndex[n]),
                                                            s.byFileNo[n], s.bySource[n]);
            source = name ? name->name : std::string();
        }
        // An unused channel has conditionText 0, which is no text to load, so both cells are
        // cleared, removing what an earlier fill left there.
        row.source->setText(summary.inUse ? QString::fromStdString(source) : QString());
        row.condition->setText(summary.inUse ? platqt::stringText(summary.conditionText) : QString());
        CScopeCommon::ApplyLineStyle(*row.sample, view_.lineStyles(), channel);
    }
}
