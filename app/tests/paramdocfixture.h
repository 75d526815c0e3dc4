// Test fixture of the parameter document: the running program with model kind 3 (K4500) selected, and a
// drive on a pseudo-terminal at station 5 in row 1 of the connection file that has every code of the
// K4500 table. Modal dialogs are answered by modal_; answers for the progress dialog wait for its end.
#pragma once

#include "appfixture.h"
#include "drivesim/faultrule.h"
#include "drivesim/settable.h"
#include "drivesim/simulateddrive.h"
#include "framework/appglobals.h"
#include "linktest/drive_line.h"
#include "params/document/prmdataset.h"
#include "params/document/prmtransferpresenter.h"
#include "params/document/sdpeditdoc.h"
#include "platform/text.h"
#include "testsupport/dialoganswerer.h"
#include "ui/progress/progressdlg.h"

#include <chrono>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace apptest {

class ParamDocTest : public AppTest {
protected:
    static constexpr int kModelKind = 3;
    static constexpr int kU96Group = 250;

    ParamDocTest() { (void)program_.write("KORV.CST", linktest::connectionFileOf(line_.station())); }

    void SetUp() override {
        start();
        theApp.SetSelectedModel(kModelKind);
        givePrmTable("K4500.fpb");
        auto codes = CPrmDataSet::Create(kModelKind);
        codes->SetTablePath((program_ / "K4500.fpb").string());
        ASSERT_EQ(codes->InitNew(kModelKind), 0);
        giveDrive(*codes);
    }

    // The drive of station (the line's own when 0) takes the codes of set, each at the set's value; a
    // station the line does not serve yet gets a drive of the set's model.
    void giveDrive(const SPrdPara_Data& set, int station = 0) {
        if (station == 0) {
            station = line_.station();
        } else {
            line_.bank().addDrive(station, drivesim::SimulatedDrive(kModelKind, drivesim::driveTableOf(set)));
        }
        line_.bank().withDrive(station, [&](drivesim::SimulatedDrive& d) {
            d.loadTable(drivesim::driveTableOf(set));
            for (int i = 0; i < kestrom::funcCount(set); ++i) {
                const SPrdFnc_Data& rec = set.stFunc[i];
                (void)d.setWord(drivesim::registerOf(static_cast<std::uint8_t>(rec.nGroupCode),
                                                     static_cast<std::uint8_t>(rec.nNumber)),
                                drivesim::wordOf(set, rec, rec.dValue));
            }
        });
    }

    // Every request from now on is answered with exception.
    void failDrive(rtu::wire::Exception exception) {
        line_.addFault(drivesim::FaultKind::ExceptionAnswer, exception);
    }

    // A new parameter document; with row not negative, read from that row's drive.
    CSdpEditDoc* newDocument(int row = -1) {
        g_nPresetConnectionNo = row;
        platqt::Document* made = templateOf(".FPC")->OpenDocumentFile("");
        g_nPresetConnectionNo = -1;
        return dynamic_cast<CSdpEditDoc*>(made);
    }

    // The next progress dialog runs to its own end (or until limit).
    void letTransferEnd(std::chrono::milliseconds limit = std::chrono::seconds(90)) {
        modal_.answer([limit](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<CUieProgressDlg*>(&dialog), nullptr);
            QElapsedTimer timer;
            timer.start();
            while (dialog.isVisible() && timer.elapsed() < limit.count()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        });
    }

    // The next progress dialog: Cancel as soon as set's transfer has counted its steps, then the dialog
    // is closed at once, giving its worker up.
    void cancelTransfer(const SPrdPara_Data* const* set) {
        modal_.answer([set](QDialog& dialog) {
            auto* progress = dynamic_cast<CUieProgressDlg*>(&dialog);
            ASSERT_NE(progress, nullptr);
            QElapsedTimer timer;
            timer.start();
            while (kestrom::progressTotal(const_cast<SPrdPara_Data&>(**set)).load() <= 1 &&
                   timer.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            progress->OnCancel();
        });
    }

    linktest::DriveLine line_{linktest::Line::PseudoTerminal, program_};
    testsupport::DialogAnswerer modal_;
    // What the windows run a set's transfers through: the progress dialog.
    drovane::PrmTransferPresenter progress_;
};

} // namespace apptest
