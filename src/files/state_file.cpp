// State files: the received data (stations, their paths and hourly counts, the texts list, the
// LOG, messages, traffic and DX spots) and the map view, one tagged record per line, written on
// exit, on demand, at midnight and for the network, and read back at start-up or on demand.
// A state file is outside input (it may come from another machine through the network
// directory): every record is cut to its field, every table stops at its last index (further
// records overwrite that last entry), and a save it asks for stays inside BAKS.
#include "files/state_file.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "devices/nmea_gps.h"
#include "files/logs_history.h"
#include "maps/map_lists.h"
#include "messaging/outgoing_messages.h"
#include "platform/file_system.h"
#include "transmit/morse.h"
#include "ui/message_areas.h"

namespace files {

namespace {

using core::TrimRight;

// The longest message line the station stores itself: a group name, ":", the sender, ":" and 64
// characters of text (an outgoing line with its number is shorter).
constexpr std::size_t kMessageLineLength = 84;
constexpr int kDxLast = 9;

// The text of a numeric field: a leading blank for values of 0 or above, one trailing blank.
std::string NumberField(float v) {
    return core::Str(v) + " ";
}

// Reads the three comma-separated view fields of a "c," record; a "{" within the last six
// characters also ends the last field. A view that no map could show (a range of 0 or less, a
// number too large to be one) leaves the current view as it is.
void ReadView(Program& p, std::string_view content) {
    std::string_view text = content;
    std::size_t brace = text.rfind('{');
    if (brace != std::string_view::npos && brace + 6 >= text.size()) text = text.substr(0, brace);
    float values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        std::size_t comma = text.find(',');
        std::string_view field = text.substr(0, comma);
        values[i] = static_cast<float>(core::Val(field));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    bool showable = std::isfinite(values[0]) && std::isfinite(values[1]) &&
                    std::isfinite(values[2]) && values[2] > 0;
    if (!showable) return;
    p.maps.view.centreLat = values[0];
    p.maps.view.centreLon = values[1];
    p.maps.view.viewRange = values[2];
}

// A name an "f," record may save under: a plain name inside BAKS, no drive, no directory, no way
// up.
bool InsideBaks(std::string_view name) {
    return name.find(':') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// The running state of one load.
struct Loading {
    bool empty = false;  // the table had no stations when the load began
    bool own = false;    // the file was saved by this station
    // The path records come before the station lines they belong to: they go to the entries
    // the file's stations will take, after those already in the table.
    int pathIndex = 0;
    int hourIndex = 0;
    int dxIndex = 0;
};

// Takes one record; false when it ends the reading.
bool TakeRecord(Program& p, std::string_view line, Loading& load) {
    p.core.ProcessingStep = "LL";
    p.core.ProcessingStep += line;
    std::string_view tag = core::Left(line, 2);
    std::string_view content = core::Mid(line, 3);
    auto& t = p.stations;
    if (tag == "e,") return false;
    // Messages, traffic and hourly counts come back only into an empty table; messages only
    // from the station's own file.
    bool messageRecord = tag == "s," || tag == "t,";
    if ((messageRecord || tag == "r," || tag == "n,") && !load.empty) return true;
    if (messageRecord && !load.own) return true;
    if (tag == "c,") {
        ReadView(p, content);
    } else if (tag == "l,") {
        if (t.OtherCount < core::kOtherListLast) t.OtherCount += 1;
        t.OtherList[static_cast<std::size_t>(t.OtherCount)].Assign(content);
        if (t.OtherCount == 1 &&
            t.OtherList[0].GetView(core::CallField) == t.OtherList[1].GetView(core::CallField)) {
            load.own = true;
            t.OtherCount = 0;
        }
    } else if (tag == "d,") {
        if (load.pathIndex < core::kMaxStations) load.pathIndex += 1;
        t.paths[static_cast<std::size_t>(load.pathIndex)].Assign(content);
    } else if (tag == "p,") {
        // At most the 100 stations an add keeps; index 101 is the drawing's scratch slot.
        if (t.StationCount < core::kMaxStations) t.StationCount += 1;
        auto stored = t.lines[static_cast<std::size_t>(t.StationCount)];
        stored.Assign(content);
        if (stored.At(core::ReportTypeColumn) == '+') stored.PutAt(core::ReportTypeColumn, '*');
        t.RepeatInterval[static_cast<std::size_t>(t.StationCount)] = 8;
        t.NextRepeatTime[static_cast<std::size_t>(t.StationCount)] = 0;
    } else if (tag == "s,") {
        messaging::RestoreOutgoing(p, core::Left(content, kMessageLineLength));
    } else if (tag == "t,") {
        messaging::RestoreIncoming(p, core::Left(content, kMessageLineLength));
    } else if (tag == "r,") {
        messaging::RestoreTraffic(p, content);
    } else if (tag == "a,") {
        auto& d = p.decode;
        if (d.LogCount < decode::kLogListLast) d.LogCount += 1;
        d.LogList[static_cast<std::size_t>(d.LogCount)].Assign(content);
    } else if (tag == "x,") {
        p.decode.DxList[static_cast<std::size_t>(load.dxIndex)].Assign(content);
        if (load.dxIndex < kDxLast) load.dxIndex += 1;
    } else if (tag == "n,") {
        t.hours[static_cast<std::size_t>(load.hourIndex)].Assign(core::Mid(content, 10));
        if (load.hourIndex < core::kMaxStations) load.hourIndex += 1;
    } else if (tag == "f,") {
        if (!InsideBaks(content)) {
            ui::ShowPromptLine(
                p,
                core::Left(" Save refused, the name must stay inside BAKS: " + std::string(content),
                           80),
                Colour::LightRed);
            return true;
        }
        ui::ShowPromptLine(p, "Saving " + std::string(content), Colour::Yellow);
        SaveState(p, "BAKS\\" + std::string(content), OnFailure::ShowOnly);
    } else if (tag == "z,") {
        ClearState(p);
        p.tnc.ModemTime = p.Now();
    }
    return true;
}

// Every record of the current tables, in file order, each line ended by CR LF.
std::string StateRecords(const Program& p) {
    const auto& t = p.stations;
    std::string out;
    auto record = [&out](std::string_view tag, std::string_view content) {
        out += tag;
        out += content;
        out += "\r\n";
    };
    const auto& v = p.maps.view;
    record("c,", NumberField(v.centreLat) + "," + NumberField(v.centreLon) + "," +
                     NumberField(v.viewRange));
    for (int i = 0; i <= t.OtherCount; ++i) {
        record("l,", t.OtherList[static_cast<std::size_t>(i)].Trimmed());
    }
    for (int i = 1; i <= t.StationCount; ++i) {
        record("d,", t.paths[static_cast<std::size_t>(i)].Trimmed());
    }
    const auto& m = p.messaging;
    for (int i = 1; i <= m.OutgoingCount; ++i) {
        record("s,", TrimRight(m.OutgoingLines[static_cast<std::size_t>(i)]));
    }
    for (int i = 1; i <= m.IncomingCount; ++i) {
        record("t,", TrimRight(m.IncomingLines[static_cast<std::size_t>(i)]));
    }
    for (int i = 1; i <= t.StationCount; ++i) {
        record("p,", t.lines[static_cast<std::size_t>(i)].Trimmed());
    }
    const auto& d = p.decode;
    for (int i = 1; i <= d.LogCount; ++i) {
        record("a,", d.LogList[static_cast<std::size_t>(i)].Trimmed());
    }
    // The traffic ring oldest first: from the line after the newest, round to it.
    const int ringSize = static_cast<int>(m.TrafficRing.size()) - 1;
    for (int k = 1; k <= ringSize; ++k) {
        int i = (m.TrafficNext + k - 1) % ringSize + 1;
        record("r,", m.TrafficRing[static_cast<std::size_t>(i)].Trimmed());
    }
    for (int i = 0; i <= t.StationCount; ++i) {
        std::string n(t.lines[static_cast<std::size_t>(i)].GetView(core::CallField));
        n += t.hours[static_cast<std::size_t>(i)].View();
        record("n,", TrimRight(n));
    }
    for (const auto& dx : d.DxList) record("x,", dx.View());
    return out;
}

}  // namespace

std::string CompleteFileName(std::string_view name, std::string_view directory,
                             std::string_view extension) {
    std::string n(name);
    if (core::UpperCase(n) == "B") n = "BACKUP";
    if (!n.empty() && core::InStr(3, n, ".") == 0) n += "." + std::string(extension);
    bool asTyped = (n.size() >= 2 && n[1] == ':') || core::Left(n, 1) == "\\" ||
                   core::Left(n, 2) == ".." || core::Left(n, 1) == "/";
    if (asTyped) return n;
    return std::string(directory) + "\\" + n;
}

bool IsBackupName(std::string_view file) {
    std::string upper = core::UpperCase(file);
    std::size_t leaf = upper.find_last_of("\\/");
    return upper.substr(leaf == std::string::npos ? 0 : leaf + 1) == "BACKUP.BK";
}

bool SaveState(Program& p, std::string_view name, OnFailure onFailure) {
    std::string file(name);
    if (file.empty() || file == "BAKS\\") return true;
    p.screen.Print(p.core.TextRows - 2, 1, core::PadRight(" SAVING " + file, 80),
                   p.ui.ForegroundColour);
    if (!WriteStationFile(p, file, StateRecords(p), onFailure)) return false;
    transmit::SoundCue(p, 2);
    ui::OutlineRows(p, p.core.TextRows - 2, p.core.TextRows, Colour::Yellow);

    // The histories asked for stay asked for until they are written.
    bool written = SaveHistoryFile(p, HistoryCall::Save, onFailure);
    written = SaveLogFile(p, onFailure) && written;
    if (written) p.files.SaveHistories = false;
    if (p.devices.NmeaLogOpen) devices::ToggleNmeaLog(p);
    return written;
}

platform::Fault LoadStateFile(Program& p, std::string_view file, bool merge) {
    if (!p.files.NetworkDirectory.empty())
        ui::ShowNotice(p, "Getting " + std::string(file), Colour::LightGreen);
    p.core.CurrentFileName = std::string(file);
    platform::FileRead read = p.platform.files.Read(file);
    if (read.fault != platform::Fault::None) return read.fault;
    // Only a file that could be read replaces the tables: a mistyped name or a network file
    // that is not there yet must not empty them.
    if (!merge) ClearState(p);
    if (!IsBackupName(file)) {
        p.display.FadeTime = 0;
        p.display.FadeZeroTime = p.Now();
    }
    p.core.ProcessingStep = "T1";
    Loading load;
    load.empty = p.stations.StationCount < 1;
    load.pathIndex = p.stations.StationCount;
    for (const std::string& line : platform::SplitLines(read.bytes)) {
        if (!TakeRecord(p, line, load)) break;
    }
    if (p.core.TwoPages) p.screen.SetDrawPage(p.screen.ShownPage());
    return platform::Fault::None;
}

platform::Fault LoadState(Program& p, std::string_view name, bool merge, OnFailure onFailure) {
    std::string file = CompleteFileName(name, "BAKS", "BK");
    platform::Fault fault = LoadStateFile(p, file, merge);
    bool missing = fault == platform::Fault::FileNotFound || fault == platform::Fault::PathNotFound;
    if (fault != platform::Fault::None && !missing) {
        ReportFileFailure(p, "LOAD", file, fault, onFailure);
    }
    return fault;
}

void ClearState(Program& p) {
    auto& t = p.stations;
    for (int i = 1; i <= t.OtherCount; ++i) t.OtherList[static_cast<std::size_t>(i)].Clear();
    for (int i = 1; i <= t.StationCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        t.lines[k].Clear();
        t.paths[k].Clear();
        t.hours[k].Clear();
    }
    messaging::ClearMessages(p);
    p.ui.CommandKey = "L";
    t.OtherCount = 0;
    t.StationCount = 0;
    // Indices into the emptied table would point at blank entries.
    t.HookedStation = -1;
    t.AlarmStation = -1;
    t.SelectedStation = -1;
    p.decode.LogCount = 0;
    p.decode.DxCursor = 0;
}

bool LoadStateRecord(Program& p, std::string_view line) {
    Loading load;
    load.empty = p.stations.StationCount < 1;
    load.pathIndex = p.stations.StationCount;
    return !TakeRecord(p, line, load);
}

void StartNetworkPeriod(Program& p) {
    if (p.files.NetworkRole.find('M') != std::string::npos) p.files.NetworkTime = p.Now();
}

void ToggleMidnightSave(Program& p) {
    p.files.MidnightSave = !p.files.MidnightSave;
}

void NetworkExchange(Program& p) {
    auto& f = p.files;
    bool master = f.NetworkRole.find('M') != std::string::npos;
    bool slave = f.NetworkRole.find('S') != std::string::npos;
    if (!master && !slave) return;
    if (core::Elapsed(p.Now(), f.NetworkTime) <= f.NetworkPeriod) return;
    f.NetworkTime = p.Now();
    f.StateFileName = f.NetworkDirectory + "\\BACKUP.BK";
    // Trouble with the network file is told once, not every period, and never holds the
    // station: the exchange simply tries again next time.
    OnFailure tell = f.NetworkTroubleShown ? OnFailure::Quiet : OnFailure::ShowOnly;
    if (master) {
        f.NetworkTroubleShown = !SaveState(p, f.StateFileName, tell);
        return;
    }
    platform::Fault fault = LoadStateFile(p, f.StateFileName, false);
    if (fault == platform::Fault::None) {
        f.NetworkTroubleShown = false;
        maps::RedrawMap(p);
        return;
    }
    if (tell == OnFailure::Quiet) return;
    f.NetworkTroubleShown = true;
    if (fault == platform::Fault::FileNotFound || fault == platform::Fault::PathNotFound) {
        ui::ShowPromptLine(p, core::Left(" Network file " + f.StateFileName + " is not there", 80),
                           Colour::LightRed);
    } else {
        ReportFileFailure(p, "NETWORK LOAD", f.StateFileName, fault, OnFailure::ShowOnly);
    }
}

void MidnightSave(Program& p) {
    if (!p.files.MidnightSave) return;
    platform::DateTime d = p.platform.clock.Now();
    std::string name = "BAKS\\MN" + core::ZeroPadded(static_cast<float>(d.year % 100), 2) +
                       core::ZeroPadded(static_cast<float>(d.month), 2) +
                       core::ZeroPadded(static_cast<float>(d.day), 2) + ".BK";
    p.files.StateFileName = name;
    SaveState(p, name, OnFailure::ShowOnly);
}

}  // namespace files
