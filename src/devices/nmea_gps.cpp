// NMEA sentences into station lines: the field scanner, the sentence parser for the own GPS and
// for sentences heard in packets, and the own-GPS reading cycle of the main loop. A GGA or GLL
// fix waits as the pending fix for a VTG to add course and speed; an RMC fix is complete at once.
// Writes DeviceState (the pending and previous fix, the cycle flags, OwnHeading, LastGoodFixTime),
// the candidate line the caller commits, and the altitude and heading columns of a station line.
#include "devices/nmea_gps.h"

#include <cmath>
#include <string>

#include "core/commit.h"
#include "core/error_handler.h"
#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "maps/map_lists.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace devices {

namespace {

using core::CharAt;
using core::InStr;
using core::Mid;
using core::StartsWith;

constexpr int kLastCursor = 138;
constexpr float kFeetPerMetre = 3.2804f;
// A VTG patches the pending fix only this soon after it; the fix is posted after 2.3 s.
constexpr float kVtgPatchSeconds = 2.2f;
// The own GPS gets this long per reading cycle to give a complete fix.
constexpr float kReadingCycleSeconds = 3;
// Symbols of the SSIDs 1..15.
constexpr std::string_view kSsidSymbols = "aUfbYX's><OjRkv";
// The symbol letters of a "GPS", "SYM" or "SPC" destination and what each adds to the fifth
// character's code; B..J give the primary table, O..Q the alternate one, C a two-digit number.
constexpr std::string_view kDestinationSymbols =
    "B-33,P00,M-24,H08,L32,J74,O-33,A00,N-24,D08,S32,Q74,C00";
constexpr std::string_view kPrimaryLetters = "BPMHLJ";
constexpr std::string_view kMissingTime = "*******/";

struct Symbol {
    char table;
    char code;
};

bool EndsField(char ch) {
    return ch == ',' || ch == '*' || ch == '\0' || ch == '\r' || ch == '\n';
}

// The whole field from the cursor to its comma (or checksum mark, or the end).
std::string_view WholeField(std::string_view text, int cursor) {
    int end = cursor;
    while (!EndsField(CharAt(text, end))) ++end;
    return Mid(text, cursor, end - cursor);
}

// The field at the cursor cut to width; a shorter field is filled out with pad, so that the
// next field's characters never stand in a fixed-width column.
std::string FieldText(std::string_view text, int cursor, int width, char pad) {
    std::string out(core::Left(WholeField(text, cursor), width));
    out.resize(static_cast<std::size_t>(width), pad);
    return out;
}

// The whole number at the start of a text (a sign, then digits); 0 when there is none. Every
// heard sentence reads its sender's SSID with this, where the general number reader would cost
// more than the rest of the symbol rule.
int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = i < text.size() && text[i] == '-';
    if (negative || (i < text.size() && text[i] == '+')) ++i;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// The symbol of a station from its SSID, then from a symbol-naming destination.
Symbol SenderSymbol(const Program& p, std::string_view call) {
    Symbol symbol{'/', '0'};
    std::size_t dash = call.find('-');
    if (dash != std::string_view::npos) {
        int ssid = LeadingNumber(call.substr(dash + 1));
        if (ssid >= 1 && ssid <= 15) symbol.code = kSsidSymbols[static_cast<std::size_t>(ssid) - 1];
    }
    std::string_view to = p.decode.Destination.View();
    bool named = StartsWith(to, "GPS") || StartsWith(to, "SYM") || StartsWith(to, "SPC");
    char letter = CharAt(to, 4);
    if (!named || letter == ' ') return symbol;
    int at = InStr(kDestinationSymbols, std::string_view(&letter, 1));
    if (at == 0) return symbol;
    Symbol namedSymbol = symbol;
    int code;
    if (letter == 'C') {
        // The number names the code; the table stays the primary one.
        code = LeadingNumber(Mid(to, 5, 2)) + 32;
        namedSymbol.table = '/';
    } else {
        int shift = LeadingNumber(Mid(kDestinationSymbols, at + 1, 3));
        code = static_cast<unsigned char>(CharAt(to, 5)) + shift;
        namedSymbol.table = kPrimaryLetters.find(letter) != std::string_view::npos ? '/' : '\\';
        char overlay = CharAt(to, 6);
        if (overlay != ' ') namedSymbol.table = overlay;
    }
    // A destination that names no printable symbol is no symbol at all.
    if (code < 33 || code > 126) return symbol;
    namedSymbol.code = static_cast<char>(code);
    return namedSymbol;
}

// The time stamp from the field after the cursor ("@", the day, hhmm, "z"), or "*******/" when
// the field is missing. A waiting time-sync request sets the clock's minutes and seconds.
std::string TimeStampField(Program& p, std::string_view text, int& cursor, bool own) {
    bool error = false;
    NextNmeaField(p, text, cursor, error);
    if (error) return std::string(kMissingTime);
    std::string_view field = WholeField(text, cursor);
    std::string stamp = "@";
    stamp.append(core::Left(p.core.ZuluStamp, 2));
    stamp.append(core::Left(field, 4));
    stamp.push_back('z');
    stamp = core::PadRight(stamp, 8);
    // Only the own GPS sets the clock: a heard packet's time is another station's, and old.
    auto& d = p.devices;
    if (d.TimeSyncRequested && own && field.size() >= 6) {
        auto minute = static_cast<int>(core::Val(Mid(field, 3, 2)));
        auto second = static_cast<int>(core::Val(Mid(field, 5, 2)));
        d.TimeSyncRequested = false;
        p.platform.clock.SetTime(p.platform.clock.Now().hour, minute, second);
        ui::ShowTopMessage(p, "* PC now locked to GPS mins *", Colour::Yellow);
        transmit::SendMorse(p, "OK");
    }
    return stamp;
}

// The position text of a fix: "DDMM.mmN/DDDMM.mmW", the "/" standing for the symbol table.
using PositionText = core::FixedText<18>;

// Latitude, N/S, longitude and E/W into the position text; false with error set when a field is
// missing (the own station is told, with what was read up to there).
bool LatLong(Program& p, std::string_view text, int& cursor, bool& error, bool own,
             PositionText& position) {
    struct Part {
        int column;
        int width;
        char pad;
    };
    constexpr Part parts[] = {{1, 7, '0'}, {8, 1, ' '}, {10, 8, '0'}, {18, 1, ' '}};
    position.Clear();
    position.PutAt(9, '/');
    int read = 0;
    for (const Part& part : parts) {
        NextNmeaField(p, text, cursor, error);
        if (error) break;
        std::string_view field = core::Left(WholeField(text, cursor), part.width);
        position.Put(part.column, field);
        for (int k = static_cast<int>(field.size()); k < part.width; ++k) {
            position.PutAt(part.column + k, part.pad);
        }
        read = part.column + part.width - 1;
    }
    if (!error) return true;
    if (own) {
        // What was read, the "/" after the latitude included once it was reached.
        int shown = read >= 8 ? read + 1 : read;
        std::string notice = "BAD NMEA L/L: ";
        notice.append(core::Left(std::string(position.GetView({1, shown})) + "    ", 19));
        ui::ShowTopMessage(p, notice, Colour::LightCyan);
    }
    return false;
}

// The course and knots fields as "ccc/kkk"; the own station's heading follows the course when
// it moves faster than 2 knots.
std::string CourseSpeed(Program& p, std::string_view course, std::string_view knots, bool own) {
    if (own && core::Val(knots) > 2) p.devices.OwnHeading = static_cast<float>(core::Val(course));
    std::string text(course);
    text.push_back('/');
    text.append(knots);
    return text;
}

std::string QrtCourse(std::string_view courseSpeed) {
    return std::string(core::Left(courseSpeed, 4)) + "QRT";
}

// A proprietary altitude sentence (PGRMZ, GLB): feet, or metres when the unit says so, into the
// station line's altitude column.
void AltitudeSentence(Program& p, std::string_view text, int cursor, int station) {
    bool error = false;
    NextNmeaField(p, text, cursor, error);
    if (error || station < 0 || station > core::kStationCapacity) return;
    std::string_view field = WholeField(text, cursor);
    auto altitude = static_cast<float>(core::Val(field));
    char unit = CharAt(text, cursor + static_cast<int>(field.size()) + 1);
    if (unit == 'M' || unit == 'm') altitude *= kFeetPerMetre;
    std::string written = "/A=" + core::ZeroPadded(std::trunc(altitude), 6);
    core::PutAltitude(p, station, written);
}

// The NMEA log's line for a sentence: the call and the sentence, without its line end.
void LogSentence(Program& p, std::string_view call, std::string_view sentence) {
    while (!sentence.empty() && (sentence.back() == '\r' || sentence.back() == '\n')) {
        sentence.remove_suffix(1);
    }
    std::string line(call);
    line.append(sentence);
    line.append("\r\n");
    platform::Fault f = p.platform.files.Append(p.devices.NmeaLogName, line);
    if (f != platform::Fault::None) {
        p.core.CurrentFileName = p.devices.NmeaLogName;
        core::ReportFault(p, f);
        p.core.CurrentFileName = "COMM";
    }
}

// One reading cycle of the own GPS: lines until a fix is complete or 3 s have passed.
void ReadingCycle(Program& p, int port) {
    auto& d = p.devices;
    ui::ShowNotice(p, "Getting NMEA fix... ", Colour::LightGreen);
    d.FixComplete = false;
    d.PositionSentenceTaken = false;
    float start = p.Now();
    float fixBefore = d.LastGoodFixTime;
    std::string line;
    while (!d.FixComplete && core::Elapsed(p.Now(), start) < kReadingCycleSeconds) {
        if (!TakeGpsLine(p, port, line)) {
            core::IdleFor(p, kReadingCycleSeconds - core::Elapsed(p.Now(), start));
            continue;
        }
        if (static_cast<unsigned char>(line[0]) < ' ') line.erase(0, 1);
        if (!StartsWith(line, "$")) continue;
        p.core.CurrentStation = 0;
        p.core.PositionChanged = false;
        d.PreviousFixStation = -1;
        p.core.CandidateLine = p.stations.lines[0];
        ParseNmeaSentence(p, line, 0, p.stations.lines[0].GetView(core::CallField),
                          p.core.CandidateLine);
        // A received station's fix that this one displaced is posted, not lost.
        if (d.PreviousFixStation > -1) {
            core::StationLine own = p.core.CandidateLine;
            bool changed = p.core.PositionChanged;
            p.core.CurrentStation = d.PreviousFixStation;
            p.core.CandidateLine = d.PreviousFixLine;
            d.PreviousFixStation = -1;
            core::CommitStation(p);
            p.core.CurrentStation = 0;
            p.core.CandidateLine = own;
            p.core.PositionChanged = changed;
        }
        if (p.core.PositionChanged) core::CommitStation(p);
    }
    // A cycle that got no fix is not tried again before the read period has passed, so that a
    // silent GPS costs the loop one cycle per period and not one per pass.
    if (d.LastGoodFixTime == fixBefore) d.LastGoodFixTime = start;
    core::PeriodicDuties(p);
}

}  // namespace

