// The satellite display: the sky of the GPS as azimuth-elevation rings with each satellite in
// view, a bar of signal strength per satellite, and the last sentence of each kind on its own
// row. It lives until a key is pressed; its lines come from the second port or, in the single-
// port modes, from the TNC port. Positions are laid out for a 350-line screen and scaled to the
// screen's height. Writes DisplayMode and the GSV row it alternates.
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "devices/nmea_gps.h"
#include "maps/map_lists.h"
#include "transmit/tnc_control.h"
#include "ui/help_print.h"

namespace devices {

namespace {

constexpr double kDegreesPerRadian = 57.3;
constexpr double kSkyAspect = 0.729167;
constexpr std::string_view kRowKinds = "000,GSA,RME,VTG,RMC,GGA,GSV";

// Pixel heights are given for 350 lines.
double Scale(const Program& p) {
    return p.screen.Height() / 350.0;
}

int Y(const Program& p, double y350) {
    return static_cast<int>(std::lround(y350 * Scale(p)));
}

// The text row a pixel height (for 350 lines) lies in.
int RowAt(const Program& p, double y350) {
    int row = static_cast<int>(y350 * Scale(p) / p.screen.CellHeight());
    return row < 1 ? 1 : row;
}

void Print(Program& p, int row, int column, std::string_view text) {
    if (row < 1 || row > p.core.TextRows || column < 1 || column > 80) return;
    p.screen.Print(row, column, core::Left(text, 81 - column), p.ui.ForegroundColour);
}

// Groups of satellite number, elevation, azimuth and signal strength.
void PlotSatellites(Program& p, std::string_view text) {
    int cursor = 7;
    bool error = false;
    for (int i = 0; i < 3; ++i) NextNmeaField(p, text, cursor, error);
    auto length = static_cast<int>(text.size());
    auto field = [&]() {
        NextNmeaField(p, text, cursor, error);
        return core::Val(core::Mid(text, cursor, 4));
    };
    while (cursor > 2 && cursor < length - 4) {
        int before = cursor;
        double number = field();
        double elevation = field();
        double azimuth = field();
        double signal = field();
        if (signal > 0) {
            auto x = static_cast<int>(number * 8 + 352);
            int top = Y(p, 200 - signal * 3.333);
            p.screen.Box(x, top, x + 5, Y(p, 200), Colour::LightRed,
                         platform::ega::BoxStyle::Filled);
            if (number < 35) {
                std::string digits = core::ZeroPadded(static_cast<float>(number), 2);
                int column = x / 8 + 1;
                Print(p, RowAt(p, 208), column, digits.substr(0, 1));
                Print(p, RowAt(p, 218), column, digits.substr(1, 1));
            }
        }
        if (number != 0) {
            double fromZenith = 90 - elevation;
            double x = 160 + fromZenith * std::sin(azimuth / kDegreesPerRadian);
            double y = 100 - kSkyAspect * fromZenith * std::cos(azimuth / kDegreesPerRadian);
            int px = static_cast<int>(std::lround(x));
            int py = Y(p, y);
            p.screen.Circle(px, py, 3, signal > 0 ? 12 : 14);
            int column = px / 8 + 1;
            int row = py / p.screen.CellHeight() + 1;
            if (column >= 1 && column <= 79 && row >= 1 && row <= 25) {
                Print(p, row, column, core::TrimLeft(core::Str(number)));
            }
        }
        // A group without a comma after it ends the sentence.
        if (cursor <= before) break;
    }
}

}  // namespace

void SatelliteDisplay(Program& p, int mode, std::string_view text) {
    auto& screen = p.screen;
    if (mode == 0) {
        ui::ClearTextPage(p);
        p.core.DisplayMode = "SATS";
        if (p.tnc.HspMode != transmit::kHspOff) transmit::HspSwitch(p, true);
        for (int r : {30, 60, 90}) screen.Circle(160, Y(p, 100), r, Colour::White);
        screen.Box(0, 0, 318, Y(p, 200), Colour::White);
        Print(p, 2, 15, "AZ-EL DISPLAY");
        Print(p, 2, 60, "SIGNAL");
        Print(p, RowAt(p, 196), 2, "ZOLT is suspended.  Any KEY to exit.");
        for (int n = 1; n <= 6; ++n) {
            double level = 200 - n * 200.0 / 6;
            screen.Line(355, Y(p, level), 639, Y(p, level), Colour::LightGrey);
            Print(p, RowAt(p, 208 - level), 42, core::Str(60 - 10 * n));
        }
        screen.Box(355, 0, 639, Y(p, 200), Colour::White);
        p.devices.SatelliteGsvRow = 6;
        return;
    }
    std::string line;
    if (mode == 2) {
        int port = transmit::DevicePort(p);
        if (port == 0 || !TakeGpsLine(p, port, line)) return;
        text = line;
    }
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    std::string_view kind = core::Mid(text, 4, 3);
    int at = kind.size() == 3 ? core::InStr(kRowKinds, kind) : 0;
    int rowOffset = at > 0 ? (at - 1) / 4 : 0;
    if (kind == "GSV") {
        PlotSatellites(p, text);
        rowOffset = p.devices.SatelliteGsvRow;
        p.devices.SatelliteGsvRow = rowOffset == 6 ? 7 : 6;
    }
    std::string shown(core::Left(text, 80));
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n')) shown.pop_back();
    Print(p, RowAt(p, 234) + rowOffset, 1, core::PadRight(shown, 80));
}

void OpenSatelliteDisplay(Program& p) {
    SatelliteDisplay(p, 0, {});
}

void CloseSatelliteDisplay(Program& p) {
    p.core.DisplayMode = "none";
    if (p.tnc.HspMode != transmit::kHspOff) transmit::HspSwitch(p, false);
    maps::RedrawMap(p);
}

}  // namespace devices
