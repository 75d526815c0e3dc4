// TracePlotSetup: how the trace view puts its channels into the plot control: the channel layout, the
// time axis, the scales, the line styles and the handles of the sample memory, the names of the channels
// and the automatic Y adjustment. It reaches the plot only through CWavomat and reads the trace's
// process-wide records; the view holds one and fills the inputs below. User-interface thread, or the
// capture worker while the view waits for it.
#pragma once

#include "sorvin/tracerequest.h"
#include "trace/acquisition/samplememory.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/tracemessages.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/scopetypes.h"
#include "trace/scope/tracesourcecatalog.h"
#include "trace/view/wavomat.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drovane {

// What a channel's name label shows.
struct ChannelLegendEntry {
    bool analog = false;
    bool found = false; // the catalogue has the channel's source
    std::string name;
    int unit = 0;
};
using ChannelLegend = std::array<ChannelLegendEntry, kTraceChannels>;

class TracePlotSetup {
public:
    TracePlotSetup(CWavomat& plot, TraceContext& context, CScopeCommon& scope, SampleMemory& memory,
                   TraceRequest& request, TraceMessages messages = {});

    // --- Inputs the view keeps up to date ---
    TraceLineStyles lineStyles{};
    std::int32_t backColor = 0;
    int nmax = 1500; // replaces "Nmax" in the catalogue's ranges
    const TraceAnalogCatalog* analogCatalog = nullptr;
    const TraceDigitalCatalog* digitalCatalog = nullptr;
    const std::uint16_t* statusBuffer = nullptr;

    // --- Outputs ---
    int minPlotSize = 0; // twice the mode picture's width
    int timeBaseMs = 0;  // the visible span last put into the plot

    // The whole channel and memory set-up, then FuncGrpDraw(0), whose result it returns. keepStatusBuffer
    // keeps statusBuffer as it is, else it is taken anew from the trace library. quiet: no message when
    // the draw fails, and a digital channel without bit arrays gets the zeroed placeholder.
    int SetupPlot(bool keepStatusBuffer, bool quiet);
    // Hands the bit arrays of digital channel n (1..8) to the plot. Without them: quiet gives the zeroed
    // placeholder, else message 14181 and the plot keeps what it had (false).
    bool SetDigitalChannel(int n, bool quiet);
    // Fonts, colours, axes, biases, amplitudes, trigger mark and the minimum zoom width, which follows the
    // mode picture's width. Leaves the plot hidden until the next SetupPlot.
    void ResetPlotAppearance(int modePictureWidth);
    // lineStyles into the axes, the grid and the eight graphs.
    void ApplyLineStyles();
    // Biases, amplitudes, the time axis and the four zooms.
    void ApplyScales();
    // The Y axis of analog channel i + 1 (i 0..3) at its source's full scale times the zoom factor; nothing
    // for a channel that is not analog or whose source the catalogue lacks.
    void ApplyChannelZoom(int i, std::int16_t zoom);
    // The positive and negative scale of Y axis i + 1 (i 0..3); other indexes do nothing.
    void SetAxisScale(int i, float positive, float negative);
    // The plot's automatic Y adjustment, read back into the live settings and the header's copy (biases,
    // amplitudes, the zooms of the analog channels), then a redraw. Only with samples on show and no
    // trace running; false when it did nothing.
    bool AdjustYAxes();

    // The plot's Y#Bias into nBias of the live settings and of the header's copy.
    void readBiases();

    // The names and units of the eight channels, also written into the live settings' szChannelName.
    ChannelLegend UpdateChannelNames();

    // The catalogue entry of analog channel i + 1's source (i 0..3).
    [[nodiscard]] std::optional<AnalogSourceInfo> analogSource(int i) const;
    // The digital catalogue's name of channel n (1..8), when it is a digital channel and found.
    [[nodiscard]] std::optional<std::string> digitalName(int type, int n) const;

private:
    void applyTimeAxis();
    // handle, or for memory that is not there a zeroed placeholder as long as the areas' room, so that
    // the plot draws its axes and grid over no samples and a missing bit array reads as a low bit.
    [[nodiscard]] plat::com::HostBufferHandle orPlaceholder(plat::com::HostBufferHandle handle);

    std::vector<std::byte> placeholder_;
    plat::com::HostBufferRegistration placeholderRegistration_;

    CWavomat& plot_;
    TraceContext& context_;
    CScopeCommon& scope_;
    SampleMemory& memory_;
    TraceRequest& request_;
    TraceMessages messages_;
};

} // namespace drovane
