// The simulated TNC: command parsing with the usual abbreviations, the two modes, the frames it
// transmits and hears back, the feed of monitor lines, and the transcript of what it was sent.
#include "platform/sim/simulated_tnc.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/file_system.h"

namespace platform::sim {

namespace {

// A long demo run must not grow without end: the records keep their most recent entries.
constexpr std::size_t kRecordLimit = 4096;

// Called just before a record is appended, so a list never holds more than 4096 entries. Used for
// the transcript, the frames and the acknowledged messages.
template <class T>
void KeepRecent(std::vector<T>& records) {
    if (records.size() >= kRecordLimit) {
        // Half the list goes at once, so that the survivors are moved once in about 2048 additions
        // and not at every one. At 4096 entries the oldest 2048 go, and the caller's addition
        // makes 2049.
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    }
}

}  // namespace

namespace {

constexpr char kCtrlC = 3;
// Ctrl-E joins a control run and drops the typed line as Ctrl-C does, but it neither changes the
// mode nor brings a prompt.
constexpr char kCtrlE = 5;
constexpr std::size_t kLongestLine = 512;     // a longer line is cut, as a TNC's buffer would
constexpr std::size_t kMostOutput = 1 << 16;  // unread output beyond this is dropped
// UNPROTO path elements after the eighth are dropped without notice.
constexpr std::size_t kMostPathElements = 8;

std::string Upper(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 would give where char is signed.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's text and must not outlive it. Only spaces and tabs are
// cut.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A number at the start of s; false when s does not begin with one.
bool LeadingNumber(std::string_view s, double& value, std::size_t& used) {
    // No sign is accepted, so "-3" is no number. "12.5 X" gives 12.5 with used = 4, and "5." gives
    // 5 with used = 2. The outputs are set even when the result is false, so callers must test the
    // result first.
    std::size_t i = 0;
    double whole = 0;
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        whole = whole * 10 + (s[i] - '0');
        digits = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            whole += (s[i] - '0') * scale;
            scale /= 10;
            digits = true;
            ++i;
        }
    }
    value = whole;
    used = i;
    return digits;
}

// The command words this TNC knows, with the shortest abbreviation each accepts. The first
// entry whose name begins with the typed word (at least that long) is the command.
enum class Kind { Setting, MyCall, Unproto, Converse, Connect, Disconnect };
// The order of the table settles shared abbreviations. "CON" is too short for CONVERSE (4) and
// falls through to CONNECT, while "CONV" meets CONVERSE first. A Setting or MyCall entry also
// needs an entry of the same name in the constructor's settings_, or Execute returns without an
// answer.
struct Command {
    const char* name;
    std::size_t shortest;
    Kind kind;
};
// clang-format off
constexpr std::array kCommands = {
    Command{"AUTOLF",   2, Kind::Setting},  Command{"AX25L2V2", 2, Kind::Setting},
    Command{"BEACON",   1, Kind::Setting},  Command{"BKONDEL",  2, Kind::Setting},
    Command{"BTEXT",    2, Kind::Setting},  Command{"CONVERSE", 4, Kind::Converse},
    Command{"CONNECT",  1, Kind::Connect},  Command{"CR",       2, Kind::Setting},
    Command{"DISCONNE", 1, Kind::Disconnect}, Command{"ECHO",   1, Kind::Setting},
    Command{"FLOW",     1, Kind::Setting},  Command{"FULLDUP",  2, Kind::Setting},
    Command{"HBAUD",    2, Kind::Setting},  Command{"HEADERLN", 2, Kind::Setting},
    Command{"K",        1, Kind::Converse}, Command{"LFADD",    2, Kind::Setting},
    Command{"MALL",     2, Kind::Setting},  Command{"MAXFRAME", 3, Kind::Setting},
    Command{"MCOM",     4, Kind::Setting},  Command{"MCON",     4, Kind::Setting},
    Command{"MONITOR",  1, Kind::Setting},  Command{"MRPT",     2, Kind::Setting},
    Command{"MSTAMP",   2, Kind::Setting},  Command{"MYALIAS",  3, Kind::Setting},
    Command{"MYCALL",   2, Kind::MyCall},   Command{"PACLEN",   1, Kind::Setting},
    Command{"SCREENLN", 2, Kind::Setting},  Command{"SENDPAC",  2, Kind::Setting},
    Command{"TXDELAY",  2, Kind::Setting},  Command{"UNPROTO",  1, Kind::Unproto},
    Command{"VHF",      3, Kind::Setting},
};
// clang-format on

const Command* FindCommand(std::string_view word) {
    std::string upper = Upper(word);
    for (const Command& c : kCommands) {
        std::string_view name(c.name);
        // The typed word must be a prefix of the name, so a word longer than the name matches
        // nothing, whatever it starts with.
        if (upper.size() >= c.shortest && upper.size() <= name.size() &&
            name.substr(0, upper.size()) == upper) {
            return &c;
        }
    }
    return nullptr;
}

// Execute uses this to put switch values in upper case while leaving free text, such as that of
// BTEXT, as typed.
bool IsOnOff(std::string_view value) {
    std::string u = Upper(value);
    return u == "ON" || u == "OFF" || u == "YES" || u == "NO";
}

}  // namespace

