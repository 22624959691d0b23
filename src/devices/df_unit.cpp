// DF units and DF reports. A reading averages the bearings that waited as unit vectors: the
// length of the mean vector is the quality (every bearing alike gives 8, bearings that cancel
// give 0). The report goes into the own station's candidate line, which the caller commits. The
// hunt's own objects (fade points, copies of the own position) are added to the station table
// here. Writes the candidate line, the DF and object counters in DeviceState, the transmit
// schedule of the GPS/WX/DF report, and the objects' station entries.
#include "devices/df_unit.h"

#include <algorithm>
#include <cmath>

#include "core/commit.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "decode/position_text.h"
#include "devices/nmea_gps.h"
#include "maps/map_view.h"
#include "transmit/morse.h"
#include "transmit/own_reports.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace devices {

namespace {

// The unit's own arithmetic: north is a quarter turn from east, one letter is a sixteenth of a
// turn, a radian 57.3 degrees.
constexpr double kQuarterTurn = 1.57068;
constexpr double kLetterStep = 0.3927;
constexpr double kDegreesPerRadian = 57.3;

// Beyond this many waiting characters a unit has been talking to nobody: the oldest go.
constexpr std::size_t kMostWaiting = 254;
constexpr std::size_t kDiscardStep = 80;
constexpr std::size_t kFewWaiting = 8;
constexpr std::size_t kLineWaiting = 6;
constexpr float kNumericReadSeconds = 2;

constexpr float kFirstValidBearing = 361;  // bearings from here on are no bearings
constexpr int kMostHits = 8;
constexpr int kBestQuality = 8;

constexpr std::string_view kNumericTag = "/DSInc DF";
constexpr std::string_view kLetterTag = "/Q3ZAX DF";
constexpr std::string_view kTypedTag = "/DFreport";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char FirstDigit(double value) {
    std::string digits = core::NumberText(std::trunc(value));
    for (char c : digits) {
        if (IsDigit(c)) return c;
    }
    return '0';
}

// The text of a numeric unit's line that holds the bearing: after its "%", or the whole line.
// A line whose text does not begin with a number is no bearing (a unit's start-up banner, a
// line cut by noise), so it is not counted as north.
bool NumericBearing(std::string_view line, double& degrees) {
    int mark = core::InStr(line, "%");
    std::string_view text = core::TrimLeft(mark > 0 ? core::Mid(line, mark + 1) : line);
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return false;
    degrees = core::Val(text);
    return degrees < kFirstValidBearing;
}

// A line of the letter unit on the shared TNC port: letters of its two ranges and nothing else
// but blanks. A TNC's own output always has other characters (a monitor line's ">" and ":").
bool IsLetterLine(std::string_view line) {
    bool any = false;
    for (char c : line) {
        double angle = 0;
        if (c == ' ') continue;
        if (!LetterAngle(c, angle)) return false;
        any = true;
    }
    return any;
}

void AddLetters(BearingSums& sums, std::string_view text) {
    for (char c : text) {
        double angle = 0;
        if (LetterAngle(c, angle)) sums.Add(angle);
    }
}

// The second port: numeric units send lines, the letter unit single characters.
void ReadFromDevicePort(Program& p, BearingSums& sums, int& hits, std::string_view& tag) {
    auto& serial = p.platform.serial;
    int port = transmit::DevicePort(p);
    if (port == 0) return;
    while (serial.BytesWaiting(port) >= kMostWaiting) serial.Read(port, kDiscardStep);
    if (serial.BytesWaiting(port) + p.devices.GpsLine.size() < kFewWaiting) {
        transmit::WaitSeconds(p, 1);
    }
    if (p.devices.DfUnitKind >= kDfDfjr) {
        tag = kNumericTag;
        float start = p.Now();
        std::string line;
        while (core::Elapsed(p.Now(), start) < kNumericReadSeconds &&
               serial.BytesWaiting(port) + p.devices.GpsLine.size() >= kLineWaiting) {
            if (!TakeGpsLine(p, port, line)) {
                core::IdleFor(p, core::SecondsLeft(p.Now(), start, kNumericReadSeconds));
                continue;
            }
            double degrees = 0;
            if (NumericBearing(line, degrees)) sums.Add(BearingAngle(degrees));
        }
        hits = sums.n * 4;
        return;
    }
    tag = kLetterTag;
    // Characters a numeric reading left unfinished come first.
    std::string text;
    text.swap(p.devices.GpsLine);
    text += serial.Read(port, serial.BytesWaiting(port));
    AddLetters(sums, text);
    hits = sums.n;
}

// The TNC port in DFSP mode: the letter unit's lines are taken, every other line and an
// unfinished one stay, in their order, for the monitor-line reader.
void ReadFromTncPort(Program& p, BearingSums& sums, int& hits, std::string_view& tag) {
    tag = kLetterTag;
    if (transmit::TncPort(p) == 0) return;
    transmit::TakeTncPortLines(p, [&sums](std::string_view line) {
        if (!IsLetterLine(line)) return false;
        AddLetters(sums, line);
        return true;
    });
    hits = sums.n;
}

// The GPS/WX/DF report is due at once when the last DF report went out long enough ago.
void DueWhenQuiet(Program& p) {
    auto& d = p.devices;
    float now = p.Now();
    if (core::Elapsed(now, d.LastDfReportTime) > p.transmit.DeviceXmtPeriod) {
        transmit::PositionDueAt(p, now);
        d.LastDfReportTime = now;
    }
}

// An own object to transmit goes out soon and is repeated on the objects' schedule.
void ScheduleObject(Program& p, int index, bool transmit) {
    if (!transmit || index < 1) return;
    core::RepeatObjectNow(p, index, 5);
}

std::string OwnCallText(const Program& p) {
    return p.stations.lines[0].Get(core::CallField);
}

// The own position (the candidate line) as an object, drawn and listed as any new station is.
void CommitOwnObject(Program& p, std::string_view marker) {
    core::StationLine own = p.core.CandidateLine;
    int index = OwnPositionObject(p, own, marker);
    if (index < 1) return;
    p.core.CurrentStation = index;
    p.core.CandidateLine = p.stations.lines[static_cast<std::size_t>(index)];
    p.core.PositionChanged = true;
    core::CommitStation(p);
}

}  // namespace

