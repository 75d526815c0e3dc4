// The drive checks before a write and before a read, against a drive on a pseudo-terminal and the
// simulated drive of station 256.
#include "ids/stringids.h"
#include "Kestrom.h"
#include "paramdocfixture.h"
#include "params/autotuning/drivechecks.h"
#include "platform/qt/resourcetext.h"

#include <gtest/gtest.h>

namespace {

using apptest::ParamDocTest;
using drovane::CheckDriveModel;
using drovane::CheckDriveSeries;

// Sets one parameter set against a drive whose u96 and u98 each test chooses. CheckDriveModel is
// the check before a write and also reports through scope what differs; CheckDriveSeries is the
// check before a read.
class DriveCheckTest : public ParamDocTest {
protected:
    static constexpr int kU96 = 96;
    static constexpr int kU98 = 98;

    void SetUp() override {
        ParamDocTest::SetUp();
        set_->SetTablePath((program_ / "K4500.fpb").string());
        ASSERT_EQ(set_->InitNew(kModelKind), 0);
        giveDrive(*set_);
        // The u98 word the drive would hold if its capacity were the set's. Writing it to the
        // drive makes the capacities equal, and writing one more makes them differ.
        setWord_ = drivesim::wordOf(*set_, code("u98"), code("u98").dValue);
        // The set: series 2 (model kind 3), voltage class 3.
        code("u96").dValue = 0x2003;
    }

    // Gives the set's own record, so assigning to dValue changes the set. The name must be one the
    // set has, because the record is dereferenced directly.
    SPrdFnc_Data& code(const char* name) { return *set_->GetRecord(srvPrd_Func_Get(set_.get(), name)); }

    // The drive's u96 and u98.
    void drive(std::uint16_t u96, std::uint16_t u98) {
        line_.setWord(kU96Group, kU96, u96);
        line_.setWord(kU96Group, kU98, u98);
    }

    // Gives an empty text while no box has been shown, so a missing box shows up as a text
    // mismatch.
    [[nodiscard]] std::string lastText() const { return boxes_.count() ? boxes_.last().text : std::string(); }
    [[nodiscard]] static std::string text(std::uint32_t id) { return platqt::loadString(id); }

