// Drawing a map slot. The vector walk converts each record with factors computed once per
// drawing (one multiply and one add per axis), gates each polyline's colour by the feature
// switches at its pen-up record, and polls the keyboard only there, so a key typed during a long
// drawing ends it at the next polyline and is kept as the next command.
#include "maps/map_plot.h"

#include <cmath>
#include <string>

#include "core/clock_texts.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "display/glyph_language.h"
#include "display/tracks_replay.h"
#include "maps/map_view.h"
#include "maps/overlays_grids.h"
#include "ui/key_dispatcher.h"
#include "ui/message_areas.h"

namespace maps {

namespace {

using platform::ega::BoxStyle;

// Sixteen-pixel line pattern: eight bits set and eight clear, so a styled line shows as dashes
// with equal gaps.
constexpr std::uint16_t kDotted = 0x00FF;

// Clamps before converting, because a vertex far outside a narrow view can exceed what an int
// holds. Both limits fit an int, so lines that leave the screen keep their direction roughly.
int Pixel(float v) {
    if (v > 1e8f) return 100000000;
    if (v < -1e8f) return -100000000;
    return static_cast<int>(std::lrint(v));
}

// Text rows count from 1, so row 1 starts at pixel 0; with 14-pixel rows, row 4 starts at pixel
// 42.
int TextRowTop(const Program& p, int row) {
    return static_cast<int>(std::lrint(static_cast<float>(row - 1) * RowHeight(p)));
}

void RadarBox(Program& p) {
    float range = p.ui.RadarRange;  // degrees (miles / 70)
    if (range == 0 || p.core.TextScreenOn) return;
    MapView& v = p.maps.view;
    float h = v.pixelsPerDegree * range;
    float w = 1.3714f * h;
    int colour = Colour::DarkGrey;
    if (p.ui.RadarStationsOnly) colour = Colour::Yellow;
    if (p.ui.RadarAll) colour = Colour::LightRed;
    core::LinePosition own = core::LineToDegrees(p.stations.lines[0]);
    float x = Xval(p, own.lon);
    float y = Yval(p, own.lat);
    p.screen.Box(Pixel(x - w), Pixel(y - h), Pixel(x + w), Pixel(y + h), colour);
    // The fill spreads from the centre until it meets the box's own colour, so the outline must be
    // drawn first and in that same colour. Filling before the vectors also keeps map lines from
    // being painted over.
    if (p.core.ScreenMode >= 8) p.screen.Paint(Pixel(x), Pixel(y), Colour::DarkGrey, colour);
}

void HomeCircle(Program& p) {
    const auto& home = p.maps.MapPresets[1];
    MapView& v = p.maps.view;
    // Left out once the view is down to half the home range or less.
    if (v.viewRange <= home.range / 2) return;
    float r = v.pixelsPerDegree * home.range / 51;
    ScreenPoint c = ViewPoint(p, Xval(p, home.lon), Yval(p, home.lat));
    p.screen.Circle(Pixel(c.x), Pixel(c.y), Pixel(r), Colour::Blue);
}

// The colour a polyline is drawn in, or -1 when its feature is switched off.
int GatedColour(const MapState& m, int c) {
    // The gate looks at the colour stored in the map file, before dimming, so a road stored as 12
    // is still switched as a road. Colours without a case here are shown whatever the switches
    // say.
    switch (c) {
        case 4:
        case 7:
        case 12:
            if (!m.FeatureRoads) return -1;
            break;
        case 3:
            if (!m.FeatureWater) return -1;
            break;
        case 6:
            if (!m.FeatureBorders) return -1;
            break;
        default:
            break;
    }
    // Dimming moves a bright colour to its dark counterpart, such as 12 to 4. Colour 8 is left
    // alone, since subtracting would make it black and WalkVectors needs it to pick the dotted
    // style.
    if (c > 8 && (m.FeatureDim || m.bordersDisplay)) c -= 8;
    return c;
}

void WalkVectors(Program& p, const MapSlot& slot) {
    MapView& v = p.maps.view;
    // Pixels per raw unit. With 156.25 pixels per degree and a slot scale of 100, ys is 1.5625,
    // and xs is that times lonFactor. No vertFactor appears because the stored y already includes
    // it.
    const float xs = v.pixelsPerDegree / slot.scale * v.lonFactor;
    const float ys = v.pixelsPerDegree / slot.scale;
    // The offsets are in yards and 120000 of them make a degree, so 12000 yards shifts the origin
    // by 0.1 degree.
    const float x0 = Xval(p, slot.originLon + v.mapOffsetLeftYards / 120000);
    const float y0 = Yval(p, slot.originLat + v.mapOffsetUpYards / 120000);
    p.core.ProcessingStep = "in PltLines";
    const bool tilted = v.perspective;
    const auto& k = v.perspectiveConstants;
    const float yc = p.core.screenCentreY;
    auto point = [&](int i) {
        float X = static_cast<float>(slot.x[static_cast<std::size_t>(i)]) * xs + x0;
        float Y = static_cast<float>(slot.y[static_cast<std::size_t>(i)]) * ys + y0;
        if (tilted) {
            ScreenPoint t = Perspective(k, yc, X, Y);
            X = t.x;
            Y = t.y;
        }
        return std::pair<int, int>{Pixel(X), Pixel(Y)};
    };

    // Records run from 1 to pointCount inclusive; the cap keeps the index within the arrays.
    const int n = std::min(slot.pointCount, kMaxPoints);
    // Vertices ahead of the first pen-up record are skipped, as they have neither a colour nor a
    // starting point.
    bool penDown = false;
    int colour = Colour::Black;
    std::uint16_t style = platform::ega::kSolid;
    std::pair<int, int> last{0, 0};
    for (int i = 1; i <= n; ++i) {
        if (slot.x[static_cast<std::size_t>(i)] == 0) {
            int c = GatedColour(p.maps, slot.y[static_cast<std::size_t>(i)]);
            penDown = c >= 0;
            colour = c;
            style = platform::ega::kSolid;
            // Tested after gating, so the light grey chosen below is not switched off as a road.
            // The railroad switch changes only the brightness: with it off the line is still
            // drawn, dotted in dark grey.
            if (colour == Colour::DarkGrey) {
                style = kDotted;
                if (p.maps.FeatureRailroads) colour = Colour::LightGrey;
            }
            // The record after a pen-up record is the polyline's first vertex.
            if (i + 1 > n) break;
            // This record is used as a vertex without looking at its x, so a first vertex with x =
            // 0 is not mistaken for another pen-up record.
            ++i;
            last = point(i);
            if (penDown) p.screen.Pset(last.first, last.second, colour);
            if (auto key = p.platform.keyboard.PollKey()) {
                ui::QueueKey(p, key->Text());
                // Only the walk stops here; PltLines still clears the overdraw request, counts the
                // use and draws the read-outs.
                p.maps.keyDuringDrawing = true;
                return;
            }
        } else if (penDown) {
            auto next = point(i);
            p.screen.Line(last.first, last.second, next.first, next.second, colour, style);
            last = next;
        }
    }
}

std::string RangeNumber(float value) {
    std::string t = core::NumberText(value);
    if (t.size() < 4) t = std::string(4 - t.size(), ' ') + t;
    return t;
}

void RangeCorner(Program& p) {
    float range = p.maps.view.viewRange;
    std::string text;
    if (p.devices.metricUnits) {
        // Above 4 the result is cut to a whole number, so 5 gives 9 and 64 gives 120; at 4 or
        // below the fraction is kept, so 0.75 gives 1.5.
        float km = range > 4 ? std::floor(range * 1.875f) : range * 2;
        text = "KiloM" + RangeNumber(km);
    } else {
        text = "Nmile" + RangeNumber(range);
    }
    p.screen.Print(1, 2, text, p.ui.ForegroundColour);
    p.screen.Box(0, 0, 82, TextRowTop(p, 4), Colour::LightRed);
}

// Lists the letters of the switches that are off and shows nothing when none is. The dim and
// railroad switches are not reported.
void FeatureLine(Program& p) {
    const MapState& m = p.maps;
    std::string off;
    if (!m.FeatureAll) off += "A ";
    if (!m.FeatureBorders) off += "B ";
    if (!p.display.LabelsOn) off += "C ";
    if (!m.FeatureHeadings) off += "H ";
    if (m.LabelColour == 0) off += "L ";
    if (!m.FeatureRoads) off += "R ";
    if (!m.FeatureWater) off += "W ";
    if (off.empty()) return;
    ui::ShowTopMessage(p, "Features OFF = " + off, Colour::Yellow);
}

void ScaleBar(Program& p) {
    int row = p.core.TextRows - 1;
    float range = p.maps.view.viewRange;
    bool metric = p.devices.metricUnits;
    std::string number(core::Left(core::Str(metric ? range * 1.609f : range), 5));
    std::string text = " <---" + number + (metric ? " Kilometers" : " Statute Mi") + " ---> ";
    p.screen.Print(row, 40, text, p.ui.ForegroundColour);
    p.screen.Box(320, ui::BoxTop(p, row), 511, TextRowTop(p, row + 1) - 1, Colour::Yellow);
}

void TrackMemoryBox(Program& p) {
    int row = p.core.TextRows - 1;
    std::string text = " Track Mem" + core::Str(display::TrackMemoryPercent(p)) + "% ";
    p.screen.Print(row, 65, text, p.ui.ForegroundColour);
    p.screen.Box(516, ui::BoxTop(p, row), 639, TextRowTop(p, row + 1) - 1, Colour::LightCyan);
}

std::string Thousands(long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma follows a digit when the digits still to come are a multiple of three: 1500
        // becomes "1,500", then is padded to seven characters.
        out += digits[static_cast<std::size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    if (value < 0) out = "-" + out;
    if (out.size() < 7) out = std::string(7 - out.size(), ' ') + out;
    return out;
}

void AltitudeScale(Program& p) {
    float vf = p.core.vertFactor;
    float h = RowHeight(p);
    int colour = p.ui.ForegroundColour;
    p.screen.Print(21, 74, "   000", colour);
    p.screen.Box(584, 14, 640, 340, Colour::DarkGrey, BoxStyle::Filled);
    p.screen.Print(3, 74, "ALT(ft)", colour);
    // Turns a pixel height into a text row counted from 1; with 14-pixel rows, pixel 294 falls in
    // row 22.
    auto rowAt = [&](float pixel) { return static_cast<int>(pixel / h) + 1; };
    p.screen.Print(rowAt(23 * 14 * vf), 75, "[ =UP", colour);
    p.screen.Print(rowAt(24 * 14 * vf), 75, "] =DN", colour);
    for (int i = 0; i <= 4; ++i) {
        float y = (294 - 56 * static_cast<float>(i)) * vf;
        p.screen.Line(0, Pixel(y), 639, Pixel(y), Colour::LightGrey);
        // Lines are 56 pixels apart before vertFactor and stand for equal steps: a reference range
        // of 64 gives 16000 feet a line, 64000 at the top.
        float feet = static_cast<float>(i) * p.maps.view.labelReferenceRange * 250;
        // Keeps the number within the seven columns left at the screen edge; the line itself is
        // drawn regardless.
        if (feet < 999999) {
            p.screen.Print(rowAt(y), 74, Thousands(core::RoundHalfEven(feet)), colour);
        }
    }
}

}  // namespace

void PltLines(Program& p, int slotIndex) {
    MapState& m = p.maps;
    MapView& v = m.view;
    m.keyDuringDrawing = false;
    if (m.overdrawRequest == 0) {
        p.screen.Clear();
        // The clear has already removed these images. If they stayed marked as drawn, the next
        // erase would put a stray copy on the empty screen.
        m.cursor.drawn = false;
        m.overlays.ringCursorLine.drawn = false;
        m.overlays.ringBearingLine.drawn = false;
    }
    // The lock overrides the caller's slot, and the range check comes after it so that it covers
    // both.
    if (m.MapLocked != kNotLocked) slotIndex = m.MapLocked;
    if (slotIndex < 0 || slotIndex >= kSlotCount) slotIndex = 0;
    MapSlot& slot = m.store.slots[static_cast<std::size_t>(slotIndex)];

    BeginDrawing(v, p.core.vertFactor);
    if (!m.FeatureAll) DrawRangeRings(p);
    RadarBox(p);

    ui::ShowNotice(p, core::PadRight(core::TrimRight(slot.name.View()), 20), Colour::White);
    core::UpdateClockTexts(p);

    // Vectors are dropped when zoomed in past the file's detail: a scale of 100 drops them below a
    // range of 9. Request 1 adds to the picture without them, while 99 draws them over it.
    bool vectors = m.FeatureAll && !(slot.scale > 0 && v.viewRange < 900 / slot.scale) &&
                   m.overdrawRequest != 1;
    if (vectors) {
        HomeCircle(p);
        if (p.devices.CountyAlertsOn) PlotAlertAreas(p, slotIndex);
        WalkVectors(p, slot);
    }

    // The request serves one drawing, and may be reset only after both tests of it above.
    m.overdrawRequest = 0;
    slot.useCount += 1;
    DrawScaleReadouts(p);
    if (m.MapLocked != kNotLocked) {
        p.screen.Box(1, 1, 639, TextRowTop(p, p.core.TextRows) - 1, Colour::White);
    }
}

void PlotLabels(Program& p) {
    MapState& m = p.maps;
    MapView& v = m.view;
    const MapSlot& slot = m.store.slots[static_cast<std::size_t>(m.store.shownSlot)];
    float factor = v.viewRange / v.labelReferenceRange;
    int count = std::min(slot.labelCount, kMaxLabels);
    for (int j = 1; j <= count; ++j) {
        auto at = static_cast<std::size_t>(j);
        float x = Xval(p, slot.labelLon[at]);
        float y = Yval(p, slot.labelLat[at]);
        // The view range cancels out against the test below: a label shows when its scale is at
        // least the reference range. With view 32 and reference 64, a scale of 100 gives 50 and
        // shows.
        float s = slot.labelScale[at] * factor;
        std::string_view text = core::TrimRight(slot.labelText[at].View());
        bool visible = true;
        int colour = m.LabelColour;
        if (v.perspective) {
            ScreenPoint t = ViewPoint(p, x, y);
            x = t.x;
            y = t.y;
            if (y < 238 * p.core.vertFactor) visible = false;
        }
        // An underscore in third place marks a special label: the first three characters are
        // removed, its scale counts half, and it is brown even when LabelColour is 0.
        if (text.size() >= 3 && text[2] == '_') {
            colour = Colour::Brown;
            s /= 2;
            text = core::Mid(text, 4);
        }
        if (v.viewRange > s) visible = false;
        if (visible && colour != Colour::Black) dolabels(p, x, y, text, 0, colour);
    }
    p.core.ProcessingStep = "PlotLabels>";
}

void dolabels(Program& p, float x, float y, std::string_view text, int rowOffset, int colour) {
    p.core.ProcessingStep = "in dolabels";
    std::string label(text);
    int at = 0;
    if (!label.empty() && label[0] == '$') {
        at = 3;
        label[0] = '/';
    } else if (!label.empty() && label[0] == '#') {
        at = 4;
    }
    // Positions count from 1. "$k9Home" and "#/k9Home" both give symbol "/k", colour 9 and the
    // text "Home"; the "$" form has its first character replaced by the "/" table.
    if (at != 0) {
        char digit = core::CharAt(label, at);
        int symbolColour = Colour::Black;
        if (digit >= 'A' && digit <= 'F') {
            symbolColour = digit - 'A' + 10;
        } else if (digit >= 'a' && digit <= 'f') {
            symbolColour = digit - 'a' + 10;
        } else if (digit >= '0' && digit <= '9') {
            symbolColour = digit - '0';
        }
        // Black would be invisible, so a 0 or an unrecognised colour character falls back to light
        // grey.
        if (symbolColour == Colour::Black) symbolColour = Colour::LightGrey;
        std::string code(core::Mid(label, at - 2, 2));
        display::DrawSymbol(p, code, 0, 0, x, y, symbolColour, 0);
        label = std::string(core::Mid(label, at + 1));
    }
    PrintAtPixel(p, x, y, rowOffset, -static_cast<int>(label.size()), label, colour);
}

void DrawScaleReadouts(Program& p) {
    if (p.core.TextScreenOn) return;
    RangeCorner(p);
    FeatureLine(p);
    ScaleBar(p);
    TrackMemoryBox(p);
}

// PltLines does not call this, so whoever redraws the map must call it separately.
void DrawCornerReadouts(Program& p) {
    if (p.core.TextScreenOn) return;
    ShowCursorPosition(p);
    ShowTimeZone(p);
    if (p.maps.view.perspective) AltitudeScale(p);
}

}  // namespace maps
