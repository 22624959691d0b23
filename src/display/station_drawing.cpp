// DrwUnit and the drawings built on it: all stations after a redraw, the commit's erase and
// redraw of one entry, the JUST filter and its legend. DrwUnit reads everything from the entry's
// station line at each call, in a fixed order of steps; the only state it keeps is the pixel
// and course-line end of the station drawn last (DisplayState::last), so that a highlighted
// redraw can erase that line. The drawing settings (JUST filter, labels, fade time) change
// through the operations at the end, for the menus that set them. Each station's picture is drawn
// as a screen layer named by its call (DisplayState::layers), so that the commit takes the old
// picture off exactly where it was drawn. Malformed fields read as 0 and skip what they would have
// drawn.
#include "display/station_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "devices/weather_station.h"
#include "display/glyph_language.h"
#include "display/range_plots.h"
#include "maps/map_view.h"
#include "ui/message_areas.h"

namespace display {

namespace {

using core::CharAt;
using core::InStr;
using core::Mid;
using core::StationLine;
using core::Val;

constexpr float kFarPixel = 8000;

bool IsWeather(char sym) {
    return sym == '_' || sym == 'W';
}
bool Among(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// Course and speed of columns 38-44; an extension there (PHG, DFS, Rng) or a field holding "%"
// reads as 0.
struct Motion {
    float course = 0;
    float speed = 0;
};

Motion CourseAndSpeed(const StationLine& line) {
    Motion m;
    std::string_view ext = line.GetView(core::ExtensionKind);
    if (ext == "PHG" || ext == "DFS" || ext == "Rng") return m;
    char separator = line.At(core::CourseSpeedColumn);
    if (separator != '/' && separator != '@' && separator != '1') return m;
    std::string_view course = line.GetView(core::CourseText);
    std::string_view speed = line.GetView(core::SpeedText);
    if (course.find('%') == std::string_view::npos) m.course = static_cast<float>(Val(course));
    if (speed.find('%') == std::string_view::npos) m.speed = static_cast<float>(Val(speed));
    if (separator == '1') m.speed += 1000;
    return m;
}

// The colour of an entry by report type, alarm mark and emergency status.
int ReportColour(const StationLine& line) {
    if (line.At(core::MarkColumn) == 'A') return 12;
    int c = 12;
    switch (line.At(core::ReportTypeColumn)) {
        case '@':
        case '=':
            c = 15;
            break;
        case '*':
            c = 13;
            break;
        case '[':
        case '/':
        case '>':
        case '!':
            c = 7;
            break;
        case '+':
            c = 14;
            break;
        case '_':
            c = 1;
            break;
        case '-':
            c = 8;
            break;
        default:
            break;
    }
    std::string_view status = line.GetView({51, 54});
    if (status == "/M7/") c = 12;
    if (status == "/M6/") c = 4;
    if (status == "/M5/") c = 14;
    if (status == "/M4/") c = 6;
    return c;
}

// The label of a weather station in the chosen label format.
std::string WeatherLabel(const Program& p, const StationLine& line,
                         const devices::WxDisplayTexts& wx) {
    std::string rain(Mid(wx.rainDew, 2));
    std::string times = line.Get({14, 18});
    switch (p.display.LabelFormat) {
        case 9: {
            std::string label(core::TrimRight(wx.temperature));
            if (rain != "00.00\"") label += "/" + rain;
            return label;
        }
        case 8:
            return times + wx.barometer + "/" + rain;
        default:
            return times + std::string(Mid(wx.wind, 6, 3)) + std::string(Mid(wx.wind, 10, 2)) +
                   "/" + rain;
    }
}

struct Pixel {
    float x, y;
};

Pixel PixelOf(Program& p, float lat, float lon) {
    float x = maps::Xval(p, lon);
    float y = maps::Yval(p, lat);
    return {x, y};
}

int Round(float v) {
    if (!(std::fabs(v) < 1e8f)) return v < 0 ? -100000000 : 100000000;
    return static_cast<int>(std::lround(v));
}

}  // namespace

float StampAgeHours(const Program& p, std::string_view stamp) {
    const std::string& zulu = p.core.ZuluStamp;
    float now = static_cast<float>(Val(Mid(zulu, 1, 2)) * 24 + Val(Mid(zulu, 3, 2)) +
                                   Val(Mid(zulu, 5, 2)) / 60);
    char zone = CharAt(stamp, 7);
    double day, hour, minute;
    if (zone == 'h') {
        day = Val(Mid(zulu, 1, 2));
        hour = Val(Mid(stamp, 1, 2));
        minute = Val(Mid(stamp, 3, 2));
    } else {
        day = Val(Mid(stamp, 1, 2));
        hour = Val(Mid(stamp, 3, 2));
        minute = Val(Mid(stamp, 5, 2));
    }
    double then = day * 24 + hour + minute / 60;
    if (zone == '/') then -= p.core.TimeZone + (p.core.DaylightSaving ? 1 : 0);
    double age = now - then;
    if (age < -59) age += 744;
    if (age < 0) age = 0;
    if (age > 48) age = 48;
    if (zone != 'h' && zone != '/' && zone != 'z' && zone != 'Z') age = 0;
    return static_cast<float>(age);
}

float AmbiguityMinutes(const StationLine& line, float viewRange) {
    auto blank = [&](int col) { return line.At(col) == ' '; };
    if (line.GetView({24, 25}) == "00" && viewRange <= 4) {
        return line.GetView({34, 35}) == "00" ? 1.0f : 0.0f;
    }
    if (blank(25) && viewRange <= 1) return 0.1f;
    if (blank(24) && blank(25) && viewRange <= 4) return 1;
    if (blank(22) && viewRange <= 32) return 10;
    if (blank(21) && blank(22) && viewRange <= 256) return 60;
    return 0;
}

GeoPoint OffsetPoint(const Program& p, float lat, float lon, float d, float b) {
    if (b == 0) return {lat, lon};
    const maps::MapView& v = p.maps.view;
    float limit = 8 * v.viewRange;
    if (d > limit) d = limit;
    float theta = (90 - b) / 57.3f;
    float cosLat = v.cosCentreLat != 0 ? v.cosCentreLat : 1;
    return {lat + std::sin(theta) * d / 60, lon - std::cos(theta) * d / (cosLat * 60)};
}

bool StationPassesFilter(const Program& p, int index, std::string_view code,
                         std::string_view filter) {
    char t = code.size() > 0 ? code[0] : ' ';
    char s = code.size() > 1 ? code[1] : ' ';
    const StationLine& line =
        p.stations.lines[static_cast<std::size_t>(std::clamp(index, 0, core::kScratchStation))];
    auto weather = [&] {
        if (t == '/') return s == '_' || s == 'W';
        return Among(s, "(*:<@BDEFGHIJTW_egptw{");
    };
    auto mobile = [&] {
        if (t == '/') return Among(s, "'<=>0COPRSUXY[^abefgjkpsuv");
        return Among(s, "0>AS^nsuv");
    };
    if (filter == "DoD") return Among(s, "#&I") || (t != '/' && IsWeather(s));
    if (filter == "DoW") return weather();
    if (filter == "DoM") return mobile();
    if (filter == "DoN") return weather() || mobile();
    if (filter == "DoT") return true;
    if (filter == "spcl") return Among(line.At(core::MarkColumn), "TASR");
    if (filter == "obj") {
        char type = line.At(core::ReportTypeColumn);
        return type == '+' || type == '*';
    }
    return filter.size() == 2 && filter == code;
}

void indocalls(Program& p, float x, float y, std::string_view code, char mark,
               std::string_view text) {
    p.core.ProcessingStep = "indocalls";
    int rowOffset = (!code.empty() && code[0] != '/' && code != "\\m") ? 1 : 0;
    if (p.ui.CommandKey == "*" && mark == ' ') return;
    maps::PrintAtPixel(p, x, y + 1, rowOffset, 3, text, p.ui.ForegroundColour);
}

void DrwUnit(Program& p, int highlight, int index, std::string_view filter, int plotColourIndex,
             int mode, bool& drawn) {
    drawn = false;
    if (index < 0 || index > core::kScratchStation) return;
    const StationLine line = p.stations.lines[static_cast<std::size_t>(index)];
    maps::MapView& v = p.maps.view;
    char table = line.At(core::SymTableColumn);
    char sym = line.At(core::SymCodeColumn);
    const char code[3] = {table, sym, '\0'};
    std::string_view codeView(code, 2);
    p.core.ProcessingStep = "DrwUnit. Sym=";
    p.core.ProcessingStep += codeView;

    // Position, its ambiguity, and whether it lies near the view.
    float ambiguity = AmbiguityMinutes(line, v.viewRange);
    core::LinePosition pos = core::LineToDegrees(line);
    float lat = pos.lat, lon = pos.lon;
    if (v.centreLon - lon > 270) {
        lon += 360;
    } else if (v.centreLon - lon < -270) {
        lon -= 360;
    }
    bool areaObject = table == '\\' && sym == 'l';
    bool nearView = std::fabs(v.centreLon - lon) < v.viewRange / (v.cosCentreLat * 40) &&
                    std::fabs(v.centreLat - lat) < v.viewRange / 50;
    if (!nearView && !areaObject) return;
    drawn = true;

    // Colour.
    bool weather = IsWeather(sym);
    int c = mode == 2 ? 1 : ReportColour(line);
    if (weather) {
        c = Among(table, "WTN") ? 10 : 9;
        if (devices::WxAlarmLimitsPassed(p, line.View())) c = 12;
    }
    if (sym == '#' && table != '/') c = 10;
    char reportType = line.At(core::ReportTypeColumn);
    if (p.display.FadeTime != 0 && !p.tnc.MeteorScatter && !p.transmit.SpaceMode &&
        reportType != '*' && reportType != '+') {
        if (StampAgeHours(p, line.GetView(core::TimeStamp)) > p.display.FadeTime / 60) c = 8;
    }

    // Label.
    bool labels = p.display.LabelsOn && codeView != "/ " && codeView != "\\ " && codeView != "\\.";
    std::string label(core::TrimRight(line.GetView(core::CallField)));
    int format = p.display.LabelFormat;
    if (weather && format != 0 && format != 3) {
        labels = true;
        devices::WxDisplayTexts wx = devices::FormatWxForDisplay(p, Mid(line.View(), 37));
        if (!wx.wind.empty()) label = WeatherLabel(p, line, wx);
    }

    // Known position and the filter.
    if (lat == 0 || lon == 0) return;
    char mark = line.At(core::MarkColumn);
    bool shown = p.display.ShowAllStations || mark != ' ' || p.ui.CommandKey == "*" ||
                 (!filter.empty() && StationPassesFilter(p, index, codeView, filter));
    if (!shown) return;

    LastDrawn& last = p.display.last;
    if (highlight != 0) {
        c = p.maps.FeatureDim ? 1 : 11;
        p.screen.Line(Round(last.x), Round(last.y), Round(last.endX), Round(last.endY),
                      Colour::Black);
    }

    Pixel at = PixelOf(p, lat, lon);
    float x = at.x, y = at.y;
    Motion m = CourseAndSpeed(line);
    float course = m.course, speed = m.speed;

    // Dead reckoning.
    if (sym != 'l' && p.display.DeadReckoning && speed != 0 && course != 0 && c != 8 && !weather) {
        float distance = speed * StampAgeHours(p, line.GetView(core::TimeStamp));
        if (2 * v.viewRange > distance) {
            GeoPoint dr = OffsetPoint(p, lat, lon, distance, course);
            Pixel moved = PixelOf(p, dr.lat, dr.lon);
            if (!v.perspective) {
                p.screen.Circle(Round(x), Round(y), 3, Colour::White);
                p.screen.Line(Round(x), Round(y), Round(moved.x), Round(moved.y),
                              Colour::LightGrey);
            }
            x = moved.x;
            y = moved.y;
            if ((c == 15 || c == 7) && sym != '@') c = 11;
        }
        if (format == 3) {
            label = line.Get(core::DataExtension);
            int alt = InStr(line.View(), "/A=");
            if (alt > 0) label += "/" + std::string(Mid(line.View(), alt + 3, 3)) + "k'";
        }
    }

    // Area objects: the second corner, the type and colour digit, the corridor width.
    float secondY = course, secondX = speed;
    int symbolColour = c;
    float width = 0;
    if (sym == 'l') {
        int ic = static_cast<int>(course), is = static_cast<int>(speed);
        int type = ic / 100, digit = is / 100;
        int dy = ic % 100, dx = is % 100;
        float lat2 = lat + static_cast<float>(dy * dy) / 1500;
        float shift = static_cast<float>(dx * dx) / 1500;
        float lon2 = type == 6 ? lon - shift : lon + shift;
        Pixel corner = PixelOf(p, lat2, lon2);
        secondX = corner.x;
        secondY = corner.y;
        c = type + 10 * digit;
        symbolColour = c;
        int brace = InStr(line.View(), "{");
        if (brace > 45)
            width = static_cast<float>(Val(Mid(line.View(), brace + 1, 3))) / v.viewRange * 182;
    }

    // Perspective: aircraft are raised to their height above the ground.
    float vf = p.core.vertFactor;
    if (v.perspective) {
        maps::ScreenPoint t = maps::ViewPoint(p, x, y);
        x = t.x;
        y = t.y;
        int alt = InStr(line.View(), "/A=");
        float raise = 0;
        if (alt > 37 && alt < static_cast<int>(line.Trimmed().size()) - 7) {
            float h =
                static_cast<float>(Val(Mid(line.View(), alt + 3, 6))) - p.devices.StationElevation;
            if (h < 0) h = 0;
            raise = h / (10000 * v.labelReferenceRange) * 292 * vf * 8;
        }
        if (raise > 0) {
            float top = 292 * vf - raise;
            p.screen.Line(Round(x), Round(y), Round(x), Round(top), Colour::LightGrey);
            p.screen.Circle(Round(x), Round(y), 3, Colour::White);
            y = top;
        } else if (y < 238 * vf) {
            return;
        }
    }

    // Storms: the colour by storm type and the wind radii.
    if (sym == '@' && c != 8) {
        constexpr std::string_view kStormTypes = "%%%%%%%%TD HCTS";
        int typeAt = InStr(kStormTypes, line.GetView({46, 47}));
        if (typeAt == 0) {
            typeAt = InStr(kStormTypes, line.GetView({38, 39}));
            course = speed = 0;
        }
        if (typeAt != 0) c = typeAt;
        symbolColour = c;
        GeoPoint centre = OffsetPoint(p, lat, lon, speed, course + 90);
        Pixel middle = PixelOf(p, centre.lat, centre.lon);
        for (char key : {'>', '&'}) {
            int keyAt = InStr(40, line.View(), std::string_view(&key, 1));
            if (keyAt == 0) continue;
            float r = static_cast<float>(Val(Mid(line.View(), keyAt + 1, 3)));
            if (r == 0) continue;
            float radius = std::fabs(r - speed) * v.pixelsPerDegree / 51;
            if (radius < 1200) {
                p.screen.Circle(Round(middle.x), Round(middle.y), Round(radius),
                                key == '>' ? 12 : 14);
            }
        }
    }

    // The symbol, or the circle of an ambiguous position.
    if (p.display.RangePlotMode != 2 && std::fabs(x) < kFarPixel && std::fabs(y) < kFarPixel &&
        std::fabs(secondX) < kFarPixel && std::fabs(secondY) < kFarPixel) {
        std::string_view drawnCode = p.display.DotsMode ? std::string_view("//") : codeView;
        if (ambiguity != 0) {
            p.screen.Circle(Round(x), Round(y), Round(ambiguity * v.pixelsPerDegree / 51), c);
        } else {
            DrawSymbol(p, drawnCode, secondY, secondX, x, y, symbolColour, width);
        }
    }

    // Course line.
    if (index == 0 && !weather) course = p.devices.OwnHeading;
    float endX = x, endY = y;
    if (course != 0 && speed >= 0 && p.maps.FeatureHeadings && c != 8) {
        float length = 9 * std::log(speed + 2);
        float theta = (90 - course) / 57.3f;
        float cosLat = v.cosCentreLat != 0 ? v.cosCentreLat : 1;
        endX = x + std::cos(theta) * length / cosLat;
        endY = y - std::sin(theta) * length * vf;
        if (sym != ' ' && sym != 'l') {
            if (weather && speed == 0) {
                endX = x;
                endY = y;
            }
            p.screen.Line(Round(x), Round(y), Round(endX), Round(endY), c == 1 ? 8 : 15);
        }
    }
    last = LastDrawn{x, y, endX, endY};

    if (sym == '\\') DrawDfBearing(p, line, x, y);

    // Label.
    float labelX = x;
    if (codeView == "\\m") {
        int open = InStr(38, line.View(), "{");
        int close = open > 0 ? InStr(open + 1, line.View(), "}") : 0;
        if (close > 0) {
            label = std::string(Mid(line.View(), open + 1, close - open - 1));
            labelX -= 4 + 4 * static_cast<float>(label.size());
        }
        if (v.viewRange > 32) labels = false;
    }
    if (sym == 'i' && table != '/') labels = false;
    if (c != 8 && labels) indocalls(p, labelX, y, codeView, mark, label);

    if (p.display.RangePlotMode != 0) DrawRangePlot(p, line, x, y, c, plotColourIndex);
}

namespace {

// The layer that holds the picture of the station with this call, 0 when it has none.
std::uint8_t LayerOf(const Program& p, std::string_view call) {
    const StationLayers& l = p.display.layers;
    for (int t = 1; t <= l.highest; ++t) {
        if (l.calls[static_cast<std::size_t>(t)].View() == call)
            return static_cast<std::uint8_t>(t);
    }
    return 0;
}

// The station's layer, a free one taken when it has none yet. When all are taken the next in
// turn is taken over; its old picture stays on the screen as a plain drawing.
std::uint8_t LayerFor(Program& p, std::string_view call) {
    std::uint8_t tag = LayerOf(p, call);
    if (tag != 0) return tag;
    StationLayers& l = p.display.layers;
    tag = static_cast<std::uint8_t>(l.nextLayer);
    l.highest = std::max(l.highest, l.nextLayer);
    l.nextLayer = l.nextLayer % StationLayers::kLayers + 1;
    auto& owner = l.calls[tag];
    if (!core::TrimRight(owner.View()).empty()) p.screen.KeepLayer(tag);
    owner.PutPadded(core::CallField, call);
    return tag;
}

std::string_view CallOf(const Program& p, int index) {
    return p.stations.lines[static_cast<std::size_t>(index)].GetView(core::CallField);
}

// Draws entry index as the picture of the station with the given call.
void DrawAsLayer(Program& p, int index, std::string_view call) {
    bool drawn = false;
    p.screen.BeginLayer(LayerFor(p, call));
    DrwUnit(p, 0, index, p.display.JustFilter, 0, 0, drawn);
    p.screen.EndLayer();
}

// The station whose picture is layer tag, -1 when none is.
int StationOfLayer(const Program& p, int tag) {
    std::string_view call = p.display.layers.calls[static_cast<std::size_t>(tag)].View();
    for (int i = 0; i <= p.stations.StationCount; ++i) {
        if (CallOf(p, i) == call) return i;
    }
    return -1;
}

}  // namespace

void EraseStationSymbol(Program& p, int index) {
    if (index < 0 || index > core::kScratchStation) return;
    // The picture goes where it was drawn: its symbol, label, course line and dead-reckoning
    // mark, with whatever the map had beneath them.
    std::uint8_t tag = LayerOf(p, CallOf(p, index));
    if (tag == 0) return;
    platform::ega::EgaScreen::LayerSet covered = p.screen.EraseLayer(tag);
    // The stations it lay over lost those pixels to the map beneath: each is taken off and
    // drawn again where it is (its fills need their own ground). Drawn again in the same
    // place, it covers once more whatever lay beneath it, so nothing further lies open.
    for (int t = 1; t <= p.display.layers.highest; ++t) {
        if (!covered.test(static_cast<std::size_t>(t)) || t == tag) continue;
        int other = StationOfLayer(p, t);
        if (other < 0) continue;
        p.screen.EraseLayer(static_cast<std::uint8_t>(t));
        DrawAsLayer(p, other, CallOf(p, other));
    }
}

void DrawScratchSymbol(Program& p) {
    // The scratch slot holds the candidate of a station, whose call it carries.
    DrawAsLayer(p, core::kScratchStation, CallOf(p, core::kScratchStation));
}

void RedrawStation(Program& p, int index) {
    if (index < 0 || index > core::kScratchStation) return;
    EraseStationSymbol(p, index);
    DrawAsLayer(p, index, CallOf(p, index));
}

void DrawAllStations(Program& p) {
    // A cleared page holds no pictures: every layer is free again.
    if (!p.screen.HasLayers()) p.display.layers = StationLayers{};
    int last = std::min(p.stations.StationCount, core::kMaxStations);
    for (int i = 0; i <= last; ++i) RedrawStation(p, i);
}

void DrawFilterLegend(Program& p) {
    const std::string& f = p.display.JustFilter;
    const char* name = "    Symbols";
    if (f == "DoD") name = "Digis & Gates";
    if (f == "DoM") name = "Mobiles";
    if (f == "DoW") name = "WEATHER";
    if (f == "DoN") name = "Mobiles and WX";
    if (f == "spcl") name = "SPECIAL SYMBOLS";
    ui::ShowTopMessage(p, std::string("Displaying ONLY ") + name, Colour::Yellow);
    if (std::strcmp(name, "    Symbols") == 0 && f.size() == 2) {
        DrawSymbol(p, f, 0, 0, 228, 8, 15, 0);
    }
}

void FilterWeatherStations(Program& p) {
    p.display.JustFilter = "DoW";
    p.display.ShowAllStations = false;
}

void ToggleDeadReckoning(Program& p) {
    p.display.DeadReckoning = !p.display.DeadReckoning;
}

void ChooseJustFilter(Program& p, std::string_view filter, bool everyStation) {
    p.display.JustFilter = std::string(filter);
    p.display.ShowAllStations = everyStation;
}

void ShowEveryStation(Program& p) {
    p.display.ShowAllStations = true;
}

void ShowLabelsAs(Program& p, int format) {
    p.display.LabelFormat = format;
    p.display.LabelsOn = true;
}

void ShowLabels(Program& p) {
    p.display.LabelsOn = true;
}

void HideLabels(Program& p) {
    p.display.LabelsOn = false;
}

void RestoreLabels(Program& p, bool shown) {
    p.display.LabelsOn = shown;
}

void ChooseFadeTime(Program& p, float minutes) {
    p.display.FadeTime = minutes;
    if (p.display.FadeTime == 0) p.display.FadeZeroTime = p.Now();
}

void EndFadePause(Program& p) {
    if (p.display.FadeTime == 0 && core::Elapsed(p.Now(), p.display.FadeZeroTime) > 7200) {
        p.display.FadeTime = 120;
    }
}

}  // namespace display
