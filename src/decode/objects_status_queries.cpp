// Objects, texts and queries. Items are rewritten as objects and objects are rewritten so that
// the object's name stands where the sender's call was, with the sender's owner tag in the
// comment; the position decoder then stores them like any report. Texts without a position
// fill OtherList (one line per sender) and the LOG (new texts only); queries bring the own
// transmissions forward or are answered at once; the control forms switch the transmitter off,
// make the own weather report due or sound a cue. Writes OtherList, LogList, the schedules of
// the own transmissions and the object entries.
#include "decode/objects_status_queries.h"

#include <algorithm>
#include <cmath>

#include "core/commit.h"
#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "decode/monitor_line.h"
#include "devices/telemetry.h"
#include "files/logs_history.h"
#include "messaging/outgoing_messages.h"
#include "transmit/morse.h"
#include "transmit/transmit_scheduler.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"

namespace decode {

namespace {

using core::CharAt;
using core::InStr;
using core::Left;
using core::Mid;
using core::StartsWith;
using core::TrimRight;

constexpr int kLogLast = kLogListLast;
constexpr int kOwnerTagData = 65;  // the owner tag's data position: station columns 75-80
constexpr float kWholeWorldMiles = 8192;
constexpr int kReplyFrame = 3;
constexpr int kPromptRed = Colour::Red;
constexpr int kPromptBrown = Colour::Brown;

// Whether a blank-padded field, trimmed, is the trimmed text: the text, then only blanks. Most
// texts differ from the stored one at once, so the field is not trimmed first.
bool HoldsTrimmed(std::string_view field, std::string_view trimmed) {
    return field.size() >= trimmed.size() && field.substr(0, trimmed.size()) == trimmed &&
           core::TrimmedLength(field.data() + trimmed.size(), field.size() - trimmed.size()) == 0;
}

std::string Call9(std::string_view call) {
    return std::string(core::CallText(call).View());
}

// The prompt row, outlined to show what kind of packet just arrived.
void OutlinePromptRow(Program& p, int colour) {
    if (p.core.TextScreenOn) return;
    int row = p.core.TextRows - 1;
    ui::OutlineRows(p, row, row, colour);
}

// "D": the calls of the stations heard direct, as far as 62 characters go.
void ReplyDirect(Program& p, const std::string& querier) {
    std::string calls;
    const auto& t = p.stations;
    for (int i = 1; i <= t.StationCount; ++i) {
        const core::PathRecord& path = t.paths[static_cast<std::size_t>(i)];
        if (path.At(1) != '*') continue;
        int k = InStr(path.View(), ">");
        if (k < 3 || k > 10) k = 10;
        calls.append(Mid(path.View(), 2, k - 2));
        calls.push_back(' ');
    }
    transmit::SendFrame(p, kReplyFrame, querier + ":Dir= " + std::string(Left(calls, 62)));
}

// Two characters of one hour's count: the last two of its number text, " ." for none.
std::string HourCountText(char cell) {
    int count = static_cast<unsigned char>(cell) - 32;
    if (count <= 0) return " .";
    return std::string(core::Right(core::Str(count), 2));
}

// "H": every station whose line begins with the argument, as an object report, and how often it
// was heard in each of the last twelve hours.
void ReplyHeard(Program& p, const std::string& querier, std::string_view argument) {
    if (argument.empty()) return;
    const auto& t = p.stations;
    for (int i = 1; i <= t.StationCount; ++i) {
        const core::StationLine& line = t.lines[static_cast<std::size_t>(i)];
        if (!StartsWith(line.View(), argument)) continue;
        std::string object = ";";
        object.append(line.GetView(core::CallField));
        object.push_back('*');
        object.append(TrimRight(line.GetView({12, 80})));
        transmit::SendFrame(p, kReplyFrame, object);
        std::string heard = querier + ":Hrd " + std::string(argument) + " ";
        const core::HourCounts& hours = t.hours[static_cast<std::size_t>(i)];
        for (int hour = 1; hour <= 12; ++hour) {
            heard.append(HourCountText(hours.At(hour)));
            heard.push_back(' ');
        }
        transmit::SendFrame(p, kReplyFrame, heard);
    }
}

// "T": the header the querier's last packet arrived with.
void ReplyPath(Program& p, const std::string& querier) {
    const auto& t = p.stations;
    core::CallText call(querier);
    int index = t.lines.FindCall(0, t.StationCount, call);
    std::string_view path;
    if (index >= 0) path = TrimRight(t.paths[static_cast<std::size_t>(index)].View());
    transmit::SendFrame(p, kReplyFrame, ":" + querier + ":PATH= " + std::string(path));
}

}  // namespace

void AnswerQuery(Program& p, std::string_view line, int c, std::string_view source, int spread) {
    OutlinePromptRow(p, kPromptRed);
    core::CountPacket(p, core::kQueryHourIndex);

    std::string_view data = Mid(line, c + 1);
    char kind = Mid(data, 14, 2) == "LT" ? CharAt(data, 16) : '?';
    std::string querier = Call9(source);
    std::string_view argument = TrimRight(Mid(data, 18, 9));
    switch (kind) {
        case 'D':
            ReplyDirect(p, querier);
            return;
        case 'H':
            ReplyHeard(p, querier, argument);
            return;
        case 'T':
            ReplyPath(p, querier);
            return;
        default:
            break;
    }
    bool one = kind == 'P' || kind == 'M' || kind == 'O' || kind == 'S';
    if (one) spread = 0;
    auto affects = [one, kind](char which) { return !one || kind == which; };

    // The area the query names, or the whole world around the own position.
    core::LinePosition own = core::LineToDegrees(p.stations.lines[0]);
    float centreLat = own.lat;
    float centreLon = own.lon;
    float radius = kWholeWorldMiles;
    auto& tx = p.transmit;
    if (static_cast<int>(line.size()) > c + 19) {
        centreLat = static_cast<float>(core::Val(Mid(data, 7, 6)));
        centreLon = -static_cast<float>(core::Val(Mid(data, 14, 7)));
        radius = static_cast<float>(core::Val(Mid(data, 22, 4)));
        if (std::pow(8.0f, static_cast<float>(tx.BandFactor)) > radius) spread = 0;
    }
    float now = p.Now();
    float delay = static_cast<float>(tx.BandFactor * 5) +
                  std::floor(p.random.Next() * 60 * static_cast<float>(tx.BandFactor)) *
                      static_cast<float>(spread);
    float cosLat = p.maps.view.cosCentreLat;
    if (std::fabs(own.lat - centreLat) >= radius / 70 ||
        std::fabs(own.lon - centreLon) >= radius * cosLat / 70) {
        return;
    }
    if (affects('P')) transmit::PositionDueAt(p, now + delay);
    if (affects('S')) transmit::StatusDueAt(p, now + delay + 4);
    delay += 4;
    if (affects('O')) {
        delay = core::BringObjectsForward(p, now, delay, 2);
    }
    if (affects('M')) messaging::BringMessagesForward(p, now + delay);
}

void AnswerWeatherQuery(Program& p) {
    float now = p.Now();
    transmit::PositionDueAt(p, now + p.random.Next() * 30);
}

bool NetMinimize(Program& p, std::string_view line, int c) {
    std::string_view data = Mid(line, c + 1);
    if (Mid(data, 2, 6) != "ZOLTM>") return false;
    const std::string& stamp = p.core.LocalStamp;
    if (Mid(data, 19, 2) != Mid(stamp, 3, 2)) return false;
    if (!p.core.TextScreenOn) p.screen.Print(12, 20, Left(data, 61), p.ui.ForegroundColour);
    long product = core::RoundHalfEven(core::Val(Mid(data, 12, 3))) *
                   core::RoundHalfEven(core::Val(Mid(data, 25, 3)));
    if (product != p.decode.NetCheckConstant || Mid(data, 32, 2) != Mid(stamp, 1, 2)) return false;
    transmit::StopTransmitting(p);
    core::NetMinimizedAt(p, p.Now());
    return true;
}

bool CqCue(Program& p) {
    float now = p.Now();
    if (core::Elapsed(now, p.decode.LastCqCueTime) <= 10) return false;
    p.decode.LastCqCueTime = now;
    transmit::SendMorse(p, "CQ");
    return true;
}

bool RewriteItem(Program& p, std::string& line, int c) {
    int k = InStr(c + 1, line, "!");
    if (k == 0) return false;
    std::string& object = p.decode.RewriteBuffer;
    object.assign(Left(line, k - 1));
    object[static_cast<std::size_t>(c)] = ';';
    int nameLength = k - (c + 2);
    if (nameLength < 9) object.append(static_cast<std::size_t>(9 - nameLength), ' ');
    object.push_back('*');
    object.append(core::PadRight(p.core.ZuluStamp, 7));
    object.append(Mid(line, k + 1));
    line.swap(object);
    return true;
}

int DecodeObject(Program& p, std::string& line, int s, int c, std::string_view source,
                 ObjectForm form) {
    auto& d = p.decode;
    if (form == ObjectForm::New) {
        // The ";" goes, so that both forms have the name at data positions 1-9.
        if (static_cast<int>(line.size()) <= c) return 0;
        line.erase(static_cast<std::size_t>(c), 1);
        line.push_back(' ');
    }
    std::string_view data = Mid(line, c + 1);
    char hemisphere = CharAt(data, 25);
    if (form == ObjectForm::Older && hemisphere != 'N' && hemisphere != 'S') return 0;
    d.TextListFlag = true;

    std::string name = Call9(Left(data, 9));
    char flag = CharAt(data, 10);
    core::FindStation(p, name);
    if (p.core.CurrentStation < 0) {
        if (flag == '-' || flag == '_') {
            d.StatusPrefix = "Kld:";
            return 0;
        }
        core::AddStation(p, name);
    }

    std::string& object = d.RewriteBuffer;
    object.assign(name);
    object.push_back(' ');
    object.append(Mid(line, s + 1, c - s));
    int colon = static_cast<int>(object.size());
    object.append(Mid(data, 10));
    object.append(80, ' ');
    std::string_view owner = core::Right(TrimRight(source), 4);
    auto at = static_cast<std::size_t>(colon + kOwnerTagData - 1);
    object[at] = '<';
    object.replace(at + 1, owner.size(), owner);
    object[at + 1 + owner.size()] = '>';
    line.swap(object);
    return colon;
}

void RecordText(Program& p, std::string_view source, std::string_view text) {
    auto& d = p.decode;
    auto& t = p.stations;
    core::FindOther(p, source);
    bool added = t.OtherIndex < 0;
    if (added) core::AddOther(p, source);
    if (t.OtherIndex < 0 || t.OtherIndex >= static_cast<int>(t.OtherList.size())) return;
    int index = t.OtherIndex;
    const core::ListLine& entry = t.OtherList[static_cast<std::size_t>(index)].Line();

    if (!StartsWith(d.Destination.View(), "ID")) {
        bool same = HoldsTrimmed(entry.GetView({18, 80}), TrimRight(text));
        core::ListLine written;
        written.Put(1, core::CallText(source).View());
        written.Put(11, core::Left(p.core.LocalStamp, 7));
        written.Put(18, text);
        core::RewriteOther(p, index, written);
        d.StatusPrefix = StartsWith(text, ">") ? "STA:" : "BCN:";
        if (!same) {
            d.StatusPrefix = "New:";
            char first = text.empty() ? ' ' : text[0];
            bool wholeLine = p.transmit.SpaceMode || p.tnc.MeteorScatter;
            if (wholeLine) first = '>';
            if (first == '@' || first == ':' || first == 'T') first = '>';
            if (first == '>' || !d.ZoltOnly) {
                AddLogLine(p, wholeLine ? std::string_view(d.MonitorLine) : entry.View());
                CwReadout(p);
            }
        }
        core::AnnounceLine(p, entry.View(), " Bcn");
    } else {
        d.TncIdCount += 1;
        if (added) {
            core::ListLine written = entry;
            written.PutPadded({18, 80}, ".TNC ID:" + std::string(text));
            core::RewriteOther(p, index, written);
        }
        OutlinePromptRow(p, kPromptBrown);
    }

    const core::ListLine& newest = d.LogList[static_cast<std::size_t>(d.LogCount)];
    if (newest.GetView({18, 19}) == "T#" && StartsWith(p.core.DisplayMode, "TLM")) {
        devices::ShowTelemetry(p, false);
    }
}

void MarkLogSaved(Program& p) {
    auto& d = p.decode;
    d.LogSavedMarker = d.LogList[static_cast<std::size_t>(std::max(d.LogCount - 1, 0))];
}

void AddLogLine(Program& p, std::string_view line) {
    auto& d = p.decode;
    d.LogCount += 1;
    if (d.LogCount > kLogLast) {
        // A save already asked for needs no second look at the marker: on a busy channel the LOG
        // stays full and every new line passes here.
        if (!p.files.LogSaveRequested &&
            (d.LogSavedMarker.Trimmed().empty() || d.LogList[1] == d.LogSavedMarker ||
             d.LogList[2] == d.LogSavedMarker)) {
            files::RequestLogSave(p);
        }
        d.LogList.DropFirst();
        d.LogCount = kLogLast;
    }
    auto stored = d.LogList[static_cast<std::size_t>(d.LogCount)];
    stored.Assign(line);

    std::string_view text = stored.Trimmed();
    ui::PrintLogLine(p, text);
    // A "%" word: looked for as the "%" first, which few lines have.
    int mark = InStr(20, text, "%");
    while (mark > 0 && CharAt(text, mark - 1) != ' ') mark = InStr(mark + 1, text, "%");
    if (mark > 0) {
        --mark;
        int end = InStr(mark + 2, text, " ");
        std::string_view word = end > 0 ? Mid(text, mark + 2, end - mark - 2) : Mid(text, mark + 2);
        if (!word.empty()) transmit::SendMorse(p, word);
    }
}

void CwReadout(Program& p) {
    if (!p.morse.CwEnabled) return;
    const core::ListLine& newest = p.decode.LogList[static_cast<std::size_t>(p.decode.LogCount)];
    ShowPacketLine(p, 6, newest.Trimmed());
    std::string cue = "de ";
    cue.append(newest.GetView(core::CallField));
    cue.append(TrimRight(newest.GetView({25, 80})));
    transmit::SendMorse(p, cue);
}

}  // namespace decode