void BearingSums::Add(double angle) {
    s += std::sin(angle);
    c += std::cos(angle);
    n += 1;
}

double BearingAngle(double degrees) {
    return kQuarterTurn - degrees / kDegreesPerRadian;
}

bool LetterAngle(char letter, double& angle) {
    int code = static_cast<unsigned char>(letter);
    if (code >= 64 && code <= 79) {
        angle = kQuarterTurn - (code - 64) * kLetterStep;
        return true;
    }
    if (code >= 96 && code <= 111) {
        angle = kQuarterTurn - (112 - code) * kLetterStep;
        return true;
    }
    return false;
}

DfSolution SolveBearings(const BearingSums& sums) {
    DfSolution out;
    if (sums.n <= 0) return out;
    double n = sums.n;
    // A hair of tolerance keeps eight equal bearings at quality 8 despite the rounding of the
    // sines and cosines.
    double quality = (sums.s * sums.s + sums.c * sums.c) / (n * n) * 8 + 1e-9;
    out.quality = std::min(static_cast<int>(quality), kBestQuality);
    double ratio = sums.c != 0 ? sums.s / sums.c : (sums.s > 0 ? HUGE_VAL : -HUGE_VAL);
    if (sums.s == 0 && sums.c == 0) ratio = 0;
    double bearing = (sums.c > 0 ? 90 : 270) - std::atan(ratio) * kDegreesPerRadian;
    // The unit's constants put the western half a hundredth of a degree low (a half turn is not
    // quite 180 of its degrees), so the whole part would report 269 for 270: the mean is rounded.
    out.bearing = std::clamp(static_cast<int>(std::lround(bearing)), 0, 360);
    return out;
}

