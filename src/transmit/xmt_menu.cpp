// The operator's transmit commands: the XMT menu, which forces one kind of traffic out now (but
// not more often than every 8 s), and the object cycle switch. Writes the XMT time and the object
// cycle state; the forcing goes through the key dispatcher's command operations.
#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "transmit/digi_paths.h"
#include "transmit/own_reports.h"
#include "transmit/traffic_handoffs.h"
#include "transmit/transmit_scheduler.h"
#include "ui/key_dispatcher.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace transmit {

namespace {

constexpr float kXmtSpacingSeconds = 8;

// Why the item chosen would send nothing at all, or empty when it has something to send: a new
// station has no position and the status text NONE, and has acknowledged no message yet.
std::string NothingToSend(const Program& p, std::string_view key) {
    if (key == "P" && core::Mid(p.stations.lines[0].View(), 19, 4) == "0000") {
        return " No own position to send yet: INPUT MY Posit sets it";
    }
    if (key == "S" && CurrentStatusForm(p) == StatusForm::Normal &&
        core::UpperCase(core::Left(OwnStatusText(p), 4)) == "NONE") {
        return " The status text is NONE: INPUT MY Status sets one";
    }
    if (key == "L" && p.transmit.DelayedFrame.empty()) {
        return " No acknowledgement has been sent yet";
    }
    return {};
}

}  // namespace

void XmtMenu(Program& p) {
    auto& t = p.transmit;
    std::string key = ui::AskKey(
        p, "XMT:  All, Bltns, CQ, LastACK, Msgs, Objects, Posit, Query, Resource, Status");
    if (std::string why = NothingToSend(p, key); !why.empty()) {
        ui::ShowBottomLine(p, why, Colour::Yellow);
        return;
    }
    float now = p.Now();
    float d = std::floor(core::Elapsed(now, t.XmtCommandTime));
    if (d <= kXmtSpacingSeconds) {
        ui::ShowBottomLine(
            p,
            " Transmitting too rapidly.  (Wait" + core::Str(kXmtSpacingSeconds - d) + " secs)...",
            Colour::Yellow);
        return;
    }
    ui::TakeAsXmtCommand(p);
    t.XmtCommandTime = now;
    if (key == "A" && !t.SpaceMode) {
        MidnightRebase(p);
        TransmitPass(p);
    } else if (key == "B") {
        SendMessageTraffic(p, "B");
    } else if (key == "C") {
        ChoosePath(p, Alternates::NotAllowed);
        SendFrame(p, kPlainFrame, "Ping! CQ");
    } else if (key == "L") {
        t.DelayedFrameCounter = 26;
    } else if (key == "S") {
        SendStatus(p);
    } else if (key == "P") {
        SendPosition(p);
    } else if (key == "O") {
        SendDueObjects(p);
    } else if (key == "Q") {
        QueryDialog(p);
    } else if (key == "R") {
        SendResourceLine(p);
    } else if (key == "M") {
        float line = 0;
        ui::AskNumber(p, line, "Which MSG line");
        MakeMessageLineDue(p, static_cast<int>(line));
        SendMessageTraffic(p, "");
    } else {
        t.XmtCommandTime = 0;
    }
    // The command is over: the next duty pass is not forced.
    ui::EndCommand(p);
}

void ToggleObjectCycle(Program& p) {
    auto& t = p.transmit;
    if (t.ObjectCycleIndex != 0) {
        t.ObjectCycleIndex = 0;
        // The bottom row and the caution on the prompt row go.
        ui::ShowBottomLine(p, "", Colour::Black);
        ui::OutlineRows(p, p.core.TextRows, p.core.TextRows, p.ui.BackgroundColour);
        ui::ClearPrompt(p);
        return;
    }
    t.ObjectCycleIndex = 1;
    ui::AskNumber(p, t.ObjectCyclePeriod, "Enter cycle period");
}

}  // namespace transmit
