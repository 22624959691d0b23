#pragma once
// Simulated weather stations at the far end of a serial port: a Davis that answers the LOOP
// poll with its acknowledgement and the block after the start byte, and an Ultimeter that sends
// a record line by itself every second (data-logger "!!" records, or the short "#" and "*"
// records of the older model). What they measure comes from a script of readings, so that a
// test gets exact values, rain counts and faults; without a script they report a gently
// changing day for the demo. Pure code on a Clock, like the simulated TNC.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/serial_port.h"

namespace platform::sim {

enum class WeatherStationKind { Davis, Ultimeter };

// The record form an Ultimeter sends.
enum class UltimeterForm { Logger, ShortKph, ShortMph };

// One reading of a script, in force from its time on (seconds after the device was made).
struct WeatherReading {
    double seconds = 0;
    double temperatureF = 70;
    double windMph = 0;
    int directionDegrees = 0;
    double barometerMbar = 1013.2;
    int humidityPercent = 50;
    int rainCounter = 0;  // the gauge's running count (hundredths of an inch on an Ultimeter)
    UltimeterForm form = UltimeterForm::Logger;
    bool silent = false;  // the station sends nothing (a Davis ignores the poll)
    int length = 0;       // above 0: every record cut or padded to this many characters
};

// A script has one reading per line: an optional "@SECONDS" first (a line without one comes 60
// seconds after the line before), then items "name=value" separated by blanks: temp (degrees
// F), wind (mph), dir (degrees), baro (millibars), hum (percent), rain (counter), length
// (characters of each record, 0 for the right length), form (logger, kph or mph: the Ultimeter
// record form), and the word "silent" (or silent=0 to speak again). An item not given keeps
// its value from the line before. "#" starts a comment. A line that cannot be read is skipped
// and named in errors.
std::vector<WeatherReading> ParseWeatherScript(std::string_view text,
                                               std::vector<std::string>& errors);

// The records as the stations send them (without line ends), for a reading.
std::string DavisBlock(const WeatherReading& reading);       // the 15 bytes after the start byte
std::string UltimeterRecord(const WeatherReading& reading);  // one line

class SimulatedWeatherStation : public SerialDevice {
public:
    // An empty script gives the demo's changing weather.
    SimulatedWeatherStation(WeatherStationKind kind, Clock& clock,
                            std::vector<WeatherReading> script);

    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool, bool) override {}
    bool Dsr() override { return true; }
    bool Vanished() override { return false; }

    // The reading in force now.
    WeatherReading Current();
    // How many LOOP polls the station sent, and how many were answered.
    int Polls() const { return polls_; }
    int Answers() const { return answers_; }
    double SecondsSinceStart();

private:
    void Produce();

    WeatherStationKind kind_;
    Clock& clock_;
    std::vector<WeatherReading> script_;
    double start_ = 0;
    bool open_ = false;
    std::string output_;
    std::string received_;
    double nextRecord_ = 0;  // Ultimeter: when the next line is sent
    double answerDue_ = -1;  // Davis: when the answer to the last poll goes out
    int polls_ = 0;
    int answers_ = 0;
};

// The simulated weather station a port description names: "sim:davis" or "sim:ultimeter",
// optionally followed by ":SCRIPT" (a name in the data tree, or a host path beginning with
// "/"); nothing for any other description. A script that cannot be read, or lines of it that
// cannot, are reported in message; the station then runs on what could be read.
std::unique_ptr<SimulatedWeatherStation> MakeSimulatedWeatherStationFor(
    const std::string& description, Clock& clock, FileSystem& files, std::string& message);

}  // namespace platform::sim
