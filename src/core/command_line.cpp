// Parsing the zolt command line. Every mistake gives a message naming the option, never a guess.
#include "core/command_line.h"

#include <cstdlib>

#include "core/number_text.h"

namespace core {

namespace {

// Accepts a text only if strtod uses all of it: 12.5 passes, 12x does not. The empty text is
// refused beforehand, because strtod would stop at its terminator and it would pass as 0. The
// output may be written even when the result is false.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Reads exactly n digits from position at. A failure clears ok and nothing here sets it again, so
// one flag can serve a run of calls and be tested once at the end. The caller must start it as
// true.
int Digits(const std::string& s, std::size_t at, std::size_t n, bool& ok) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

}  // namespace

std::optional<platform::DateTime> ParseDateTime(const std::string& text) {
    // The length is checked first, because the separator tests below index fixed positions up to
    // 16.
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    bool ok = true;
    platform::DateTime t;
    t.year = Digits(text, 0, 4, ok);
    t.month = Digits(text, 5, 2, ok);
    t.day = Digits(text, 8, 2, ok);
    t.hour = Digits(text, 11, 2, ok);
    t.minute = Digits(text, 14, 2, ok);
    t.second = Digits(text, 17, 2, ok);
    // Digits accepts no sign, so the hour, minute and second need only an upper limit. The flag is
    // tested first because a failed field reads as 0, which would pass as an hour.
    if (!ok || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 ||
        t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

// Walks the arguments once from left to right and stops at the first mistake, returning the
// options set so far along with the message, so the caller must look at error before using them.
// The program's own name must not be among the arguments, as it would be parsed like any other.
// When an option with a value is repeated, the last value stands.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // parse it again. That is how /dev/ttyUSB0 after --tnc escapes being read as a DOS switch,
        // and also why --data --headless makes --headless the directory name. At the end of the
        // list it sets the error and leaves i alone.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Whatever starts with a slash is collected unchecked, so /GPS and /N become "/GPS /N".
        // The test for an empty argument guards a[0]; an empty argument ends up as an unknown
        // option.
        if (!a.empty() && a[0] == '/') {
            if (!o.dosSwitches.empty()) o.dosSwitches += ' ';
            o.dosSwitches += a;
        } else if (a == "--data") {
            if (!value(o.dataDirectory)) return r;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--keys") {
            if (!value(o.keyScript)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--screen-text") {
            if (!value(o.screenText)) return r;
        } else if (a == "--clock") {
            std::string v;
            if (!value(v)) return r;
            // Plain sim leaves clockStart empty, while sim: must be followed by a complete date
            // and time. A bare "sim:" hands ParseDateTime an empty text and is refused, and simx
            // fails both tests and gets the general message.
            if (v == "sim") {
                o.simulatedClock = true;
            } else if (v.rfind("sim:", 0) == 0) {
                o.simulatedClock = true;
                o.clockStart = ParseDateTime(v.substr(4));
                if (!o.clockStart) {
                    r.error = "--clock sim:YYYY-MM-DDTHH:MM:SS expected, not " + v;
                    return r;
                }
            } else {
                r.error = "--clock takes sim or sim:YYYY-MM-DDTHH:MM:SS, not " + v;
                return r;
            }
        } else if (a == "--run-for") {
            std::string v;
            if (!value(v)) return r;
            // Zero is accepted. Negative numbers are refused, which leaves the default of -1 free
            // to mean that the option was not given.
            if (!ParseNumber(v, o.runForSeconds) || o.runForSeconds < 0) {
                r.error = "--run-for takes a number of seconds, not " + v;
                return r;
            }
        } else if (a == "--tnc") {
            // Stored as given; the form of the device text is not checked here.
            if (!value(o.tncDevice)) return r;
        } else if (a == "--gps") {
            if (!value(o.gpsDevice)) return r;
        } else if (a == "--tnc-log") {
            if (!value(o.tncLog)) return r;
        } else if (a == "--heard-log") {
            if (!value(o.heardLog)) return r;
        } else if (a == "--font8") {
            if (!value(o.font8)) return r;
        } else if (a == "--font14") {
            if (!value(o.font14)) return r;
        } else if (a == "--decode") {
            if (!value(o.decodeFile)) return r;
        } else if (a == "--selftest") {
            o.selfTest = true;
        } else if (a == "--help" || a == "-h") {
            // Does not end the parsing, so --help followed by an unknown option returns both the
            // help flag and an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            r.error = "unknown option " + a + " (see zolt --help)";
            return r;
        }
    }
    return r;
}

// This text is kept by hand beside ParseCommandLine: an option added or renamed there must be
// changed here too, since the unknown-option message sends the user to it.
std::string UsageText() {
    return "usage: zolt [/XXX] [/N] [options]\n"
           "\n"
           "  /XXX               use the configuration file CFIG843.XXX\n"
           "  /N                 do not reload the saved state BACKUP.BK\n"
           "  --data DIR         the data directory (default ~/.local/share/zolt; a missing or\n"
           "                     empty one is filled from the bundled data)\n"
           "  --headless         no window; keys from --keys, the screen saved by --screenshot\n"
           "  --keys FILE        a key script (text, key, wait, shot, textshot lines)\n"
           "  --screenshot FILE  save the shown screen as PNG when the program ends\n"
           "  --screen-text FILE save the text rows of the shown screen (UTF-8) when the\n"
           "                     program ends\n"
           "  --clock sim[:YYYY-MM-DDTHH:MM:SS]\n"
           "                     a simulated clock that moves only while the program waits\n"
           "  --run-for SECONDS  end after this much program time (as ESC in the quit dialog)\n"
           "  --tnc DEVICE       where COM1 leads: /dev/ttyUSB0, host:port, sim[:FEEDFILE],\n"
           "                     kiss:HOST:PORT[/CHANNEL], kiss:/dev/ttyUSB0@BAUD, net:HOST:PORT\n"
           "  --gps DEVICE       where COM2 leads (same forms, or gpsd:HOST:PORT for a GPS\n"
           "                     behind gpsd, sim:davis or sim:ultimeter for a simulated\n"
           "                     weather station, sim:doppler or sim:dfletters for a\n"
           "                     simulated DF unit, each with an optional :SCRIPT)\n"
           "  --tnc-log FILE     the simulated TNC's transcript of what the station sent\n"
           "  --heard-log FILE   write every monitor line taken from the TNC to FILE as it\n"
           "                     is taken (- for standard output)\n"
           "  --font8 FILE       PSF font for 8-pixel text cells\n"
           "  --font14 FILE      PSF font for 14-pixel text cells\n"
           "  --decode FILE      decode monitor lines from FILE (- for standard input) and\n"
           "                     print one disposition per line\n"
           "  --selftest         draw the screen self-test picture\n"
           "  --help, --version\n";
}

}  // namespace core
