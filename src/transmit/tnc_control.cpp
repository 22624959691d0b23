// The TNC link's core: pauses paced to the TNC's speed, commands, the one line reader that
// monitor lines and command answers share, opening the ports at start-up, the initialisation
// burst, the UNPROTO path, the refresh before a scheduled status and the exit sequence. Writes
// TncState and the start-up timers of the schedules (the GPS read's through the devices'
// operation).
#include "transmit/tnc_control.h"

#include <array>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "devices/nmea_gps.h"
#include "files/state_file.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace transmit {

namespace {

constexpr char kCtrlC = 3;

// The unfinished line at the end of the accumulator keeps at most this many characters (the
// receive buffer's size, far beyond any monitor line): a TNC or a link that never sends a
// carriage return cannot make the reader hold more than that. The head of such a line is kept
// and the rest dropped up to its carriage return, so it is still taken as one line too long.
constexpr std::size_t kLongestTncLine = 2048;

void AppendBounded(std::string& acc, std::string_view bytes) {
    std::size_t lastCr = acc.rfind('\r');
    std::size_t tail = lastCr == std::string::npos ? acc.size() : acc.size() - lastCr - 1;
    for (char c : bytes) {
        if (c == '\r') {
            acc.push_back(c);
            tail = 0;
        } else if (tail < kLongestTncLine) {
            acc.push_back(c);
            ++tail;
        }
    }
}

std::string OwnCall(const Program& p) {
    return std::string(core::TrimRight(p.stations.lines[0].GetView(core::CallField)));
}

// The status box in the top-right corner, emptied: blank text and the outline in the
// background colour (or in a colour that tells the box is free again).
void ClearStatusBox(Program& p, int colour) {
    if (p.core.TextScreenOn) return;
    ui::ShowNotice(p, "", colour);
    if (colour == Colour::Black) {
        p.screen.Box(436, ui::RowTop(p, 1), 639, ui::RowTop(p, 2) - 1, p.ui.BackgroundColour);
    }
}

void OpenChannel(Program& p, int port, float baud) {
    if (port == 0) return;
    int rate = baud >= 1 && baud <= 1e6f ? static_cast<int>(baud) : 0;
    platform::Fault f = p.platform.serial.Open(port, rate);
    // A device that cannot be opened is told by the device watch, and tried again.
    if (f != platform::Fault::None && !p.platform.serial.Lost(port)) core::ReportFault(p, f);
}

// Sends every line of a command file that is not a "*" comment; missing file: the handler
// names it.
void SendCommandFile(Program& p, const std::string& name, bool showOnBottomRow) {
    platform::FileRead file = p.platform.files.Read(name);
    if (file.fault != platform::Fault::None) {
        p.core.CurrentFileName = name;
        core::ReportFault(p, file.fault);
        p.core.CurrentFileName = "COMM";
        return;
    }
    for (const std::string& line : platform::SplitLines(file.bytes)) {
        if (!line.empty() && line[0] == '*') continue;
        SendTncCommand(p, line);
        if (showOnBottomRow) ui::ShowBottomLine(p, line, Colour::Black);
    }
}

// A line as the TNC prints a heard frame: a source call of at most ten characters, ">", and a
// ":" before the data. What the TNC says to commands ("cmd:", echoes, settings) never is.
bool LooksLikeMonitorLine(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) < 32) ++start;
    std::size_t gt = line.find('>', start);
    if (gt == std::string_view::npos || gt == start || gt - start > 10) return false;
    return line.find(':', gt) != std::string_view::npos;
}

// The monitor lines of a stretch of TNC output, each ended by its carriage return, and an
// unfinished last line unless it is plainly an answer (a "cmd:" prompt); the rest is dropped.
std::string MonitorLinesOf(std::string_view text) {
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            std::string_view rest = text.substr(start);
            if (LooksLikeMonitorLine(rest) || rest.find(':') == std::string_view::npos) {
                kept.append(rest);
            }
            break;
        }
        std::string_view line = text.substr(start, cr - start);
        if (LooksLikeMonitorLine(line)) kept.append(line).push_back('\r');
        start = cr + 1;
    }
    return kept;
}

