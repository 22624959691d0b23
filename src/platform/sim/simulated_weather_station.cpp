// The simulated Davis and Ultimeter. Both take their readings from the script (the last reading
// whose time has come) or, without one, from a made-up day. The Davis collects what the
// station writes and answers each complete LOOP command a moment later; the Ultimeter sends a
// line every second whether anyone listens or not (lines nobody takes are lost after a while,
// as they are on a real line).
#include "platform/sim/simulated_weather_station.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/fake/program_time.h"
#include "platform/sim/timed_script.h"

namespace platform::sim {

namespace {

constexpr double kDefaultStepSeconds = 60;
constexpr double kUltimeterPeriodSeconds = 1;
constexpr double kDavisAnswerSeconds = 0.05;
// What the device keeps when nobody reads it: a few lines' worth.
constexpr std::size_t kMostUnread = 4096;
constexpr char kAck = 0x06;
constexpr char kStartOfBlock = 0x01;

int Rounded(double v) {
    return static_cast<int>(std::lround(v));
}

std::string Hex4(int value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint16_t>(value);
    std::string out(4, '0');
    for (int k = 3; k >= 0; --k) {
        out[static_cast<std::size_t>(k)] = kDigits[bits & 15];
        bits = static_cast<std::uint16_t>(bits >> 4);
    }
    return out;
}

std::string Hex(int value, int digits) {
    return Hex4(value).substr(4 - static_cast<std::size_t>(digits));
}

std::string Fitted(std::string record, int length, char pad) {
    if (length > 0) record.resize(static_cast<std::size_t>(length), pad);
    return record;
}

// Applies one "name=value" item (or the word "silent") to a reading.
bool ApplyItem(std::string_view item, WeatherReading& r) {
    std::string lower = LowerScriptText(item);
    if (lower == "silent") {
        r.silent = true;
        return true;
    }
    auto eq = lower.find('=');
    if (eq == std::string::npos) return false;
    std::string name = lower.substr(0, eq);
    std::string text = lower.substr(eq + 1);
    if (name == "form") {
        if (text == "logger")
            r.form = UltimeterForm::Logger;
        else if (text == "kph")
            r.form = UltimeterForm::ShortKph;
        else if (text == "mph")
            r.form = UltimeterForm::ShortMph;
        else
            return false;
        return true;
    }
    double v = 0;
    if (!ScriptNumber(text, v)) return false;
    if (name == "temp")
        r.temperatureF = v;
    else if (name == "wind")
        r.windMph = v;
    else if (name == "dir")
        r.directionDegrees = Rounded(v);
    else if (name == "baro")
        r.barometerMbar = v;
    else if (name == "hum")
        r.humidityPercent = Rounded(v);
    else if (name == "rain")
        r.rainCounter = Rounded(v);
    else if (name == "length")
        r.length = Rounded(v);
    else if (name == "silent")
        r.silent = v != 0;
    else
        return false;
    return true;
}

// The made-up day of the demo: slow swings of temperature, wind and pressure, a shower's worth
// of rain every five minutes.
WeatherReading DemoReading(double t) {
    WeatherReading r;
    r.seconds = t;
    r.temperatureF = 64 + 6 * std::sin(t / 900);
    r.windMph = 9 + 5 * std::sin(t / 240);
    r.directionDegrees = Rounded(250 + 40 * std::sin(t / 500));
    r.barometerMbar = 1016 + 3 * std::sin(t / 3000);
    r.humidityPercent = Rounded(55 + 15 * std::sin(t / 1300));
    r.rainCounter = static_cast<int>(t / 300);
    return r;
}

}  // namespace

std::vector<WeatherReading> ParseWeatherScript(std::string_view text,
                                               std::vector<std::string>& errors) {
    return ParseTimedScript<WeatherReading>(text, kDefaultStepSeconds, errors, ApplyItem);
}

std::string DavisBlock(const WeatherReading& r) {
    std::string block;
    auto word = [&](int v) {
        auto bits =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767)));
        block += static_cast<char>(bits & 0xFF);
        block += static_cast<char>(bits >> 8);
    };
    auto byte = [&](int v) { block += static_cast<char>(std::clamp(v, 0, 255)); };
    word(700);                               // inside temperature
    word(Rounded(r.temperatureF * 10));      // outside temperature, tenths of a degree F
    byte(Rounded(r.windMph));                // wind speed, mph
    word(r.directionDegrees);                // wind direction, degrees
    word(Rounded(r.barometerMbar * 29.53));  // barometer, thousandths of an inch
    byte(40);                                // inside humidity
    byte(r.humidityPercent);                 // outside humidity
    word(r.rainCounter);                     // rain, gauge counts
    word(0);                                 // check sum, which the station does not test
    return Fitted(block, r.length, '\0');
}

