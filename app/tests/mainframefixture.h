// Test fixture of the main frame: the program started in a folder of its own with polling ticked by the
// test (the poll interval is a minute, so the timer itself never fires during a test), and helpers to
// run one poll and to open documents.
#pragma once

#include "appfixture.h"
#include "framework/mainframe.h"

#include <chrono>
#include <QEventLoop>
#include <QTimer>

namespace apptest {

class MainFrameTest : public AppTest {
protected:
    static constexpr std::string_view kTickedByTest = "60000";

    MainFrameTest() { setIni("Connect", "C_CheckInterval", kTickedByTest); }

    CMainFrame& frame() { return *theApp.mainFrameWindow(); }

    // One tick of the poll timer; waits until the worker's result has been applied.
    void poll() {
        QEventLoop loop;
        const auto done = QObject::connect(&frame(), &CMainFrame::pollApplied, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::chrono::seconds(10), &loop, [&loop] {
            ADD_FAILURE() << "no poll result";
            loop.quit();
        });
        frame().OnTimer(CMainFrame::IDT_CONNECTION_POLL);
        loop.exec();
        QObject::disconnect(done);
    }

    // Runs the event loop for a while (ticks of a short poll interval, posted results).
    static void pump(std::chrono::milliseconds time) {
        QEventLoop loop;
        QTimer::singleShot(time, &loop, &QEventLoop::quit);
        loop.exec();
    }

    static platqt::Document* newDocument(std::string_view ext) {
        return templateOf(ext)->OpenDocumentFile(std::string());
    }

    // The connection file with rows "row,enable,station" (the others empty).
    void writeConnections(std::initializer_list<std::array<int, 3>> rows, int selected = 0) const {
        std::string text =
            "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) + ",0,0,0\r\nTitle\r\n";
        for (const auto& [row, enable, station] : rows) {
            text += std::to_string(row) + "," + std::to_string(enable) + "," + std::to_string(station) +
                    ",0,0,Drive " + std::to_string(row) + ",0\r\n";
        }
        (void)program_.write("KORV.CST", text);
    }
};

} // namespace apptest
