/*
 * Turns the command line into a checked set of options, or into one complaint. The parser walks
 * the arguments once, handing each option that takes a value to a helper that checks its range and
 * stores it, and reading arguments without a dash as stations. Checks that need the whole command
 * line, such as whether an option names a served station, wait until the walk is over, so options
 * and stations may come in any order. The first complaint ends the parse, and the options are
 * handed out only when none was raised.
 */
#include "drivesimoptions.h"

#include "drivesim/builtintables.h"
#include "rtu/wireprotocol.h"

#include <algorithm>
#include <charconv>

namespace drivesim {

namespace {

// The same rates are spelled out in the complaint in applyValue and in the usage text, so a change
// here has to be made there too.
constexpr int kBauds[] = {2400, 4800, 9600, 19200, 38400};

// Takes a whole decimal number and nothing around it. from_chars stops at the first character that
// does not fit, so "12x" ends short of the text's end and is refused, as are a leading blank or
// plus sign. A minus sign is accepted, so callers check the range themselves. A number too large
// for int sets ec and also gives nullopt.
std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads STATION or STATION:KIND. "5" keeps the default kind 3 and "5:0" asks for kind 0, while
// "5:" is refused because the text after the colon is empty.
std::optional<ServedStation> parseStation(std::string_view text) {
    ServedStation served;
    const auto colon = text.find(':');
    // Without a colon the count is npos, and substr then returns the whole text.
    const auto station = parseNumber(text.substr(0, colon));
    if (!station || *station < 1 || *station > rtu::wire::kHighestStation) {
        return std::nullopt;
    }
    served.station = *station;
    if (colon != std::string_view::npos) {
        const auto kind = parseNumber(text.substr(colon + 1));
        // Limiting the kind to those with a built-in table means that a fallback serves the kind's
        // own table, not that of kind 3.
        if (!kind || !hasBuiltinTable(*kind)) {
            return std::nullopt;
        }
        served.modelKind = *kind;
    }
    return served;
}

// "STATION:VALUE" with a station 1..247; the value's text, or nullopt.
std::optional<std::pair<int, std::string_view>> stationValue(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto station = parseNumber(text.substr(0, colon));
    if (!station || *station < 1 || *station > rtu::wire::kHighestStation) {
        return std::nullopt;
    }
    // The value is a view into the caller's text, not a copy, and is not checked here: "5:"
    // returns an empty value, which parseNumber then refuses.
    return std::pair{*station, text.substr(colon + 1)};
}

// Applies one option that takes a value; an empty text when it was accepted, else the complaint.
std::string applyValue(DriveSimOptions& options, std::string_view name, std::string_view value) {
    if (name == "--device") {
        options.device = value;
    } else if (name == "--link") {
        options.link = value;
    } else if (name == "--table") {
        options.table = value;
    } else if (name == "--baud") {
        const auto baud = parseNumber(value);
        if (!baud || std::find(std::begin(kBauds), std::end(kBauds), *baud) == std::end(kBauds)) {
            return "baud rate must be 2400, 4800, 9600, 19200 or 38400";
        }
        options.baud = *baud;
    } else if (name == "--parity") {
        if (value != "N" && value != "E" && value != "O") {
            return "parity must be N, E or O";
        }
        // The comparison above leaves exactly one character, so the first one is the whole value.
        options.parity = value[0];
    } else if (name == "--stop-bits") {
        if (value != "1" && value != "2") {
            return "stop bits must be 1 or 2";
        }
        options.stopBits = value[0] - '0';
    } else if (name == "--run") {
        const auto given = stationValue(value);
        // A bad station leaves the number empty as well, so the one test below covers both halves,
        // and `given` holds a value whenever that test passes. "3:-20" yields station 3 and -20.
        // The other STATION:VALUE options with a single number work the same way.
        const auto hz = given ? parseNumber(given->second) : std::nullopt;
        if (!hz || *hz < -400 || *hz > 400) {
            return "--run takes STATION:HZ with a whole frequency of -400..400";
        }
        options.runs.push_back({given->first, static_cast<double>(*hz)});
    } else if (name == "--inputs") {
        const auto given = stationValue(value);
        const auto bits = given ? parseNumber(given->second) : std::nullopt;
        // Fourteen bits, 0x3FFF being 16383, so the later cast to a 16-bit word loses nothing. A
        // value of 5 sets bits 0 and 2.
        if (!bits || *bits < 0 || *bits > 0x3FFF) {
            return "--inputs takes STATION:BITS with bits 0..16383 (X1 in bit 0)";
        }
        options.inputs.push_back({given->first, static_cast<unsigned>(*bits)});
    } else if (name == "--busy" || name == "--silent") {
        const auto station = parseNumber(value);
        if (!station || *station < 1 || *station > rtu::wire::kHighestStation) {
            return std::string(name) + " takes a station 1..247";
        }
        (name == "--busy" ? options.busy : options.silent).push_back(*station);
    } else if (name == "--slow") {
        const auto given = stationValue(value);
        const auto ms = given ? parseNumber(given->second) : std::nullopt;
        if (!ms || *ms < 1 || *ms > 60000) {
            return "--slow takes STATION:MS with a delay of 1..60000 ms";
        }
        options.slow.push_back({given->first, *ms});
    } else if (name == "--tuning-step") {
        const auto ms = parseNumber(value);
        // Zero is accepted here, unlike for --slow. The value holds for all stations, so when the
        // option is repeated the last one counts.
        if (!ms || *ms < 0 || *ms > 600000) {
            return "--tuning-step takes a step time of 0..600000 ms";
        }
        options.tuningStepMs = *ms;
    } else if (name == "--tuning-fail") {
        const auto step = parseNumber(value);
        // Zero is refused because the options use it to mean that no tuning fails.
        if (!step || *step < 1 || *step > 5) {
            return "--tuning-fail takes the step 1..5 at which a tuning fails";
        }
        options.tuningFail = *step;
    } else if (name == "--alarm") {
        const auto given = stationValue(value);
        const auto code = given ? parseNumber(given->second) : std::nullopt;
        // The alarm records keep a count in the high byte of some words, so a code has to fit into
        // the low byte.
        if (!code || *code < 1 || *code > 255) {
            return "--alarm takes STATION:CODE with an alarm code of 1..255";
        }
        options.alarms.push_back({given->first, static_cast<unsigned>(*code)});
    } else if (name == "--history") {
        const auto given = stationValue(value);
        // The station stays 0, which is no valid station, until the last code has been accepted,
        // and so doubles as the mark of failure after the loop.
        StationHistory history;
        std::string_view rest = given ? std::string_view(given->second) : std::string_view();
        // `given` does not change inside the loop: it only skips the loop for a malformed value,
        // and the breaks end it. For "5:7,3" the first pass stores 7 and cuts off "7,", the second
        // stores 3, finds no comma and sets station 5.
        while (given) {
            const std::size_t comma = rest.find(',');
            const auto code = parseNumber(rest.substr(0, comma));
            // The size is tested before the code is stored, so a fifth code refuses the whole
            // option instead of being dropped. A trailing comma fails as well, since it leaves an
            // empty text to parse.
            if (!code || *code < 1 || *code > 255 || history.codes.size() >= 4) {
                break;
            }
            history.codes.push_back(static_cast<std::uint16_t>(*code));
            if (comma == std::string_view::npos) {
                history.station = given->first;
                break;
            }
            rest.remove_prefix(comma + 1);
        }
        if (history.station == 0) {
            return "--history takes STATION:CODE[,CODE...] with one to four alarm codes of 1..255, latest "
                   "first";
        }
        options.histories.push_back(std::move(history));
    } else {
        // Reached only if takesValue lists a name that has no branch here.
        return "unknown option " + std::string(name);
    }
    return {};
}

// Has to list the same names as the branches of applyValue. A name missing here never gets there,
// and the parser reports it as an unknown option.
bool takesValue(std::string_view name) {
    return name == "--device" || name == "--link" || name == "--table" || name == "--baud" ||
           name == "--parity" || name == "--stop-bits" || name == "--run" || name == "--inputs" ||
           name == "--busy" || name == "--slow" || name == "--silent" || name == "--tuning-step" ||
           name == "--tuning-fail" || name == "--alarm" || name == "--history";
}

} // namespace

ParsedOptions parseDriveSimOptions(std::span<const std::string_view> args) {
    ParsedOptions parsed;
    DriveSimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Returns at once, so nothing after it is checked, though a mistake before it is still
            // reported. The options stay empty, which is why main looks at `help` before it looks
            // at them.
            parsed.help = true;
            return parsed;
        }
        if (arg == "--pace") {
            options.pace = true;
        } else if (arg == "--pty") {
            // Drops a device given earlier, so of --device and --pty the later one counts.
            options.device.clear();
        } else if (takesValue(arg)) {
            // The next argument is taken as the value whatever it looks like, so one that starts
            // with a dash is not read as an option.
            if (i + 1 >= args.size()) {
                parsed.error = std::string(arg) + " needs a value";
                return parsed;
            }
            // The increment steps over the value, so the loop goes on with the argument after it.
            // An accepted value leaves the error empty.
            if (parsed.error = applyValue(options, arg, args[++i]); !parsed.error.empty()) {
                return parsed;
            }
        } else if (arg.starts_with("-")) {
            // Tested before the station branch, so "-5" is reported as an unknown option and not
            // as a bad station.
            parsed.error = "unknown option " + std::string(arg);
            return parsed;
        } else if (const auto served = parseStation(arg)) {
            // Only the station number is compared, so "5:1 5:2" is refused too. The bank would
            // otherwise replace the first drive with the second.
            if (std::any_of(options.stations.begin(), options.stations.end(),
                            [&](const ServedStation& s) { return s.station == served->station; })) {
                parsed.error = "station " + std::to_string(served->station) + " is given twice";
                return parsed;
            }
            options.stations.push_back(*served);
        } else {
            parsed.error = "not a station (1..247) with an optional model kind (0..6): " + std::string(arg);
            return parsed;
        }
    }
    // Used only after all arguments are read, so that "--run 5:20 5" is as good as "5 --run 5:20".
    const auto served = [&options](int station) {
        return std::any_of(options.stations.begin(), options.stations.end(),
                           [station](const ServedStation& s) { return s.station == station; });
    };
    if (options.stations.empty()) {
        parsed.error = "no station given";
    } else if (!std::all_of(options.runs.begin(), options.runs.end(),
                            [&](auto& r) { return served(r.station); }) ||
               !std::all_of(options.inputs.begin(), options.inputs.end(),
                            [&](auto& r) { return served(r.station); }) ||
               !std::all_of(options.slow.begin(), options.slow.end(),
                            [&](auto& r) { return served(r.station); }) ||
               !std::all_of(options.busy.begin(), options.busy.end(), served) ||
               !std::all_of(options.silent.begin(), options.silent.end(), served) ||
               !std::all_of(options.alarms.begin(), options.alarms.end(),
                            [&](auto& r) { return served(r.station); }) ||
               !std::all_of(options.histories.begin(), options.histories.end(),
                            [&](auto& r) { return served(r.station); })) {
        parsed.error = "--run, --inputs, --busy, --slow, --silent, --alarm and --history name a station "
                       "that is not served";
    } else if (!options.link.empty() && !options.device.empty()) {
        // Checked at the end because a later --pty may have cleared the device again.
        parsed.error = "--link goes with a pseudo-terminal, not with --device";
    } else {
        // The only place where the result gets its options, so a caller that finds them filled
        // knows that all checks were passed.
        parsed.options = std::move(options);
    }
    return parsed;
}

