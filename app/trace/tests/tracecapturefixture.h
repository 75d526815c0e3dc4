// What the tests of the trace view's acquisition share: a trace window over one drive of a line, whose
// row 1 the connection file names, with two analog sources of the catalogue and two bits of a digital
// file as the drive's signals on a manual clock, and the waits and checks those tests make.
#pragma once

#include "drivesim/drivetrace.h"
#include "drivesim/simulateddrive.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "linktest/drive_line.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "sorvin/sorvin.h"
#include "testsupport/eventpump.h"
#include "testsupport/eventually.h"
#include "testsupport/languagescope.h"
#include "trace/acquisition/tracecontext.h"
#include "trace/acquisition/tracesession.h"
#include "trace/settings/tracetrigger.h"
#include "viewsurroundings.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

namespace tracetest {

using drovane::AnalogSourceRecords;
using drovane::kTraceAnalogChannels;
using drovane::kTraceChannels;
using drovane::traceContext;
using drovane::TraceSession;
using drovane::TraceSettings;
using drovane::TraceTriggerBlock;
using linktest::Line;
namespace triggerblock = drovane::triggerblock;

inline constexpr int kDigitalFile = 1;

inline std::uint32_t countOf(const std::uint32_t& count) {
    return std::atomic_ref<const std::uint32_t>(count).load(std::memory_order_acquire);
}

// True when no trace link holds the port: a new trace could take it.
inline bool portFree() {
    int port = -1;
    if (TrgComPortLock(&port) != 0) {
        return false;
    }
    (void)TrgComPortUnLock(port);
    return true;
}

// A trace window over one drive of a line, whose row 1 the connection file names, with two analog
// sources of the catalogue and two bits of digital file 1 as the drive's signals on a manual clock:
// source 0 a ramp -20000..20000 over 2 s (signed), source 1 a step 7 -> 900 at 50 ms, the bits a
// pattern 0b01 / 0b10 toggling every 3 ms.
class TraceCapture : public ::testing::TestWithParam<Line> {
protected:
    // Sample areas of `bytes` a channel, as the settings file's [Oscilloscope] section sets them: called
    // before SetUp, which reads it.
    void limitAreaBytes(int bytes) {
        std::string ini = folder_.read("TevraINV.ini");
        const std::string section = "[Oscilloscope]\r\n";
        ini.insert(ini.find(section) + section.size(),
                   "Scope_Max_ByteSize=" + std::to_string(bytes) + "\r\n");
        folder_.write("TevraINV.ini", ini);
    }
    void SetUp() override {
        folder_.write("KORV.CST", linktest::connectionFileOf(line_.station()));
        around_.view = std::make_unique<CRtmView>();
        view().resize(1000, 640);
        view().OnInitialUpdate();
        // The real-time update takes each channel's inverter type from its row.
        TraceSettings& s = settings();
        s.nMode = 0;
        compose(2, 2);
        view().OnUpdate(nullptr, 0, nullptr);
        ASSERT_EQ(around_.boxes.count(), 0U) << around_.boxes.last().text;
        type_ = s.nTypeIndex[0];
        // Two sources of the type's catalogue with their function codes.
        const AnalogSourceRecords* records = view().GetAnalogCatalog(type_);
        ASSERT_NE(records, nullptr);
        for (std::size_t c = 0; c < 2; ++c) {
            s.bySource[c] = static_cast<std::uint8_t>(c);
            sources_[c] = {static_cast<std::uint8_t>(view().scope().GetFncKind(records, static_cast<int>(c))),
                           static_cast<std::uint8_t>(view().scope().GetFncNo(records, static_cast<int>(c)))};
            ASSERT_NE(sources_[c].first, 0);
        }
        compose(2, 2);
        drivesim::SignalTable table;
        table.setAnalog(sources_[0].first, sources_[0].second,
                        drivesim::Signal{drivesim::SignalShape::Ramp, -20000, 20000, 2000, {}, 0, true});
        table.setAnalog(sources_[1].first, sources_[1].second,
                        drivesim::Signal{drivesim::SignalShape::Step, 7, 900, 50, {}, 0, false});
        table.setDigitalFile(kDigitalFile,
                             drivesim::Signal{drivesim::SignalShape::BitPattern, 0, 0, 3, {}, 0x0005});
        line_.bank().withDrive(line_.station(), [&](drivesim::SimulatedDrive& d) {
            d.trace().setSignals(table);
            d.trace().setClock(clock_);
        });
        clock_->set(1000);
    }
    void TearDown() override {
        around_.view.reset();
        (void)setTraceStopFlg(1);
    }

    CRtmView& view() { return *around_.view; }
    static TraceSettings& settings() { return traceContext().settings; }
    template <typename T = QWidget>
    T* control(int id) {
        return platqt::findControl<T>(around_.view.get(), id);
    }
    // A mode button of the form; the graph panel's channel buttons share its ids.
    QRadioButton* modeButton(int id) {
        for (auto* button : around_.view->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (platqt::controlId(button) == id) {
                return button;
            }
        }
        return nullptr;
    }

