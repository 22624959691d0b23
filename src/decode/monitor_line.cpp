// Monitor lines from the TNC: the VIEW ring, the bottom-row echo, the lines that are not packets
// (GPS sentences, DF output, DX-cluster mail, the connect notice), the header split with its
// filters, the sender's entry, duplicate suppression and the dispatch on the data type. Writes
// DecodeState (tag, duplicate memory, the packet facts), the sender's path record and hour
// counts, and hands positions to the commit through CandidateLine and PositionChanged.
//
// The cheap rejections (length, header, path limit, duplicates) come before any search of the
// station table, and the line is worked on in one reused buffer, so that a busy channel costs
// little.
#include "decode/monitor_line.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/commit.h"
#include "core/number_text.h"
#include "core/own_echo.h"
#include "core/program.h"
#include "core/waiting.h"
#include "decode/dx_grid_reports.h"
#include "decode/kwx_position.h"
#include "decode/objects_status_queries.h"
#include "decode/plain_position.h"
#include "devices/df_unit.h"
#include "devices/nmea_gps.h"
#include "devices/weather_station.h"
#include "messaging/incoming_messages.h"
#include "platform/ascii.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/help_print.h"
#include "ui/hooked_station.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace decode {

namespace {

using core::CharAt;
using core::InStr;
using core::Left;
using core::Mid;
using core::StartsWith;

constexpr int kLongestLine = 165;
constexpr int kViewSlots = 13;
constexpr float kDuplicateSeconds = 8;
// The name and a blank stand where the source was once an object's line is rewritten.
constexpr int kObjectSourceEnd = 10;
// Where a DX cluster's mail heading has its "-" and its "Z ".
constexpr int kMailDashColumn = 37;
constexpr int kMailZoneColumn = 46;
constexpr std::string_view kJunkNotice = "Embedded Ctrl-Chars.  Packet not displayed";

// Destinations whose first two characters mark a ZOLT packet; "ZO" is the program's own
// destination prefix "ZOL".
// clang-format off
constexpr std::array<std::string_view, 31> kZoltDestinations = {
    "AC", "AI", "AN", "BE", "ID", "CQ", "DF", "DR", "DX", "GP", "JA", "MA", "MI", "NE", "NA", "PH",
    "RA", "QS", "QT", "SA", "SI", "SK", "SP", "SY", "TC", "TE", "TR", "WI", "WX", "ZI", "ZO",
};
// clang-format on

// The same table as one bit per pair of capitals, so that every packet's test is one lookup.
constexpr std::array<std::uint32_t, 26> kZoltDestinationBits = [] {
    std::array<std::uint32_t, 26> bits{};
    for (std::string_view pair : kZoltDestinations) {
        bits[static_cast<std::size_t>(pair[0] - 'A')] |= std::uint32_t{1} << (pair[1] - 'A');
    }
    return bits;
}();

using platform::Upper;

int Length(std::string_view s) {
    return static_cast<int>(s.size());
}

std::string_view OwnCall(const Program& p) {
    return p.stations.lines[0].GetView(core::CallField);
}

bool BottomRowShown(Program& p) {
    if (p.tnc.HspMode == transmit::kHspOff) return true;
    int port = transmit::TncPort(p);
    return port != 0 && p.platform.serial.Dtr(port);
}

bool IsFlag(char ch) {
    return ch == '*' || ch == '_' || ch == '-';
}

// The VIEW page scrolls: every new line enters on the prompt row and the older ones move up.
void ViewPrint(Program& p, std::string_view text) {
    int row = p.core.TextRows - 1;
    p.screen.ScrollUp(1, row);
    p.screen.Print(row, 1, core::PadRight(text, 80), p.ui.ForegroundColour);
}

// The master relay: a frame naming the relay alias (or sent to "AIR") is carried on at once,
// with the own call in place of the alias.
void MasterRelay(Program& p, std::string_view line) {
    const std::string& alias = p.decode.RelayAlias;
    if (alias.empty()) return;
    std::string key = "," + alias;
    int found = InStr(4, line, key);
    int keep = found;
    bool air = false;
    if (found == 0) {
        found = InStr(4, line, ">AIR:");
        keep = found + 3;
        air = true;
    }
    if (found == 0) return;
    int colon = InStr(found + 1, line, ":");
    if (colon == 0) return;
    std::string frame = "}";
    frame.append(Left(line, keep));
    if (air) frame.push_back(',');
    frame.append(core::TrimRight(OwnCall(p)));
    frame.push_back('*');
    frame.append(Mid(line, colon));
    transmit::SendFrame(p, 1, frame);
}

// GPS sentences and DF output that share the TNC port. True when the line was one of them.
bool NonPacketLine(Program& p, std::string_view line) {
    const auto& dev = p.devices;
    int n = Length(line);
    if (dev.SinglePortMode != devices::kSinglePortOff && !dev.GpsOff && dev.PendingFixTime == 0 &&
        CharAt(line, 1) == '$' && CharAt(line, 7) == ',') {
        p.core.CurrentStation = 0;
        devices::StartOwnFix(p);
        devices::ParseNmeaSentence(p, line, 0, OwnCall(p), p.core.CandidateLine);
        return true;
    }
    if (dev.DfPortMode == devices::kDfPortInLine && n < 12 &&
        (CharAt(line, 1) == '%' || CharAt(line, 2) == '%')) {
        devices::TakeDfJrLine(p, line);
        return true;
    }
    if (dev.PendingFixStation > -1 && Mid(line, 4, 4) == "VTG,") {
        p.decode.StatusPrefix = "LN2:";
        int station = dev.PendingFixStation;
        p.core.CurrentStation = station;
        std::string_view call =
            station <= core::kStationCapacity
                ? p.stations.lines[static_cast<std::size_t>(station)].GetView(core::CallField)
                : std::string_view();
        devices::ParseNmeaSentence(p, line, 0, call, p.core.CandidateLine);
        return true;
    }
    return false;
}

// Where a DX cluster's mail heading has its marks: the first "-" from column 37 and the first
// "Z " from column 46, in the line as it was before any rewrite. They are looked for only when
// needed: before the first rewrite, or at the test after the header.
struct MailMarks {
    bool found = false;
    int dash = 0;
    int zone = 0;
    void Find(std::string_view line) {
        if (found) return;
        found = true;
        dash = InStr(kMailDashColumn, line, "-");
        zone = InStr(kMailZoneColumn, line, "Z ");
    }
    // Whether the marks lie at the columns given (in the line before any rewrite; line is that
    // line when no rewrite has happened yet).
    bool At(std::string_view line, int dashColumn, int zoneColumn) {
        if (!found) {
            // The marks must at least stand there; only then is the line searched.
            if (CharAt(line, dashColumn) != '-' || CharAt(line, zoneColumn) != 'Z' ||
                CharAt(line, zoneColumn + 1) != ' ') {
                return false;
            }
            Find(line);
        }
        return dash == dashColumn && zone == zoneColumn;
    }
};

// The header of a packet as split from the line.
struct Header {
    int s = 0;  // source end
    int c = 0;  // data colon
    int n = 0;  // line length
    int firstStar = 0;
};

// The header's marks: the first ":" from position 7 (the data colon), the first ">" from
// position 4 and the first "*". Only a star before the data colon matters to the rules, so a
// star found only in the data counts as none.
Header SplitHeader(std::string_view line) {
    Header h;
    h.n = Length(line);
    h.c = InStr(7, line, ":");
    std::string_view header = h.c > 0 ? Left(line, h.c) : line;
    int gt = InStr(4, header, ">");
    h.firstStar = InStr(header, "*");
    if (gt == 0 && h.c != 0) {
        // A ">" only after the colon: the header is malformed, but its star is still the first
        // of the whole line.
        gt = InStr(h.c + 1, line, ">");
        if (h.firstStar == 0) h.firstStar = InStr(line, "*");
    }
    h.s = gt - 1;
    return h;
}

// Unwraps carried packets ("}" + a complete inner packet), one level per pass, so that the inner
// packet is decoded; its header becomes the inner header, ",", and the carrier's destination and
// path. False when the header has no usable source end.
bool ReadHeader(Program& p, std::string& line, Header& h, MailMarks& mail) {
    auto& d = p.decode;
    for (;;) {
        h = SplitHeader(line);
        if (h.s < 3 || h.s > 10) {
            d.StatusPrefix = "No>:";
            return false;
        }
        int sourceLength = h.firstStar == h.s ? h.s - 1 : h.s;
        d.Source = Left(line, sourceLength);
        d.SourceCall = core::CallText(d.Source);
        if (h.c == 0 || CharAt(line, h.c + 1) != '}') return true;
        int inner = InStr(h.c + 9, line, ":");
        if (inner == 0) return true;
        mail.Find(line);
        std::string unwrapped;
        unwrapped.reserve(line.size());
        unwrapped.append(Mid(line, h.c + 2, inner - h.c - 2));
        unwrapped.push_back(',');
        unwrapped.append(Mid(line, h.s + 1, h.c - h.s));
        unwrapped.append(Mid(line, inner + 1));
        line.assign(unwrapped);
    }
}

// The station's own packet heard back. True when decoding stops here.
bool OwnPacket(Program& p, std::string_view line, const Header& h) {
    auto& d = p.decode;
    if (!core::HoldsCall(p.stations.lines[0].Line(), d.SourceCall)) return false;
    d.StatusPrefix = "My:";
    float now = p.Now();
    d.OwnEchoTime = now;
    if (p.devices.SinglePortMode == devices::kSinglePortOwnGps && CharAt(line, h.c + 1) == '$') {
        d.StatusPrefix = "MY$";
    }
    auto& tx = p.transmit;
    if (tx.SpaceMode && h.firstStar > h.s + 2 && h.firstStar < h.c) {
        core::OwnPacketDigipeated(p, now);
        ui::ShowPromptLine(p, " YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ",
                           Colour::LightMagenta);
        transmit::SendMorse(p, "HI HI HI");
        transmit::HoldBackOwnReports(p, p.Now());  // the cue took its time
    }
    return d.StatusPrefix != "MY$";
}

// The destination: from s + 2 up to the first character below "0" from s + 4 on, at most six
// characters and never past the data colon.
std::string_view DestinationText(std::string_view line, const Header& h) {
    int first = h.s + 2;
    int end = h.n + 1;
    // The positions looked at are kept within the line, so that they can be read directly.
    int last = std::min(h.n, Length(line));
    for (int k = std::max(h.s + 4, 1); k <= last; ++k) {
        if (static_cast<unsigned char>(line[static_cast<std::size_t>(k - 1)]) < '0') {
            end = k;
            break;
        }
    }
    int length = std::min({end - first, 6, h.c - first});
    return Mid(line, first, length);
}

bool ZoltDestination(std::string_view destination) {
    if (destination.size() < 2) return false;
    char first = destination[0];
    char second = destination[1];
    if (first < 'A' || first > 'Z' || second < 'A' || second > 'Z') return false;
    return (kZoltDestinationBits[static_cast<std::size_t>(first - 'A')] >> (second - 'A') & 1) != 0;
}

// Whether the packet is taken as ZOLT (before the destination-encoded forms).
bool Accepted(Program& p, std::string_view line, const Header& h, bool zolt) {
    auto& d = p.decode;
    std::string_view destination = d.Destination.View();
    std::string_view data = Mid(line, h.c + 1);
    if (ZoltDestination(destination)) zolt = true;
    if (d.SpecialMode || !d.AltNetAddress.empty() || d.GameActive) {
        zolt = true;
        bool ownNet = !d.AltNetAddress.empty() && StartsWith(destination, d.AltNetAddress);
        if (!ownNet && !StartsWith(destination, "SP") && InStr(h.c, line, OwnCall(p)) == 0 &&
            InStr(h.c + 10, line, ":ACK") == 0) {
            if (StartsWith(destination, "GA")) {
                d.HisMove = static_cast<int>(core::Val(Mid(line, h.c + 34, 4)));
                ui::ShowRightNote(
                    p, "My Move #" + core::Str(d.MyMove) + "    His #" + core::Str(d.HisMove),
                    Colour::Yellow);
            } else {
                zolt = false;
            }
        }
    }
    if (StartsWith(data, "DX")) zolt = true;
    if (p.transmit.SpaceMode || p.tnc.MeteorScatter || !d.ZoltOnly || StartsWith(data, "]")) {
        zolt = true;
    }
    return zolt;
}

// The destination-encoded (Kwx) kinds, from the data-type character or data position 10.
std::string_view KwxKind(std::string_view line, int c) {
    switch (static_cast<unsigned char>(CharAt(line, c + 1))) {
        case 29:
            return "Kwx-b";
        case 96:
            return "Kwx-E";
        case 28:
            return "Old-b";
        case 39:
            return "Old-E";
        default:
            break;
    }
    if (CharAt(line, c + 10) == '>') return "TH-D7";
    return {};
}

// A "!" in the first 40 data characters with a "." five places later: a complete "!" report.
bool FirstBangReport(std::string_view line, int c) {
    int k = InStr(c, Left(line, c + 39), "!");
    return k != 0 && CharAt(line, k + 5) == '.';
}

bool UpperStarts(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Upper(s[i]) != prefix[i]) return false;
    }
    return true;
}