// Lines are returned in the order of the text, not of time; the multimap behind Schedule sorts
// them later. "@10 A", "B", "@5 C", "D" get the times 10, 11, 5 and 6.
std::vector<FeedLine> ParseFeed(std::string_view text) {
    std::vector<FeedLine> lines;
    double last = 0;
    for (const std::string& raw : SplitLines(text)) {
        std::string_view line(raw);
        // The test for an empty line comes first because front() must not be called on an empty
        // view.
        if (Trim(line).empty() || line.front() == '#') continue;
        double at = last + 1;
        if (line.front() == '@') {
            double value = 0;
            std::size_t used = 0;
            if (!LeadingNumber(line.substr(1), value, used)) continue;
            at = value;
            line.remove_prefix(1 + used);
            if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            // A time with no text after it is skipped before last is updated, so the next untimed
            // line still counts from the last line that was kept.
            if (line.empty()) continue;
        }
        lines.push_back(FeedLine{at, std::string(line)});
        last = at;
    }
    return lines;
}

std::string FillFeedLine(std::string_view line, const DateTime& utc, std::string_view myCall) {
    char stamp[12];  // room for any day, hour and minute, six digits for real ones
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", utc.day % 100, utc.hour % 100,
                  utc.minute % 100);
    // A call longer than nine characters is cut and a shorter one padded, so the field has a fixed
    // width: "NOCALL" becomes "NOCALL" and three spaces.
    std::string call(myCall.substr(0, 9));
    call.resize(9, ' ');
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        // Near the end of the line compare sees fewer than eight characters and simply does not
        // match. Inserted text goes straight to out and is not searched for placeholders again.
        if (line.compare(i, 8, "{DDHHMM}") == 0) {
            out += stamp;
            i += 8;
        } else if (line.compare(i, 8, "{MYCALL}") == 0) {
            out += call;
            i += 8;
        } else {
            out += line[i++];
        }
    }
    return out;
}

std::string VisibleText(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Adding 64 turns the code into its letter: 13 becomes "^M" and 9 becomes "^I". As a tab
        // in the text is rewritten too, the tabs Record puts between its fields stay the only ones
        // in a line.
        if (u < 32) {
            out += '^';
            out += static_cast<char>(u + 64);
        } else if (u == 127) {
            out += "^?";
        } else {
            out += c;
        }
    }
    return out;
}

