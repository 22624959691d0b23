// The small text helpers of the simulated devices' scripts and the reading of their device
// descriptions. The script parser itself is a template in the header.
#include "platform/sim/timed_script.h"

#include <cmath>
#include <cstdlib>

namespace platform::sim {

std::string_view TrimScriptText(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string LowerScriptText(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The whole text has to be used up, so "12x" fails at the 'x', and the finite test turns away
// "inf", "nan" and numbers too big for a double. On a false result value may already have been
// overwritten, so callers must not use it.
bool ScriptNumber(std::string_view text, double& value) {
    std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(value);
}

bool NamesSimulatedDevice(std::string_view description, std::string_view name,
                          std::string& script) {
    script.clear();
    std::string_view d = TrimScriptText(description);
    std::string lower = LowerScriptText(d);
    std::string wanted = "sim:" + LowerScriptText(name);
    // Matching ignores case, but the script name is cut from d and so keeps its case.
    if (lower.rfind(wanted, 0) != 0) return false;
    if (d.size() == wanted.size()) return true;
    // Only a colon may follow the name: "sim:davis2" passes the prefix test for "davis" and is
    // refused here.
    if (d[wanted.size()] != ':') return false;
    script = std::string(TrimScriptText(d.substr(wanted.size() + 1)));
    return true;
}

}  // namespace platform::sim
