// A simulated drive's alarm records, as a real drive keeps them for its alarm page:
//
//   M16..M19  the alarm history, latest first; X00, X05, X10, X15 the same with the number of times the
//             alarm came in a row in the high byte
//   M73..M75  the current alarms, latest first, until a reset; their count in M72 and in M73's high byte
//   X20..X35  the running data at the latest alarm (M27..M41 a second view of it), X60..X75 at the one
//             before, Z00..Z15 and Z50..Z65 at the two before those
//
// A trip adds an alarm; a reset clears the current alarms; a 1 written to H97 clears the history and
// the running data at the alarms. Codes the drive's table lacks are left out. Not thread-safe by itself:
// a DriveBank guards the drives it serves.
#pragma once

#include "drivesim/codedef.h"

#include <cstdint>
#include <span>

namespace drivesim {

class SimulatedDrive;

namespace code {
inline constexpr std::uint16_t kH97 = registerOf(4, 97);
} // namespace code

// Records a trip with alarm code.
void recordAlarm(SimulatedDrive& drive, std::uint16_t alarmCode);
// Clears the current alarms (a reset).
void clearCurrentAlarms(SimulatedDrive& drive);
// Clears the history and the running data at the alarms.
void clearAlarmRecords(SimulatedDrive& drive);
// Starts a drive with earlier alarms, latest first: recorded oldest first, then the current alarms cleared.
void seedAlarmHistory(SimulatedDrive& drive, std::span<const std::uint16_t> latestFirst);

} // namespace drivesim
