#pragma once
// The zolt command line: the station's own DOS-style switches ("/XXX" chooses the configuration,
// "/N" skips the saved state) and the options of this build (where the data lives, headless
// runs, key scripts, the simulated clock, where the serial ports lead, offline decoding).
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace core {

struct CommandLine {
    std::string dosSwitches;  // "/GPS /N" as given, joined with blanks
    std::string dataDirectory;
    bool headless = false;
    std::string keyScript;
    std::string screenshot;
    std::string screenText;
    bool simulatedClock = false;
    std::optional<platform::DateTime> clockStart;
    double runForSeconds = -1;
    std::string tncDevice;
    std::string gpsDevice;
    std::string tncLog;
    std::string heardLog;
    std::string font8;
    std::string font14;
    std::string decodeFile;  // "-" for standard input
    bool selfTest = false;
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    CommandLine options;
    std::string error;  // empty when the command line is good
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
// "YYYY-MM-DDTHH:MM:SS" (or "YYYY-MM-DD HH:MM:SS"); nothing when malformed.
std::optional<platform::DateTime> ParseDateTime(const std::string& text);
std::string UsageText();

}  // namespace core