// The raw weather-station records: the record kind, and how far after the data colon the record
// starts (the colon stands in for the line feed a station's own records begin with).
int RawWeatherKind(std::string_view data, int& skip) {
    int length = Length(data);
    skip = 0;
    if ((length == 42 || length == 46 || length == 50) && StartsWith(data, "!!")) return 42;
    if (length == 14 && (StartsWith(data, "#") || StartsWith(data, "*"))) return 14;
    if ((length == 49 || length == 53 || length == 57) && StartsWith(data, "$ULT")) {
        skip = 3;
        return 49;
    }
    return 0;
}

// The sender's entry now: its index may have moved when a decoder added an entry to a full
// table, so it is checked against the call and looked up again in that case.
int LiveSender(const Program& p) {
    const auto& d = p.decode;
    const auto& t = p.stations;
    int index = d.SenderIndex;
    if (index < 0) return -1;
    const core::CallText& call = d.SourceCall;
    if (index <= t.StationCount &&
        core::HoldsCall(t.lines[static_cast<std::size_t>(index)], call)) {
        return index;
    }
    return t.lines.FindCall(0, t.StationCount, call);
}

// The reports, in the order of the dispatch table: objects and items, positions, grid squares,
// NMEA sentences, and the text entry for whatever gave no position.
void DispatchReport(Program& p, std::string& line, int s, int c, bool kwx) {
    auto& d = p.decode;
    char t = CharAt(line, c + 1);
    if (t == ')' && InStr(c + 1, line, "!") > 0 && RewriteItem(p, line, c)) t = CharAt(line, c + 1);

    // The object rows. The flag repair before the dispatch has already turned a killed "_" into
    // "-", so either stands for a killed object here.
    bool object = false;
    ObjectForm form = ObjectForm::New;
    if (t == ';' && IsFlag(CharAt(line, c + 11))) {
        object = true;
    } else if (IsFlag(CharAt(line, c + 10))) {
        object = true;
        form = ObjectForm::Older;
    }
    if (object) {
        int objectColon = DecodeObject(p, line, s, c, d.Source, form);
        if (objectColon > 0) {
            d.ReportName = core::CallText(Left(line, 9));
            d.SourceEnd = kObjectSourceEnd;
            d.DataColon = objectColon;
            DecodePosition(p, line, kObjectSourceEnd, objectColon, CharAt(line, objectColon + 1));
            return;
        }
        if (d.TextListFlag) return;
    }

    bool position = false;
    auto& tx = p.transmit;
    if (t == '_' && !d.SenderAdded) {
        position = DecodePosition(p, line, s, c, t);
    } else if (t == '!' || t == '=' || FirstBangReport(line, c)) {
        position = DecodePosition(p, line, s, c, t);
    } else if (t == '@' || t == '/' || t == '*' || t == '-') {
        position = DecodePosition(p, line, s, c, t);
    } else if (t == '[' || t == ']' || t == '>' || tx.SpaceMode || p.tnc.MeteorScatter) {
        position = GridSquareReport(p, line, s, c);
    } else if (t == '$') {
        int index = p.core.CurrentStation;
        std::string_view call =
            index >= 0 && index <= core::kStationCapacity
                ? p.stations.lines[static_cast<std::size_t>(index)].GetView(core::CallField)
                : std::string_view();
        // The parser is given the whole line: where the "$" stands tells a sentence heard in a
        // packet from one the own GPS gave.
        devices::ParseNmeaSentence(p, line, c, call, p.core.CandidateLine);
        position = p.core.PositionChanged || (index >= 0 && p.devices.PendingFixStation == index);
    }
    if (position || d.TextListFlag) return;
    p.core.ProcessingStep = "doltst";
    std::string_view text = kwx ? std::string_view(d.KwxStatusText) : Mid(line, c + 1, 63);
    RecordText(p, d.Source, text);
}