SimulatedTnc::SimulatedTnc(Clock& clock, std::string_view feedText, SimulatedTncOptions options)
    : clock_(clock), options_(std::move(options)) {
    // clang-format off
    settings_ = {
        {"AUTOLF", "ON"},   {"AX25L2V2", "ON"}, {"BEACON", "EVERY 0"}, {"BKONDEL", "ON"},
        {"BTEXT", ""},      {"CR", "ON"},       {"ECHO", "ON"},        {"FLOW", "ON"},
        {"FULLDUP", "OFF"}, {"HBAUD", "1200"},  {"HEADERLN", "OFF"},   {"LFADD", "OFF"},
        {"MALL", "ON"},     {"MAXFRAME", "4"},  {"MCOM", "OFF"},       {"MCON", "OFF"},
        {"MONITOR", "ON"},  {"MRPT", "ON"},     {"MSTAMP", "OFF"},     {"MYALIAS", ""},
        {"MYCALL", "NOCALL"}, {"PACLEN", "128"}, {"SCREENLN", "80"},   {"SENDPAC", "$0D"},
        {"TXDELAY", "30"},  {"VHF", "ON"},
    };
    // clang-format on
    start_ = AbsoluteNow();
    // The feed is only parsed here. Its times count from the feed's start, which is not known
    // until StartFeed runs.
    feed_ = ParseFeed(feedText);
    for (const FeedLine& line : feed_) {
        std::string_view text = line.text;
        std::size_t gt = text.find('>');
        std::size_t colon = text.find(':');
        // Only lines with a call before '>' and a ':' after it name a station. Other lines are
        // still heard, but nobody answers for them.
        if (gt == 0 || gt == std::string_view::npos || colon == std::string_view::npos ||
            colon < gt) {
            continue;
        }
        std::string call = Upper(text.substr(0, gt));
        // The insertion succeeds only for a call not seen before, and the size before the push is
        // the index of the new entry. The list grows only in this constructor, so pointers from
        // FindFeedStation stay valid afterwards.
        if (feedStationIndex_.emplace(call, feedStations_.size()).second) {
            feedStations_.push_back(FeedStation{call, {}});
        }
    }
}

// Trimming lets the blank-padded, nine-character addressee of a message match the bare call in the
// index. The result is null for a call the feed does not name.
SimulatedTnc::FeedStation* SimulatedTnc::FindFeedStation(std::string_view call) {
    auto found = feedStationIndex_.find(Upper(Trim(call)));
    return found == feedStationIndex_.end() ? nullptr : &feedStations_[found->second];
}

// Turns feed times into seconds since the TNC was made: if converse mode is first entered at 12, a
// line marked @5 is due at 17. The texts are moved out of feed_, so this must run once only, which
// Execute ensures through feedStarted_.
void SimulatedTnc::StartFeed() {
    feedStarted_ = true;
    double now = SecondsSinceStart();
    for (FeedLine& line : feed_) Schedule(now + line.seconds, std::move(line.text), true);
    feed_.clear();
    feed_.shrink_to_fit();
}

bool SimulatedTnc::Acknowledged(std::string_view line) const {
    std::size_t gt = line.find('>');
    std::size_t colon = line.find(':');
    std::size_t brace = line.rfind('{');
    if (gt == std::string_view::npos || colon == std::string_view::npos ||
        colon + 1 >= line.size() || line[colon + 1] != ':' || brace == std::string_view::npos ||
        brace < colon) {
        return false;
    }
    // The key has the form AnswerForFeed stores. A line from ZOL1 whose text ends in "{7" gives
    // "ZOL1{7", so the same number from another sender does not match.
    std::string key = Upper(line.substr(0, gt)) + "{" + std::string(Trim(line.substr(brace + 1)));
    return std::find(acknowledged_.begin(), acknowledged_.end(), key) != acknowledged_.end();
}

// Runs as a line is heard, so a station has no position to answer with until one of its position
// lines has been delivered.
void SimulatedTnc::NoteFeedLine(std::string_view line) {
    std::size_t gt = line.find('>');
    std::size_t colon = line.find(':');
    if (gt == std::string_view::npos || colon == std::string_view::npos ||
        colon + 1 >= line.size()) {
        return;
    }
    FeedStation* station = FindFeedStation(line.substr(0, gt));
    if (station == nullptr) return;
    char type = line[colon + 1];
    if (type == '!' || type == '=' || type == '/' || type == '@') {
        // The line is kept with its placeholders unfilled, so that a later answer carries the time
        // of that answer and not of the first report.
        station->lastPosition = std::string(line);
    }
}