    // analog channels on the two sources (then on source 0), digital ones on bits 0, 1, 2 ... of file 1.
    void compose(int analog, int digital) {
        TraceSettings& s = settings();
        TraceTriggerBlock& block = traceContext().triggerBlock;
        s.nAnalogCount = static_cast<std::int16_t>(analog);
        s.nDigitalCount = static_cast<std::int16_t>(digital);
        s.nChannelKind.fill(0);
        for (int i = 0; i < analog + digital && i < kTraceChannels; ++i) {
            const auto at = static_cast<std::size_t>(i);
            s.nChannelKind[at] = static_cast<std::int16_t>(i < analog ? 1 : 2);
            s.nStationRow[at] = 1;
            s.nTypeIndex[at] = static_cast<std::int16_t>(type_);
            if (i < analog && i < kTraceAnalogChannels) {
                const auto& [kind, number] = sources_[std::min<std::size_t>(at, 1)];
                s.bySource[at] = static_cast<std::uint8_t>(std::min(i, 1));
                triggerblock::setAnalogSource(block, i, kind, number);
            } else if (i >= analog) {
                s.byFileNo[at] = kDigitalFile;
                s.bySource[at] = static_cast<std::uint8_t>(i - analog);
                triggerblock::setDigitalSource(block, i - analog, kDigitalFile, i - analog);
            }
        }
        triggerblock::applyComposition(block, analog, digital);
    }
    // A triggered capture of analog channel 1 alone, rising through 50 % of its full scale.
    void triggerOnChannel1(bool single) {
        compose(1, 0);
        if (single) {
            view().OnSingleTriggerMode();
        } else {
            view().OnRepeatTriggerMode();
        }
        TraceSettings& s = settings();
        s.bTrigSource.fill(0);
        s.bTrigSource[0] = 1;
        s.nTrigLevelPct[0] = 50;
        s.nTrigEdge[0] = 1;
        s.nTrigPosition = 10;
        triggerblock::setAnalogTrigger(traceContext().triggerBlock, 0, 1);
    }
    // The ramp of source 0 at drive time t ms.
    static std::int32_t ramp(std::int64_t t) {
        return -20000 + static_cast<std::int32_t>(40000 * (t % 2000) / 2000);
    }
    // The texts of the boxes shown, each without its first line, which names the window and the drives
    // (boxes of the trace window's own) once the window has no more to show: each of its boxes opens on
    // the answer to the one before, which comes from the event loop.
    std::vector<std::string> boxTexts() const {
        for (int turn = 0; around_.view && around_.view->boxes().asking() && turn < kAnswerTurns; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
        std::vector<std::string> texts;
        for (const auto& box : around_.boxes.boxes()) {
            texts.push_back(withoutHeading(box.text));
        }
        return texts;
    }
    static constexpr int kAnswerTurns = 100;
    static std::string withoutHeading(const std::string& shown) {
        const std::string window = text(drovane::kIdsTraceTitle);
        const std::size_t cut = shown.find('\n');
        const bool named =
            cut != std::string::npos && (shown.substr(0, cut) == window || shown.starts_with(window + ": "));
        return named ? shown.substr(cut + 1) : shown;
    }
    static std::string text(std::uint32_t id) { return platqt::loadString(id); }
    // Runs the events until the outcome of the capture being read has been taken, and with it, in a
    // repeat cycle, the next capture armed.
    bool waitForOutcome() {
        const std::uint64_t id = view().session().captureId();
        return testsupport::pumpUntil([&] {
            const TraceSession& session = view().session();
            return !session.captureOutstanding() || session.captureId() != id;
        });
    }
    // Start pressed with the mouse, the drive's recording run for 4 s, and the capture it triggered read.
    bool pressStartAndReadCapture() {
        QTest::mouseClick(control<QPushButton>(drovane::kIdcTraceStartStop), Qt::LeftButton);
        clock_->advance(4000);
        return waitForOutcome();
    }
    void grab(const std::string& name) {
        if (const char* dir = std::getenv("DROVANE_GRAB_DIR")) {
            view().grab().save(QString::fromStdString(std::string(dir) + "/" + name + "_" +
                                                      platqt::loadString(drovane::kIdsLanguageTag) + ".png"));
        }
    }

    testsupport::LanguageScope language_{"ENG"};
    tracetest::ViewSurroundings around_;
    testsupport::ProgramFolder& folder_ = around_.folder;
    linktest::DriveLine line_{GetParam(), around_.folder};
    std::shared_ptr<drivesim::ManualTraceClock> clock_ = std::make_shared<drivesim::ManualTraceClock>();
    std::array<std::pair<std::uint8_t, std::uint8_t>, 2> sources_{};
    int type_ = 0;
};

} // namespace tracetest