bool DeviceConfigured(const Program& p) {
    return p.devices.GpsEnabled || p.devices.WxStationKind != devices::kWxNone ||
           p.devices.DfUnitKind != devices::kDfNone || p.devices.NmeaOutput;
}

}  // namespace

int PortNumber(std::string_view portName) {
    if (core::UpperCase(core::Left(portName, 3)) != "COM") return 0;
    char c = core::CharAt(portName, 4);
    if (c < '1' || c > '4') return 0;
    char after = core::CharAt(portName, 5);
    return after == ':' || after == '\0' ? c - '0' : 0;
}

int TncPort(const Program& p) {
    return PortNumber(p.tnc.TncPortName);
}
int DevicePort(const Program& p) {
    return PortNumber(p.tnc.DevicePortName);
}

void MarkPortLost(Program& p, int port, bool lost) {
    if (port == TncPort(p)) p.tnc.TncLost = lost;
    if (port == DevicePort(p)) p.tnc.DeviceLost = lost;
}

void WorkWithoutTnc(Program& p) {
    p.tnc.TncPresent = false;
}

void ChooseBand(Program& p, bool hf) {
    auto& tnc = p.tnc;
    std::string pathBefore = tnc.DigiPath;
    tnc.HfBand = hf;
    if (hf && core::Mid(tnc.DigiPath, 6, 5) == "RELAY") tnc.DigiPath.clear();
    if (!hf && tnc.DigiPath.empty()) tnc.DigiPath = " VIA RELAY";
    if (tnc.TncType == kTncAea || tnc.DualBandTnc != kSingleBand || tnc.DigiPath != pathBefore) {
        InitializeTnc(p, 0);
    }
}

float PauseFactor(float baud, int tncType) {
    float factor = baud <= 1200 ? 8.0f : (baud == 2400 ? 4.0f : 2.0f);
    if (tncType == kTncPacComm || tncType == kTncDualPico) factor *= 2;
    return factor;
}

void WaitSeconds(Program& p, float seconds) {
    if (seconds <= 0.1f) seconds *= PauseFactor(p.tnc.TncBaud, p.tnc.TncType);
    if (!(seconds > 0)) return;  // nothing to wait for (and never a wait without end)
    float start = p.Now();
    for (;;) {
        float now = p.Now();
        // Midnight: the clock fell back to 0, so the wait starts over from here.
        if (now < start) start = now;
        float left = seconds - (now - start);
        if (left <= 0) return;
        core::IdleFor(p, left);
    }
}

void TakeTncPortLines(Program& p, const std::function<bool(std::string_view)>& take) {
    auto& serial = p.platform.serial;
    int port = TncPort(p);
    if (port == 0) return;
    std::string& acc = p.tnc.Accumulator;
    acc += serial.Read(port, serial.BytesWaiting(port));
    std::string kept;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = acc.find('\r', start);
        if (end == std::string::npos) break;
        std::string_view line(acc.data() + start, end - start);
        std::string_view bare = line;
        while (!bare.empty() && (bare.front() == '\n' || bare.front() == '\0'))
            bare.remove_prefix(1);
        if (!take(bare)) kept.append(line).push_back('\r');
        start = end + 1;
    }
    kept.append(acc, start, std::string::npos);
    acc.swap(kept);
}

void WriteTnc(Program& p, std::string_view text) {
    int port = TncPort(p);
    if (port == 0 || !p.platform.serial.IsOpen(port)) return;
    platform::Fault f = p.platform.serial.Write(port, text);
    if (f != platform::Fault::None) core::ReportFault(p, f);
}

void SendTncCommand(Program& p, std::string_view text) {
    WriteTnc(p, std::string(text) + "\r");
    WaitSeconds(p, 0.05f);
}

