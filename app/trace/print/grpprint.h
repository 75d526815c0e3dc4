// The printed trace page. CGrpPrintType holds the print information the trace library keeps for a trace
// and the two header lines made from it; CGrpPrint adds a second plot control (the clone), filled from
// the plot on screen and moved to one page's stretch of time, and draws the page: the plot, the header,
// the span and period, a legend with line samples and a footer. One object serves one page.
#pragma once

#include "platform/component/dispatch.h"
#include "platform/component/unknown.h"
#include "sorvin/tracearea.h"
#include "trace/view/wavomat.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace platqt {
class DeviceContext;
}
namespace plat::qt {
class EmbeddedControl;
}

class CGrpPrintType {
public:
    // kind 1: the trace on show or loaded; 0: the triggered capture.
    explicit CGrpPrintType(int kind);
    CGrpPrintType(const CGrpPrintType&) = delete;
    CGrpPrintType& operator=(const CGrpPrintType&) = delete;
    virtual ~CGrpPrintType();

    WaveInfo m_WaveInfo{};
    std::string m_strHeader1; // 14272 with the file name
    std::string m_strHeader2; // 14273 with the time stamp
    std::int32_t nKind = 1;
};

// The names of channels 1..8.
using stChannelNames = std::array<std::string, 8>;

class CGrpPrint : public CGrpPrintType {
public:
    // Creates the clone through the component layer, without a window, placed as the screen plot, and
    // copies the screen plot into it.
    CGrpPrint(int kind, QWidget* parent, drovane::CWavomat& screen);
    ~CGrpPrint() override;

    // False when the clone could not be created; the page then prints nothing.
    [[nodiscard]] bool hasClone() const noexcept { return embedded_ != nullptr; }
    [[nodiscard]] drovane::CWavomat& clone() noexcept { return clone_; }

    void SetChannelNames(const stChannelNames& names) { m_ChannelNames = names; }
    // Moves the clone's window to page (1-based).
    void SelectPage(int page);
    // Prints page on dc, a printer's context in device units.
    void Draw(platqt::DeviceContext& dc, int page);

    std::int32_t nPageCount = 0; // 0: nothing is drawn
    std::int32_t nPageSpan = 0;  // the screen plot's visible span in ms
    stChannelNames m_ChannelNames;
    bool bCurrent = true;

private:
    std::shared_ptr<plat::com::Unknown> object_;
    std::shared_ptr<plat::qt::EmbeddedControl> embedded_;
    drovane::CWavomat clone_;
};

namespace drovane {

// Copies the plot's state from one control to another over the wrapper's table: every property of
// DISPID 1..323 and BackColor, except the axis colours (0) and the read-out ground (white), which a
// printed page fixes. The cursor B, read-outs, extremes and zoom (324 and above) are not copied.
void copyPlotForPrint(const CWavomat& from, CWavomat& to);

} // namespace drovane
