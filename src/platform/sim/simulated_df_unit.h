#pragma once
// Simulated DF units at the far end of a serial port: a Doppler unit that sends a line "%BBB/Q"
// for every bearing (bearing in degrees, quality digit), and a letter unit that sends one letter
// for every bearing (a sixteenth of a turn each) and ends each second's letters with a carriage
// return. Both send a number of bearings a second whether anyone listens or not. What they hear
// comes from a script, so that a test gets exact bearings and spreads; without one they follow
// a slowly swinging bearing for the demo. Pure code on a Clock, like the simulated TNC.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/serial_port.h"

namespace platform::sim {

enum class DfUnitForm { Doppler, Letters };

// One reading of a script, in force from its time on (seconds after the device was made).
struct DfUnitReading {
    double seconds = 0;
    double bearing = 90;  // degrees from north
    double spread = 0;    // successive bearings go bearing, +spread, -spread, bearing, ...
    int quality = 8;      // the Doppler unit's quality digit
    double rate = 4;      // bearings a second
    bool lower = false;   // the letter unit's second range ("`" to "o", counted the other way)
    bool silent = false;  // the unit sends nothing
    std::string raw;      // a line sent once, as written, when the reading comes into force

    // A raw line belongs to its script line alone.
    void StartLine() { raw.clear(); }
};

// A script line: "@SECONDS" and items bearing=, spread=, quality=, rate=, letters=upper or
// letters=lower, raw=TEXT (no blanks), silent (silent=0 to speak again). See timed_script.h.
std::vector<DfUnitReading> ParseDfUnitScript(std::string_view text,
                                             std::vector<std::string>& errors);

// What the units send for one bearing: the Doppler line (without its line end) and the letter.
std::string DopplerLine(double bearing, int quality);
char BearingLetter(double bearing, bool lower);

class SimulatedDfUnit : public SerialDevice {
public:
    // An empty script gives the demo's swinging bearing.
    SimulatedDfUnit(DfUnitForm form, Clock& clock, std::vector<DfUnitReading> script);

    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view) override { return open_ ? Fault::None : Fault::DeviceIo; }
    void SetModemControl(bool, bool) override {}
    bool Dsr() override { return true; }
    bool Vanished() override { return false; }
    // A wait ends when the next bearing is due.
    void PrepareWait(WakeSet& wake) override;

    DfUnitReading Current();
    double SecondsSinceStart();
    // Bearings sent since the device was made.
    int BearingsSent() const { return sent_; }

private:
    void Produce();

    DfUnitForm form_;
    Clock& clock_;
    std::vector<DfUnitReading> script_;
    double start_ = 0;
    bool open_ = false;
    std::string output_;
    double nextBearing_ = 0;
    double nextLineEnd_ = 0;  // the letter unit ends its letters with a carriage return each second
    int step_ = 0;
    int sent_ = 0;
    int rawSent_ = -1;  // index of the last reading whose raw line went out
};

// The simulated DF unit a port description names: "sim:doppler" or "sim:dfletters", optionally
// followed by ":SCRIPT" (a name in the data tree, or a host path beginning with "/"); nothing
// for any other description. What of the script cannot be read is reported in message.
std::unique_ptr<SimulatedDfUnit> MakeSimulatedDfUnitFor(const std::string& description,
                                                        Clock& clock, FileSystem& files,
                                                        std::string& message);

}  // namespace platform::sim
