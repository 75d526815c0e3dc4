// Test fixture of the main frame: the program started in a folder of its own with polling ticked by the
// test (the poll interval is a minute, so the timer itself never fires during a test), and helpers to
// run one poll and to open documents.
#pragma once

#include "appfixture.h"
#include "framework/mainframe.h"
#include "testsupport/eventpump.h"

#include <chrono>
#include <functional>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace apptest {

class MainFrameTest : public AppTest {
protected:
    static constexpr std::string_view kTickedByTest = "60000";

    MainFrameTest() { setIni("Connect", "C_CheckInterval", kTickedByTest); }

    CMainFrame& frame() { return *theApp.mainFrameWindow(); }

    // One tick of the poll timer; waits until the poller's result has been applied. Only queued calls are
    // delivered meanwhile, so that no timer of the frame (the alarm blink) fires however long the poll
    // takes.
    void poll() {
        bool applied = false;
        const auto done =
            QObject::connect(&frame(), &CMainFrame::pollApplied, [&applied] { applied = true; });
        frame().OnTimer(CMainFrame::IDT_CONNECTION_POLL);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!applied && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        QObject::disconnect(done);
        if (!applied) {
            ADD_FAILURE() << "no poll result";
        }
    }

    static void pump(std::chrono::milliseconds time) { testsupport::pump(time); }
    static bool pumpUntil(const std::function<bool()>& done) { return testsupport::pumpUntil(done); }

    platqt::Document* newDocument(std::string_view ext) const {
        if (plat::iequals(ext, ".FPC")) {
            givePrmTable("K4500.fpb");
        }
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