// A receiver ends its sentences with CR LF, some with a lone LF.
bool TakeGpsLine(Program& p, int port, std::string& line) {
    auto& acc = p.devices.GpsLine;
    auto& serial = p.platform.serial;
    for (;;) {
        std::size_t end = acc.find_first_of("\r\n");
        if (end != std::string::npos) {
            line.assign(acc, 0, end);
            acc.erase(0, end + 1);
            if (line.empty()) continue;  // the LF of a CR LF
            return true;
        }
        std::size_t waiting = serial.BytesWaiting(port);
        if (waiting == 0) return false;
        std::size_t room = kGpsLineLength - acc.size();
        if (room == 0) {
            // A run of bytes without a line end is no sentence: it is dropped.
            acc.clear();
            room = kGpsLineLength;
        }
        acc.append(serial.Read(port, std::min(waiting, room)));
    }
}

void NextNmeaField(Program& p, std::string_view text, int& cursor, bool& error) {
    if (cursor <= 0 || cursor > kLastCursor) {
        error = true;
        p.decode.StatusPrefix = "NoComma?";
        cursor = 1;
        return;
    }
    int comma = InStr(cursor, text, ",");
    if (comma == 0) {
        error = true;
        return;
    }
    cursor = comma + 1;
    if (CharAt(text, cursor) == ',') error = true;
}

