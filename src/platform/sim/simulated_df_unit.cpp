// The simulated Doppler and letter DF units. Each takes its bearing from the script (the last
// reading whose time has come) or, without one, from a made-up swing, and sends its bearings at
// the reading's rate; what nobody takes is lost after a while, as it is on a real line.
#include "platform/sim/simulated_df_unit.h"

#include <algorithm>
#include <cmath>

#include "platform/fake/program_time.h"
#include "platform/sim/timed_script.h"

namespace platform::sim {

namespace {

constexpr double kDefaultStepSeconds = 60;
// Counted in bytes. Produce drops the oldest output beyond this.
constexpr std::size_t kMostUnread = 4096;
constexpr double kLetterDegrees = 22.5;
// Successive bearings of a spread reading: on it, then either side of it.
constexpr int kSpreadPattern[3] = {0, 1, -1};

// Sets one field of the reading from one script item and returns false for an unknown name or
// unusable value. Names match in either case because the comparison uses a lowered copy.
bool ApplyItem(std::string_view item, DfUnitReading& r) {
    std::string lower = LowerScriptText(item);
    if (lower == "silent") {
        r.silent = true;
        return true;
    }
    auto eq = lower.find('=');
    if (eq == std::string::npos) return false;
    std::string name = lower.substr(0, eq);
    std::string text = lower.substr(eq + 1);
    if (name == "raw") {
        // The position of "=" was found in the lowered copy, so this relies on lowering keeping
        // the length.
        r.raw = std::string(item.substr(eq + 1));  // as written: letters keep their case
        return !r.raw.empty();
    }
    if (name == "letters") {
        if (text != "upper" && text != "lower") return false;
        r.lower = text == "lower";
        return true;
    }
    double v = 0;
    if (!ScriptNumber(text, v)) return false;
    if (name == "bearing") {
        r.bearing = v;
    } else if (name == "spread") {
        r.spread = v;
    } else if (name == "quality") {
        r.quality = static_cast<int>(std::lround(v));
    } else if (name == "rate") {
        // Produce adds 1 / rate to its schedule, so zero or a negative rate must never get in: a
        // negative one would step backwards and its loop would not end. Written this way round,
        // the test also refuses NaN.
        if (!(v > 0 && v <= 50)) return false;
        r.rate = v;
    } else if (name == "silent") {
        r.silent = v != 0;
    } else {
        return false;
    }
    return true;
}

// The demo's fox: a bearing that swings slowly through a quarter of the compass.
DfUnitReading DemoReading(double t) {
    DfUnitReading r;
    r.seconds = t;
    // Swings between 90 and 180 degrees, one full swing taking about 31 minutes (2 * pi * 300
    // seconds).
    r.bearing = 135 + 45 * std::sin(t / 300);
    r.spread = 4;
    r.quality = 7;
    return r;
}

double Normalised(double bearing) {
    // fmod keeps the sign of its argument: -10 stays -10 and becomes 350 below, while 725 gives 5.
    double b = std::fmod(bearing, 360);
    return b < 0 ? b + 360 : b;
}

}  // namespace

std::vector<DfUnitReading> ParseDfUnitScript(std::string_view text,
                                             std::vector<std::string>& errors) {
    return ParseTimedScript<DfUnitReading>(text, kDefaultStepSeconds, errors, ApplyItem);
}

// Bearing -3.2 with quality 12 gives "%357/9"; bearing 7 is padded to "007".
std::string DopplerLine(double bearing, int quality) {
    int b = static_cast<int>(std::lround(Normalised(bearing)));
    std::string digits = std::to_string(b);
    std::string line = "%" + std::string(3 - std::min<std::size_t>(digits.size(), 3), '0') + digits;
    line += "/" + std::to_string(std::clamp(quality, 0, 9));
    return line;
}

char BearingLetter(double bearing, bool lower) {
    // The remainder brings the last half step before north back to north: 350 / 22.5 rounds to 16,
    // which becomes 0. East is step 4, so "D" in the first range and "l" (112 - 4) in the second.
    int step = static_cast<int>(std::lround(Normalised(bearing) / kLetterDegrees)) % 16;
    if (!lower) return static_cast<char>(64 + step);
    // The second range counts the other way round, north being "`" (a whole turn).
    return static_cast<char>(step == 0 ? 96 : 112 - step);
}

// The clock is kept by reference and must outlive the unit. Script times count from here, not from
// Open.
SimulatedDfUnit::SimulatedDfUnit(DfUnitForm form, Clock& clock, std::vector<DfUnitReading> script)
    : form_(form), clock_(clock), script_(std::move(script)) {
    start_ = RunningSeconds(clock_.Now());
}

double SimulatedDfUnit::SecondsSinceStart() {
    return RunningSeconds(clock_.Now()) - start_;
}

DfUnitReading SimulatedDfUnit::Current() {
    double now = SecondsSinceStart();
    if (script_.empty()) return DemoReading(now);
    return ReadingAt(script_, now);
}

// The first bearing is due at once and the first line end a second later. The script's time, the
// spread step and rawSent_ carry on, so reopening does not repeat a raw line already sent.
Fault SimulatedDfUnit::Open(int) {
    open_ = true;
    output_.clear();
    double now = SecondsSinceStart();
    nextBearing_ = now;
    nextLineEnd_ = now + 1;
    return Fault::None;
}

void SimulatedDfUnit::Close() {
    open_ = false;
}

// Catches up with the clock: every bearing and line end due since the last call is made in time
// order, each from the reading in force at its own due time.
void SimulatedDfUnit::Produce() {
    double now = SecondsSinceStart();
    // After a long time unread only the newest bearings matter.
    nextBearing_ = std::max(nextBearing_, now - 8);
    nextLineEnd_ = std::max(nextLineEnd_, now - 1);
    while (nextBearing_ <= now || nextLineEnd_ <= now) {
        // On a tie the line end goes first. At 4 bearings a second, those at 0, 0.25, 0.5 and 0.75
        // are closed by the return at 1, and the bearing due at 1 starts the next group.
        bool bearingFirst = nextBearing_ < nextLineEnd_;
        double at = bearingFirst ? nextBearing_ : nextLineEnd_;
        DfUnitReading r = script_.empty() ? DemoReading(at) : ReadingAt(script_, at);
        if (!bearingFirst) {
            nextLineEnd_ += 1;
            if (form_ == DfUnitForm::Letters && !r.silent) output_ += "\r";
            continue;
        }
        // Must advance before the branches that continue, or the loop would never end. A silent
        // reading therefore still uses up its turns.
        nextBearing_ += 1 / r.rate;
        if (!script_.empty()) {
            // The subtraction needs ReadingAt to return a reference into script_, not a copy.
            // Comparing positions rather than texts lets two readings with the same raw text each
            // send it.
            auto index = static_cast<int>(&ReadingAt(script_, at) - script_.data());
            if (!r.raw.empty() && index != rawSent_) {
                rawSent_ = index;
                // The raw line takes the place of one bearing, goes out even from a silent
                // reading, and leaves the spread pattern and the sent count alone.
                output_ += r.raw + "\r\n";
                continue;
            }
        }
        if (r.silent) continue;
        // Bearing 90 with spread 4 gives 90, 94, 86. A result outside 0 to 360 is brought back
        // when it is formatted.
        double bearing = r.bearing + r.spread * kSpreadPattern[step_ % 3];
        ++step_;
        ++sent_;
        if (form_ == DfUnitForm::Doppler) {
            output_ += DopplerLine(bearing, r.quality) + "\r\n";
        } else {
            output_ += BearingLetter(bearing, r.lower);
        }
    }
    if (output_.size() > kMostUnread) output_.erase(0, output_.size() - kMostUnread);
}

std::size_t SimulatedDfUnit::Receive(char* buf, std::size_t max) {
    if (!open_) return 0;
    Produce();
    std::size_t n = std::min(max, output_.size());
    std::copy_n(output_.data(), n, buf);
    output_.erase(0, n);
    return n;
}

void SimulatedDfUnit::PrepareWait(WakeSet& wake) {
    if (!open_) {
        wake.DueIn(kPollSeconds);
        return;
    }
    if (!output_.empty()) {
        wake.DueIn(0);
        return;
    }
    double now = SecondsSinceStart();
    // Produce leaves both times later than its own now, so after a Receive that emptied the output
    // this is the wait until the next event.
    wake.DueIn(std::min(nextBearing_, nextLineEnd_) - now);
}

std::unique_ptr<SimulatedDfUnit> MakeSimulatedDfUnitFor(const std::string& description,
                                                        Clock& clock, FileSystem& files,
                                                        std::string& message) {
    // A null result with an empty message means the description names another kind of device. A
    // script problem is told in message, and the unit is still made.
    message.clear();
    DfUnitForm form;
    std::string scriptName;
    if (NamesSimulatedDevice(description, "doppler", scriptName)) {
        form = DfUnitForm::Doppler;
    } else if (NamesSimulatedDevice(description, "dfletters", scriptName)) {
        form = DfUnitForm::Letters;
    } else {
        return nullptr;
    }
    std::vector<DfUnitReading> script;
    if (!scriptName.empty()) {
        script = LoadTimedScript<DfUnitReading>(files, scriptName, kDefaultStepSeconds, ApplyItem,
                                                "the simulated DF unit", message);
    }
    return std::make_unique<SimulatedDfUnit>(form, clock, std::move(script));
}

}  // namespace platform::sim
