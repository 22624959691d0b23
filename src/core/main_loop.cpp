// The main loop and the duty cycle. One pass takes at most one monitor line and one key, so a
// busy channel and a typing operator share the loop fairly; all periodic work hangs off the duty
// cycle, whose order below is binding.
#include "core/main_loop.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/clock_texts.h"
#include "core/commit.h"
#include "core/device_watch.h"
#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "decode/decode_settings.h"
#include "decode/monitor_line.h"
#include "devices/nmea_gps.h"
#include "devices/second_port.h"
#include "display/station_drawing.h"
#include "files/file_commands.h"
#include "files/logs_history.h"
#include "files/state_file.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "messaging/incoming_messages.h"
#include "platform/clock.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/hooked_station.h"
#include "ui/key_dispatcher.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"

namespace core {

namespace {

int LocalHour(Program& p) {
    return p.platform.clock.Now().hour;
}

void HourlyTick(Program& p) {
    decode::StartNewHour(p);
    auto& hours = p.stations.hours;
    for (int i = 0; i <= kQueryHourIndex; ++i) {
        std::string shifted = " " + std::string(hours[i].View().substr(0, HourCounts::kWidth - 1));
        hours[i].Assign(shifted);
    }
    hours[0].PutAt(1, static_cast<char>(32 + LocalHour(p)));
    transmit::BeamHeadingTimeout(p);
    messaging::TimeTick(p);
}

// The pending GPS fix waited long enough for a course line; it is committed as it is.
void PendingFixStep(Program& p) {
    const auto& d = p.devices;
    if (d.PendingFixTime == 0 || Elapsed(p.Now(), d.PendingFixTime) <= 2.3f) return;
    devices::PostPendingFix(p);
    if (p.core.CurrentStation >= 0) {
        AnnounceLine(p, p.stations.lines[p.core.CurrentStation].View(), " Pos");
    }
}

// Bytes of TNC input waiting to be taken: on the port, and already read into the line reader
// (a burst read at once leaves lines there that must be taken pass after pass, not when more
// traffic comes).
std::size_t TncBytesWaiting(Program& p, int port) {
    return p.platform.serial.BytesWaiting(port) + p.tnc.Accumulator.size();
}

// How long a pass that found nothing to do may sleep: until the next thing the pass does by
// the clock (the duty cycle, a pending fix, a device reading, a lost device's retry), or
// kLongestPassSleep. Input (bytes on a port, a key, a window event) ends the sleep earlier.
constexpr double kLongestPassSleep = 1.0;
// Slept beyond an interval's end, so that the interval test that follows finds it over.
constexpr double kPastTheMoment = 0.01;

double PassSleepSeconds(Program& p) {
    const float now = p.Now();
    const auto& d = p.devices;
    double s = kLongestPassSleep;
    auto until = [&](float since, float length) {
        s = std::min(s, SecondsLeft(now, since, length) + kPastTheMoment);
    };
    until(p.core.NextDutyTime, 4.5f);
    if (d.PendingFixTime != 0) until(d.PendingFixTime, 2.3f);
    if (d.GpsEnabled && !d.GpsOff) until(d.LastGoodFixTime, p.tnc.GpsReadPeriod);
    if (d.WxStationKind != devices::kWxNone || d.DfUnitKind != devices::kDfNone) {
        until(d.LastDeviceReadTime, p.tnc.GpsReadPeriod);
    }
    // The shared port's side and a DF unit's DSR signal are modem lines: nothing wakes the
    // station when they change, so they are looked at often.
    if (p.tnc.HspMode != transmit::kHspOff || d.DfPortMode == devices::kDfPortOnDsr) {
        s = std::min(s, 0.1);
    }
    s = std::min(s, SecondsUntilDeviceRetry(p));
    return s;
}

// The body of one pass; returns whether anything was done (a line, a key).
bool PassBody(Program& p) {
    p.core.LastError = 0;
    WatchDevices(p);
    if (Elapsed(p.Now(), p.core.NextDutyTime) > 4.5f) PeriodicDuties(p);
    PendingFixStep(p);

    bool busy = false;
    int tncPort = transmit::TncPort(p);
    if ((p.tnc.TncPresent || p.tnc.ModemRemote) && tncPort != 0 &&
        TncBytesWaiting(p, tncPort) > 5 && p.tnc.TncInputMode == "TNC") {
        decode::TakeMonitorLine(p);
        busy = true;
    }
    if (p.core.MousePresent) {
        platform::MouseState mouse = p.platform.mouse.Read();
        if (maps::HandleMouse(p, mouse) == 'c') {
            p.platform.mouse.SetPosition(320, static_cast<int>(p.core.screenCentreY));
        }
    }
    if (ui::KeyDispatcher(p)) busy = true;

    if (p.devices.GpsEnabled && !p.devices.GpsOff) {
        devices::OwnGpsStep(p);
    } else if (p.tnc.HspMode != transmit::kHspOff && !p.devices.GpsOff) {
        transmit::HspPoll(p);
    }
    devices::SecondPortDeviceStep(p);
    return busy;
}

}  // namespace

void PeriodicDuties(Program& p) {
    float now = p.Now();
    p.core.NextDutyTime = now + p.random.Next();
    UpdateClockTexts(p);
    p.random.SeedFromTime(now);
    if (p.core.NetMinimizedTime != 0 &&
        Elapsed(now, p.core.NetMinimizedTime) > 400 + static_cast<float>(p.core.CurrentStation)) {
        p.core.NetMinimizedTime = 0;
        transmit::StartTransmitting(p);
    }
    if (Elapsed(now, p.decode.LastLineTime) > 9) devices::ForgetPositionSentence(p);
    files::NetworkExchange(p);
    transmit::ObjectCycleStep(p);

    if (static_cast<unsigned char>(p.stations.hours[0].At(1)) - 32 != LocalHour(p)) HourlyTick(p);

    if (p.stations.AlarmStation >= 0) {
        transmit::SoundCue(p, 14);
        if (p.stations.AlarmStation != p.core.LastAlarmShown) {
            p.core.LastAlarmShown = p.stations.AlarmStation;
            p.core.CurrentStation = p.stations.AlarmStation;
            ui::HookStation(p, p.stations.AlarmStation);
        }
        ui::ShowTopMessage(p, "HOOK or hit OPS-ALARMclear to silence ALARM", Colour::Yellow);
    }
    if (p.ui.ScreenSaverSetting && Elapsed(now, p.core.KeyIdleTime) > 300) {
        p.screen.Clear();
        p.screen.Print(1, 1, "ScrnSaved...", Colour::LightGrey);
    }
    if (!p.core.TextScreenOn && Elapsed(now, p.core.KeyIdleTime) > 9999 &&
        platform::DateText(p.platform.clock.Now()).substr(3, 2) != "01") {
        p.core.KeyIdleTime = now;
        if (p.stations.StationCount > 16) {
            ui::SortByTime(p);
            p.stations.AlarmStation = -1;
        }
    }

    transmit::MidnightRebase(p);
    transmit::TransmitPass(p);
    if (p.maps.RedrawOn && Elapsed(p.Now(), p.maps.LastRedrawTime) > p.maps.RedrawPeriod &&
        maps::MapShown(p)) {
        maps::RedrawMap(p);
    }

    transmit::PerPassChecks(p);

    transmit::FollowBand(p);

    transmit::DelayedFrameStep(p);
    files::SaveRequestedLog(p);
    if (Elapsed(p.Now(), p.core.LastLoadCheckTime) >= 15) {
        p.core.LastLoadCheckTime = p.Now();
        transmit::ChannelLoadStep(p);
    }
    display::EndFadePause(p);
    if (p.tnc.ModemState > transmit::kModemIdle && Elapsed(p.Now(), p.tnc.ModemTime) > 33) {
        transmit::ModemHangUp(p);
    }
    transmit::ShowDeviceNotices(p);

    transmit::AutoSpaceStep(p);
    if (p.transmit.XmtEnabled && p.tnc.MeteorScatter) transmit::MeteorScatterBurst(p);
}

void EndOnSignal(Program& p, int signalNumber) {
    p.core.EndingOnSignal = true;
    if (p.core.StateInPlace) {
        p.TellConsole("signal " + std::to_string(signalNumber) +
                      ": ending as eXit and save: the TNC restored, BACKUP.BK saved");
        // Nobody may be there to answer a failed save: it is shown, and the program ends.
        files::ExitAndSave(p, files::OnFailure::ShowOnly);
    } else {
        p.TellConsole("signal " + std::to_string(signalNumber) + ": ending during start-up");
    }
    p.core.EndRequested = true;
}

void EndAfterPass(Program& p) {
    p.core.EndRequested = true;
}

void EndAfterPass(Program& p, int exitCode) {
    p.core.EndRequested = true;
    p.core.EndCode = exitCode;
}

void KeyTakenAt(Program& p, float when) {
    p.core.KeyIdleTime = when;
}

void NetMinimizedAt(Program& p, float when) {
    p.core.NetMinimizedTime = when;
}

void ForgetNetMinimize(Program& p) {
    p.core.NetMinimizedTime = 0;
}

namespace {

// The body of a pass with the error handler around it.
bool HandledPass(Program& p) {
    try {
        return PassBody(p);
    } catch (const ProgramEnd&) {
        throw;
    } catch (const EndSignalled&) {
        throw;
    } catch (const CloseWanted&) {
        throw;
    } catch (const platform::ClockStop&) {
        // A busy wait or a test's run out of time: no operator can answer the report.
        throw;
    } catch (const ProgramFault& e) {
        if (HandleError(p, e.Number()) == Disposition::EndProgram) throw ProgramEnd{0};
    } catch (const std::out_of_range&) {
        if (HandleError(p, 9) == Disposition::EndProgram) throw ProgramEnd{0};
    } catch (const std::exception&) {
        if (HandleError(p, 51) == Disposition::EndProgram) throw ProgramEnd{0};
    }
    return false;
}

// A closed window opens the quit dialog; closing it again while the dialog asks asks again.
void AnswerClose(Program& p) {
    for (;;) {
        try {
            ui::QuitDialog(p);
            return;
        } catch (const CloseWanted&) {
        }
    }
}

}  // namespace

void MainLoopPass(Program& p) {
    // An end signal or a closed window may come out of any wait: of the pass, of the error
    // report, of the quit dialog itself.
    try {
        try {
            bool busy = HandledPass(p);
            if (p.core.EndRequested) throw ProgramEnd{p.core.EndCode};
            // Give the rest of the time slice back: a pass that found nothing to do sleeps until
            // something is due or input comes.
            IdleFor(p, busy ? 0.0 : PassSleepSeconds(p));
        } catch (const CloseWanted&) {
            AnswerClose(p);
            if (p.core.EndRequested) throw ProgramEnd{p.core.EndCode};
        }
    } catch (const EndSignalled& s) {
        EndOnSignal(p, s.signalNumber);
        throw ProgramEnd{0};
    }
}

int MainLoop(Program& p) {
    try {
        for (;;) MainLoopPass(p);
    } catch (const ProgramEnd& end) {
        return end.code;
    }
}

}  // namespace core