void ParseNmeaSentence(Program& p, std::string_view text, int offset, std::string_view call,
                       core::StationLine& line) {
    auto& d = p.devices;
    p.core.ProcessingStep = "In NMEA";
    bool raw = offset > 4;
    std::string_view tag = raw ? "/raw*" : "/ZOLT";
    core::CallText callText(call);
    if (core::TrimRight(callText.View()).empty()) {
        p.core.ProcessingStep = "Finished NMEA";
        return;
    }
    core::FindStation(p, callText);
    if (p.core.CurrentStation < 0) core::AddStation(p, callText.View());
    int station = p.core.CurrentStation;
    bool own = station == 0;

    Symbol symbol{line.At(core::SymTableColumn), line.At(core::SymCodeColumn)};
    if (station >= 0 || d.SinglePortMode == kSinglePortOwnGps) {
        symbol = SenderSymbol(p, call);
        if (own) {
            const auto& ownLine = p.stations.lines[0];
            symbol = {ownLine.At(core::SymTableColumn), ownLine.At(core::SymCodeColumn)};
        }
    }

    std::string kind(Mid(text, offset + 4, 3));
    if (p.decode.StatusPrefix.View() != "LN2:") p.decode.StatusPrefix = kind + ":";
    int cursor = offset + 7;
    bool gpsFamilyRefused = own && d.GpsSentenceChoice == kGpsRmcOnly;
    bool rmcRefused = own && d.GpsSentenceChoice == kGpsGgaOnly;

    bool accepted = false;
    bool pendingKind = false;  // GGA or GLL
    bool latLonError = false;
    std::string timeStamp, courseSpeed, note, altitude;
    PositionText position;
    std::string course, knots;  // of a VTG or RMC, for the own course box
    float now = p.Now();

    if (kind == "RMZ" || kind == "GLB") {
        AltitudeSentence(p, text, kind == "GLB" ? cursor + 3 : cursor, station);
    } else if (kind == "GGA" && !gpsFamilyRefused && !d.PositionSentenceTaken) {
        d.PositionSentenceTaken = true;
        accepted = pendingKind = true;
        // A receiver's course line follows within moments; a packet holds one sentence only.
        if (!raw) transmit::WaitSeconds(p, 0.2f);
        courseSpeed = "GGA/NUL";
        timeStamp = TimeStampField(p, text, cursor, own);
        LatLong(p, text, cursor, latLonError, own, position);
        if (latLonError) {
            d.PositionSentenceTaken = false;
            note = "/Bad Lat/Long";
        } else {
            note = CharAt(text, cursor + 2) == '1' ? "/good GGA" : "/Last gps fix";
            int at = cursor + 7;
            if (at <= static_cast<int>(text.size())) {
                bool error = false;
                NextNmeaField(p, text, at, error);
                std::string_view field = WholeField(text, at);
                if (!error && !field.empty()) {
                    auto feet = static_cast<float>(core::Val(field));
                    if (CharAt(text, at + static_cast<int>(field.size()) + 1) == 'M') {
                        feet *= kFeetPerMetre;
                    }
                    altitude = "/A=" + core::ZeroPadded(std::trunc(feet), 6);
                }
            } else {
                note = "/PACCOMM  3.1";
            }
        }
    } else if (kind == "GLL" && !gpsFamilyRefused && !d.PositionSentenceTaken) {
        d.PositionSentenceTaken = true;
        accepted = pendingKind = true;
        if (!raw) transmit::WaitSeconds(p, 0.2f);
        note = "/Last GLL";
        timeStamp = "@" + p.core.ZuluStamp;
        courseSpeed = "GLL/NUL";
        LatLong(p, text, cursor, latLonError, own, position);
        if (Mid(text, offset + 2, 2) == "LC") {
            note = "/Last LOR fix";
            p.decode.StatusPrefix = "LOR:";
        }
        if (latLonError) d.PositionSentenceTaken = false;
    } else if (kind == "VTG" && !gpsFamilyRefused && d.PositionSentenceTaken) {
        d.FixComplete = true;
        if (d.PendingFixStation == station && d.PendingFixTime != 0 &&
            core::Elapsed(now, d.PendingFixTime) < kVtgPatchSeconds) {
            bool error = false;
            NextNmeaField(p, text, cursor, error);
            course = FieldText(text, cursor, 3, ' ');
            for (int field = 2; field <= 5; ++field) NextNmeaField(p, text, cursor, error);
            knots = FieldText(text, cursor, 3, ' ');
            std::string patch = "VTG/ERR";
            if (error) {
                course.clear();
                knots.clear();
            } else {
                patch = CourseSpeed(p, course, knots, own);
                if (own && p.transmit.QrtMode) patch = QrtCourse(patch);
            }
            d.PendingFixLine.PutPadded(core::DataExtension, patch);
            d.VtgCompleted = true;
        }
    } else if (kind == "HDM") {
        bool error = false;
        NextNmeaField(p, text, cursor, error);
        std::string heading = FieldText(text, cursor, 3, ' ');
        if (!error && station >= 0 && station <= core::kStationCapacity) {
            core::PutHeading(p, station, heading);
            // Another station's compass is not the own heading.
            if (own) p.devices.OwnHeading = static_cast<float>(core::Val(heading));
        }
    } else if (kind == "RMC" && !rmcRefused) {
        accepted = true;
        d.FixComplete = true;
        note = "/good RMC";
        timeStamp = TimeStampField(p, text, cursor, own);
        bool statusError = false;
        NextNmeaField(p, text, cursor, statusError);
        if (CharAt(text, cursor) == 'V') note = "/old RMC";
        LatLong(p, text, cursor, latLonError, own, position);
        bool error = false;
        NextNmeaField(p, text, cursor, error);
        knots = FieldText(text, cursor, 3, ' ');
        NextNmeaField(p, text, cursor, error);
        course = FieldText(text, cursor, 3, ' ');
        if (error) {
            courseSpeed = "NUL/NUL";
            course.clear();
            knots.clear();
        } else {
            courseSpeed = CourseSpeed(p, course, knots, own);
        }
    }

    if (accepted && !latLonError) {
        if (own && p.transmit.QrtMode) courseSpeed = QrtCourse(courseSpeed);
        if (raw && timeStamp[0] == '@') timeStamp[0] = '/';
        position.PutAt(9, symbol.table);
        line.Clear();
        line.Put(1, callText.View());
        line.PutPadded(core::Columns{core::ReportTypeColumn, core::TimeStamp.last}, timeStamp);
        line.Put(core::LatText.first, position.View());
        line.PutAt(core::SymCodeColumn, symbol.code);
        line.PutPadded(core::DataExtension, courseSpeed);
        line.Put(45, tag);
        line.Put(50, note);
        line.Put(50 + static_cast<int>(note.size()), altitude);
        if (pendingKind) {
            if (d.PendingFixStation > -1) {
                d.PreviousFixLine = d.PendingFixLine;
                d.PreviousFixStation = d.PendingFixStation;
            }
            d.PendingFixLine = line;
            // 0 means "no pending fix": a fix taken at midnight sharp is kept a moment later.
            d.PendingFixTime = now != 0 ? now : 1e-3f;
            d.PendingFixStation = station;
        } else {
            // A receiver that sends its GGA before its RMC: the GGA waiting for a course line is
            // the older fix and is posted first, so that it does not later overwrite the
            // complete one (its altitude stays behind the RMC's shorter line).
            if (d.PendingFixStation == station && d.PendingFixTime != 0) {
                d.PreviousFixLine = d.PendingFixLine;
                d.PreviousFixStation = station;
                d.PendingFixStation = -1;
                d.PendingFixTime = 0;
                d.PositionSentenceTaken = false;
            }
            p.core.PositionChanged = true;
        }
        maps::LeaveDefaultMap(p);
        // A heard station's fix must not hold off the reading of the own GPS.
        if (own) d.LastGoodFixTime = now;
        if (!p.core.TextScreenOn)
            ui::ShowNotice(p, "Got good " + kind + " fix...", Colour::LightGreen);
    }

    if (d.NmeaLogOpen && (accepted || d.FixComplete)) {
        LogSentence(p, callText.View(), Mid(text, offset + 1));
    }

    // The shared port was switched to the GPS for this sentence: back to the TNC, and the tail
    // of the GPS data is dropped.
    if (own && p.tnc.HspMode != transmit::kHspOff && d.FixComplete && p.tnc.HspOnGps) {
        transmit::HspSwitch(p, false);
        ui::ShowNotice(p, "Got complete " + kind + " fix...", Colour::LightGreen);
        transmit::WaitSeconds(p, 0.02f);
        int port = transmit::TncPort(p);
        if (port != 0) {
            std::size_t waiting = p.platform.serial.BytesWaiting(port);
            if (waiting > 0) p.platform.serial.Read(port, waiting);
        }
    }

    if (StartsWith(p.core.DisplayMode, "VIEW")) {
        ui::OutlineRows(p, p.core.TextRows, p.core.TextRows, Colour::Cyan);
    }

    if (own && d.FixComplete) {
        float speed = std::floor(static_cast<float>(core::Val(knots))) * 1.151f;
        if (d.metricUnits) speed *= 1.609f;
        if (speed > 0) {
            std::string box =
                course + "\xF8" + core::ZeroPadded(speed, 3) + (d.metricUnits ? "KPH" : "MPH");
            ui::ShowCourseBox(p, box, Colour::Yellow);
        }
    }
    p.core.ProcessingStep = "Finished NMEA";
}