std::string ReadTncLine(Program& p, float timeoutSeconds) {
    std::string& acc = p.tnc.Accumulator;
    auto& serial = p.platform.serial;
    int port = TncPort(p);
    float start = p.Now();
    std::string line;
    for (;;) {
        if (core::Elapsed(p.Now(), start) >= timeoutSeconds) {
            line.swap(acc);
            acc.clear();
            break;
        }
        auto cr = acc.find('\r');
        if (cr != std::string::npos) {
            line.assign(acc, 0, cr);
            acc.erase(0, cr + 1);
            break;
        }
        std::size_t waiting = port ? serial.BytesWaiting(port) : 0;
        if (port && serial.TakeOverflow(port)) {
            core::ReportFault(p, platform::Fault::CommBufferOverflow);
        }
        if (waiting > 0) AppendBounded(acc, serial.Read(port, waiting));
        // Time passes between looks even while bytes keep coming, so that a TNC that never
        // sends a carriage return still meets the time-out.
        if (acc.find('\r') == std::string::npos) {
            core::IdleFor(p, core::SecondsLeft(p.Now(), start, timeoutSeconds));
        }
    }
    // Leading control characters go, except the code 2 some TNCs put before a monitor line.
    std::size_t drop = 0;
    while (drop < line.size() && static_cast<unsigned char>(line[drop]) < 32 && line[drop] != 2) {
        ++drop;
    }
    line.erase(0, drop);
    p.tnc.TncLine = line;
    return line;
}

std::string ReadTncAnswer(Program& p, float timeoutSeconds) {
    std::string held;
    std::string line;
    float start = p.Now();
    for (;;) {
        float left = timeoutSeconds - core::Elapsed(p.Now(), start);
        if (left <= 0) {
            line.clear();
            break;
        }
        line = ReadTncLine(p, left);
        if (!LooksLikeMonitorLine(line)) break;
        held.append(line).push_back('\r');
    }
    // The frames heard meanwhile go back in front, for the main loop to take in their order.
    p.tnc.Accumulator.insert(0, held);
    return line;
}

void FlushTncInput(Program& p) {
    if (!p.tnc.TncPresent) return;
    WaitSeconds(p, 0.02f);
    int port = TncPort(p);
    if (port == 0) return;
    // What the TNC said to the commands goes; the line reader keeps what it holds. Frames heard
    // meanwhile stay for the main loop: with the TNC monitoring all the time, dropping them
    // would lose traffic at every command burst. What the device still holds beyond the buffer
    // came after the answers.
    p.tnc.Accumulator += MonitorLinesOf(DrainPort(p, port, 1));
}

std::string DrainPort(Program& p, int port, int rounds) {
    auto& serial = p.platform.serial;
    std::string bytes;
    for (int round = 0; round < rounds; ++round) {
        std::size_t n = serial.BytesWaiting(port);
        if (n == 0) break;
        bytes += serial.Read(port, n);
    }
    serial.TakeOverflow(port);
    return bytes;
}

std::string InitFileName(int tncType) {
    const char* word = "TAPR";
    switch (tncType) {
        case kTncAea:
            word = "AEA";
            break;
        case kTncKantronics:
            word = "KAN";
            break;
        case kTncThD7:
            word = "THD7";
            break;
        case kTncPacComm:
            word = "PACC";
            break;
        case kTncDualPico:
            word = "PICO";
            break;
        default:
            break;
    }
    return std::string("INIT") + word + ".TNC";
}

std::string BuildUnprotoPrefix(const Program& p) {
    const auto& d = p.decode;
    std::string prefix = "UN ZOL844";
    if (d.SpecialMode) prefix = "UN SPCL";
    if (!d.AltNetAddress.empty()) prefix = "UN " + d.AltNetAddress;
    if (d.GameActive) prefix = "UN GAME";
    return prefix;
}

void OpenPorts(Program& p) {
    float now = p.Now();
    devices::RestartFixPeriod(p, now - p.tnc.GpsReadPeriod + 5);
    p.transmit.NextStatusTime = now + 8;
    p.transmit.NextPositionTime = now + 2;
    if (p.tnc.TncPresent || p.tnc.ModemRemote) {
        WorkEmulatedTncAsPlain(p);
        OpenChannel(p, TncPort(p), p.tnc.TncBaud);
        InitializeTnc(p, 1);
    }
    if (DeviceConfigured(p)) OpenChannel(p, DevicePort(p), p.tnc.DeviceBaud);

    if (!p.tnc.TelNoticeSeen) {
        ui::ShowTextFile(p, "ZOLTtel.SYS", ui::kSystemDirectory);
        std::string key =
            ui::AskKey(p, "If you understand ZOLTtel and dont want to see this again, hit N");
        if (key == "N") p.tnc.TelNoticeSeen = true;
    }

    // Every text is printed in the operator's colours, so the colours need no setting here.
    if (p.maps.DefaultMapFlag) {
        int row = p.core.TextRows - 2;
        p.screen.Print(row, 1,
                       "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA "
                       "file **",
                       p.ui.ForegroundColour);
        p.screen.Print(row + 1, 1,
                       "** Non-US stations should use text editor to center this map on your "
                       "country **",
                       p.ui.ForegroundColour);
        ui::OutlineRows(p, row, row + 1, Colour::LightRed);
    } else {
        ui::ShowStatusLine(p);
    }
}