// The feed's stations behave as stations do: a message to one of them is acknowledged with
// its own number, and a query brings their positions.
void SimulatedTnc::AnswerForFeed(std::string_view text) {
    double now = SecondsSinceStart();
    // A null argument means all stations. One without a position is passed over and takes no time
    // slot: with the default 4 seconds, two stations with positions answer at now + 4 and now + 8.
    auto answerPositions = [&](FeedStation* only) {
        double at = now;
        for (FeedStation& station : feedStations_) {
            if ((only != nullptr && &station != only) || station.lastPosition.empty()) continue;
            at += options_.queryAnswerSeconds;
            Schedule(at, station.lastPosition, true);
        }
    };
    if (Upper(text.substr(0, 6)) == "?ZOLT?") {
        answerPositions(nullptr);
        return;
    }
    // The shortest message is a colon, nine characters of addressee and a second colon, 11 in all.
    // The length test must come first, as it guards the access to text[10].
    if (text.size() < 11 || text[0] != ':' || text[10] != ':') return;
    FeedStation* station = FindFeedStation(text.substr(1, 9));
    if (station == nullptr) return;
    std::string_view body = text.substr(11);
    std::string head = Upper(body.substr(0, 5));
    if (head.rfind("ACK", 0) == 0) {
        // The station acknowledged one of this station's messages: it is not sent again.
        std::string number(Trim(body.substr(3)));
        KeepRecent(acknowledged_);
        acknowledged_.push_back(station->call + "{" + number);
        return;
    }
    // A rejection gets no answer and does not count as an acknowledgement, so repeats of the
    // message in the feed are still heard.
    if (head.rfind("REJ", 0) == 0) return;
    if (head == "?ZOLT") {
        answerPositions(station);
        return;
    }
    // The number follows the last '{' and ends at a '}' if there is one: both "hi{3" and "hi{3}"
    // give "3". A message without a number is not acknowledged.
    std::size_t brace = body.rfind('{');
    if (brace == std::string_view::npos) return;
    std::string_view number = Trim(body.substr(brace + 1));
    number = number.substr(0, number.find('}'));
    if (number.empty()) return;
    // Scheduled as a feed line so that DeliverDue fills in {MYCALL}, with the call set at the
    // moment the answer is heard.
    Schedule(now + options_.ackDelaySeconds,
             station->call + ">ZOL844,WIDE::{MYCALL}:ack" + std::string(number), true);
}

double SimulatedTnc::AbsoluteNow() {
    return RunningSeconds(clock_.Now());
}

DateTime SimulatedTnc::UtcNow() {
    // The clock's count is local time, so the offset is taken off before the split into days. With
    // an offset of 3600, half past midnight becomes 23:30 of the day before, and the date follows.
    double seconds = AbsoluteNow() - clock_.UtcOffsetSeconds();
    double days = std::floor(seconds / 86400.0);
    DateTime t = CivilFromDays(static_cast<long>(days));
    auto ofDay = static_cast<long>(seconds - days * 86400.0);
    t.hour = static_cast<int>(ofDay / 3600);
    t.minute = static_cast<int>(ofDay / 60 % 60);
    t.second = static_cast<int>(ofDay % 60);
    return t;
}

double SimulatedTnc::SecondsSinceStart() {
    return AbsoluteNow() - start_;
}

void SimulatedTnc::Schedule(double due, std::string text, bool fromFeed) {
    // A multimap keeps equal keys in the order inserted: a line due at the same moment as
    // others is heard after them.
    heard_.emplace(due, Heard{std::move(text), fromFeed});
}

// The line is only queued here. It reaches the output at the next Receive or Send, and its
// placeholders are not filled in.
void SimulatedTnc::Hear(std::string_view monitorLine) {
    Schedule(SecondsSinceStart(), std::string(monitorLine));
}

void SimulatedTnc::HearAt(double secondsAfterStart, std::string_view monitorLine) {
    Schedule(secondsAfterStart, std::string(monitorLine));
}

// While connected, EndLine still records converse lines but transmits no frames.
void SimulatedTnc::Connect(std::string_view call) {
    connected_ = true;
    commandMode_ = false;
    Hear("*** CONNECTED to " + Upper(call));
}

Fault SimulatedTnc::Open(int baud) {
    (void)baud;  // a simulated line takes any speed
    open_ = true;
    return Fault::None;
}

// Unread output is lost, but the settings, the mode and the lines still scheduled are kept for the
// next opening.
void SimulatedTnc::Close() {
    open_ = false;
    output_.clear();
    outputTaken_ = 0;
}

void SimulatedTnc::SetModemControl(bool dtr, bool rts) {
    (void)dtr;
    (void)rts;
}

std::string SimulatedTnc::LineEnd() const {
    return On("AUTOLF") ? "\r\n" : "\r";
}

void SimulatedTnc::Output(std::string_view text) {
    if (!open_ || text.empty()) return;
    // A text that does not fit is dropped whole, never cut, and atLineStart_ then stays as it was.
    // Only unread bytes count towards the limit.
    if (output_.size() - outputTaken_ + text.size() > kMostOutput) return;
    output_ += text;
    char last = text.back();
    atLineStart_ = last == '\r' || last == '\n';
}