void PostPendingFix(Program& p) {
    auto& d = p.devices;
    p.core.CurrentStation = d.PendingFixStation;
    d.PendingFixStation = -1;
    p.core.CandidateLine = d.PendingFixLine;
    d.PendingFixTime = 0;
    d.PositionSentenceTaken = false;
    core::CommitStation(p);
}

void EndPendingFix(Program& p) {
    auto& d = p.devices;
    d.PendingFixStation = -1;
    d.PendingFixTime = 0;
    d.PositionSentenceTaken = false;
}

void FollowDeletedStation(Program& p, int index) {
    int& pending = p.devices.PendingFixStation;
    if (pending == index) {
        pending = -1;
    } else if (pending > index) {
        pending -= 1;
        if (pending == 0) pending = -1;
    }
}

void FollowSwappedStations(Program& p, int a, int b) {
    int& pending = p.devices.PendingFixStation;
    if (pending == a) {
        pending = b;
    } else if (pending == b) {
        pending = a;
    }
}

void StartOwnFix(Program& p) {
    auto& d = p.devices;
    d.PositionSentenceTaken = false;
    d.FixComplete = false;
}

void ForgetPositionSentence(Program& p) {
    p.devices.PositionSentenceTaken = false;
}

void ForgetVtgCompletion(Program& p) {
    p.devices.VtgCompleted = false;
}

