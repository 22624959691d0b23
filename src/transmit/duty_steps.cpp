// The transmit steps of the duty cycle besides the transmit pass itself: the object cycle, the
// beam-heading time-out, the countdown and per-pass checks, the delayed frame, the channel-load
// meter, the Autospace restart and the meteor-scatter burst. Each runs once per duty pass in
// the order the duty cycle gives; they write TransmitState and the displays they own. The
// reply and query they send are handed over here by the message handling and the menus.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/number_text.h"
#include "core/own_echo.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "decode/decode_settings.h"
#include "transmit/digi_paths.h"
#include "transmit/morse.h"
#include "transmit/own_reports.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/key_dispatcher.h"
#include "ui/message_areas.h"

namespace transmit {

namespace {

// The tens-of-minutes signs of the countdown, for 10-19, 20-29, 30-39, 40-49 and 50 and more
// minutes (characters of the PC text-mode set).
constexpr char kTensOfMinutes[] = {'\'', '"', static_cast<char>(240), 'f', static_cast<char>(175)};

// A burst never exceeds this many frames, whatever duty cycle was typed.
constexpr int kMostBurstFrames = 200;

void ShowCountdown(Program& p) {
    std::string text = CountdownText(p);
    int colour = p.ui.ForegroundColour;
    if (p.tnc.TncPresent) {
        p.screen.Print(1, 61, core::Left(text, 5), p.transmit.XmtEnabled ? 12 : 5);
        p.screen.Print(1, 66, core::PadRight(core::Mid(text, 6), 15), colour);
    } else {
        p.screen.Print(1, 61, core::PadRight(text, 20), colour);
    }
}

void ShowClock(Program& p) {
    int colour = p.ui.ForegroundColour;
    std::string clock =
        std::string(core::Mid(p.core.LocalDayHourMinute, 3)) + (p.core.PcClockZulu ? "z" : " ");
    p.screen.Print(1, 56, clock, colour);
    const std::string& mode = p.core.DisplayMode;
    if (mode.rfind("POS", 0) == 0) p.screen.Print(4, 12, p.core.ZuluStamp, colour);
    if (mode.rfind("LSL", 0) == 0) p.screen.Print(4, 19, p.core.ZuluStamp, colour);
}

// Once per transmission: a frame should come back digipeated within 13 s on a path that has a
// digipeater (a gateway path excepted).
void DigipeatCheck(Program& p) {
    auto& tnc = p.tnc;
    float now = p.Now();
    // A signed difference: the check moves LastTransmitTime an hour ahead so that it stays quiet
    // until the next frame.
    if (now - tnc.LastTransmitTime <= 13 || !tnc.TncPresent || !p.transmit.XmtEnabled) return;
    if (tnc.TncPath.size() < 8 || core::Mid(tnc.TncPath, 6, 4) == "GATE") return;
    // The TNC's initialisation sets the transmit time too; without a frame there is no digipeat
    // to miss.
    if (!tnc.DigipeatAwaited) return;
    tnc.DigipeatAwaited = false;
    tnc.LastTransmitTime = now + 3600;
    if (core::Elapsed(now, p.decode.OwnEchoTime) > 23 && !tnc.MeteorScatter) {
        ui::ShowBottomLine(p, " ZOLT did not see a DIGIpeat of your last packet...  ",
                           Colour::LightRed);
    }
}

}  // namespace

std::string Countdown(float secondsLeft) {
    double t = std::floor(static_cast<double>(secondsLeft));
    if (t < 0) return "--";
    if (t < 60) return core::PadRight(std::to_string(static_cast<int>(t)), 2);
    int minutes = static_cast<int>(std::min(t / 60, 1e6));
    char last = static_cast<char>('0' + minutes % 10);
    if (t < 600) return std::string{last, 'm'};
    int tens = std::min(minutes / 10, 5) - 1;
    return std::string{kTensOfMinutes[tens], last};
}

std::string CountdownText(Program& p) {
    const auto& t = p.transmit;
    float now = p.Now();
    std::string text;
    if (p.tnc.TncPresent) text = t.XmtEnabled ? "ToGo:" : "OFF! ";
    text += "S" + Countdown(t.NextStatusTime - now);
    text += " P" + Countdown(t.NextPositionTime - now);
    if (t.ObjectsScheduled) text += " O" + Countdown(t.NextObjectTime - now);
    if (t.MessagesPending) text += " M" + Countdown(t.NextMessageTime - now);
    return text;
}

std::string ModeLineText(Program& p) {
    const auto& t = p.transmit;
    const auto& d = p.decode;
    std::string prefix = " Mode is set to  ";
    std::string item;
    if (int bits = p.ui.PrintMode; bits != 0) {
        prefix = "PRINT";
        // clang-format off
        constexpr struct { int bit; const char* word; } kPrinted[] = {
            {1, " Blns"}, {2, ",Msgs"}, {4, ",Obj"}, {8, ",Sta"}, {16, ",Trf"}, {32, ",Wx"},
            {64, ",Pos"},
        };
        // clang-format on
        for (const auto& kind : kPrinted) {
            if ((bits & kind.bit) == 0) continue;
            item = kind.bit == 1 ? std::string(kind.word) : item + kind.word;
        }
    }
    if (d.VicinityOff) item = "VcntyOFF";
    if (p.files.MidnightSave) item = "DAILY-SV";
    if (d.SpecialMode) item = "SPECIAL";
    if (t.VedEviMode) item = "VedEvi";
    if (!d.RelayAlias.empty()) item = "MASTER";
    if (t.SpaceMode) item = "SPACE";
    if (t.SpaceMode && p.core.OwnDigipeated) item = "SUCCESS";
    if (t.AutoSpace && !p.core.OwnDigipeated) item = "AUTO!";
    if (t.GridSquareFormat) {
        RefreshOwnGridSquare(p);
        item = "GS=" + t.OwnGridSquare;
    }
    if (!d.AltNetAddress.empty()) item = d.AltNetAddress;
    if (p.tnc.MeteorScatter) {
        prefix = "MScat Sectr" + core::Str(t.MscatSector) + core::Str(t.MscatDutyCycle) + "% Secs ";
        item = core::ZeroPadded(static_cast<float>(p.platform.clock.Now().second), 2);
    }
    return item.empty() ? std::string() : prefix + item;
}

void PerPassChecks(Program& p) {
    if (p.core.TextScreenOn) return;
    ShowCountdown(p);
    auto& t = p.transmit;
    if (t.PendingQueryFlag) {
        SendFrame(p, kPlainFrame, t.PendingQuery);
        t.PendingQueryFlag = false;
    }
    ShowClock(p);
    if (p.devices.TimeSyncRequested)
        ui::ShowTopMessage(p, "WAITING FOR NEXT GPS TIME...", Colour::LightGreen);
    DigipeatCheck(p);
    ShowModeLine(p);
}

void ShowModeLine(Program& p) {
    std::string mode = ModeLineText(p);
    std::string& shown = p.transmit.ModeLineShown;
    if (!mode.empty()) {
        ui::ShowRightNote(p, mode, Colour::Yellow);
        shown = mode;
        return;
    }
    constexpr int kColumn = 54, kWidth = 27;
    if (!shown.empty() && p.screen.TextRow(2).substr(kColumn - 1, kWidth) ==
                              core::PadRight(shown, kWidth).substr(0, kWidth)) {
        ui::ShowRightNote(p, "", Colour::Black);
    }
    shown.clear();
}

void ObjectCycleStep(Program& p) {
    auto& t = p.transmit;
    if (t.ObjectCycleIndex == 0) return;
    if (core::Elapsed(p.Now(), t.ObjectCycleTime) <= t.ObjectCyclePeriod) return;
    int count = p.stations.StationCount;
    t.ObjectCycleIndex += 1;
    if (t.ObjectCycleIndex > count) t.ObjectCycleIndex = 1;
    for (int i = t.ObjectCycleIndex; i <= count; ++i) {
        if (p.stations.lines[static_cast<std::size_t>(i)].At(core::ReportTypeColumn) == '*') {
            ui::TakeAsXmtCommand(p);
            SendObject(p, i);
            break;
        }
    }
    ui::EndCommand(p);
    t.ObjectCycleTime = p.Now();
}

void BeamHeadingTimeout(Program& p) {
    auto& t = p.transmit;
    if (t.BeamHeadingTime == 0 || core::Elapsed(p.Now(), t.BeamHeadingTime) <= 7200) return;
    core::ReplaceComment(p, 0, "Beam heading canceled after 2 hours");
    t.BeamHeadingTime = 0;
}

void DelayedFrameStep(Program& p) {
    auto& t = p.transmit;
    if (t.DelayedFrameCounter == 0) return;
    t.DelayedFrameCounter += 5;
    if (t.DelayedFrameCounter <= 30) return;
    ChoosePath(p, Alternates::Allowed);
    SendFrame(p, kPlainFrame, t.DelayedFrame);
    t.DelayedFrameCounter = 0;
}

void SendAndKeepReply(Program& p, std::string frame) {
    auto& t = p.transmit;
    t.DelayedFrame = std::move(frame);
    SendFrame(p, kReply, t.DelayedFrame);
}

void RepeatReplyLater(Program& p) {
    p.transmit.DelayedFrameCounter = 1;
}

void DropReplyRepeat(Program& p) {
    p.transmit.DelayedFrameCounter = 0;
}

void RestoreReplyRepeat(Program& p, int counter) {
    p.transmit.DelayedFrameCounter = counter;
}

void QueueQuery(Program& p, std::string query) {
    p.transmit.PendingQuery = std::move(query);
    p.transmit.PendingQueryFlag = true;
}

void ChannelLoadStep(Program& p) {
    auto& t = p.transmit;
    float now = p.Now();
    float e = core::Elapsed(now, t.LoadWindowStart);
    if (e < 600 && e > 0) {
        // Every received line counts as 2 s of channel time.
        double load = std::floor(static_cast<double>(p.decode.PacketTotal) * 200 / e);
        int colour = load > 90 ? 12 : load > 60 ? 14 : 10;
        if (load > 30 && !p.core.TextScreenOn) {
            std::string text = " Channel Load" + core::Str(load) + "%";
            int row = p.core.TextRows - 2;
            // To the end of the row: a shorter figure leaves nothing of a longer one before.
            p.screen.Print(row, 62, core::PadRight(text, 19), p.ui.ForegroundColour);
            int right = std::min(639, 61 * 8 + static_cast<int>(text.size()) * 8);
            p.screen.Box(61 * 8 - 1, ui::BoxTop(p, row), right, ui::RowTop(p, row + 1) - 1, colour);
        }
    }
    t.LoadWindowStart = now;
    decode::RestartPacketCount(p);
}

void AutoSpaceStep(Program& p) {
    const auto& c = p.core;
    auto& t = p.transmit;
    float now = p.Now();
    float since = now - c.WatchHeardTime;
    if (!c.OwnDigipeated && t.AutoSpace && since >= 0 && since < 9 && now > 10) {
        core::ForgetWatchedStationHeard(p);
        t.StatusInterval = 4;
        t.NextStatusTime = now + p.random.Next() * 15;
    } else if (now > 600 && core::Elapsed(now, c.OwnDigipeatedTime) > 600) {
        core::AwaitOwnDigipeat(p);
    }
}

void MeteorScatterBurst(Program& p) {
    auto& t = p.transmit;
    int slot = 1 + p.platform.clock.Now().second / 15;
    float d = std::min(100 / (t.MscatDutyCycle + 1), 3.0f);
    float u = p.random.Next();
    if (slot != t.MscatSector || std::floor(u * d) != 0) return;
    if (!p.core.TextScreenOn) {
        ui::ShowRightNote(p, " TRANSMITTING MSCATTER", Colour::Yellow);
        SoundCue(p, 1);
    }
    std::string frame = StatusFrame(p, StatusForm::Mscatter);
    float times = 8 + t.MscatDutyCycle / 8;
    for (int i = 1; i <= times && i <= kMostBurstFrames; ++i) SendTncCommand(p, frame);
}

}  // namespace transmit