// The dispatch on the data: control forms, raw weather, the watch list, the flag repair, the
// hour counts, messages and then the reports.
void Dispatch(Program& p, std::string& line, int s, int c, bool kwx) {
    auto& d = p.decode;
    std::string_view data = Mid(line, c + 1);
    // The control forms begin "?", "P" or "D", or have "ZOLTM>" after the type character.
    char first = CharAt(data, 1);
    if (first == '?' && UpperStarts(data, "?ZOLT?")) {
        AnswerQuery(p, line, c, d.Source, 1);
        return;
    }
    if (first == '?' && StartsWith(data, "?WX?") &&
        p.stations.lines[0].At(core::SymCodeColumn) == '_') {
        AnswerWeatherQuery(p);
        return;
    }
    if (CharAt(data, 2) == 'Z' && Mid(data, 2, 6) == "ZOLTM>" && NetMinimize(p, line, c)) return;
    if ((first == 'P' || first == '?') &&
        (StartsWith(data, "Ping! ") || StartsWith(data, "?CQ?")) && CqCue(p)) {
        return;
    }
    if (first == 'D' && StartsWith(data, "DX de ")) {
        DecodeDxSpot(p, line, c);
        return;
    }
    int skip = 0;
    if (int kind = RawWeatherKind(data, skip); kind != 0) {
        devices::ReceivedWxRecord(p, p.core.CurrentStation, line, c + skip, kind);
        return;
    }
    if (p.transmit.AutoSpace && !d.WatchList.empty() &&
        InStr(d.WatchList, Left(d.Source.View(), 5)) > 0) {
        core::WatchedStationHeardAt(p, p.Now());
    }
    // A killed object's "_" flag would otherwise read as the weather type.
    if (CharAt(line, c + 10) == '_') line[static_cast<std::size_t>(c + 9)] = '-';
    if (CharAt(line, c + 11) == '_') line[static_cast<std::size_t>(c + 10)] = '-';
    if (d.SenderIndex > 0) core::CountPacket(p, d.SenderIndex);

    char t = CharAt(line, c + 1);
    if (t == ':' && CharAt(line, c + 11) == ':') {
        messaging::HandleMessage(p, line, c + 1);
        return;
    }
    if (CharAt(line, c + 10) == ':' &&
        (Mid(line, c + 7, 3) == "   " || Mid(line, c + 4, 4).find('-') != std::string_view::npos ||
         StartsWith(data, "BLN"))) {
        messaging::HandleMessage(p, line, c);
        return;
    }
    DispatchReport(p, line, s, c, kwx);
}

