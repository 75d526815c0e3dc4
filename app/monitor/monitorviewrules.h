// What the views of the monitor windows share: they offer neither saving nor printing, paint the menu
// colour around their window, and fit their frame to it without a maximise box or sizing border.
#pragma once

#include <QSize>

namespace platqt {
class DeviceContext;
class ScrollView;
} // namespace platqt

namespace drovane {

// True for the file and print commands a monitor view does not offer.
[[nodiscard]] bool monitorViewRefuses(unsigned id);
void paintMonitorBackground(platqt::ScrollView& view, platqt::DeviceContext& dc);
// Scroll sizes of a window of size content (a dialog's frame left out), and the frame fixed at its size.
void fitMonitorFrame(platqt::ScrollView& view, QSize content);

} // namespace drovane