void ForgetDisplacedFix(Program& p) {
    p.devices.PreviousFixStation = -1;
}

void OwnGpsStep(Program& p) {
    auto& d = p.devices;
    int port = transmit::DevicePort(p);
    if (port == 0) return;
    if (core::Elapsed(p.Now(), d.LastGoodFixTime) > p.tnc.GpsReadPeriod) {
        // What waited is old: the cycle reads what the GPS sends from now on.
        std::size_t waiting = p.platform.serial.BytesWaiting(port);
        if (waiting > 0) p.platform.serial.Read(port, waiting);
        d.GpsLine.clear();
        ReadingCycle(p, port);
        return;
    }
    if (StartsWith(p.core.DisplayMode, "SATS")) {
        SatelliteDisplay(p, 2, {});
        return;
    }
    std::size_t waiting = p.platform.serial.BytesWaiting(port);
    if (waiting > 0) p.platform.serial.Read(port, waiting);
    d.GpsLine.clear();
}

void RestartFixPeriod(Program& p, float when) {
    p.devices.LastGoodFixTime = when;
}

bool ReadDevicesOnNextPass(Program& p) {
    auto& d = p.devices;
    d.LastGoodFixTime = 0;
    d.LastDeviceReadTime = 0;
    return d.GpsEnabled || d.SinglePortMode != 0 || p.tnc.HspMode != 0 || d.WxStationKind != 0 ||
           d.DfUnitKind != 0 || d.DfPortMode != 0;
}

}  // namespace devices
