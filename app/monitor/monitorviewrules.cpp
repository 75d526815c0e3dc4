#include "monitor/monitorviewrules.h"

#include "framework/appglobals.h"
#include "platform/qt/childframe.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/scrollview.h"

#include <algorithm>
#include <array>

namespace drovane {

namespace {

// The scroll sizes leave out the frame of a dialog window.
constexpr int kDialogFrame = 3;

constexpr std::array kRefused{platqt::kIdFileSave,        platqt::kIdFileSaveAs, platqt::kIdFilePageSetup,
                              platqt::kIdFilePrintSetup,  platqt::kIdFilePrint,  platqt::kIdFilePrintDirect,
                              platqt::kIdFilePrintPreview};

} // namespace

bool monitorViewRefuses(unsigned id) {
    return std::ranges::find(kRefused, id) != kRefused.end();
}

void paintMonitorBackground(platqt::ScrollView& view, platqt::DeviceContext& dc) {
    dc.SetMapMode(platqt::MM_TEXT);
    dc.FillSolidRect(QRect(view.GetScrollPosition(), view.size()), g_crMenuColor);
}

void fitMonitorFrame(platqt::ScrollView& view, QSize content) {
    if (content.isValid()) {
        view.SetScrollSizes(platqt::MM_TEXT, content - QSize(2 * kDialogFrame, 2 * kDialogFrame));
    }
    if (platqt::ChildFrame* frame = view.GetParentFrame()) {
        // No maximise box and no sizing border; the new flags hide the frame until the framework shows it.
        frame->setWindowFlags((frame->windowFlags() & ~Qt::WindowMaximizeButtonHint) |
                              Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        frame->setFixedSize(frame->size());
    }
}

} // namespace drovane
