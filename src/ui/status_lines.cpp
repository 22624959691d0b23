// The status and control lines. Each field is a fixed-width piece of text chosen by the setting
// it shows, so that the operator finds every switch in the same place on the row.
#include "ui/status_lines.h"

#include "core/number_text.h"
#include "core/program.h"
#include "transmit/transmit_scheduler.h"
#include "ui/message_areas.h"

namespace ui {

namespace {

// The tests run from lowest to highest priority and each one overwrites the last, so their order
// decides what is seen. With a Kantronics TNC, a weather station and a GPS, the field goes from
// KAN to wx or dvs to gps. Each text is six characters wide, so the fields after it do not shift;
// a new one must be too.
std::string DeviceField(const Program& p) {
    const auto& d = p.devices;
    std::string f = "| TNC ";
    int type = p.tnc.TncType;
    if (type == transmit::kTncAea) f = "| AEA ";
    if (type == transmit::kTncKantronics) f = "| KAN ";
    if (type == transmit::kTncThD7) f = "|THD7 ";
    if (type >= transmit::kTncPacComm) f = "| PAC ";
    if (d.WxStationKind != devices::kWxNone) {
        f = d.WxStationKind <= devices::kWxDavisBarometer ? "| dvs " : "| wx  ";
    }
    if (d.DfUnitKind != devices::kDfNone) f = "| DF  ";
    if (d.SinglePortMode != devices::kSinglePortOff) {
        f = d.SinglePortMode == devices::kSinglePortOwnGps ? "| my$ " : "| spm ";
    }
    if (p.tnc.HspMode != transmit::kHspOff) {
        f = p.tnc.HspMode == transmit::kHspByCtrlE ? "| esp " : "| hsp ";
    }
    if (d.GpsEnabled) f = "| gps ";
    if (d.StreetsMode) f = "|strts";
    if (d.NmeaOutput) f = "|G-OUT";
    if (d.NmeaOutputAll) f = "|G-ALL";
    if (p.tnc.ModemRemote) f = "|MODEM";
    // A GPS, single-port mode or weather station turns the field to capitals, so of the texts
    // above only esp, hsp and strts can remain in small letters.
    if (d.GpsEnabled || d.SinglePortMode != devices::kSinglePortOff ||
        d.WxStationKind != devices::kWxNone) {
        f = core::UpperCase(f);
    }
    // These two come after the upper-casing and override everything before them; a lost device
    // also hides OFF.
    if (d.GpsOff) f = "| OFF ";
    if (p.tnc.TncLost || p.tnc.DeviceLost) f = "| LOST";
    return f;
}

}  // namespace

std::string StatusLineText(const Program& p) {
    const auto& d = p.devices;
    std::string line;
    if (d.DfPortMode == devices::kDfPortOnDsr) {
        line += " DFS ";
    } else if (d.DfPortMode == devices::kDfPortInLine) {
        line += " DFj ";
    } else {
        line += "     ";
    }
    line += DeviceField(p);

    // One ten-column field shared by several settings. The last one that applies wins, so LOCKED
    // hides REDRAW, which hides the elevation, the screen saver and the rates in turn.
    std::string rates = "|" + core::Str(p.tnc.TncBaud) + core::Str(p.core.TimeZone) +
                        (p.core.DaylightSaving ? "D" : " ");
    if (p.ui.ScreenSaverSetting) rates = "| SCRNSVR";
    if (d.StationElevation != 0) rates = "| AGL=" + core::Str(d.StationElevation);
    if (p.maps.RedrawOn) rates = "| REDRAW";
    if (p.ui.ScreenLock) rates = "| LOCKED";
    line += core::PadRight(rates, 10);

    line += d.WxLogOn ? "|LogW" : "|" + core::Str(p.morse.CwSpeed);
    // The sentence field is there with a GPS; the HF gate filter takes its place whenever it is
    // on, since the operator must see that the filter drops packets.
    std::string sentences;
    if (d.GpsEnabled || d.SinglePortMode != devices::kSinglePortOff) {
        // Without a GPS, single-port mode or the HF gate filter the field stays empty and takes no
        // columns. A choice of 0 shows the three blanks.
        sentences = "|   ";
        if (d.GpsSentenceChoice < 0) sentences = "|RMC";
        if (d.GpsSentenceChoice > 0) sentences = "|GGA";
    }
    if (p.decode.HfGateFilter) sentences = "|GFL";
    line += sentences;
    line += p.decode.JunkFilter ? "| JUNK " : "|filtrs";
    std::string periods =
        core::Str(p.tnc.GpsReadPeriod) + "/" + core::NumberText(p.transmit.DeviceXmtPeriod);
    // Only the last seven characters are kept, so a long pair loses its front, not the transmit
    // period.
    line += "|" + std::string(core::Right(periods, 7));
    // The relay takes the place of the beep switch, whose state is then not shown.
    line += d.DgpsRelay ? "|DGPS" : (p.morse.BeepsOff ? "|beep" : "|BEEP");
    const std::string& alias = p.tnc.HfBand ? p.tnc.AliasHf : p.tnc.AliasVhf;
    line += "|MYA " + core::PadRight(alias, 5);
    std::string alternates;
    // The alternates shown are entries 1 to 3; entry 0 is not printed.
    for (int i = 1; i <= 3; ++i) {
        const auto& a = p.paths.Alternates[static_cast<std::size_t>(i)];
        alternates += "|" + a.name + std::string(core::Right(core::Str(a.share), 2));
    }
    line += core::PadRight(alternates, 15);
    line += "|" + core::PadRight(p.maps.mapListExtension, 4);
    return line;
}

// Not a pure text function: without a TNC it stops transmitting, which is why it takes a non-const
// Program. This happens before the switches are read, so the row shows the state it leaves behind.
// Both texts of every switch have the same width, and with the 28-column path the line comes to 79
// columns.
std::string ControlLineText(Program& p) {
    if (!p.tnc.TncPresent) transmit::StopTransmitting(p);
    const auto& t = p.transmit;
    std::string line = t.XmtEnabled ? " XMT " : " xmt ";
    // QRT hides the log switch, as FREQ hides the CW switch further on.
    if (t.QrtMode) {
        line += "| QRT ";
    } else {
        line += p.files.LogOn ? "| LOG " : "| log ";
    }
    line += t.UplinkEnabled ? "|UP" : "|up";
    line += t.CompressedFormat != 0 ? "|CMP" : "|...";
    line += p.display.DeadReckoning ? "|DR" : "|dr";
    if (t.FreqMode) {
        line += "|FREQ";
    } else {
        line += p.morse.CwEnabled ? "| CW " : "| cw ";
    }
    line += p.decode.PosFilter ? "|pfl" : "|PFL";
    // The special mode is visible only while ZoltOnly is set and neither space mode nor meteor
    // scatter is on; otherwise OTHR stands here.
    if (!p.decode.ZoltOnly || t.SpaceMode || p.tnc.MeteorScatter) {
        line += "| OTHR ";
    } else {
        line += p.decode.SpecialMode ? "|*SPCL*" : "| ZOLT ";
    }
    line += t.DoubleSend ? "| 2*" : "|   ";
    line += p.tnc.HfBand ? "HF  " : "VHF ";
    line += p.display.FadeTime != 0 ? "|FADE" : "|fade";
    std::string path = t.VedEviMode ? " ON VEDEVI" : p.tnc.DigiPath;
    // The first character is cut off, which is why " ON VEDEVI" begins with a blank. Padding to 29
    // first leaves exactly 28 columns after the cut.
    line += "|" + std::string(core::Mid(core::PadRight(path, 29), 2, 28));
    return line;
}

void ShowControlLine(Program& p) {
    if (p.core.TextScreenOn) return;
    // This is also the row ShowPrompt and ClearPrompt use, so drawing the control line covers a
    // question or notice standing there.
    int row = p.core.TextRows - 1;
    p.screen.Print(row, 1, core::PadRight(ControlLineText(p), 80), p.ui.ForegroundColour);
    OutlineRows(p, row, row, Colour::LightRed);
}

void ShowStatusLine(Program& p) {
    if (p.core.TextScreenOn) return;
    int row = p.core.TextRows - 2;
    p.screen.Print(row, 1, core::PadRight(StatusLineText(p), 80), p.ui.ForegroundColour);
    ShowControlLine(p);
    // ShowControlLine has just outlined its own row alone, so the box around both rows must be
    // drawn after it.
    OutlineRows(p, row, row + 1, Colour::LightRed);
}

}  // namespace ui