void InitializeTnc(Program& p, int mode) {
    auto& tnc = p.tnc;
    if (tnc.ModemRemote) {
        WaitSeconds(p, 1);
        WriteTnc(p, "ATV1\r");
        return;
    }
    if (p.transmit.VedEviMode || !tnc.TncPresent) return;

    ui::ShowNotice(p, "* Initializing TNC *", Colour::Yellow);
    tnc.UnprotoPrefix = BuildUnprotoPrefix(p);
    WriteTnc(p, std::string(3, kCtrlC));
    WaitSeconds(p, 1.1f);

    if (mode != 0) {
        std::string name = InitFileName(tnc.TncType);
        if (mode > 99) name = ui::AskText(p, name, "Enter INIT file").result;
        SendCommandFile(p, "SYSTEM\\" + name, true);
    }
    SendTncCommand(p, "");
    SendTncCommand(p, tnc.UnprotoPrefix + tnc.TncPath);
    SendTncCommand(p, "MYCALL " + OwnCall(p));

    bool dualBand = tnc.DualBandTnc == kDualBandKam || tnc.DualBandTnc == kDualBandAea;
    if (tnc.HfBand) {
        if (tnc.DualBandTnc == kDualBandKam) {
            SendTncCommand(p, "~a");
        } else if (tnc.DualBandTnc == kDualBandAea) {
            SendTncCommand(p, "|0");
        } else if (tnc.TncType == kTncAea) {
            SendTncCommand(p, "HBAUD 300");
            SendTncCommand(p, "VHF off");
        }
        SendTncCommand(p, "MAX 1");
        SendTncCommand(p, "AX25 off");
    } else if (dualBand) {
        SendTncCommand(p, "|A");
    } else if (tnc.TncType == kTncAea) {
        SendTncCommand(p, "HBAUD 1200");
        SendTncCommand(p, "VHF on");
    }
    if (tnc.MeteorScatter) SendTncCommand(p, "FULL ON");

    std::string alias = tnc.HfBand ? tnc.AliasHf : tnc.AliasVhf;
    if (dualBand) alias = tnc.AliasHf + "/" + tnc.AliasVhf;
    SendTncCommand(p, "MYA " + alias);
    SendTncCommand(p, "conv");

    ClearStatusBox(p, 0);
    tnc.LastTransmitTime = p.Now() - 3.5f;
}

std::string PathFromUnprotoAnswer(std::string_view answer) {
    std::string upper = core::UpperCase(answer);
    int at = core::InStr(7, upper, "VIA") - 1;
    if (at >= 12 && at <= 20) return std::string(core::Mid(answer, at));
    return {};
}

void ReadTncUnproto(Program& p) {
    FlushTncInput(p);
    // The line reader starts afresh too, but for the frames it holds.
    p.tnc.Accumulator = MonitorLinesOf(p.tnc.Accumulator);
    SendTncCommand(p, "UN");
    std::string line = ReadTncAnswer(p, 1);
    // A short first line is the TNC echoing the command.
    if (line.size() < 8) line = ReadTncAnswer(p, 1);
    p.tnc.DigiPath = PathFromUnprotoAnswer(line);
}

