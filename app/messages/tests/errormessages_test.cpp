/*
 * Checks how result codes become boxes and that the connection status is refreshed first, even
 * when no box follows. The fixture sets up a program folder with settings and a language library,
 * and an answerer records the boxes and replies to them. Expected texts are read from that same
 * library, so the tests do not repeat its wording.
 */
#include "connection/connectionstatus.h"
#include "messages/messages.h"
#include "platform/resourcelibrary.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <string>
#include <vector>

namespace {

using namespace platqt;

// The parameter-control library finds its language library and settings in the program folder; the
// main frame's refresher notes how many boxes had been shown when it ran.
class ErrorMessages : public ::testing::Test {
protected:
    ErrorMessages() : savedName_(QApplication::applicationName()) {
        QApplication::setApplicationName("Drovane");
        folder_.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
        folder_.copyShipped("resENG.DLL");
        EXPECT_TRUE(english_.open(folder_ / "resENG.DLL"));
        // The refresher writes into this fixture, so the one it replaces is kept and put back in
        // the destructor, before the members it uses are gone.
        previous_ =
            drovane::setConnectionStatusRefresher([this] { refreshedAt_.push_back(answerer_.count()); });
    }
    ~ErrorMessages() override {
        drovane::setConnectionStatusRefresher(std::move(previous_));
        QApplication::setApplicationName(savedName_);
    }

    testsupport::ProgramFolder folder_;
    plat::ResourceLibrary english_;
    testsupport::MessageBoxAnswerer answerer_;
    // One entry for each refresh, holding the number of boxes shown by then.
    std::vector<std::size_t> refreshedAt_;

private:
    QString savedName_;
    drovane::ConnectionStatusRefresher previous_;
};

TEST_F(ErrorMessages, StatusIsRefreshedBeforeTheResultTextShows) {
    EXPECT_EQ(drovane::ShowErrorCode(-14, 0, 321), IDOK);
    // A single 0 proves both facts: one refresh ran, and it ran before the box.
    EXPECT_EQ(refreshedAt_, std::vector<std::size_t>{0});
    ASSERT_EQ(answerer_.count(), 1u);
    const auto& box = answerer_.last();
    // Without this check, two empty texts would compare equal below and hide a failed lookup. Code
    // -14 has string 23014, and -74 has 23074.
    EXPECT_FALSE(english_.string(23014).empty());
    EXPECT_EQ(box.text, english_.string(23014));
    EXPECT_EQ(box.caption, "Drovane");
    EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(box.helpId, 321u);
    EXPECT_FALSE(box.beep);
}

TEST_F(ErrorMessages, SuccessAndCancelShowNothingButStillRefresh) {
    EXPECT_EQ(drovane::ShowErrorCode(0), 0);
    EXPECT_EQ(drovane::ShowErrorCode(-31), 0);
    EXPECT_EQ(drovane::ShowErrorCodeDetail(-31, "row 3"), 0);
    EXPECT_EQ(answerer_.count(), 0u);
    EXPECT_EQ(refreshedAt_.size(), 3u);
}

TEST_F(ErrorMessages, DetailIsAppendedInBrackets) {
    const std::string text(english_.string(23074));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(drovane::ShowErrorCodeDetail(-74, "F07"), IDOK);
    EXPECT_EQ(answerer_.last().text, text + "\n\n(F07)");
    EXPECT_EQ(drovane::ShowErrorCodeDetail(-74, ""), IDOK);
    EXPECT_EQ(answerer_.last().text, text + "\n");
    // The second refresh saw the first box already counted, hence 0 and then 1.
    EXPECT_EQ(refreshedAt_, (std::vector<std::size_t>{0, 1}));
}

TEST_F(ErrorMessages, ShowsWithoutAMainFrame) {
    drovane::setConnectionStatusRefresher({});
    EXPECT_EQ(drovane::ShowErrorCode(-14), IDOK);
    EXPECT_EQ(answerer_.last().text, english_.string(23014));
    EXPECT_TRUE(refreshedAt_.empty());
}

} // namespace