void SimulatedTnc::OutputLine(std::string_view text) {
    Output(text);
    Output(LineEnd());
}

void SimulatedTnc::DeliverDue() {
    double now = SecondsSinceStart();
    // upper_bound takes in lines due exactly now. Nothing in the loop schedules a line, so the
    // range erased below is exactly the range delivered.
    auto end = heard_.upper_bound(now);
    for (auto it = heard_.begin(); it != end; ++it) {
        // A heard line starts on a line of its own, after a prompt or a partial echo too.
        if (!atLineStart_) Output(LineEnd());
        const Heard& h = it->second;
        if (!h.fromFeed) {
            OutputLine(h.text);
            continue;
        }
        // Checked when the line is heard and not when it is scheduled, so an acknowledgement sent
        // in the meantime silences the repeats still waiting.
        if (Acknowledged(h.text)) continue;
        // The line must be noted before it is filled in, since the stored position has to keep its
        // placeholders.
        NoteFeedLine(h.text);
        OutputLine(FillFeedLine(h.text, UtcNow(), Setting("MYCALL")));
    }
    heard_.erase(heard_.begin(), end);
}

std::size_t SimulatedTnc::Receive(char* buf, std::size_t max) {
    DeliverDue();
    // With 100 bytes waiting and reads of 30, the first read only moves the mark to 30. The second
    // brings it to 60, more than half, so those 60 are erased and 40 remain.
    std::size_t n = std::min(max, output_.size() - outputTaken_);
    std::copy_n(output_.data() + outputTaken_, n, buf);
    outputTaken_ += n;
    // What was read is dropped once it is most of the text, so that each byte is moved a
    // bounded number of times however the station reads.
    if (outputTaken_ == output_.size()) {
        output_.clear();
        outputTaken_ = 0;
    } else if (outputTaken_ > output_.size() / 2) {
        output_.erase(0, outputTaken_);
        outputTaken_ = 0;
    }
    return n;
}

void SimulatedTnc::PrepareWait(WakeSet& wake) {
    // Unread output comes before any scheduled line. Otherwise the first key of heard_ is the
    // earliest due time, and with neither the TNC asks for no wake-up.
    if (outputTaken_ < output_.size()) {
        wake.DueIn(0);
    } else if (!heard_.empty()) {
        wake.DueIn(heard_.begin()->first - SecondsSinceStart());
    }
}

Fault SimulatedTnc::Send(std::string_view bytes) {
    // Lines already due go out first, so that they stand before the echo and the answers these
    // bytes cause.
    DeliverDue();
    for (char c : bytes) TakeByte(c);
    // A run ends with its Send, so Ctrl-C characters sent in two calls make two transcript lines.
    EndControlRun();
    return Fault::None;
}

void SimulatedTnc::Record(std::string_view mode, std::string_view raw) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f", static_cast<double>(clock_.SecondsOfDay()));
    std::string line = std::string(stamp) + "\t" + std::string(mode) + "\t" + VisibleText(raw);
    KeepRecent(transcript_);
    transcript_.push_back(line);
    // The sink gets each line as it is made, including those KeepRecent later drops from
    // transcript_.
    if (sink_) sink_(line);
}

void SimulatedTnc::SetTranscriptSink(std::function<void(const std::string&)> sink) {
    sink_ = std::move(sink);
}

std::string SimulatedTnc::TranscriptText() const {
    std::string out;
    for (const std::string& line : transcript_) out += line + "\n";
    return out;
}

void SimulatedTnc::EndControlRun() {
    if (controlRun_.empty()) return;
    // Uses the mode saved when the run began, because a Ctrl-C in the run has already switched
    // commandMode_.
    Record(controlRunMode_, controlRun_);
    controlRun_.clear();
}