// Steps from the header on; returns where decoding stops.
void DecodePacket(Program& p, std::string& line, MailMarks& mail) {
    auto& d = p.decode;
    d.StatusPrefix = "To?";
    Header h;
    if (!ReadHeader(p, line, h, mail)) return;
    if (OwnPacket(p, line, h)) return;

    bool weakSignal = p.transmit.SpaceMode || p.tnc.MeteorScatter;
    if (h.c < 7 || h.c < h.s + 3 || (h.c > h.n - 3 && !weakSignal)) {
        d.StatusPrefix = "Hdr?";
        return;
    }
    if (d.PathLimit != 0 &&
        h.firstStar<h.c&& static_cast<float>(h.firstStar)> static_cast<float>(h.s + 8) +
            d.PathLimit) {
        d.StatusPrefix = ">>>*";
        return;
    }
    if (d.HfGateFilter && InStr(h.s, line, "GATE") > 0) {
        d.StatusPrefix = "GFL*";
        int row = p.core.TextRows - 1;
        ui::OutlineRows(p, row, row, Colour::LightRed);
        return;
    }
    // The AEA monitor format lists the digipeaters before the destination, each ended by ">".
    if (p.tnc.TncType == transmit::kTncAea) {
        for (int k = InStr(h.s + 3, line, ">"); k > 0 && k < h.c; k = InStr(h.s + 3, line, ">")) {
            h.s = k - 1;
        }
    }
    d.Destination = core::CallText(DestinationText(line, h));
    d.SourceEnd = h.s;
    d.DataColon = h.c;

    bool zolt = false;
    if (d.Destination.View() == "DGPS     ") {
        devices::RelayDgps(p, Mid(line, h.c + 1));
        if (CharAt(line, h.c + 20) == '.') zolt = true;
    }
    zolt = Accepted(p, line, h, zolt);
    // A DX cluster's mail heading as the data; read before a destination-encoded report is
    // rewritten.
    bool dxMail = mail.At(line, h.c + kMailDashColumn, h.c + kMailZoneColumn);

    bool kwx = false;
    if (h.n >= h.c + 8) {
        std::string_view kind = KwxKind(line, h.c);
        if (!kind.empty()) {
            DecodeKwx(p, Mid(line, h.s + 2, 6), line, h.c, kind, d.KwxStatusText);
            kwx = true;
            zolt = true;
            h.n = Length(line);
        }
    }
    if (!zolt) {
        d.StatusPrefix = "To?";
        return;
    }
    d.StatusPrefix = "OK-";
    if (dxMail) {
        messaging::RecordTraffic(p, line, "DXmail", h.c - 10);
        return;
    }

    // Duplicates: the same sender and type within 8 s; messages and objects never count.
    char t = CharAt(line, h.c + 1);
    float now = d.LastLineTime;
    if (core::Elapsed(now, d.LastSenderTime) > kDuplicateSeconds) d.LastTypeChar = 0;
    if (d.Source == d.LastSender && d.LastTypeChar == t && t != '\0' && t != ':' && t != ';') {
        d.StatusPrefix = "DUP:";
        return;
    }
    d.LastTypeChar = t;
    d.LastSender = d.Source;
    d.LastSenderTime = now;

    // The sender's entry.
    core::FindStation(p, d.SourceCall);
    int index = p.core.CurrentStation;
    if (index < 0 && t == '-') {
        d.StatusPrefix = "Kll:";
        return;
    }
    if (index >= 0) {
        d.SenderLineBefore = p.stations.lines[static_cast<std::size_t>(index)];
        d.SenderPathBefore = p.stations.paths[static_cast<std::size_t>(index)];
        d.SenderIndex = index;
        if (InStr(h.s, Left(line, h.c), "BOX") > 0 && PlaceInVicinity(p, line, h.s)) {
            d.VicinityFound = true;
        }
    } else {
        core::AddStation(p, d.Source);
        index = p.core.CurrentStation;
        d.SenderIndex = index;
        d.SenderAdded = true;
        PlaceInVicinity(p, line, h.s);
    }
    if (StartsWith(d.Destination.View(), "SPCL") && index >= 0) {
        core::MarkStation(p, index, 'S');
    }
    if (CharAt(line, h.c + 1) == '*' && CharAt(line, h.c + 2) == '*') {
        line[static_cast<std::size_t>(h.c)] = '>';
    }
    d.ReportName = d.SourceCall;

    // The header as accepted, for the path record once the data is dispatched (a decoder may
    // rewrite the line).
    core::FixedText<50> path;
    path.Put(2, Left(line, h.c));
    bool direct =
        h.firstStar == 0 || (h.firstStar <= h.s && InStr(h.s + 1, Left(line, h.c), "*") == 0);
    bool killFlag = CharAt(line, h.c + 10) == '_';

    Dispatch(p, line, h.s, h.c, kwx);

    int sender = LiveSender(p);
    d.SenderIndex = sender;
    if (sender > 0 && !killFlag) {
        core::RecordPath(p, sender, path, direct);
    }
}

