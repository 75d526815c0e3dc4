// A program folder with the English language library, and connection-file texts built row by row.
#pragma once

#include "kestrom/connectedset.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace conntest {

inline constexpr std::string_view kTitle = "Inverter connection list";

inline std::string header(int selected = 0, int dpNetRow = 0, int dpNetConnect = 0, int firstTime = 0) {
    return "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) + "," + std::to_string(dpNetRow) +
           "," + std::to_string(dpNetConnect) + "," + std::to_string(firstTime) + "\r\n" +
           std::string(kTitle) + "\r\n";
}

// Row n of a full file whose row n holds station n, named "Drive n", enabled, state 2.
inline std::string numberedRow(int n) {
    return std::to_string(n) + ",1," + std::to_string(n) + ",0,0,Drive " + std::to_string(n) + ",2\r\n";
}

inline std::string numberedRows(int first = 1, int last = SRVPRD_CONNECTION_ROWS) {
    std::string s;
    for (int n = first; n <= last; ++n) {
        s += numberedRow(n);
    }
    return s;
}

inline std::string name(const stConnectedSet& r) {
    return std::string(r.szName);
}

class ConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copyShipped("resENG.DLL");
        folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    }

    // Reads a file of the folder into table.
    int read(CConnectedSetData& table, std::string_view fileName) {
        std::string path = (folder / fileName).string();
        return table.readData(path.data());
    }
    int write(CConnectedSetData& table, std::string_view fileName) {
        std::string path = (folder / fileName).string();
        return table.writeData(path.data());
    }

    testsupport::ProgramFolder folder;
};

} // namespace conntest