void SimulatedTnc::TakeByte(char c) {
    // Taken before the byte is handled, so a Ctrl-C typed in converse mode is recorded as "conv".
    const char* mode = commandMode_ ? "cmd" : "conv";
    if (c == kCtrlC || c == kCtrlE) {
        if (controlRun_.empty()) {
            // A Ctrl-C abandons the line being typed; it still shows in the transcript.
            if (!raw_.empty()) Record(mode, raw_);
            raw_.clear();
            edited_.clear();
            controlRunMode_ = mode;
        }
        controlRun_ += c;
        if (c == kCtrlC) {
            // Each Ctrl-C gives its own prompt, so three in a row print "cmd:" three times.
            commandMode_ = true;
            Output(LineEnd());
            Output("cmd:");
        }
        return;
    }
    EndControlRun();
    if (c == '\r') {
        EndLine();
        return;
    }
    // raw_ keeps what was sent and edited_ what was meant: A, X, backspace, B leaves "AB" in
    // edited_, while the transcript shows "AX^HB".
    if (raw_.size() < kLongestLine) raw_ += c;
    bool echo = On("ECHO");
    if (c == 8 || c == 127) {
        if (!edited_.empty()) {
            edited_.pop_back();
            if (echo) Output(On("BKONDEL") ? "\b \b" : "\\");
        }
        return;
    }
    // Other control characters stay out of the edited line. A line feed after a carriage return
    // therefore lands in raw_ for the transcript but starts no command or frame.
    if (static_cast<unsigned char>(c) < 32) return;
    if (edited_.size() < kLongestLine) edited_ += c;
    if (echo) Output(std::string(1, c));
}

void SimulatedTnc::EndLine() {
    std::string raw;
    std::string text;
    // Both buffers are emptied before the line is acted on, so the next line starts clean
    // whichever way this function returns.
    raw.swap(raw_);
    text.swap(edited_);
    if (commandMode_) {
        Record("cmd", raw);
        Output(LineEnd());
        Execute(text);
        // The mode is tested again because the command may have left command mode: "K" brings no
        // prompt.
        if (commandMode_) Output("cmd:");
        return;
    }
    Record("conv", raw);
    if (On("ECHO")) Output(LineEnd());
    if (!connected_ && !text.empty()) Transmit(text);
}

bool SimulatedTnc::On(std::string_view name) const {
    const SettingValue* s = FindSetting(name);
    // A name that is not in settings_ counts as off.
    return s != nullptr && (Upper(s->value) == "ON" || Upper(s->value) == "YES");
}

SimulatedTnc::SettingValue* SimulatedTnc::FindSetting(std::string_view name) {
    for (SettingValue& s : settings_) {
        // The match is exact, so callers pass the full name in upper case, as kCommands spells it.
        if (name == s.name) return &s;
    }
    return nullptr;
}