bool CommitChanges(Program& p, int index, const core::StationLine& candidate) {
    if (index < 0 || index > core::kStationCapacity) return false;
    const core::StationLine& stored = p.stations.lines[static_cast<std::size_t>(index)];
    core::StationLine before = stored;
    p.core.CurrentStation = index;
    // The decoded station's candidate is CandidateLine itself.
    if (&candidate != &p.core.CandidateLine) p.core.CandidateLine = candidate;
    core::CommitStation(p);
    return !(p.stations.lines[static_cast<std::size_t>(index)] == before);
}

// The station the line changed: the one whose stored line a commit changed, else the sender
// when the line created its entry or changed its station line or path record, else the entry a
// GPS fix commit changed.
int ChangedStation(const Program& p, int committed, int fixCommitted) {
    if (committed >= 0) return committed;
    const auto& d = p.decode;
    // The path record step has checked the index; commits delete no entry.
    int sender = d.SenderIndex;
    if (sender >= 0) {
        const auto& t = p.stations;
        auto i = static_cast<std::size_t>(sender);
        if (d.SenderAdded || !(t.lines[i] == d.SenderLineBefore) ||
            !(t.paths[i] == d.SenderPathBefore)) {
            return sender;
        }
    }
    return fixCommitted;
}

}  // namespace

