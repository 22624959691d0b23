// Kwx positions. The destination call carries the latitude digits and six bits (the message
// number, the hemispheres and the longitude offset); the first data bytes carry the longitude,
// speed, course and symbol; telemetry bytes and a status text may follow. The packet is
// rewritten into a plain position report stamped with the time of reception, and a telemetry
// form becomes a "T#KWX" line of the LOG. Writes StatusPrefix, the emergency flag the position
// decoder raises the alarm from, and LogList.
#include "decode/kwx_position.h"

#include <array>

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

// A data byte as a two-digit number: its code less 28, the last two digits.
std::string TwoDigits(std::string_view line, int position) {
    int code = static_cast<unsigned char>(CharAt(line, position));
    return core::ZeroPadded(static_cast<float>(code - 28), 2);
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

int HexValue(std::string_view line, int position) {
    return static_cast<int>(core::Val("&H" + std::string(Mid(line, position, 2))));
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

std::string TelemetryText(const Telemetry& t) {
    std::string text = "T#KWX";
    auto value = [&text](int v) {
        text.push_back(',');
        text.append(core::ZeroPadded(static_cast<float>(v), 3));
    };
    if (t.count == 5) {
        for (int v : t.values) value(v);
    } else {
        value(t.values[0]);
        text.append(",---");
        value(t.values[1]);
        text.append(",---,---");
    }
    return text;
}

}  // namespace

std::string DecodeKwx(Program& p, std::string_view destination6, std::string& line, int c,
                      std::string_view kind) {
    auto& d = p.decode;
    d.StatusPrefix = kind;

    // Latitude digits, message bits and flags from the destination.
    std::string latitude;
    int message = 0;
    bool custom = false;
    std::array<int, 6> bits{};
    for (int i = 0; i < 6; ++i) {
        char ch = i < static_cast<int>(destination6.size())
                      ? destination6[static_cast<std::size_t>(i)]
                      : ' ';
        DestinationChar dc = ReadDestinationChar(ch, i);
        latitude.push_back(dc.digit);
        bits[static_cast<std::size_t>(i)] = dc.bit;
        custom = custom || dc.custom;
        if (i == 3) latitude.push_back('.');
    }
    message = 4 * bits[0] + 2 * bits[1] + bits[2];
    latitude.append(bits[3] == 1 ? "S" : "N");

    // Longitude bytes, with the offset of 100 degrees and the rules for the wrapped values.
    std::string longitude = bits[4] == 1 ? "0" : "1";
    longitude.append(TwoDigits(line, c + 2));
    longitude.append(TwoDigits(line, c + 3));
    longitude.push_back('.');
    longitude.append(TwoDigits(line, c + 4));
    longitude.append(bits[5] == 1 ? "E" : "W");
    if (longitude.compare(0, 2, "18") == 0) longitude.replace(0, 2, "10");
    if (longitude.compare(0, 2, "19") == 0) longitude.replace(0, 2, "00");
    if (longitude[3] == '6') longitude[3] = '0';

    // Speed and course.
    if (static_cast<unsigned char>(CharAt(line, c + 5)) > 107) {
        line[static_cast<std::size_t>(c + 4)] = static_cast<char>(CharAt(line, c + 5) - 80);
    }
    std::string p5 = TwoDigits(line, c + 5);
    std::string p6 = TwoDigits(line, c + 6);
    std::string p7 = TwoDigits(line, c + 7);
    std::string course = p6.substr(1, 1) + p7;
    std::string speed = p5 + p6.substr(0, 1);
    if (course[0] > '3' && course[0] <= '9') course[0] = static_cast<char>(course[0] - 4);

    bool bKind = IsBKind(kind);
    char symbol = CharAt(line, c + 8);
    char table = bKind ? '/' : CharAt(line, c + 9);
    if (symbol == '\0') symbol = ' ';
    if (table == '\0') table = ' ';

    if (message == kEmergency) d.KwxEmergency = true;
    std::string messageText = custom ? "Custom" + core::Str(message)
                                     : std::string(Mid(kMessageTexts, message * 10 + 1, 10));
    std::string comment =
        "/" + std::string(kind) + "/M" + std::to_string(message) + "/" + messageText;

    Telemetry telemetry = ReadTelemetry(line, c, bKind);
    std::string_view status = Mid(line, c + telemetry.statusStart);
    char type = '/';
    std::string statusText;
    if (!status.empty() && status[0] == '>') {
        type = '@';
        statusText.append(kTalkerPrefix);
    } else {
        statusText.append(kStatusPrefix);
    }
    statusText.append(status);
    if (statusText.size() == kStatusPrefix.size()) statusText.clear();

    std::string rewritten;
    rewritten.reserve(static_cast<std::size_t>(c) + 80);
    rewritten.append(core::Left(line, c));
    rewritten.push_back(type);
    rewritten.append(core::PadRight(p.core.ZuluStamp, 7));
    rewritten.append(latitude);
    rewritten.push_back(table);
    rewritten.append(longitude);
    rewritten.push_back(symbol);
    rewritten.append(course + "/" + speed);
    rewritten.append(comment);
    rewritten.append(24, ' ');

    if (telemetry.count > 0) {
        std::string text = TelemetryText(telemetry);
        const core::ListLine& newest = d.LogList[static_cast<std::size_t>(d.LogCount)];
        if (core::TrimRight(newest.GetView({18, 42})) != text) {
            std::string logLine(d.SourceCall.View());
            logLine.push_back(' ');
            logLine.append(core::PadRight(p.core.LocalStamp, 7));
            logLine.append(text);
            AddLogLine(p, logLine);
        }
    }
    line.assign(rewritten);
    return statusText;
}

}  // namespace decode
