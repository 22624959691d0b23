// Kwx positions. The destination call carries the latitude digits and six bits (the message
// number, the hemispheres and the longitude offset); the first data bytes carry the longitude,
// speed, course and symbol; telemetry bytes and a status text may follow. The packet is
// rewritten into a plain position report stamped with the time of reception, and a telemetry
// form becomes a "T#KWX" line of the LOG. Writes StatusPrefix, the emergency flag the position
// decoder raises the alarm from, and LogList.
#include "decode/kwx_position.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/number_text.h"
#include "core/program.h"
#include "decode/objects_status_queries.h"

namespace decode {

namespace {

using core::CharAt;
using core::Mid;

constexpr std::string_view kMessageTexts =
    "Off duty..Enroute...In ServiceReturning.Committed.Special...Priority..EMERGENCY!";
constexpr int kEmergency = 7;
constexpr std::string_view kStatusPrefix = ">Kwx-E: ";
constexpr std::string_view kTalkerPrefix = ">TH-D7:";

// What one destination character stands for.
struct DestinationChar {
    char digit;
    int bit;
    bool custom;
};

DestinationChar ReadDestinationChar(char ch, int index) {
    if (ch >= '0' && ch <= '9') return {ch, 1, false};
    if (ch >= 'A' && ch <= 'J') return {static_cast<char>(ch - 'A' + '0'), 0, true};
    if (ch == 'K') return {' ', 1, false};
    if (ch == 'L') return {' ', 1, index < 3};
    if (ch >= 'P' && ch <= 'Y') return {static_cast<char>(ch - 'P' + '0'), 0, false};
    if (ch == 'Z') return {' ', 0, false};
    return {ch, 1, false};
}

// A data byte as a two-digit number: its code less 28, the last two digits ("-" first when the
// code is below 28). Every destination-encoded packet reads six of them, so the pair of each
// code is made once, in a table.
constexpr std::array<std::array<char, 2>, 256> kTwoDigits = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (int code = 0; code < 256; ++code) {
        int value = code - 28;
        int a = value < 0 ? -value : value;
        pairs[static_cast<std::size_t>(code)] = {
            value < 0 ? '-' : static_cast<char>('0' + a / 10 % 10),
            static_cast<char>('0' + a % 10)};
    }
    return pairs;
}();

void TwoDigits(std::string_view line, int position, char* out) {
    const auto& pair = kTwoDigits[static_cast<unsigned char>(CharAt(line, position))];
    out[0] = pair[0];
    out[1] = pair[1];
}

// Three zero-padded digits of a value from 0 to 255, written at out.
void ThreeDigits(int value, char* out) {
    out[0] = static_cast<char>('0' + value / 100 % 10);
    out[1] = static_cast<char>('0' + value / 10 % 10);
    out[2] = static_cast<char>('0' + value % 10);
}

bool IsBKind(std::string_view kind) {
    return kind == "Kwx-b" || kind == "Old-b";
}

// Where the status text starts, and the telemetry values before it (none, five, or two placed
// as channels 1 and 3).
struct Telemetry {
    int statusStart = 0;
    int count = 0;
    std::array<int, 5> values{};
};

// Two characters read as a hexadecimal number the way the number reader does: blanks skipped,
// reading stops at the first other character.
int HexValue(std::string_view line, int position) {
    int value = 0;
    for (char ch : Mid(line, position, 2)) {
        int digit;
        if (ch >= '0' && ch <= '9') {
            digit = ch - '0';
        } else if (ch >= 'A' && ch <= 'F') {
            digit = ch - 'A' + 10;
        } else if (ch >= 'a' && ch <= 'f') {
            digit = ch - 'a' + 10;
        } else if (ch == ' ' || ch == '\t') {
            continue;
        } else {
            break;
        }
        value = value * 16 + digit;
    }
    return value;
}

Telemetry ReadTelemetry(std::string_view line, int c, bool bKind) {
    Telemetry t;
    auto at = [&](int position) { return CharAt(line, c + position); };
    if (static_cast<unsigned char>(at(9)) == 29) {
        t.count = 5;
        for (int k = 0; k < 5; ++k) t.values[k] = static_cast<unsigned char>(at(10 + k));
        t.statusStart = 15;
    } else if (at(10) == '\'') {
        t.count = 5;
        for (int k = 0; k < 5; ++k) t.values[k] = HexValue(line, c + 11 + 2 * k);
        t.statusStart = 21;
    } else if (at(10) == '`') {
        t.count = 2;
        t.values[0] = HexValue(line, c + 11);
        t.values[1] = HexValue(line, c + 13);
        t.statusStart = 15;
    } else {
        t.statusStart = bKind ? 9 : 10;
    }
    return t;
}

// The telemetry line's text: "T#KWX" and five values, or the two values placed as channels 1
// and 3 with "---" for the others; 25 characters either way. It is written into a fixed record,
// since every destination-encoded report with telemetry builds one.
constexpr std::size_t kTelemetryTextSize = 25;
using TelemetryTextChars = std::array<char, kTelemetryTextSize>;

TelemetryTextChars TelemetryText(const Telemetry& t) {
    TelemetryTextChars text;
    std::memcpy(text.data(), "T#KWX", 5);
    char* out = text.data() + 5;
    auto value = [&out](int v) {
        *out++ = ',';
        ThreeDigits(v, out);
        out += 3;
    };
    auto none = [&out] {
        std::memcpy(out, ",---", 4);
        out += 4;
    };
    if (t.count == 5) {
        for (int v : t.values) value(v);
    } else {
        value(t.values[0]);
        none();
        value(t.values[1]);
        none();
        none();
    }
    return text;
}

}  // namespace