void ShowPacketLine(Program& p, int column, std::string_view text) {
    if (p.core.TextScreenOn || p.stations.SelectedStation >= 0 || p.maps.HeldDisplay ||
        StartsWith(p.core.DisplayMode, "VIEW")) {
        return;
    }
    if (column > 2) ui::ShowBottomLine(p, "", Colour::Black);
    if (p.decode.JunkFilter && std::any_of(text.begin(), text.end(), [](char ch) {
            return static_cast<unsigned char>(ch) < ' ';
        })) {
        text = kJunkNotice;
    }
    int room = 80 - column;
    if (room <= 0 || column < 1) return;
    p.screen.Print(p.core.TextRows, column, Left(text, room), p.ui.ForegroundColour);
}

void ShowViewBuffer(Program& p) {
    auto& d = p.decode;
    d.ViewShowsData = ui::AskKey(p, "View PATHS or DATA") == "D";
    p.core.DisplayMode = "VIEW";
    ui::ClearTextPage(p);
    int row = p.core.TextRows - 1;
    p.screen.Print(row, 1, " *** LAST 12 packets in VIEW BUFFER:", p.ui.ForegroundColour);
    ui::OutlineRows(p, row, row, Colour::LightRed);
    for (int i = 0; i < kViewSlots; ++i) {
        const std::string& slot =
            d.ViewRing[static_cast<std::size_t>((d.ViewRingNext + i) % kViewSlots)];
        std::string text = " ";
        text.append(Left(slot, 79));
        ViewPrint(p, text);
    }
}

