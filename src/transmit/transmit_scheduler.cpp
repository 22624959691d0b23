// The decaying schedules and the senders of the own status, position and objects. Each sender
// compares one due time with the clock and returns when nothing is due, so a pass with nothing
// to send is cheap. Writes the schedules of TransmitState (with the messages' countdown), the
// XMT and QRT switches, the band factor and the object repeat times of the station table;
// frames go out through SendFrame.
#include "transmit/transmit_scheduler.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "display/station_drawing.h"
#include "files/state_file.h"
#include "maps/map_view.h"
#include "transmit/digi_paths.h"
#include "transmit/own_reports.h"
#include "transmit/tnc_control.h"
#include "transmit/traffic_handoffs.h"
#include "ui/key_dispatcher.h"

namespace transmit {

namespace {

// The key stays "X" until TransmitPass ends the command, so each sender in that pass sees the same
// answer.
bool Forced(const Program& p) {
    return p.ui.CommandKey == "X";
}

// The due moment itself counts, so a schedule set to now goes out on the next look.
bool Due(float next, float now) {
    return now >= next;
}

// A GPS, a DF unit or a weather station sends its reports at the device rate.
bool DeviceConfigured(const Program& p) {
    const auto& d = p.devices;
    return d.GpsEnabled || d.SinglePortMode != devices::kSinglePortOff ||
           d.DfUnitKind != devices::kDfNone || d.WxStationKind != devices::kWxNone;
}

// The object's symbol is drawn again where it is now, as it goes out.
void RedrawObject(Program& p, int index) {
    // Nothing is drawn while a text screen or no map is showing, or the symbol would land on top
    // of it.
    if (!maps::MapShown(p) || p.core.TextScreenOn) return;
    display::RedrawStation(p, index);
}

}  // namespace

int HopCount(const Program& p) {
    if (p.transmit.VedEviMode) return 3;
    std::string_view path = p.tnc.DigiPath;
    // Without a "/" the whole path is counted. " VIA WIDE" has no comma and gives 1 hop; " VIA
    // A,B,C/D,E" is cut to " VIA A,B,C" and gives 3.
    path = path.substr(0, path.find('/'));
    return 1 + static_cast<int>(std::count(path.begin(), path.end(), ','));
}

float IntervalCeiling(const Program& p) {
    int hops = HopCount(p);
    // Two hops give 900 s and three give 1350 s, before MaxPeriod limits them.
    float ceiling = hops == 1 ? 600.0f : 450.0f * static_cast<float>(hops);
    return std::min(ceiling, p.transmit.MaxPeriod);
}

void ScheduleNext(Program& p, float& interval, float factor, float& next, Capping capping) {
    float ceiling = IntervalCeiling(p);
    float u = p.random.Next();
    // The random part keeps stations from falling into step. With interval 60, factor 2.1 and u
    // 0.5 the new interval is 2 + 2.1 * 60 = 128 s. The caller's interval is overwritten, so each
    // call grows from the last.
    interval = 2 + (factor - 0.25f + u / 2) * interval;
    if (interval > ceiling && capping == Capping::Capped) interval = ceiling;
    next = p.Now() + interval;
}

void PositionDueAt(Program& p, float when) {
    p.transmit.NextPositionTime = when;
}

void StatusDueAt(Program& p, float when) {
    p.transmit.NextStatusTime = when;
}

void RestartPosition(Program& p, float interval, float when) {
    p.transmit.PositionInterval = interval;
    p.transmit.NextPositionTime = when;
}

void RestartStatus(Program& p, float interval, float when) {
    p.transmit.StatusInterval = interval;
    p.transmit.NextStatusTime = when;
}

void HoldBackOwnReports(Program& p, float now) {
    auto& tx = p.transmit;
    // The interval is raised along with the due time. Otherwise the decay would go on from a short
    // interval after the wait and send often again.
    RestartPosition(p, tx.MaxPeriod, now + tx.MaxPeriod);
    RestartStatus(p, tx.MaxPeriod, now + tx.MaxPeriod);
}

bool ToggleXmt(Program& p) {
    p.transmit.XmtEnabled = !p.transmit.XmtEnabled;
    return p.transmit.XmtEnabled;
}

void StopTransmitting(Program& p) {
    p.transmit.XmtEnabled = false;
}

void StartTransmitting(Program& p) {
    p.transmit.XmtEnabled = true;
}

void ToggleUplinks(Program& p) {
    p.transmit.UplinkEnabled = !p.transmit.UplinkEnabled;
}

void ToggleDoubleSend(Program& p) {
    p.transmit.DoubleSend = !p.transmit.DoubleSend;
}

void ToggleVedEvi(Program& p) {
    p.transmit.VedEviMode = !p.transmit.VedEviMode;
}

void ToggleQrt(Program& p) {
    p.transmit.QrtMode = !p.transmit.QrtMode;
}

void FollowBand(Program& p) {
    // This has to run after HfBand changes, as the factor is a stored copy.
    p.transmit.BandFactor = p.tnc.HfBand ? 2 : 1;
}

void RestartMessageCountdown(Program& p, float now) {
    auto& t = p.transmit;
    // Start of a sending pass: the time is set far ahead so that NoteMessageWaiting can pull it
    // back. With now 1000 and MaxPeriod 1800 it is 2800; messages due at 1500 and 1200 then leave
    // 1200.
    t.NextMessageTime = now + t.MaxPeriod;
    t.MessagesPending = false;
}

void NoteMessageWaiting(Program& p, float due, float now) {
    auto& t = p.transmit;
    t.MessagesPending = true;
    // A time already past marks a message as pending but does not move the countdown.
    if (due > now && due < t.NextMessageTime) t.NextMessageTime = due;
}

void MessageDueAt(Program& p, float when) {
    p.transmit.NextMessageTime = when;
}

void MidnightRebase(Program& p) {
    auto& t = p.transmit;
    float now = p.Now();
    // The clock counts seconds from midnight, so a smaller value than last time means a new day. A
    // negative LastPassTime means there was no earlier pass to compare with.
    if (t.LastPassTime >= 0 && now < t.LastPassTime) {
        // Yesterday's due times could lie beyond any time the new day soon reaches, so each report
        // waits one interval from midnight.
        t.NextStatusTime = t.StatusInterval;
        t.NextPositionTime = t.PositionInterval;
        RebaseMessageSchedules(p);
        core::RebaseObjectRepeats(p);
        if (p.files.MidnightSave) files::MidnightSave(p);
    }
    t.LastPassTime = now;
}

void TransmitPass(Program& p) {
    // Without a TNC port nothing is transmitted on schedule (the status line says so too).
    if (!p.tnc.TncPresent) p.transmit.XmtEnabled = false;
    // A forced pass sends even with XMT off, and leaves the switch as it is.
    if (Forced(p) || p.transmit.XmtEnabled) {
        SendStatus(p);
        SendPosition(p);
        SendDueObjects(p);
        SendMessageTraffic(p, "");
    }
    // Must come after the senders, because they read CommandKey to know they are forced.
    ui::EndCommand(p);
}

void SendStatus(Program& p) {
    auto& t = p.transmit;
    bool forced = Forced(p);
    if (!forced && !Due(t.NextStatusTime, p.Now())) return;
    if (CurrentStatusForm(p) == StatusForm::GridSquare) {
        SendFrame(p, kPlainFrame, StatusFrame(p, StatusForm::GridSquare));
    } else if (core::UpperCase(core::Left(OwnStatusText(p), 4)) != "NONE") {
        // The TNC is refreshed only for scheduled reports, so a forced one goes out without that
        // delay.
        if (!forced && !t.VedEviMode) RefreshTncBeforeStatus(p);
        SendFrame(p, kOwnReport, StatusFrame(p, StatusForm::Normal));
    }
    // Runs even when the text is "NONE" and nothing was sent, or the status would stay due on each
    // pass. A forced status moves the schedule too, unlike a forced position.
    ScheduleNext(p, t.StatusInterval, 2.1f, t.NextStatusTime);
}

void SendPosition(Program& p) {
    auto& t = p.transmit;
    bool forced = Forced(p);
    if (!forced && !Due(t.NextPositionTime, p.Now())) return;
    // These modes hold back forced positions as well. The due time is left alone, so the report
    // goes out on the first pass after the mode ends.
    if (p.devices.SinglePortMode == devices::kSinglePortOwnGps || t.VedEviMode) return;

    ChoosePath(p, Alternates::Allowed);
    PositionReport report = BuildPositionReport(p);
    if (report.hasPosition) SendFrame(p, kOwnReport, report.text);
    if (PositionReportChanged(report, t.LastPositionReport)) {
        // A change restarts the decay before ScheduleNext runs. From 4 s the next interval is
        // about 2 + 1.9 * 4 = 9.6 s; a device period of 60 s starts from 30 and gives about 59 s,
        // close to the period asked for.
        t.PositionInterval = DeviceConfigured(p) ? t.DeviceXmtPeriod / 2 : 4;
    }
    // Zero means no temporary symbol is set. After 30 minutes entry 0, the own station, goes back
    // to '/'; this report was built before the change.
    if (t.TemporarySymbolTime != 0 && core::Elapsed(p.Now(), t.TemporarySymbolTime) > 1800) {
        core::ChangeSymbol(p, 0, '/');
        t.TemporarySymbolTime = 0;
    }
    if (!forced) ScheduleNext(p, t.PositionInterval, 1.9f, t.NextPositionTime);
    t.LastPositionReport = report.text;
}

void SendDueObjects(Program& p) {
    auto& t = p.transmit;
    // Ten minutes is the latest next look; SendObject pulls it forward to the earliest repeat time
    // still ahead.
    t.NextObjectTime = p.Now() + 600;
    t.ObjectsScheduled = false;
    // Starts at 1 because entry 0 is the own station.
    for (int i = 1; i <= p.stations.StationCount; ++i) {
        char type = p.stations.lines[static_cast<std::size_t>(i)].At(core::ReportTypeColumn);
        if (type == '+' || type == '_') SendObject(p, i);
    }
}

void SendObject(Program& p, int index) {
    auto& t = p.transmit;
    // With uplinks off even a forced object stays here.
    if (!t.UplinkEnabled || index < 1 || index > core::kStationCapacity) return;
    auto slot = static_cast<std::size_t>(index);
    auto& s = p.stations;
    float now = p.Now();
    t.ObjectsScheduled = true;
    if (s.NextRepeatTime[slot] > now && s.NextRepeatTime[slot] < t.NextObjectTime) {
        t.NextObjectTime = s.NextRepeatTime[slot];
    }
    bool forced = Forced(p);
    // XMT is tested here too, since a caller other than TransmitPass may come with transmitting
    // switched off.
    if (!(Due(s.NextRepeatTime[slot], now) && t.XmtEnabled) && !forced) return;

    ChoosePath(p, Alternates::Allowed);
    RedrawObject(p, index);
    // The pause is 0.4 s on VHF and 0.8 s on HF, long enough not to be scaled as a per-character
    // pause.
    WaitSeconds(p, 0.4f * static_cast<float>(t.BandFactor));
    SendFrame(p, kOwnReport, BuildObjectFrame(p, index));
    // A forced send leaves the object's interval and due time untouched.
    if (forced) return;
    // The repeat intervals are kept as whole seconds.
    float interval = s.RepeatInterval[slot];
    // ScheduleNext works on local copies and its due time is not used; RepeatObjectAfter sets the
    // table from the new interval. An interval of 60 becomes about 2 + 1.7 * 60 = 104 s.
    float next = s.NextRepeatTime[slot];
    ScheduleNext(p, interval, 1.7f, next);
    core::RepeatObjectAfter(p, index, interval);
    t.NextObjectTime = s.NextRepeatTime[slot];
}

}  // namespace transmit