std::string_view driveSimUsage() noexcept {
    // One string literal, joined from its pieces. main passes its data() to C output functions,
    // which rely on the terminating null of the literal. The ranges and defaults repeat those of
    // applyValue and DriveSimOptions and have to be kept in step by hand.
    return "usage: drive-sim [--device PATH | --pty [--link PATH]] [--baud RATE] [--parity N|E|O]\n"
           "                 [--stop-bits 1|2] [--pace] [--table FILE] [--tuning-step MS]\n"
           "                 [--tuning-fail STEP] STATION[:KIND]...\n"
           "Serves simulated drives as a Modbus RTU server.\n"
           "  STATION[:KIND]  station 1..247 with model kind 0..6 (default 3): 0 K4100, 1 K4300,\n"
           "                  2 K4200, 3 K4500, 4 K4400, 5 K6100, 6 K6200 (served from the K6300 table)\n"
           "  --table FILE    give every station the function codes of this table file (.fpb)\n"
           "                  instead of its model kind's own\n"
           "  --device PATH   serve on this serial device\n"
           "  --pty           serve on a new pseudo-terminal (the default); its path is printed\n"
           "  --link PATH     with --pty: also make PATH a symbolic link to the pseudo-terminal\n"
           "  --baud RATE     2400, 4800, 9600, 19200 or 38400 (default 38400)\n"
           "  --parity, --stop-bits  framing of a serial device (default E and 1; a pseudo-terminal\n"
           "                  always runs N and 2)\n"
           "  --pace          hold each answer until it would have ended on a real line\n"
           "  --run STATION:HZ      run the station's drive from its keypad at HZ (negative: reverse)\n"
           "  --inputs STATION:BITS set the station's X terminals (X1 in bit 0)\n"
           "  --busy STATION        the station's drive is busy: it refuses writes\n"
           "  --slow STATION:MS     the station's drive answers every request MS late\n"
           "  --silent STATION      the station's drive takes requests and answers none\n"
           "  --tuning-step MS      each of a motor auto-tuning's five steps takes MS (default 1000)\n"
           "  --tuning-fail STEP    every motor auto-tuning fails at step 1..5\n"
           "  --alarm STATION:CODE  trip the station's drive with alarm CODE (1..255) until it is reset\n"
           "  --history STATION:CODE[,CODE...]  start the station's drive with up to four earlier\n"
           "                  alarms, latest first\n"
           "A station's drive has the function codes of its model kind's table file in the program\n"
           "folder (K4500.fpb for kind 3); when that file cannot be read it has a small built-in table\n"
           "and says so on stderr. A table file named with --table must be readable.\n"
           "Stops on SIGINT or SIGTERM.\n";
}

} // namespace drivesim
