#pragma once
// The scripts the simulated devices follow: one reading per line, in force from its time on. A
// line may begin with "@SECONDS" (seconds after the device was made; a line without one comes a
// step after the line before), then items "name=value" or single words separated by blanks; an
// item a line does not give keeps its value from the line before. "#" starts a comment. A line
// that cannot be read is skipped and named in the errors.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform::sim {

std::string_view TrimScriptText(std::string_view s);
std::string LowerScriptText(std::string_view s);
// A whole text that is one finite number.
bool ScriptNumber(std::string_view text, double& value);

// Reading needs a member `double seconds` (and may have StartLine(), which forgets what a line
// does not pass on to the next); apply(item, reading) applies one item as written and
// says whether it could. The readings come back in time order.
template <class Reading, class Apply>
std::vector<Reading> ParseTimedScript(std::string_view text, double stepSeconds,
                                      std::vector<std::string>& errors, Apply apply) {
    std::vector<Reading> readings;
    Reading current{};
    double last = -stepSeconds;
    int lineNumber = 0;
    for (const std::string& whole : SplitLines(text)) {
        std::string_view line = whole;
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = TrimScriptText(line);
        if (line.empty()) continue;
        Reading next = current;
        // What holds for one line only is cleared before the line is read.
        if constexpr (requires { next.StartLine(); }) next.StartLine();
        next.seconds = last + stepSeconds;
        bool good = true;
        std::size_t at = 0;
        while (at < line.size()) {
            std::size_t stop = line.find_first_of(" \t", at);
            if (stop == std::string_view::npos) stop = line.size();
            std::string_view item = line.substr(at, stop - at);
            at = stop + 1;
            if (item.empty()) continue;
            if (item.front() == '@') {
                double seconds = 0;
                good = ScriptNumber(item.substr(1), seconds) && seconds >= 0;
                if (good) next.seconds = seconds;
            } else {
                good = apply(item, next);
            }
            if (!good) {
                errors.push_back("line " + std::to_string(lineNumber) + ": cannot read \"" +
                                 std::string(item) + "\"");
                break;
            }
        }
        if (!good) continue;
        readings.push_back(next);
        current = next;
        last = next.seconds;
    }
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.seconds < b.seconds; });
    return readings;
}

// Whether a port description names a simulated device "sim:NAME" (any case), alone or followed by
// ":SCRIPT"; the script's name (empty when none) goes to script.
bool NamesSimulatedDevice(std::string_view description, std::string_view name, std::string& script);

// Reads a script file through files (a name in the data tree, or a host path beginning with
// "/") and parses it; what could not be read is told in message, naming the device as what.
template <class Reading, class Apply>
std::vector<Reading> LoadTimedScript(FileSystem& files, const std::string& name, double stepSeconds,
                                     Apply apply, std::string_view what, std::string& message) {
    FileRead read = files.Read(name);
    if (read.fault != Fault::None) {
        message = std::string(what) + " has no script: " + name + " cannot be read";
        return {};
    }
    std::vector<std::string> errors;
    std::vector<Reading> script = ParseTimedScript<Reading>(read.bytes, stepSeconds, errors, apply);
    for (const std::string& e : errors) message += (message.empty() ? "" : "; ") + name + " " + e;
    return script;
}

// The reading of a script in force at a time: the last whose time has come (the first before
// any has).
template <class Reading>
const Reading& ReadingAt(const std::vector<Reading>& script, double seconds) {
    const Reading* r = &script.front();
    for (const Reading& s : script) {
        if (s.seconds > seconds) break;
        r = &s;
    }
    return *r;
}

}  // namespace platform::sim