    std::unique_ptr<CPrmDataSet> set_ = CPrmDataSet::Create(kModelKind);
    std::uint16_t setWord_ = 0;
};

TEST_F(DriveCheckTest, SeriesMustNameTheSetsModel) {
    for (int nibble = 0; nibble < 16; ++nibble) {
        SCOPED_TRACE(nibble);
        // The top four bits carry the series and the low digit the voltage class. Nibble 2 gives
        // 0x2003, exactly the set's u96, and the other values change the series alone.
        const auto u96 = static_cast<std::uint16_t>(nibble << 12 | 3);
        drive(u96, setWord_);
        const std::size_t before = boxes_.count();
        // Starting from -1 proves that the check itself wrote the 0 expected below.
        int scope = -1;
        const int fits = nibble == 2 ? 1 : 0;
        EXPECT_EQ(CheckDriveModel(*set_, line_.station(), &scope), fits);
        // Scope is 0 for a refused series as well as for a match, so only the return value tells
        // them apart.
        EXPECT_EQ(scope, 0);
        EXPECT_EQ(CheckDriveSeries(*set_, line_.station()), fits);
        if (fits == 0) {
            // Each of the two checks shows its own box, the write check first.
            ASSERT_EQ(boxes_.count(), before + 2);
            EXPECT_EQ(boxes_.boxes()[before].text, text(drovane::kIdsSeriesMismatchWrite));
            EXPECT_EQ(lastText(), text(drovane::kIdsSeriesMismatchRead));
        } else {
            EXPECT_EQ(boxes_.count(), before);
        }
    }
}

TEST_F(DriveCheckTest, CapacityAndVoltageAskBeforeTheWrite) {
    struct Case {
        const char* what;
        bool sameCapacity;
        int driveVoltage;
        int scope;
        std::uint32_t question; // 0: none
    };
    // The set has voltage class 3. Drive classes 1 and 2 are compatible and go through unasked,
    // even with another capacity. At the same class, another capacity asks with scope 1. Classes 4
    // and 5 ask with scope 3 when the capacity differs too, and with scope 4 when it does not.
    const Case cases[] = {
        {"other capacity, same voltage", false, 3, 1, drovane::kIdsCapacityDiffers},
        {"other capacity, compatible voltage", false, 2, 0, 0},
        {"other capacity, incompatible voltage", false, 4, 3, drovane::kIdsModelDiffers},
        {"same capacity, compatible voltage", true, 1, 0, 0},
        {"same capacity, incompatible voltage", true, 5, 4, drovane::kIdsVoltageDiffers},
    };
    for (const Case& c : cases) {
        for (const int answer : {platqt::IDOK, platqt::IDCANCEL}) {
            SCOPED_TRACE(testing::Message() << c.what << ", answer " << answer);
            drive(static_cast<std::uint16_t>(0x2000 | c.driveVoltage),
                  static_cast<std::uint16_t>(c.sameCapacity ? setWord_ : setWord_ + 1));
            const std::size_t before = boxes_.count();
            // An answer is queued only where a box is expected, so none is left unused by a case
            // without a question.
            if (c.question != 0) {
                boxes_.answer(answer);
            }
            int scope = -1;
            const int go = CheckDriveModel(*set_, line_.station(), &scope);
            EXPECT_EQ(scope, c.scope);
            if (c.question == 0) {
                EXPECT_EQ(go, 1);
                EXPECT_EQ(boxes_.count(), before);
                continue;
            }
            // OK lets the write go ahead and Cancel stops it, while scope is the same for both.
            EXPECT_EQ(go, answer == platqt::IDOK ? 1 : 0);
            ASSERT_EQ(boxes_.count(), before + 1);
            EXPECT_EQ(lastText(), text(c.question));
            EXPECT_EQ(boxes_.last().style, platqt::MB_OKCANCEL | platqt::MB_ICONINFORMATION);
        }
    }
}

TEST_F(DriveCheckTest, AFailedModelReadStopsEitherCheck) {
    struct Case {
        const char* what;
        rtu::wire::Exception exception;
        std::uint32_t writeText;
        std::uint32_t readText;
    };
    // Status 8 has a separate text for each direction; a device failure uses one text for both.
    const Case cases[] = {
        {"status 8", rtu::wire::Exception::MemoryParity, drovane::kIdsDriveStatus8Write,
         drovane::kIdsDriveStatus8},
        {"device failure", rtu::wire::Exception::DeviceFailure, drovane::kIdsModelReadFailed,
         drovane::kIdsModelReadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's fault so that only this case's exception answers the read.
        line_.bank().clearFaults();
        failDrive(c.exception);
        int scope = -1;
        EXPECT_EQ(CheckDriveModel(*set_, line_.station(), &scope), 0);
        EXPECT_EQ(scope, 0);
        EXPECT_EQ(lastText(), text(c.writeText));
        EXPECT_EQ(CheckDriveSeries(*set_, line_.station()), 0);
        EXPECT_EQ(lastText(), text(c.readText));
    }
}

TEST_F(DriveCheckTest, ASetWithoutItsModelCodesFails) {
    // Renaming the record inside the set makes a lookup of u98 fail. The new name has the same
    // length, so it fits where the old one stood.
    std::strcpy(code("u98").szName, "u9x");
    int scope = -1;
    EXPECT_EQ(CheckDriveModel(*set_, line_.station(), &scope), 0);
    EXPECT_EQ(scope, 0);
    EXPECT_EQ(boxes_.count(), 1u);
}

TEST(DriveCheckSimulator, TheReadCheckLetsTheSimulatorPass) {
    linktest::DriveLine simulator(linktest::Line::Simulator);
    testsupport::MessageBoxAnswerer boxes;
    // Series 15 is refused with a box on the pseudo-terminal drive above; here the same mismatch
    // must pass silently.
    simulator.setWord(250, 96, 0xF003); // a series of no model
    auto set = std::make_unique<SPrdPara_Data>();
    set->nModelKind = 3;
    EXPECT_EQ(CheckDriveSeries(*set, simulator.station()), 1);
    EXPECT_EQ(boxes.count(), 0u);
}

} // namespace
