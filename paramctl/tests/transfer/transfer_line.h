// The drives the whole-set transfers are tested against: drive_line's simulated drive (station 256) or
// drive on a pseudo-terminal, given the function codes of a parameter set, with a connection file whose
// row 1 names it and the shipped settings, model settings and tables in the program folder.
#pragma once

#include "drivesim/settable.h"
#include "kestrom/paramset.h"
#include "linktest/drive_line.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace transfertest {

inline constexpr int kModelKind = 3;     // K4500
inline constexpr const char* kRow = "1"; // the connection row of the drive

[[nodiscard]] std::unique_ptr<SPrdPara_Data> newSet();

// A record in use of an in-memory set: attribute 1 (the word is the value), writable at any time, shown.
[[nodiscard]] SPrdFnc_Data code(std::string_view name, int group, int number, double value = 0.0);

class TransferLine : public linktest::DriveLine {
public:
    explicit TransferLine(linktest::Line line);

    // The path of a shipped table copied into the program folder.
    [[nodiscard]] std::string tablePath(std::string_view name = "K4500.fpb") const;

    // Gives the drive the codes of the set, each word at the set's current value (M14 keeps showing the
    // drive's run state).
    void giveCodes(const SPrdPara_Data& set);
    // Replaces one code of the drive's table (the words of the other codes stay).
    void redefine(const drivesim::CodeDef& def);

    void setRunning(bool running);

    // The drive's word of a record's code.
    [[nodiscard]] std::optional<std::uint16_t> wordAt(const SPrdFnc_Data& rec) {
        return word(rec.nGroupCode, rec.nNumber);
    }
};

// The connection type of the link library for a test's lifetime.
class ConnectionType {
public:
    explicit ConnectionType(int type);
    ~ConnectionType();
    ConnectionType(const ConnectionType&) = delete;
    ConnectionType& operator=(const ConnectionType&) = delete;
};

} // namespace transfertest
