// SendFrame: every frame the station originates reaches the TNC here. Own reports are checked
// against paths that would flood a band (they are sent anyway, after a warning the operator
// cannot miss); a dual-band TNC can send them once more on its other port. Writes
// LastTransmitTime.
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/message_areas.h"

namespace transmit {

namespace {

// clang-format off
constexpr std::string_view kEchoOnHf[] = {
    " You have ECHO in your HF path!  Every packet from ",
    " your station  will be  REPEATED by  ALL  stations ",
    " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! ",
};
constexpr std::string_view kDigipeatOnHf[] = {
    " Do you really need to digipeat on HF?.  This cuts ",
    " this very  precious  channel  capacity  in  HALF! ",
};
constexpr std::string_view kGateOnVhf[] = {
    " You have GATE in your VHF path!  This is bad!  HF ",
    " is 4 times slower and there are 200 TIMES more of ",
    " you. This will totally kill the HF net nationwide ",
};
// clang-format on

void ShowWarning(Program& p, const std::vector<std::string_view>& lines) {
    int cell = p.screen.CellHeight();
    p.screen.Box(120, static_cast<int>(5.5 * cell), 540, static_cast<int>(9.5 * cell), 12,
                 platform::ega::BoxStyle::Filled);
    int row = 7;
    for (std::string_view line : lines) p.screen.Print(row++, 17, line, p.ui.ForegroundColour, 12);
    SendMorse(p, "?");
}

}  // namespace

std::vector<std::string_view> PathWarning(const Program& p) {
    const std::string& path = p.tnc.DigiPath;
    int gate = core::InStr(path, "GATE,");
    if (p.tnc.HfBand) {
        if (core::InStr(path, "ECHO") > 0) return {std::begin(kEchoOnHf), std::end(kEchoOnHf)};
        if (gate > 9) return {std::begin(kDigipeatOnHf), std::end(kDigipeatOnHf)};
        return {};
    }
    bool dualBand = p.tnc.DualBandTnc != kSingleBand;
    if (gate > (dualBand ? 22 : 9)) return {std::begin(kGateOnVhf), std::end(kGateOnVhf)};
    return {};
}

void SendFrame(Program& p, int kind, std::string_view text) {
    auto& tnc = p.tnc;
    if (!p.core.TextScreenOn && tnc.TncPresent) {
        ui::ShowNotice(p, "Sending to TNC ", 14);
        SoundCue(p, 13);
        if (kind == kOwnReport) {
            WaitSeconds(p, 0.2f);
            std::vector<std::string_view> warning = PathWarning(p);
            if (!warning.empty()) ShowWarning(p, warning);
        }
    }
    std::string frame(core::TrimRight(text));
    if (tnc.TncPresent) {
        if (p.transmit.VedEviMode) {
            // The network wants a whole monitor line: the header goes in front of the data.
            std::string_view call = core::TrimRight(p.stations.lines[0].GetView(core::CallField));
            WriteTnc(p, std::string(call) + ">ZOLZIP,VURAZ:");
        }
        SendTncCommand(p, frame);
        if ((kind == kOwnReport || kind == kReply) && p.transmit.DoubleSend) {
            // "|A" selects the VHF port of a dual-band TNC, hfPort its HF port.
            std::string hfPort = tnc.DualBandTnc == kDualBandAea ? "|0" : "~a";
            WriteTnc(p, tnc.HfBand ? "|A" : hfPort);
            SendTncCommand(p, frame);
            WriteTnc(p, tnc.HfBand ? hfPort : "|A");
        }
    }
    tnc.LastTransmitTime = p.Now();
    tnc.DigipeatAwaited = true;
}

}  // namespace transmit
