// The text-command emulator: the command table with the usual abbreviations, the two modes,
// converse lines made into frames, the settings it keeps and its output to the station.
#include "platform/text_tnc_emulator.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/ascii.h"
#include "platform/kiss_framing.h"

namespace platform {

namespace {

constexpr char kCtrlC = 3;
constexpr char kBackspace = 8;
constexpr char kDelete = 127;

enum class Act {
    MyCall,
    Unproto,
    Converse,
    Echo,
    AutoLf,
    Monitor,
    Mrpt,
    TxDelay,
    Persist,
    SlotTime,
    FullDup
};

// One row of the command table: the full name in capitals, since typed words are compared after
// being put in upper case, and the least number of letters that selects it.
struct Command {
    const char* name;
    std::size_t shortest;  // the shortest abbreviation taken
    Act act;
};

// The commands acted on. A typed word is a command when it is an abbreviation of the name at
// least that long; every other word is some other TNC command, accepted without a word as a
// TNC that has it would accept it ("MYA" is MYALIAS, not MYCALL; "CON" is CONNECT, not CONV).
// clang-format off
constexpr std::array kCommands = {
    Command{"AUTOLF",   2, Act::AutoLf},   Command{"CONVERSE", 4, Act::Converse},
    Command{"ECHO",     1, Act::Echo},     Command{"FULLDUP",  2, Act::FullDup},
    Command{"K",        1, Act::Converse}, Command{"MONITOR",  1, Act::Monitor},
    Command{"MRPT",     2, Act::Mrpt},     Command{"MYCALL",   2, Act::MyCall},
    Command{"PERSIST",  2, Act::Persist},  Command{"SLOTTIME", 2, Act::SlotTime},
    Command{"TXDELAY",  2, Act::TxDelay},  Command{"UNPROTO",  1, Act::Unproto},
};
// clang-format on

std::string UpperText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Upper(c);
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first row that fits wins, so the shortest lengths are what keep abbreviations apart: "M"
// reaches MONITOR, because MRPT and MYCALL each ask for two letters. An empty word fits no row, as
// each shortest length is at least 1.
const Command* FindCommand(std::string_view word) {
    std::string typed = UpperText(word);
    for (const Command& c : kCommands) {
        std::string_view name(c.name);
        if (typed.size() >= c.shortest && typed.size() <= name.size() &&
            name.substr(0, typed.size()) == typed) {
            return &c;
        }
    }
    return nullptr;
}

// ON/YES or OFF/NO; false when the word is neither.
bool ReadFlag(std::string_view word, bool& value) {
    std::string u = UpperText(word);
    if (u == "ON" || u == "YES") {
        value = true;
        return true;
    }
    if (u == "OFF" || u == "NO") {
        value = false;
        return true;
    }
    return false;
}

// A number 0..255, decimal or "$hex" as TNCs take them.
bool ReadByteValue(std::string_view word, int& value) {
    int base = 10;
    if (!word.empty() && word.front() == '$') {
        base = 16;
        word.remove_prefix(1);
    }
    // The limit of three digits is counted after the "$" is removed, so "$0FF" is read as 255
    // while "0255" is refused. It also keeps v small enough that it can't overflow.
    if (word.empty() || word.size() > 3) return false;
    int v = 0;
    for (char c : word) {
        c = Upper(c);
        // A to F give 10 to 15, which the test against base refuses in a decimal number; 99 is
        // refused in either base.
        int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
        if (digit >= base) return false;
        v = v * base + digit;
    }
    if (v > 255) return false;
    value = v;
    return true;
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

// The words of an UNPROTO argument, split at blanks and commas.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The loop runs one step past the last character so that a word ending the text is stored too;
    // the end is tested before s[i] is read. Neighbouring separators give no empty words, so "A,
    // B" yields two.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || IsBlank(s[i]) || s[i] == ',') {
            if (i > start) words.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

}  // namespace

// These addresses hold until MYCALL and UNPROTO replace them; a converse line typed before that
// becomes a frame from NOCALL to CQ.
TextTncEmulator::TextTncEmulator() {
    myCall_.call = "NOCALL";
    destination_.call = "CQ";
}

std::string TextTncEmulator::LineEnd() const {
    return autoLf_ ? "\r\n" : "\r";
}

// Text is queued whole or not at all. Dropped text is only counted and leaves atLineStart_ alone,
// so the flag keeps describing the last character really queued.
void TextTncEmulator::Output(std::string_view text) {
    if (text.empty()) return;
    if (output_.size() + text.size() > kMostOutput) {
        dropped_ += text.size();
        return;
    }
    output_ += text;
    atLineStart_ = text.back() == '\r' || text.back() == '\n';
}

void TextTncEmulator::OutputLine(std::string_view text) {
    Output(text);
    Output(LineEnd());
}

void TextTncEmulator::Prompt() {
    Output("cmd:");
}

// Whatever doesn't fit in buf stays queued for the next call. atLineStart_ is not touched: it
// tells where the station's line stands, even once the queue is empty.
std::size_t TextTncEmulator::TakeOutput(char* buf, std::size_t max) {
    std::size_t n = std::min(max, output_.size());
    std::memcpy(buf, output_.data(), n);
    output_.erase(0, n);
    return n;
}

std::string TextTncEmulator::UnprotoText() const {
    std::string text = ax25::AddressText(destination_);
    for (std::size_t i = 0; i < path_.size(); ++i) {
        text += (i == 0 ? " VIA " : ",") + ax25::AddressText(path_[i]);
    }
    return text;
}

void TextTncEmulator::Heard(const ax25::UiFrame& frame) {
    if (!monitor_) return;
    HeardLine(ax25::MonitorLine(frame, showPath_));
}

// Tests monitor_ itself because it can be called without going through Heard. The line being typed
// in line_ is left as it is, so typing carries on after the heard line.
void TextTncEmulator::HeardLine(std::string_view line) {
    if (!monitor_) return;
    // A heard line starts on a line of its own, after a prompt too.
    if (!atLineStart_) Output(LineEnd());
    OutputLine(line);
}

// A line may arrive in pieces over several calls, since line_ keeps the unfinished part. Results
// are appended to frames and parameters; what they already hold stays.
void TextTncEmulator::Take(std::string_view bytes, std::vector<ax25::UiFrame>& frames,
                           std::vector<ChannelParameter>& parameters) {
    for (char c : bytes) TakeByte(c, frames, parameters);
}

void TextTncEmulator::TakeByte(char c, std::vector<ax25::UiFrame>& frames,
                               std::vector<ChannelParameter>& parameters) {
    switch (c) {
        case kCtrlC:
            // Whatever was typed is abandoned; the TNC is in command mode from here.
            line_.clear();
            commandMode_ = true;
            Output(LineEnd());
            Prompt();
            return;
        case '\r':
            // The line end is echoed before the line is acted on, so that a command's answer
            // starts on a fresh line.
            if (echo_) Output(LineEnd());
            EndLine(frames, parameters);
            return;
        case '\n':
            // Dropping the line feed makes CR LF end a line once, not twice.
            return;
        case kBackspace:
        case kDelete:
            if (!line_.empty()) {
                line_.pop_back();
                // Steps back, overwrites the character with a blank and steps back again.
                if (echo_) Output("\b \b");
            }
            return;
        default:
            break;
    }
    // Further characters are dropped without an echo until the line is ended or shortened, so a
    // converse line always fits the information field of one frame.
    if (line_.size() >= ax25::kMostInfoBytes) return;
    line_ += c;
    if (echo_) Output(std::string_view(&c, 1));
}

void TextTncEmulator::EndLine(std::vector<ax25::UiFrame>& frames,
                              std::vector<ChannelParameter>& parameters) {
    std::string line;
    // Emptying line_ first means the next line starts clean whatever the command does.
    line.swap(line_);
    if (commandMode_) {
        // With echo on, TakeByte has already sent this line end. Both tests come before Execute,
        // so an ECHO command changes nothing for its own line.
        if (!echo_) Output(LineEnd());
        Execute(line, parameters);
        // CONVERSE has cleared commandMode_ by now, and converse mode shows no prompt.
        if (commandMode_) Prompt();
        return;
    }
    if (line.empty()) return;
    ax25::UiFrame frame;
    frame.source = myCall_;
    frame.destination = destination_;
    frame.digipeaters = path_;
    frame.info = std::move(line);
    frames.push_back(std::move(frame));
}

// Everything is parsed into locals and stored only at the end, so a bad word leaves the former
// destination and path in force.
bool TextTncEmulator::SetUnproto(std::string_view args) {
    std::vector<std::string_view> words = Words(args);
    if (words.empty()) return false;
    ax25::Address destination;
    if (!ax25::ParseAddress(words[0], destination)) return false;
    // The path starts at the second word, or at the third when the second is VIA or V: "CQ VIA
    // A,B" and "CQ A,B" give the same path. A destination alone clears the path.
    std::size_t first = 1;
    if (words.size() > 1) {
        std::string via = UpperText(words[1]);
        if (via == "VIA" || via == "V") first = 2;
    }
    std::vector<ax25::Address> path;
    for (std::size_t i = first; i < words.size(); ++i) {
        ax25::Address digi;
        if (path.size() == ax25::kMostDigipeaters || !ax25::ParseAddress(words[i], digi)) {
            return false;
        }
        path.push_back(digi);
    }
    destination_ = destination;
    path_ = std::move(path);
    return true;
}

void TextTncEmulator::Execute(std::string_view command, std::vector<ChannelParameter>& parameters) {
    std::string_view line = Trim(command);
    if (line.empty()) return;
    std::size_t blank = line.find_first_of(" \t");
    std::string_view word = line.substr(0, blank);
    // Without a blank, substr(blank) would throw, hence the test; the word above is then the whole
    // line.
    std::string_view args = blank == std::string_view::npos ? "" : Trim(line.substr(blank));
    const Command* cmd = FindCommand(word);
    // An unknown command gets no error text; EndLine still sends the prompt after it.
    if (cmd == nullptr) return;
    std::string name(cmd->name);

    // The switch either finishes a command itself or picks one of two shared endings: a flag to
    // show or set, or a KISS parameter to pass on.
    bool* flag = nullptr;
    int kissCommand = -1;
    switch (cmd->act) {
        case Act::Converse:
            commandMode_ = false;
            return;
        case Act::MyCall: {
            if (args.empty()) {
                OutputLine("MYCALL " + ax25::AddressText(myCall_));
                return;
            }
            ax25::Address call;
            if (!ax25::ParseAddress(args, call)) {
                OutputLine("?bad");
                return;
            }
            // The old call is reported before it is replaced.
            OutputLine("MYCALL was " + ax25::AddressText(myCall_));
            myCall_ = call;
            myCallSet_ = true;
            return;
        }
        case Act::Unproto: {
            if (args.empty()) {
                OutputLine("UNPROTO " + UnprotoText());
                return;
            }
            // Saved now because SetUnproto overwrites what UnprotoText reads.
            std::string was = UnprotoText();
            if (!SetUnproto(args)) {
                OutputLine("?bad");
                return;
            }
            OutputLine("UNPROTO was " + was);
            return;
        }
        case Act::Echo:
            flag = &echo_;
            break;
        case Act::AutoLf:
            flag = &autoLf_;
            break;
        case Act::Monitor:
            flag = &monitor_;
            break;
        case Act::Mrpt:
            flag = &showPath_;
            break;
        case Act::TxDelay:
            kissCommand = kiss::kTxDelay;
            break;
        case Act::Persist:
            kissCommand = kiss::kPersistence;
            break;
        case Act::SlotTime:
            kissCommand = kiss::kSlotTime;
            break;
        case Act::FullDup:
            kissCommand = kiss::kFullDuplex;
            break;
    }
    if (flag != nullptr) {
        if (args.empty()) {
            OutputLine(name + " " + OnOff(*flag));
            return;
        }
        bool value = false;
        if (!ReadFlag(args, value)) {
            OutputLine("?bad");
            return;
        }
        // Sent before the flag changes, so the answer to AUTOLF still ends with the old line end
        // and the prompt after it follows the new setting.
        OutputLine(name + " was " + OnOff(*flag));
        *flag = value;
        return;
    }
    // A channel parameter: the TNC underneath keeps it; a query is answered with nothing known.
    if (args.empty()) return;
    int value = 0;
    bool on = false;
    // FULLDUP takes only ON/YES or OFF/NO, passed on as 1 or 0; the others take a byte, so "$40"
    // is passed on as 64.
    bool ok = kissCommand == kiss::kFullDuplex ? ReadFlag(args, on) : ReadByteValue(args, value);
    if (!ok) {
        OutputLine("?bad");
        return;
    }
    if (kissCommand == kiss::kFullDuplex) value = on ? 1 : 0;
    // The caller has to hand the value on. No "was" line is sent, as no former value is kept here.
    parameters.push_back(ChannelParameter{kissCommand, value});
}

}  // namespace platform