void ReadDfUnit(Program& p, DfSource source) {
    p.core.ProcessingStep = "ReadDfUnit";
    BearingSums sums;
    int hits = 0;
    std::string_view tag = kLetterTag;
    if (source == DfSource::Port) {
        ReadFromDevicePort(p, sums, hits, tag);
    } else {
        ReadFromTncPort(p, sums, hits, tag);
    }
    if (sums.n <= 0) return;
    float period = p.tnc.GpsReadPeriod > 0 ? p.tnc.GpsReadPeriod : 1;
    int hitDigit = std::min(static_cast<int>(static_cast<float>(hits) / period), kMostHits);
    DfSolution solved = SolveBearings(sums);
    DfReportText(p, static_cast<float>(solved.bearing), hitDigit,
                 static_cast<float>(solved.quality), tag, p.core.CandidateLine);
    DueWhenQuiet(p);
}

char DfRangeDigit(float viewRange) {
    if (!(viewRange >= 1)) return '0';
    return FirstDigit(std::log2(static_cast<double>(viewRange)) + 0.00001);
}

void DfReportText(Program& p, float bearing, int hits, float quality, std::string_view tag,
                  core::StationLine& line) {
    bearing += p.devices.OwnHeading;
    if (bearing > 360) bearing -= 360;
    if (bearing == 0) bearing = 1;
    std::string text = core::ZeroPadded(bearing, 3) + "/" + FirstDigit(hits) +
                       DfRangeDigit(p.maps.view.viewRange) + FirstDigit(quality);
    line.PutAt(core::SymCodeColumn, '\\');
    line.Put(45, "/" + text + std::string(tag));
    ui::ShowTopMessage(p, "DF Bearing and Hits-Quality = " + text, Colour::LightMagenta);
    // A moving station in single-port mode leaves a trail of where each bearing was taken.
    if (p.devices.SinglePortMode != kSinglePortOff &&
        core::Val(line.GetView(core::SpeedText)) != 0) {
        OwnPositionObject(p, line, " *");
    }
}

void NoteVehicleHeading(Program& p, float heading) {
    p.devices.OwnHeading = heading;
}

std::string ConvertHeading(Program& p, std::string_view text) {
    char last = text.empty() ? ' ' : text.back();
    double value = core::Val(text);
    if (last == 'R') {
        if (p.devices.OwnHeading == 0) {
            ui::ShowPrompt(p, "", "Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!");
            transmit::SoundCue(p, 1);
            transmit::WaitSeconds(p, 2);
            value = 0;
        } else {
            value += p.devices.OwnHeading;
        }
    } else if (last == 'M') {
        value += p.devices.MagVariation;
    }
    if (value > 360) value -= 360;
    return core::ZeroPadded(static_cast<float>(value), 3);
}

DfEntry DfBearingDialog(Program& p, core::StationLine& line) {
    std::string answer =
        ui::AskText(p, "0", "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)").result;
    if (answer == "0") {
        transmit::EnterPhg(p, transmit::PhgKind::Dfs, line);
        line.Put(45, "/       /");
        return DfEntry::Omni;
    }
    if (answer.empty()) return DfEntry::Nothing;
    std::string bearing = ConvertHeading(p, answer);
    if (bearing == "000") return DfEntry::Nothing;
    std::string quality = ui::AskKey(p, "Enter Quality (1 to 8) [8]");
    if (quality.empty()) quality = "8";
    if (quality.size() != 1 || !IsDigit(quality[0])) quality = "?";
    line.PutAt(core::SymCodeColumn, '\\');
    line.Put(45, "/" + bearing + "/9" + DfRangeDigit(p.maps.view.viewRange) + quality +
                     std::string(kTypedTag));
    return DfEntry::Bearing;
}