std::string UltimeterRecord(const WeatherReading& r) {
    int tenthsF = Rounded(r.temperatureF * 10);
    if (r.form != UltimeterForm::Logger) {
        bool kph = r.form == UltimeterForm::ShortKph;
        double speed = kph ? r.windMph * 1.609344 : r.windMph;
        std::string record = kph ? "#" : "*";
        record += Hex(Rounded(r.directionDegrees / 22.5) & 15, 1);
        record += Hex(std::clamp(Rounded(speed), 0, 255), 2);
        record += Hex(std::clamp(Rounded(r.temperatureF) + 56, 0, 255), 2);
        record += "0000";
        record += Hex4(r.rainCounter);
        return Fitted(record, r.length, '0');
    }
    std::string record = "!!";
    record += Hex4(Rounded(r.windMph * 16.0934));                 // wind, tenths of km/h
    record += Hex4(Rounded(r.directionDegrees / 1.40625) & 255);  // direction, 0..255
    record += Hex4(tenthsF);                                      // outside temperature
    record += Hex4(r.rainCounter);                                // rain, hundredths of an inch
    record += Hex4(Rounded(r.barometerMbar * 10));                // barometer, tenths of mbar
    record += Hex4(700);                                          // inside temperature
    record += Hex4(r.humidityPercent * 10);                       // outside humidity, tenths
    record += "----";                                             // inside humidity
    record += "0000";                                             // date
    record += "0000";                                             // time
    record += "0000";                                             // rain today
    record += Hex4(Rounded(r.windMph * 16.0934));                 // one-minute wind average
    return Fitted(record, r.length, '0');
}

SimulatedWeatherStation::SimulatedWeatherStation(WeatherStationKind kind, Clock& clock,
                                                 std::vector<WeatherReading> script)
    : kind_(kind), clock_(clock), script_(std::move(script)) {
    start_ = RunningSeconds(clock_.Now());
}

double SimulatedWeatherStation::SecondsSinceStart() {
    return RunningSeconds(clock_.Now()) - start_;
}

WeatherReading SimulatedWeatherStation::Current() {
    double now = SecondsSinceStart();
    if (script_.empty()) return DemoReading(now);
    return ReadingAt(script_, now);
}

Fault SimulatedWeatherStation::Open(int) {
    open_ = true;
    output_.clear();
    received_.clear();
    answerDue_ = -1;
    nextRecord_ = SecondsSinceStart() + kUltimeterPeriodSeconds;
    return Fault::None;
}

void SimulatedWeatherStation::Close() {
    open_ = false;
}

void SimulatedWeatherStation::Produce() {
    double now = SecondsSinceStart();
    if (kind_ == WeatherStationKind::Davis) {
        if (answerDue_ >= 0 && now >= answerDue_) {
            answerDue_ = -1;
            output_ += kAck;
            output_ += kStartOfBlock;
            output_ += DavisBlock(Current());
            ++answers_;
        }
    } else {
        // After a long time unread only the newest lines matter.
        nextRecord_ = std::max(nextRecord_, now - 8 * kUltimeterPeriodSeconds);
        while (nextRecord_ <= now) {
            nextRecord_ += kUltimeterPeriodSeconds;
            WeatherReading r = Current();
            if (!r.silent) output_ += UltimeterRecord(r) + "\r\n";
        }
    }
    if (output_.size() > kMostUnread) output_.erase(0, output_.size() - kMostUnread);
}

std::size_t SimulatedWeatherStation::Receive(char* buf, std::size_t max) {
    if (!open_) return 0;
    Produce();
    std::size_t n = std::min(max, output_.size());
    std::copy_n(output_.data(), n, buf);
    output_.erase(0, n);
    return n;
}

Fault SimulatedWeatherStation::Send(std::string_view bytes) {
    if (!open_) return Fault::DeviceIo;
    if (kind_ != WeatherStationKind::Davis) return Fault::None;
    received_.append(bytes);
    // A poll is "LOOP", two bytes of the block count and a carriage return.
    for (;;) {
        auto loop = received_.find("LOOP");
        if (loop == std::string::npos || received_.size() < loop + 7) break;
        bool complete = received_[loop + 6] == '\r';
        received_.erase(0, loop + (complete ? 7 : 4));
        if (!complete) continue;
        ++polls_;
        if (!Current().silent) answerDue_ = SecondsSinceStart() + kDavisAnswerSeconds;
    }
    if (received_.size() > 64) received_.erase(0, received_.size() - 64);
    return Fault::None;
}

std::unique_ptr<SimulatedWeatherStation> MakeSimulatedWeatherStationFor(
    const std::string& description, Clock& clock, FileSystem& files, std::string& message) {
    message.clear();
    WeatherStationKind kind;
    std::string scriptName;
    if (NamesSimulatedDevice(description, "davis", scriptName)) {
        kind = WeatherStationKind::Davis;
    } else if (NamesSimulatedDevice(description, "ultimeter", scriptName)) {
        kind = WeatherStationKind::Ultimeter;
    } else {
        return nullptr;
    }
    std::vector<WeatherReading> script;
    if (!scriptName.empty()) {
        script = LoadTimedScript<WeatherReading>(files, scriptName, kDefaultStepSeconds, ApplyItem,
                                                 "the simulated weather station", message);
    }
    return std::make_unique<SimulatedWeatherStation>(kind, clock, std::move(script));
}

}  // namespace platform::sim