void DecodeMonitorLine(Program& p, std::string& line) {
    auto& d = p.decode;
    p.core.ProcessingStep = "In DoRcvPkt";
    d.StatusPrefix = "Hrd:";
    if (&line != &d.MonitorLine) d.MonitorLine.assign(line);
    d.SenderIndex = -1;
    d.SenderAdded = false;
    d.VicinityFound = false;
    d.KwxStatusText.clear();
    d.KwxEmergency = false;

    // A port tag: the first three characters stand somewhere in "p1 p2 ". Only a line that starts
    // with one of its characters can have one (and an empty line has nothing to drop).
    char first = line.empty() ? '\0' : line[0];
    bool portTag = first == 'p' || first == '1' || first == '2' || first == ' ';
    if (portTag && InStr("p1 p2 ", Left(line, 3)) > 0) {
        line.erase(0, std::min<std::size_t>(3, line.size()));
    }
    // Leading junk: only a blank, a digit, a capital or one of "@$%*" may start a line.
    std::size_t drop = 0;
    std::size_t most = line.empty() ? 0 : line.size() - 1;
    while (drop < most) {
        char ch = line[drop];
        bool keeps = ch == ' ' || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') ||
                     ch == '@' || ch == '$' || ch == '%' || ch == '*';
        if (keeps) break;
        ++drop;
    }
    line.erase(0, drop);

    MasterRelay(p, line);

    if (StartsWith(p.core.DisplayMode, "VIEW")) {
        if (d.ViewShowsData) {
            std::string text(Left(line, 9));
            int colon = InStr(7, line, ":");
            if (colon > 0) text.append(Mid(line, colon, 70));
            ViewPrint(p, text);
        } else {
            ViewPrint(p, Left(line, 79));
        }
    } else {
        d.ViewShowsData = false;
    }
    if (Length(line) > 12 && BottomRowShown(p)) ShowPacketLine(p, 6, line);

    if (StartsWith(line, "*** CON") && !p.core.TextScreenOn) {
        transmit::TncTerminal(p, 'T', line);
    } else if (Length(line) > kLongestLine) {
        d.StatusPrefix = "Long";
    } else if (!NonPacketLine(p, line) && !StartsWith(line, "$")) {
        // A DX cluster's mail heading arrives without a header: it is given the last sender's.
        MailMarks mail;
        if (mail.At(line, kMailDashColumn, kMailZoneColumn)) {
            line.insert(0, std::string(d.LastSender.View()) + ">DXmail:");
        }
        DecodePacket(p, line, mail);
    }

    if (Length(line) > 12 && BottomRowShown(p)) ShowPacketLine(p, 2, d.StatusPrefix);
    int current = p.core.CurrentStation;
    if (current >= 0 && current == p.stations.HookedStation) ui::RefreshHookedDisplay(p);
    p.core.ProcessingStep = "Finished RcvPkt";
}

