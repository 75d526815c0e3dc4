// What the communication settings show of the link settings file: the file's settings, the default link
// settings for a damaged file, and the default of any value its list does not offer.
#include "settings/linksettingsfile.h"
#include "settings/prdsetup.h"

#include <gtest/gtest.h>

namespace {

using drovane::LinkSettingsFileState;

// The valid indexes are 0 to 15 for ports, 0 to 4 for bauds, and 0 to 3 for station fields and
// link option 2.
constexpr drovane::LinkSettingsLists kLists{16, 5, 4, 4};

TEST(LinkSettingsToShow, AValueTheListsDoNotOfferShowsItsDefault) {
    // The expected fall-backs come from CPrdSetup, so the table follows a change of the defaults.
    const CPrdSetup defaults;
    struct Case {
        const char* what;
        SPrdSup_Data read;
        LinkSettingsFileState state;
        SPrdSup_Data shown;
    };
    // Port 16 is one past the last index, and option -1 lies below the first. In the damaged case
    // port 6 and baud 3 are in their lists, so only the state can replace them. Without a file the
    // station field stays 2 although its default is 3, which shows that Missing is treated like
    // Readable.
    const Case cases[] = {
        {"as read",
         {0, 6, 4, 1, 500, {0, 0, 0, 0, 3, 0}},
         LinkSettingsFileState::Readable,
         {0, 6, 4, 1, 500, {0, 0, 0, 0, 3, 0}}},
        {"a station field beyond the list",
         {0, 6, 4, 9, 500, {0, 0, 0, 0, 3, 0}},
         LinkSettingsFileState::Readable,
         {0, 6, 4, defaults.nStationField, 500, {0, 0, 0, 0, 3, 0}}},
        {"a port beyond COM16 and a negative option",
         {0, 16, 0, 0, 100, {0, 0, 0, 0, -1, 0}},
         LinkSettingsFileState::Readable,
         {0, defaults.nComPort, 0, 0, 100, {0, 0, 0, 0, defaults.nOption[4], 0}}},
        {"a damaged file: the defaults, as the start told",
         {0, 6, 3, 9, 2, {0, 0, 0, 0, 1, 0}},
         LinkSettingsFileState::Damaged,
         defaults},
        {"no file", {0, 0, 3, 2, 2, {}}, LinkSettingsFileState::Missing, {0, 0, 3, 2, 2, {}}},
    };
    for (const Case& c : cases) {
        // Names the row in the message of any failed check below.
        SCOPED_TRACE(c.what);
        const SPrdSup_Data shown = drovane::linkSettingsToShow(c.read, c.state, kLists);
        EXPECT_EQ(shown.nComPort, c.shown.nComPort);
        EXPECT_EQ(shown.nBaudRate, c.shown.nBaudRate);
        EXPECT_EQ(shown.nStationField, c.shown.nStationField);
        EXPECT_EQ(shown.nTimeOut, c.shown.nTimeOut);
        EXPECT_EQ(shown.nOption[drovane::kLinkOption2Field], c.shown.nOption[drovane::kLinkOption2Field]);
    }
}

} // namespace
