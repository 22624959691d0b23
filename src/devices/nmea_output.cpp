// What the station sends to the device on the second port in NMEA form: a station's position for
// a moving-map display, the stations as waypoints, and the DGPS corrections heard on the
// channel; and the NMEA log of the sentences the own GPS gave. Writes the log state in
// DeviceState and nothing else.
#include <string>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "devices/nmea_gps.h"
#include "transmit/morse.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace devices {

namespace {

using core::InStr;

// The second port when it is open, else 0.
int OpenDevicePort(Program& p) {
    int port = transmit::DevicePort(p);
    return port != 0 && p.platform.serial.IsOpen(port) ? port : 0;
}

void WriteDevice(Program& p, int port, std::string_view text) {
    platform::Fault f = p.platform.serial.Write(port, text);
    if (f != platform::Fault::None) core::ReportFault(p, f);
}

// A course or speed column holds a number, not one of the "GGA/NUL" kind of placeholders.
bool Numeric(std::string_view text) {
    for (char ch : text) {
        if ((ch < '0' || ch > '9') && ch != '.' && ch != ' ') return false;
    }
    return true;
}

// The latitude digits, N/S, longitude digits and E/W of a station line as four NMEA fields.
void AppendPosition(std::string& sentence, const core::StationLine& line) {
    sentence.append(line.GetView(core::LatDigits));
    sentence.push_back(',');
    sentence.push_back(line.At(core::LatText.last));
    sentence.push_back(',');
    sentence.append(line.GetView(core::LonDigits));
    sentence.push_back(',');
    sentence.push_back(line.At(core::LonText.last));
}

char HexDigit(int value) {
    return "0123456789ABCDEF"[value & 15];
}

}  // namespace

std::string NmeaSentence(std::string_view body) {
    unsigned char sum = 0;
    for (char ch : body) sum ^= static_cast<unsigned char>(ch);
    std::string sentence = "$";
    sentence.append(body);
    sentence.push_back('*');
    sentence.push_back(HexDigit(sum >> 4));
    sentence.push_back(HexDigit(sum));
    sentence.append("\r\n");
    return sentence;
}

void SendNmeaForStation(Program& p, int index) {
    if (index < 0 || index > p.stations.StationCount) return;
    SendNmeaForLine(p, p.stations.lines[static_cast<std::size_t>(index)]);
}

void SendNmeaForLine(Program& p, const core::StationLine& line) {
    if (!p.devices.NmeaOutput) return;
    int port = OpenDevicePort(p);
    if (port == 0) return;
    if (line.GetView(core::LatDigits) == "0000.00" || InStr(line.View(), "vicinity") > 0) return;

    std::string gga = "GPGGA,";
    gga.append(core::Mid(p.core.ZuluStamp, 3, 4));
    gga.append(core::ZeroPadded(static_cast<float>(p.platform.clock.Now().second), 2));
    gga.push_back(',');
    AppendPosition(gga, line);
    gga.append(",4,,,");
    int altitude = InStr(45, line.View(), "/A=");
    if (altitude > 0) gga.append(core::Mid(line.View(), altitude + 3, 6));
    gga.append(",F,,,,");
    WriteDevice(p, port, NmeaSentence(gga));
    // A moving-map display wants satellites before it shows a fix; these are always the same.
    WriteDevice(p, port, NmeaSentence("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9"));
    WriteDevice(p, port,
                NmeaSentence("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43"));
    if (line.At(core::CourseSpeedColumn) == '/' && line.At(45) == '/' &&
        Numeric(line.GetView(core::CourseText)) && Numeric(line.GetView(core::SpeedText))) {
        transmit::WaitSeconds(p, 0.2f);
        std::string vtg = "GPVTG,";
        vtg.append(line.GetView(core::CourseText));
        vtg.append(",T,,M,");
        vtg.append(line.GetView(core::SpeedText));
        vtg.append(",N,,K");
        WriteDevice(p, port, NmeaSentence(vtg));
    }
}

void UploadWaypoints(Program& p) {
    int port = p.devices.GpsEnabled ? OpenDevicePort(p) : 0;
    if (port == 0) {
        ui::ShowAfterCommand(p, "COMM port not activated for that device...", Colour::Yellow);
        return;
    }
    for (int i = 1; i <= p.stations.StationCount; ++i) {
        const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(i)];
        char type = line.At(core::ReportTypeColumn);
        if (type == '-' || type == '_') continue;
        std::string_view call = core::TrimRight(line.GetView(core::CallField));
        std::string wpl = "$GPWPL,";
        AppendPosition(wpl, line);
        wpl.push_back(',');
        wpl.append(core::TrimLeft(core::Right(call, 6)));
        wpl.append("\r\n");
        WriteDevice(p, port, wpl);
    }
    // Shown after the menus have drawn their rows again.
    ui::ShowAfterCommand(
        p, " On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?",
        Colour::Yellow);
}

void ToggleNmeaLog(Program& p) {
    auto& d = p.devices;
    if (d.NmeaLogOpen) {
        ui::ShowTopMessage(p, "CLOSING FILE " + d.NmeaLogName, Colour::Yellow);
        transmit::SoundCue(p, 2);
        d.NmeaLogOpen = false;
        return;
    }
    platform::DateTime now = p.platform.clock.Now();
    std::string name = "logs\\NMEA" + core::ZeroPadded(static_cast<float>(now.hour), 2) +
                       core::ZeroPadded(static_cast<float>(now.minute), 2) + "." +
                       core::ZeroPadded(static_cast<float>(now.day), 2);
    platform::Fault f = p.platform.files.Write(name, "");
    if (f != platform::Fault::None) {
        p.core.CurrentFileName = name;
        core::ReportFault(p, f);
        p.core.CurrentFileName = "COMM";
        return;
    }
    d.NmeaLogName = name;
    d.NmeaLogOpen = true;
    ui::ShowTopMessage(p, "OPENING NMEA FILE: " + name, Colour::Yellow);
    transmit::SoundCue(p, 2);
}

void RelayDgps(Program& p, std::string_view data) {
    ui::ShowNotice(p, "DGPS ACTIVE ON FREQ", Colour::LightCyan);
    if (!p.devices.DgpsRelay || !p.devices.GpsEnabled) return;
    int port = OpenDevicePort(p);
    // The corrections go to the receiver exactly as they were sent.
    if (port != 0 && !data.empty()) WriteDevice(p, port, data);
}

}  // namespace devices