void DecodeKwx(Program& p, std::string_view destination6, std::string& line, int c,
               std::string_view kind, std::string& statusText) {
    auto& d = p.decode;
    d.StatusPrefix = kind;
    statusText.clear();

    // The rewritten data is built in place: type, time stamp, latitude, table, longitude,
    // symbol, course/speed, comment and 24 blanks.
    char out[1 + 7 + 8 + 1 + 9 + 1 + 7 + 20 + 24];
    char* latitude = out + 8;
    char* longitude = out + 17;

    // Latitude digits, message bits and flags from the destination.
    bool custom = false;
    std::array<int, 6> bits{};
    for (int i = 0; i < 6; ++i) {
        auto k = static_cast<std::size_t>(i);
        char ch = k < destination6.size() ? destination6[k] : ' ';
        DestinationChar dc = ReadDestinationChar(ch, i);
        latitude[i < 4 ? i : i + 1] = dc.digit;
        bits[k] = dc.bit;
        custom = custom || dc.custom;
    }
    latitude[4] = '.';
    latitude[7] = bits[3] == 1 ? 'S' : 'N';
    int message = 4 * bits[0] + 2 * bits[1] + bits[2];

    // Longitude bytes, with the offset of 100 degrees and the rules for the wrapped values.
    longitude[0] = bits[4] == 1 ? '0' : '1';
    TwoDigits(line, c + 2, longitude + 1);
    TwoDigits(line, c + 3, longitude + 3);
    longitude[5] = '.';
    TwoDigits(line, c + 4, longitude + 6);
    longitude[8] = bits[5] == 1 ? 'E' : 'W';
    if (longitude[0] == '1' && longitude[1] == '8') longitude[1] = '0';
    if (longitude[0] == '1' && longitude[1] == '9') longitude[0] = longitude[1] = '0';
    if (longitude[3] == '6') longitude[3] = '0';

    // Speed and course.
    if (static_cast<unsigned char>(CharAt(line, c + 5)) > 107) {
        line[static_cast<std::size_t>(c + 4)] = static_cast<char>(CharAt(line, c + 5) - 80);
    }
    char p5[2], p6[2], p7[2];
    TwoDigits(line, c + 5, p5);
    TwoDigits(line, c + 6, p6);
    TwoDigits(line, c + 7, p7);
    char* extension = out + 27;
    extension[0] = p6[1];
    extension[1] = p7[0];
    extension[2] = p7[1];
    extension[3] = '/';
    extension[4] = p5[0];
    extension[5] = p5[1];
    extension[6] = p6[0];
    if (extension[0] > '3' && extension[0] <= '9')
        extension[0] = static_cast<char>(extension[0] - 4);

    bool bKind = IsBKind(kind);
    char symbol = CharAt(line, c + 8);
    char table = bKind ? '/' : CharAt(line, c + 9);
    out[16] = table == '\0' ? ' ' : table;
    out[26] = symbol == '\0' ? ' ' : symbol;

    if (message == kEmergency) d.KwxEmergency = true;
    std::size_t n = 34;
    auto put = [&out, &n](std::string_view text) {
        std::memcpy(out + n, text.data(), text.size());
        n += text.size();
    };
    put("/");
    // The kinds are five characters; a copy of a known length needs no library call.
    if (kind.size() >= 5) {
        std::memcpy(out + n, kind.data(), 5);
        n += 5;
    } else {
        put(kind);
    }
    put("/M");
    out[n++] = static_cast<char>('0' + message);
    put("/");
    if (custom) {
        put("Custom ");
        out[n++] = static_cast<char>('0' + message);
    } else {
        // Three bits make the message number: its text is always whole.
        std::memcpy(out + n, kMessageTexts.data() + message * 10, 10);
        n += 10;
    }
    std::memset(out + n, ' ', 24);
    n += 24;

    Telemetry telemetry = ReadTelemetry(line, c, bKind);
    std::string_view status = Mid(line, c + telemetry.statusStart);
    out[0] = '/';
    if (!status.empty() && status[0] == '>') {
        out[0] = '@';
        statusText.append(kTalkerPrefix);
    } else {
        statusText.append(kStatusPrefix);
    }
    statusText.append(status);
    if (statusText.size() == kStatusPrefix.size()) statusText.clear();
    core::PadRightInto(p.core.ZuluStamp, out + 1, 7);

    if (telemetry.count > 0) {
        TelemetryTextChars chars = TelemetryText(telemetry);
        std::string_view text(chars.data(), chars.size());
        const core::ListLine& newest = d.LogList[static_cast<std::size_t>(d.LogCount)];
        if (core::TrimRight(newest.GetView({18, 42})) != text) {
            // The call, a blank, the local time in seven columns and the text.
            std::array<char, 9 + 1 + 7 + kTelemetryTextSize> logLine;
            std::string_view call = d.SourceCall.View();
            std::memcpy(logLine.data(), call.data(), call.size());
            logLine[call.size()] = ' ';
            core::PadRightInto(p.core.LocalStamp, logLine.data() + call.size() + 1, 7);
            std::memcpy(logLine.data() + call.size() + 8, text.data(), text.size());
            AddLogLine(p, std::string_view(logLine.data(), logLine.size()));
        }
    }
    auto from = static_cast<std::size_t>(c);
    line.replace(std::min(from, line.size()), std::string::npos, out, n);
}

}  // namespace decode