void ProcessMonitorLine(Program& p, std::string_view raw) {
    auto& d = p.decode;
    const auto& dev = p.devices;
    core::ForgetNewStation(p);
    p.core.PositionChanged = false;
    d.TextListFlag = false;
    devices::ForgetVtgCompletion(p);
    d.StatusPrefix = "Hrd:";
    d.ChangedStation = -1;

    std::string& line = d.MonitorLine;
    // Cleared and appended rather than assigned: the buffer keeps its room either way, and the
    // append has none of the overlap handling an assign goes through for every line.
    line.clear();
    line.append(raw);
    if (line.find('\n') != std::string::npos) std::erase(line, '\n');
    d.LastLineTime = p.Now();

    if (StartsWith(p.core.DisplayMode, "SATS") && dev.SinglePortMode != devices::kSinglePortOff) {
        devices::SatelliteDisplay(p, 1, line);
        return;
    }
    if (p.tnc.ModemRemote) {
        transmit::ModemLineReceived(p, line);
        return;
    }
    if (line.size() > 2) {
        d.ViewRing[static_cast<std::size_t>(d.ViewRingNext)].assign(line);
        // The slot was just written, so the index is one of the ring's: a compare turns it.
        d.ViewRingNext = d.ViewRingNext + 1 == kViewSlots ? 0 : d.ViewRingNext + 1;
    }
    devices::ForgetDisplacedFix(p);
    d.PacketTotal += 1;
    DecodeMonitorLine(p, line);

    int decoded = p.core.CurrentStation;
    bool changed = p.core.PositionChanged;
    int fixCommitted = -1;
    if (dev.PreviousFixStation > -1 || dev.VtgCompleted) {
        core::StationLine candidate = p.core.CandidateLine;
        if (dev.PreviousFixStation > -1 &&
            CommitChanges(p, dev.PreviousFixStation, dev.PreviousFixLine)) {
            fixCommitted = dev.PreviousFixStation;
        }
        if (dev.VtgCompleted) {
            int station = dev.PendingFixStation;
            if (CommitChanges(p, station, dev.PendingFixLine) && fixCommitted < 0) {
                fixCommitted = station;
            }
            devices::EndPendingFix(p);
        }
        p.core.CandidateLine = candidate;
        p.core.CurrentStation = decoded;
    }
    int committed = -1;
    if (decoded > -1 && changed && CommitChanges(p, decoded, p.core.CandidateLine)) {
        committed = decoded;
    }
    d.ChangedStation = ChangedStation(p, committed, fixCommitted);
}

void TakeMonitorLine(Program& p) {
    int port = transmit::TncPort(p);
    auto& serial = p.platform.serial;
    if (port == 0 || (serial.BytesWaiting(port) == 0 && p.tnc.Accumulator.empty())) return;
    if (p.tnc.HspMode != transmit::kHspOff && !p.devices.GpsOff) transmit::HspPoll(p);
    if (p.devices.WxStationKind != devices::kWxNone) {
        int device = transmit::DevicePort(p);
        std::size_t waiting = device != 0 ? serial.BytesWaiting(device) : 0;
        if (waiting > 0) serial.Read(device, waiting);
    }
    std::string line = transmit::ReadTncLine(p, 1);
    if (p.options.lineHeard) p.options.lineHeard(line);
    ProcessMonitorLine(p, line);
}

}  // namespace decode