const SimulatedTnc::SettingValue* SimulatedTnc::FindSetting(std::string_view name) const {
    for (const SettingValue& s : settings_) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

std::string SimulatedTnc::Setting(std::string_view name) const {
    // UNPROTO has no entry in settings_; its text is put together from destination_ and path_.
    if (name == "UNPROTO") return UnprotoText();
    const SettingValue* s = FindSetting(name);
    return s ? s->value : std::string();
}

std::string SimulatedTnc::UnprotoText() const {
    std::string text = destination_;
    for (std::size_t i = 0; i < path_.size(); ++i) text += (i == 0 ? " VIA " : ",") + path_[i];
    return text;
}

void SimulatedTnc::Execute(std::string_view command) {
    std::string_view line = Trim(command);
    if (line.empty()) return;
    std::size_t blank = line.find_first_of(" \t");
    std::string_view word = line.substr(0, blank);
    std::string_view args = blank == std::string_view::npos ? "" : Trim(line.substr(blank));
    const Command* cmd = FindCommand(word);
    if (cmd == nullptr) return;  // unknown commands are taken without a word

    switch (cmd->kind) {
        case Kind::Converse:
            commandMode_ = false;
            // Only the first change to converse mode starts the feed; later ones leave it running.
            if (!feedStarted_) StartFeed();
            return;
        case Kind::Disconnect:
            if (connected_) {
                connected_ = false;
                OutputLine("*** DISCONNECTED");
            }
            return;
        case Kind::Connect:
            if (args.empty()) {
                OutputLine(connected_ ? "Link state is: CONNECTED" : "Link state is: DISCONNECTED");
            } else {
                connected_ = true;
                commandMode_ = false;
                OutputLine("*** CONNECTED to " + Upper(args));
            }
            return;
        case Kind::Unproto: {
            if (args.empty()) {
                OutputLine("UNPROTO " + UnprotoText());
                return;
            }
            // Taken before the fields change, because the answer reports the old value.
            std::string was = UnprotoText();
            std::vector<std::string> words;
            std::string upper = Upper(args);
            std::string current;
            // The added blank ends the last word, which would otherwise be lost. "zol844 via
            // wide,relay" gives ZOL844, VIA, WIDE and RELAY.
            for (char c : upper + " ") {
                if (c == ' ' || c == ',' || c == '\t') {
                    if (!current.empty()) words.push_back(current);
                    current.clear();
                } else {
                    current += c;
                }
            }
            destination_ = words.empty() ? "CQ" : words[0];
            path_.clear();
            // VIA or V may be left out: "ZOL844 WIDE" and "ZOL844 V WIDE" both give the path WIDE.
            // Without path words the old path is cleared.
            std::size_t first = words.size() > 1 && (words[1] == "VIA" || words[1] == "V") ? 2 : 1;
            for (std::size_t i = first; i < words.size() && path_.size() < kMostPathElements; ++i) {
                path_.push_back(words[i]);
            }
            OutputLine("UNPROTO was " + was);
            return;
        }
        case Kind::MyCall:
        case Kind::Setting: {
            SettingValue* s = FindSetting(cmd->name);
            if (s == nullptr) return;
            if (args.empty()) {
                OutputLine(std::string(cmd->name) + " " + s->value);
                return;
            }
            std::string was = s->value;
            bool upper = cmd->kind == Kind::MyCall || IsOnOff(args) ||
                         std::string_view(cmd->name) == "MYALIAS";
            s->value = upper ? Upper(args) : std::string(args);
            if (s->value == "YES") s->value = "ON";
            if (s->value == "NO") s->value = "OFF";
            OutputLine(std::string(cmd->name) + " was " + was);
            return;
        }
    }
}

void SimulatedTnc::Transmit(std::string_view text) {
    TransmittedFrame frame;
    frame.secondsOfDay = clock_.SecondsOfDay();
    frame.source = Setting("MYCALL");
    frame.destination = destination_;
    frame.path = path_;
    frame.text = std::string(text);
    KeepRecent(frames_);
    frames_.push_back(frame);
    // Feed stations react even when hearOwnFrames is off, so this must come before the return
    // below.
    AnswerForFeed(frame.text);
    if (!options_.hearOwnFrames) return;

    std::string heard = frame.source + ">" + frame.destination;
    bool digipeated = !options_.digipeaterCall.empty() && !path_.empty();
    for (std::size_t i = 0; i < path_.size(); ++i) {
        // The digipeater puts its own call in place of the path element it used up.
        if (digipeated && i == 0) {
            // With digipeater ZOL1 and path WIDE,RELAY the header ends in ",ZOL1*,RELAY". With an
            // empty path nothing is replaced and the frame is heard as sent.
            heard += "," + Upper(options_.digipeaterCall) + "*";
        } else {
            heard += "," + path_[i];
        }
    }
    heard += ":" + frame.text;
    // Not marked as a feed line, so braces in the station's own text come back unchanged.
    Schedule(SecondsSinceStart() + options_.echoDelaySeconds, heard);
}

std::unique_ptr<SimulatedTnc> MakeSimulatedTnc(Clock& clock, std::string feedText,
                                               SimulatedTncOptions options) {
    return std::make_unique<SimulatedTnc>(clock, feedText, std::move(options));
}

std::unique_ptr<SimulatedTnc> MakeSimulatedTncFor(const std::string& description, Clock& clock,
                                                  FileSystem& files, std::string& message,
                                                  SimulatedTncOptions options) {
    message.clear();
    std::string_view d = Trim(description);
    std::string head = Upper(d.substr(0, 4));
    // Null means that the description names some other port. The first four characters must be
    // exactly "SIM" or "SIM:" in either case, so "simx" is refused.
    if (head != "SIM" && head != "SIM:") return nullptr;
    std::string feed;
    if (d.size() > 4) {
        std::string name(Trim(d.substr(4)));
        FileRead read = files.Read(name);
        if (read.fault == Fault::None) {
            feed = std::move(read.bytes);
        } else {
            // An unreadable feed is no failure: the caller still gets a working TNC and must look
            // at message to learn of it. A bare "sim:" reads nothing and leaves message empty.
            message = "the simulated TNC has no feed: " + name + " cannot be read";
        }
    }
    return MakeSimulatedTnc(clock, std::move(feed), std::move(options));
}

}  // namespace platform::sim