void InputDf(Program& p) {
    p.core.CurrentStation = 0;
    DfEntry entry = DfBearingDialog(p, p.core.CandidateLine);
    if (entry == DfEntry::Nothing) return;
    if (entry == DfEntry::Bearing) {
        float now = p.Now();
        p.devices.LastDfReportTime = now;
        transmit::RestartPosition(p, 5, now);
    }
    p.core.PositionChanged = true;
    core::CommitStation(p);
    // The cursor goes back on top of the own symbol just drawn.
    maps::EraseCursor(p);
    maps::DrawCursor(p);
}

void TakeDfJrLine(Program& p, std::string_view line) {
    int mark = core::CharAt(line, 1) == '%' ? 1 : 2;
    auto bearing = static_cast<float>(core::Val(core::Mid(line, mark + 1, 3)));
    auto quality = static_cast<float>(core::Val(core::Mid(line, mark + 5, 1)));
    auto& dev = p.devices;
    if (bearing == dev.LastDfBearing) return;
    float now = p.Now();
    if (core::Elapsed(now, dev.LastDfReportTime) > p.transmit.DeviceXmtPeriod) {
        transmit::PositionDueAt(p, now);
        dev.LastDfReportTime = now;
    }
    dev.LastDfBearing = bearing;
    p.core.CurrentStation = 0;
    p.core.CandidateLine = p.stations.lines[0];
    DfReportText(p, bearing, 1, quality, "/DFjr", p.core.CandidateLine);
    p.core.PositionChanged = true;
}

std::string CallLetters(std::string_view call) {
    std::string_view trimmed = core::TrimRight(call);
    int dash = core::InStr(trimmed, "-");
    int end = dash >= 5 && dash <= 7 ? dash : static_cast<int>(trimmed.size()) + 1;
    int start = std::max(end - 3, 1);
    return std::string(core::Mid(trimmed, start, end - start));
}

void FadePoint(Program& p) {
    DfFadeConfig& fade = p.devices.fade;
    if (ui::AskKey(p, "New Antenna or Rcvr configuration (Y/N)?  [N]") == "Y") {
        // After "Z" the letters begin again at "A".
        fade.letterIndex = (fade.letterIndex + 1) % 26;
        fade.pointNumber = 0;
    }
    fade.pointNumber = (fade.pointNumber + 1) % 10;
    std::string name = "(" + CallLetters(OwnCallText(p)) + ")";
    name += static_cast<char>('A' + fade.letterIndex);
    name += static_cast<char>('0' + fade.pointNumber);
    name = core::PadRight(name, 9);
    const auto& v = p.maps.view;
    core::StationLine line(name + " +" + p.core.ZuluStamp +
                           decode::PositionText(v.cursorLat, v.cursorLon, '/') + "/Fade point");
    core::FindStation(p, name);
    if (p.core.CurrentStation < 1) core::AddStation(p, name);
    int index = p.core.CurrentStation;
    if (index < 1) return;
    p.core.CandidateLine = line;
    p.core.PositionChanged = true;
    core::CommitStation(p);
    ScheduleObject(p, index, true);
}

int OwnPositionObject(Program& p, const core::StationLine& line, std::string_view marker) {
    auto& d = p.devices;
    d.OwnObjectCounter += 1;
    // The name fills the call field, so that the marker lands on the mark and report-type columns.
    std::string name =
        core::PadRight(CallLetters(OwnCallText(p)) + core::NumberText(d.OwnObjectCounter), 9);
    int current = p.core.CurrentStation;
    core::AddStation(p, name);
    int index = p.core.CurrentStation;
    p.core.CurrentStation = current;
    if (index < 1) return -1;
    core::StationLine object(name + std::string(marker) + std::string(core::Mid(line.View(), 12)));
    object.Put(42, "000");
    core::RewriteEntry(p, index, object);
    ScheduleObject(p, index, marker == " +");
    return index;
}

void InputSavePosition(Program& p) {
    CommitOwnObject(p, " *");
}

void InputUploadPosition(Program& p) {
    CommitOwnObject(p, " +");
}

}  // namespace devices