void ApplyUnprotoPath(Program& p) {
    auto& tnc = p.tnc;
    if (tnc.PendingPath == tnc.TncPath) return;
    // The TNC must have finished sending the last frame before its path changes.
    if (core::Elapsed(p.Now(), tnc.LastTransmitTime) < 5) {
        ui::ShowNotice(p, "Pause, changing DIGI ", Colour::LightBlue);
        while (core::Elapsed(p.Now(), tnc.LastTransmitTime) < 5) {
            core::IdleFor(p, 5 - core::Elapsed(p.Now(), tnc.LastTransmitTime));
        }
        ClearStatusBox(p, 12);
    }
    WriteTnc(p, std::string(1, kCtrlC));
    WaitSeconds(p, 0.1f);
    SendTncCommand(p, tnc.UnprotoPrefix + tnc.PendingPath);
    WaitSeconds(p, 0.005f * static_cast<float>(tnc.PendingPath.size()));
    SendTncCommand(p, "conv");
    WaitSeconds(p, 0.1f);
    tnc.TncPath = tnc.PendingPath;
    FlushTncInput(p);
    ui::ShowStatusLine(p);
}

void RefreshTncBeforeStatus(Program& p) {
    auto& tnc = p.tnc;
    WriteTnc(p, std::string(1, kCtrlC));
    WaitSeconds(p, 0.1f);
    std::string line = ReadTncAnswer(p, 1);
    if (line.empty()) {
        SendTncCommand(p, "");
        line = ReadTncAnswer(p, 1);
    }
    if (core::Right(line, 4) != "cmd:") ui::ShowNotice(p, "TNC not responding ", Colour::LightRed);

    SendTncCommand(p, "MYCALL " + OwnCall(p));
    ReadTncAnswer(p, 1);
    SendTncCommand(p, "D");
    ReadTncAnswer(p, 1);

    const core::StationLine& own = p.stations.lines[0];
    std::string position(core::TrimRight(own.GetView(core::Columns{19, 37})));
    SendTncCommand(p, "BT !" + position + "ZOLT QRT @" + p.core.ZuluStamp);
    WaitSeconds(p, 0.1f);
    ReadTncAnswer(p, 1);

    SendTncCommand(p, tnc.UnprotoPrefix + tnc.DigiPath);
    WaitSeconds(p, 0.1f);
    tnc.TncPath = tnc.DigiPath;
    SendTncCommand(p, "conv");
}

void RestoreTnc(Program& p, char quitChoice) {
    auto& tnc = p.tnc;
    WriteTnc(p, std::string(1, kCtrlC));
    WaitSeconds(p, 0.1f);
    p.screen.Clear();
    int colour = p.ui.ForegroundColour;
    p.screen.Print(3, 1,
                   " ZOLT will enable your TNC BText, with your position every 30 minutes (180)..",
                   colour);

    float minutes = 30;
    if (quitChoice == 'Q') {
        ui::AskNumber(p, minutes, "To SILENCE your BText, enter 0.  Or enter a new value");
    }
    // The plain TNC counts beacon intervals in 10-second units, the Kantronics ones in minutes.
    if (tnc.TncType != kTncKantronics && tnc.DualBandTnc != kDualBandKam) minutes *= 6;
    SendTncCommand(p, "B E" + core::Str(minutes));
    if (!tnc.HfBand && core::InStr(tnc.DigiPath, "GATE") > 0) {
        SendTncCommand(p, "UN ZOLT VIA RELAY");
    }

    p.screen.Print(5, 1, "Wait while using RESTORE.TNC to restore TNC parameters...", colour);
    const std::string restoreFile = "SYSTEM\\RESTORE.TNC";
    if (p.platform.files.Exists(restoreFile)) {
        SendCommandFile(p, restoreFile, false);
    } else {
        p.screen.Print(p.core.TextRows - 3, 2, "File " + restoreFile + " not found!...", colour);
    }
    SendTncCommand(p, tnc.TncType == kTncAea ? "ALFD ON" : "AUTOLF ON");

    static constexpr std::array<const char*, 4> kNotes = {
        " ZOLT  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
        " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
        " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
        " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. ",
    };
    int row = 7;
    for (const char* note : kNotes) p.screen.Print(row++, 1, note, colour);
    ui::OutlineRows(p, 7, 7 + static_cast<int>(kNotes.size()) - 1, Colour::LightRed);
}

}  // namespace transmit
