#pragma once
// A simulated TNC at the far end of a serial port: a text-command TNC of the common two-mode
// kind. Ctrl-C gives command mode with a "cmd:" prompt after every answer; "conv" or "K" goes
// back to converse mode, where every line received is transmitted as one frame to the UNPROTO
// destination and path and then heard back as a monitor line (digipeated, when a digipeater is
// set, after a delay). Monitor lines from a feed text are heard at their times, and the feed's
// stations answer: a message sent to one of them is acknowledged, a query is answered with
// their positions. Every line the station writes is kept in a transcript with its time and the
// mode it arrived in. Pure code on a Clock, so that it runs on the simulated clock in tests and
// on the host clock in a demo.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/serial_port.h"

namespace platform::sim {

// One line of a feed: heard this many seconds after the feed started.
struct FeedLine {
    double seconds = 0;
    std::string text;
};

// A feed text has one monitor line per line. A line may begin with "@SECONDS " (seconds after
// the feed's start, fractions allowed); a line without a time is heard one second after the one
// before. Empty lines and lines beginning with "#" are comments; an "@" without a number is
// skipped. The feed starts when the station has initialised the TNC (its first return from
// command mode to converse mode), so that nothing is heard while nobody listens yet.
// Two placeholders in a line are filled in when it is heard:
//   {DDHHMM}  the day, hour and minute in UTC by the TNC's clock ("/{DDHHMM}z" is a report of
//             this moment);
//   {MYCALL}  the TNC's own call padded to nine characters, as a message's addressee.
std::vector<FeedLine> ParseFeed(std::string_view text);
// A feed line as it is heard at a moment (UTC) by a TNC with this own call.
std::string FillFeedLine(std::string_view line, const DateTime& utc, std::string_view myCall);

// How a control character is written in the transcript: "^C" for code 3, "^?" for 127.
std::string VisibleText(std::string_view text);

struct SimulatedTncOptions {
    // The digipeater that repeats the station's frames; empty: frames are heard back as sent.
    std::string digipeaterCall;
    double echoDelaySeconds = 1.5;
    bool hearOwnFrames = true;
    // How long a feed station takes to acknowledge a message, and to answer a query (the
    // stations answer one after another, this far apart).
    double ackDelaySeconds = 6;
    double queryAnswerSeconds = 4;
};

// A frame the TNC transmitted in converse mode.
struct TransmittedFrame {
    float secondsOfDay = 0;
    std::string source;
    std::string destination;
    std::vector<std::string> path;
    std::string text;
};

class SimulatedTnc : public SerialDevice {
public:
    SimulatedTnc(Clock& clock, std::string_view feedText, SimulatedTncOptions options = {});

    Fault Open(int baud) override;
    void Close() override;
    std::size_t Receive(char* buf, std::size_t max) override;
    Fault Send(std::string_view bytes) override;
    void SetModemControl(bool dtr, bool rts) override;
    bool Dsr() override { return true; }
    bool Vanished() override { return false; }
    // A wait ends when the next heard line is due (at once while output waits to be taken).
    void PrepareWait(WakeSet& wake) override;

    // The radio side: a monitor line heard now, or a number of seconds after start.
    void Hear(std::string_view monitorLine);
    void HearAt(double secondsAfterStart, std::string_view monitorLine);
    // Someone connects to the station: the TNC prints its connect notice.
    void Connect(std::string_view call);

    bool InCommandMode() const { return commandMode_; }
    bool Connected() const { return connected_; }
    // A setting by its full command name ("ECHO", "MYCALL", "UNPROTO", "BTEXT", "MYALIAS").
    std::string Setting(std::string_view name) const;
    // The UNPROTO destination and path as the TNC answers "UN": "ZOL844 VIA WIDE,RELAY".
    std::string UnprotoText() const;

    // One line per line received: "SECONDS\tMODE\tTEXT", seconds since local midnight with two
    // decimals, the mode ("cmd" or "conv") the line arrived in, the text with control
    // characters made visible. A run of Ctrl-C (or Ctrl-E) characters is a line of its own.
    const std::vector<std::string>& Transcript() const { return transcript_; }
    std::string TranscriptText() const;  // the lines, each ended by a line feed
    // Called with each transcript line as it is made (a log file written as the run goes).
    void SetTranscriptSink(std::function<void(const std::string&)> sink);
    const std::vector<TransmittedFrame>& Frames() const { return frames_; }
    // Seconds since the TNC was made.
    double SecondsSinceStart();

private:
    struct Heard {
        std::string text;
        bool fromFeed = false;  // a feed line or a feed station's answer: placeholders filled
    };
    // A station of the feed: its call, and its last position report as the feed writes it.
    struct FeedStation {
        std::string call;
        std::string lastPosition;
    };
    struct SettingValue {
        const char* name;
        std::string value;
    };

    double AbsoluteNow();
    DateTime UtcNow();
    void Schedule(double due, std::string text, bool fromFeed = false);
    void StartFeed();
    FeedStation* FindFeedStation(std::string_view call);
    void NoteFeedLine(std::string_view line);
    // A feed message the station has acknowledged already (its sender does not send it again).
    bool Acknowledged(std::string_view line) const;
    void AnswerForFeed(std::string_view text);
    void DeliverDue();
    void Output(std::string_view text);
    void OutputLine(std::string_view text);
    std::string LineEnd() const;
    bool On(std::string_view name) const;
    void Record(std::string_view mode, std::string_view raw);
    void TakeByte(char c);
    void EndControlRun();
    void EndLine();
    void Execute(std::string_view command);
    void Transmit(std::string_view text);
    SettingValue* FindSetting(std::string_view name);
    const SettingValue* FindSetting(std::string_view name) const;

    Clock& clock_;
    SimulatedTncOptions options_;
    double start_ = 0;
    bool open_ = false;
    bool commandMode_ = false;
    bool connected_ = false;
    bool atLineStart_ = true;
    std::string output_;
    std::size_t outputTaken_ = 0;  // the front of output_ the station has read already
    // By due time (seconds after start); lines due at the same moment in the order scheduled.
    std::multimap<double, Heard> heard_;
    std::vector<FeedLine> feed_;  // until the feed starts
    bool feedStarted_ = false;
    std::vector<FeedStation> feedStations_;  // in the order the feed names them
    std::unordered_map<std::string, std::size_t> feedStationIndex_;  // call -> feedStations_
    std::vector<std::string> acknowledged_;  // "CALL{NUMBER" of the messages acknowledged
    std::vector<SettingValue> settings_;
    std::string destination_ = "ZOL844";
    std::vector<std::string> path_;

    std::string raw_;         // the line being received, as received
    std::string edited_;      // the same with deletions applied
    std::string controlRun_;  // Ctrl-C / Ctrl-E characters received together
    std::string controlRunMode_;
    float controlRunTime_ = 0;

    std::vector<std::string> transcript_;
    std::function<void(const std::string&)> sink_;
    std::vector<TransmittedFrame> frames_;
};

std::unique_ptr<SimulatedTnc> MakeSimulatedTnc(Clock& clock, std::string feedText,
                                               SimulatedTncOptions options = {});

// The simulated TNC a port description names: "sim" (no feed) or "sim:FEED", the feed read
// through the station's files (a name in the data tree such as "DEMO.FED", or a host path
// beginning with "/"); nothing for any other description. A feed that cannot be read gives a
// TNC without one, and the reason in message.
std::unique_ptr<SimulatedTnc> MakeSimulatedTncFor(const std::string& description, Clock& clock,
                                                  FileSystem& files, std::string& message,
                                                  SimulatedTncOptions options = {});

}  // namespace platform::sim
