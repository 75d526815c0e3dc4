/*
 * Gives the trace view its plot picture and its print job. The picture is painted by the plot
 * control itself into an image the size of its window and can then go to the clipboard. A print
 * job first has the page range set from the sample count, sample time and visible span, then
 * prints page by page, each call with its own clone of the plot.
 */
#include "trace/view/traceviewhooks.h"

#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/component/hresult.h"
#include "platform/qt/embeddedcontrol.h"
#include "platform/qt/printinfo.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "trace/files/tracefilestore.h"
#include "trace/print/grpprintlayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

namespace drovane {

QImage plotImage(CWavomat& plot) {
    const QWidget* window = plot.window();
    if (window == nullptr || plot.embedded() == nullptr || window->size().isEmpty()) {
        return {};
    }
    QImage image(window->size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white fill must come before the control draws.
    image.fill(Qt::white);
    QPainter painter(&image);
    plot.embedded()->draw(painter, QRect(QPoint(0, 0), window->size()));
    return image;
}

void copyPlotToClipboard(CWavomat& plot) {
    const QImage image = plotImage(plot);
    if (!image.isNull()) {
        QGuiApplication::clipboard()->setImage(image);
    }
    ShowMessageId(kIdsTraceCopied);
}

int setTracePrintPages(const TraceContext& trace, CWavomat& plot, std::int32_t windowStart,
                       platqt::PrintInfo& info) {
    // Digital samples take precedence: with 2 digital and 1 analog channels the count comes from
    // area b. With neither kind it stays 0.
    std::uint32_t samples = 0;
    if (trace.wvfHeader.settings.nDigitalCount >= 1) {
        samples = trace.areas.b.count;
    } else if (trace.wvfHeader.settings.nAnalogCount >= 1) {
        samples = trace.areas.a.count;
    }
    const std::int32_t sampleTime = plot.GetSampleTime();
    const std::int32_t span = plot.GetAxisXScale();
    const int pages = tracePageCount(sampleTime, samples, span);
    info.minPage = 1;
    info.maxPage = pages;
    if (info.preview) {
        // std::clamp needs an upper bound not below the lower one, so a page count of 0 still
        // gives a bound of 1 and the preview starts at page 1.
        info.currentPage =
            std::clamp(tracePreviewFirstPage(sampleTime, windowStart, span), 1, std::max(pages, 1));
    }
    return pages;
}

stChannelNames traceChannelNames(const TraceContext& trace) {
    stChannelNames names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = std::string(trace.wvfHeader.settings.szChannelName[i].view());
    }
    return names;
}

bool printTracePage(platqt::DeviceContext& dc, QWidget* parent, CWavomat& plot, int page, int pageCount,
                    const stChannelNames& names) {
    CGrpPrint print(1, parent, plot);
    // Without a clone there is nothing to draw from, so the E_FAIL code fills the message's %d and
    // the job gets false.
    if (!print.hasClone()) {
        const std::string result = plat::formatInt(static_cast<long long>(plat::com::E_FAIL));
        ShowMessageText(plat::fillPlaceholders(platqt::loadString(kIdsTracePlotFailed), "%d", {result}));
        return false;
    }
    print.SelectPage(page);
    print.SetChannelNames(names);
    print.nPageCount = pageCount;
    print.Draw(dc, page);
    return true;
}

} // namespace drovane
