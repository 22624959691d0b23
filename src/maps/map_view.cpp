// The map window's view. The projection is a plain equirectangular one around the view centre,
// its horizontal scale corrected by the cosine of the centre latitude and by the pixel aspect of
// the 640x350 screen; all arithmetic is single precision as the station's always was. The map
// cursor is a small XOR image, so putting it twice at the same place takes it away again; the
// last place it was put is remembered so that a view change never leaves a stray cursor.
#include "maps/map_view.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/program.h"
#include "decode/position_text.h"
#include "maps/map_lists.h"
#include "ui/key_dispatcher.h"

namespace maps {

namespace {

constexpr float kAspect = 1.3714f;  // horizontal / vertical pixel aspect of 640x350 on 4:3

// Gives back the pixel the caller worked out unless the point lies more than two ranges off. The
// scale is 10000 pixels a range, so two ranges are 20000 pixels before the axis factors, and the
// sign keeps a parked point on its own side: range 64 and d = 130 give 2.03, hence 20000.
float Park(float d, float range, float computed) {
    float a = d / range;
    if (a > 2) return 20000;
    if (a < -2) return -20000;
    return computed;
}

// The bounds come before the cast because converting a float that no int can hold is undefined in
// C++.
int Rounded(float v) {
    if (v > 1e8f) return 100000000;
    if (v < -1e8f) return -100000000;
    return static_cast<int>(core::RoundHalfEven(v));
}

}  // namespace

bool MapShown(const Program& p) {
    return p.core.DisplayMode.rfind(" MP", 0) == 0;
}

// West is positive, so a point east of the centre makes d positive and lands right of column 320.
// On the equator at range 100 there are 100 pixels a degree, and one degree east goes to 320 +
// 137.14.
float ProjectX(const MapView& view, float lon) {
    float d = view.centreLon - lon;
    return Park(d, view.viewRange, d * view.pixelsPerDegree * view.lonFactor + 320);
}

// Pixel rows grow downwards, so a latitude north of the centre makes d negative and lands above
// screenCentreY.
float ProjectY(const MapView& view, float vertFactor, float screenCentreY, float lat) {
    float d = view.centreLat - lat;
    return Park(d, view.viewRange, d * view.pixelsPerDegree * vertFactor + screenCentreY);
}

float Xval(Program& p, float lon) {
    p.core.ProcessingStep = "in Xval";
    return ProjectX(p.maps.view, lon);
}

float Yval(Program& p, float lat) {
    p.core.ProcessingStep = "in Yval";
    return ProjectY(p.maps.view, p.core.vertFactor, p.core.screenCentreY, lat);
}

PerspectiveConstants MakePerspectiveConstants(float vertFactor, float screenCentreY) {
    PerspectiveConstants k;
    k.a = 700 * vertFactor;
    k.b = 61250 * vertFactor * vertFactor;
    k.c = 320 / screenCentreY;
    return k;
}

// With vertFactor 1 and screenCentreY 175, a point at y = 350 stays where it is, while y = 0 goes
// to row 262.5 and its x to 160 + x / 2: the top edge shrinks to half width around column 320.
ScreenPoint Perspective(const PerspectiveConstants& k, float screenCentreY, float x, float y) {
    // Keeps the divisor k.a - y above zero. With vertFactor 1 it is at least 340 here; without the
    // limit y = 700 would divide by zero.
    if (y > 360) y = 360;
    float y2 = screenCentreY + k.b / (k.a - y);
    float x2 = 640 - y2 * k.c + (y2 - screenCentreY) * x / screenCentreY;
    return {x2, y2};
}

ScreenPoint ViewPoint(const Program& p, float x, float y) {
    if (!p.maps.view.perspective) return {x, y};
    return Perspective(p.maps.view.perspectiveConstants, p.core.screenCentreY, x, y);
}

float BoundRange(float range, float shownScale) {
    if (range > 8192) range = 8192;
    // Only a map drawn at 2400 units a degree or finer may go below 0.125: range 0.05 becomes
    // 0.125 at a shownScale of 1200 but stays 0.05 at 2400. The last floor then holds for both.
    if (range < 0.125f && shownScale < 2400) range = 0.125f;
    if (range < 0.03125f) range = 0.03125f;
    return range;
}

void RecomputeCosine(MapView& view) {
    view.cosCentreLat = std::cos(view.centreLat / 57.296f);
}

// Has to run after a change of range or cosine and before points are projected: Park reads
// viewRange directly while the projection uses the scale stored here, and the two must agree.
// RecomputeCosine goes first, as lonFactor is built on its result.
void BeginDrawing(MapView& view, float vertFactor) {
    view.pixelsPerDegree = 10000 / view.viewRange;
    view.lonFactor = kAspect * view.cosCentreLat;
    view.cursorStepDivisor = view.pixelsPerDegree * vertFactor;
}

void SetUpMapWindow(Program& p) {
    p.maps.view.perspectiveConstants =
        MakePerspectiveConstants(p.core.vertFactor, p.core.screenCentreY);
    BeginDrawing(p.maps.view, p.core.vertFactor);
    auto& image = p.maps.cursor.image;
    // The circle's centre (4, 3) is the offset DrawCursor subtracts, so the middle of the captured
    // image falls on the cursor pixel.
    p.screen.Circle(4, 3, 4, Colour::Yellow);
    p.screen.GetImage(0, 0, 8, 6, image);
    p.screen.Box(0, 0, 8, 6, Colour::Black, platform::ega::BoxStyle::Filled);
    p.maps.cursor.drawn = false;
}

ScreenPoint CursorPixel(const Program& p) {
    const MapView& v = p.maps.view;
    float x = (v.centreLon - v.cursorLon) * v.pixelsPerDegree * v.lonFactor + 320;
    float y =
        v.pixelsPerDegree * (v.centreLat - v.cursorLat) * p.core.vertFactor + p.core.screenCentreY;
    // In the flat view -50 fails the screen test in DrawCursor, so a cursor this far off is not
    // put at all.
    if (std::fabs(x) > 10000) x = -50;
    if (std::fabs(y) > 10000) y = -50;
    return ViewPoint(p, x, y);
}

// Uses the remembered place and not the present cursor position, so it works even after the view
// or the cursor has moved. Without the drawn test a second call would put the image back.
void EraseCursor(Program& p) {
    auto& c = p.maps.cursor;
    if (!c.drawn) return;
    p.screen.PutXor(c.x, c.y, c.image);
    c.drawn = false;
}

void DrawCursor(Program& p) {
    auto& c = p.maps.cursor;
    if (p.core.TextScreenOn) return;
    // A second put would wipe the image, so a cursor already on the screen is left where it is.
    // Whoever moves it must call EraseCursor first.
    if (!c.drawn) {
        ScreenPoint at = CursorPixel(p);
        // Keeps the whole 9x7 image on the screen: x just under 635 rounds to 635, giving columns
        // 631 to 639. Outside these limits drawn stays false, but the position texts are still
        // printed.
        if (at.x > 4 && at.x < 635 && at.y > 3 && at.y < 343 * p.core.vertFactor) {
            c.x = Rounded(at.x) - 4;
            c.y = Rounded(at.y) - 3;
            p.screen.PutXor(c.x, c.y, c.image);
            c.drawn = true;
        }
    }
    ShowCursorPosition(p);
}

void ShowCursorPosition(Program& p) {
    if (p.core.TextScreenOn) return;
    std::string text = decode::PositionText(p.maps.view.cursorLat, p.maps.view.cursorLon, '/');
    int colour = p.ui.ForegroundColour;
    p.screen.Print(2, 3, core::Mid(text, 1, 8), colour);
    p.screen.Print(3, 2, core::Mid(text, 10, 9), colour);
}

void StepCursor(Program& p, int stepsEast, int stepsNorth) {
    MapView& v = p.maps.view;
    // The step is in degrees and gives 20 pixels vertically: at range 100 and vertFactor 1 it is
    // 0.2 degrees. The same degrees serve east and west, where the pixel distance also follows
    // lonFactor.
    float step = 20 / v.cursorStepDivisor;
    EraseCursor(p);
    v.cursorLon -= static_cast<float>(stepsEast) * step;
    v.cursorLat += static_cast<float>(stepsNorth) * step;
    DrawCursor(p);
}

void CursorToCentre(Program& p) {
    EraseCursor(p);
    p.maps.view.cursorLat = p.maps.view.centreLat;
    p.maps.view.cursorLon = p.maps.view.centreLon;
    DrawCursor(p);
}

// An image already on the screen stays marked as drawn at its old place, so DrawCursor alone will
// not move it; an EraseCursor has to come between.
void PlaceCursor(Program& p, float lat, float lon) {
    p.maps.view.cursorLat = lat;
    p.maps.view.cursorLon = lon;
}

void MoveCursor(Program& p, float lat, float lon) {
    EraseCursor(p);
    PlaceCursor(p, lat, lon);
    DrawCursor(p);
}

void TogglePerspective(Program& p) {
    p.maps.view.perspective = !p.maps.view.perspective;
    RedrawMap(p);
}

void ScaleRange(Program& p, float factor) {
    p.maps.view.viewRange *= factor;
    RedrawMap(p);
}

void RestoreSavedView(Program& p) {
    auto& m = p.maps;
    // Both zero means no saved view; a view on the equator or on the zero meridian alone is still
    // restored.
    if (m.savedLat == 0 && m.savedLon == 0) return;
    m.view.centreLat = m.savedLat;
    m.view.centreLon = m.savedLon;
    m.view.viewRange = m.savedRange;
    RedrawMap(p);
}

void LimitRange(Program& p, float range) {
    p.maps.view.viewRange = std::min(p.maps.view.viewRange, range);
}

void WidenRange(Program& p, float range) {
    p.maps.view.viewRange = std::max(p.maps.view.viewRange, range);
}

void CentreView(Program& p, float lat, float lon) {
    p.maps.view.centreLat = lat;
    p.maps.view.centreLon = lon;
}

void CentreOnCursor(Program& p) {
    CentreView(p, p.maps.view.cursorLat, p.maps.view.cursorLon);
    RedrawMap(p);
}

void ViewGridSquare(Program& p, float lat, float lon) {
    MapView& v = p.maps.view;
    CentreView(p, lat, lon);
    // Not a plain lower bound: 100 drops to 64 and 10 rises to 64, while 128 stays.
    if (v.viewRange < 128) v.viewRange = 64;
    if (v.viewRange > 512) v.viewRange = 512;
}

void ShowArea(Program& p, float lat, float lon, float range) {
    MapView& v = p.maps.view;
    CentreView(p, lat, lon);
    v.cursorLat = v.centreLat;
    v.cursorLon = v.centreLon;
    v.viewRange = range;
    if (!p.core.TextScreenOn) RedrawMap(p);
}

void Zoom(Program& p, float factor, ZoomSource source) {
    MapView& v = p.maps.view;
    v.centreLat = v.cursorLat;
    v.centreLon = v.cursorLon;
    v.viewRange *= factor;
    if (source == ZoomSource::Key) {
        v.labelReferenceRange *= factor;
        // A factor of 1 only recentres the view, so the hint is left alone.
        if (factor != 1) ComputeRegionHint(p);
    }
    RedrawMap(p);
}

char HandleMouse(Program& p, const platform::MouseState& mouse) {
    auto& m = p.maps.mouse;
    MapView& v = p.maps.view;
    char answer = ' ';
    bool onMap = MapShown(p);
    // Tested against the last pointer place, so a resting mouse does not undo cursor moves made
    // from the keyboard.
    if (onMap && (mouse.x != m.lastX || mouse.y != m.lastY)) {
        EraseCursor(p);
        v.cursorLon =
            v.centreLon - (static_cast<float>(mouse.x) - 320) * v.lonFactor / v.pixelsPerDegree;
        v.cursorLat = v.centreLat - (static_cast<float>(mouse.y) - p.core.screenCentreY) *
                                        p.core.vertFactor / v.pixelsPerDegree;
        DrawCursor(p);
    }
    m.lastX = mouse.x;
    m.lastY = mouse.y;

    // Keeps only buttons that have just gone down: 3 now after 1 before gives 2. A held button
    // therefore acts once.
    int pressed = mouse.buttons & ~m.lastButtons;
    m.lastButtons = mouse.buttons;
    if ((pressed & 3) == 0) return answer;
    float now = p.Now();
    // The absolute difference also lets a press through when the clock has jumped back. A press
    // refused here is lost, since lastButtons already holds it.
    if (std::fabs(now - m.lastPressTime) < 0.2f) return answer;
    m.lastPressTime = now;

    float vf = p.core.vertFactor;
    if (pressed & 2) {
        if (!onMap) {
            ui::QueueKey(p, std::string{'\0', static_cast<char>(platform::scan::Home)});
            return answer;
        }
        int row = p.core.TextRows / 2 + 1;
        p.screen.Print(row, 26, "ZOOM .1 .2 .5  1  2  4  8  16", Colour::White);
        p.screen.Box(186, Rounded(168 * vf), 440, Rounded(182 * vf), Colour::Yellow);
        m.zoomBarShown = true;
        // Moving the pointer to a factor on the bar drags the cursor along, so its place is kept
        // for the press that chooses.
        m.rememberedLat = v.cursorLat;
        m.rememberedLon = v.cursorLon;
        return answer;
    }
    if (m.zoomBarShown) {
        m.zoomBarShown = false;
        // Each factor has a cell 24 pixels wide: x from 312 to 335 gives 2^0 = 1, 336 to 359 gives
        // 2, and 240 to 263 gives 2^-3 = 0.125, shown as .1.
        float factor = std::pow(2.0f, std::floor((static_cast<float>(mouse.x) - 312) / 24));
        v.cursorLat = m.rememberedLat;
        v.cursorLon = m.rememberedLon;
        Zoom(p, factor, ZoomSource::Mouse);
        return 'c';
    }
    if (mouse.x < 104 && static_cast<float>(mouse.y) < 42 * vf) {
        ui::QueueKey(p, "P");
    } else {
        ui::QueueKey(p, "\r");
    }
    return answer;
}

TextPlacement PlaceText(float rowHeight, int rows, float x, float y, int rowOffset,
                        int columnOffset) {
    TextPlacement out;
    float h = rowHeight;
    float r = static_cast<float>(rowOffset);
    float c = static_cast<float>(columnOffset);
    // With 14-pixel rows, 25 rows and no offsets, y must lie in 14 to 308 and x in 8 to 640. The
    // point (100, 140) then gives row 10, column 12 and length 68, as 12.5 and 68.5 round to the
    // even number.
    if (h - 8 * r > y || y > h * static_cast<float>(rows - 3) || 8 * (1 - c) > x ||
        x > 640 - 8 * c) {
        return out;
    }
    out.placed = true;
    out.row = static_cast<int>(core::RoundHalfEven(r + y / h));
    out.column = static_cast<int>(core::RoundHalfEven(c + x / 8));
    out.maxLength = static_cast<int>(core::RoundHalfEven((648 - x) / 8 - c));
    return out;
}

float RowHeight(const Program& p) {
    return (p.core.TextRows == 43 ? 8.0f : 14.0f) * p.core.vertFactor;
}

int TextColourFor(std::string_view text, int colour, bool colourScreen) {
    if (!colourScreen) return 15;
    // The length test marks a long list line and also makes index 9 valid for shorter texts, which
    // keep the given colour.
    if (text.size() > 36) {
        switch (text[9]) {
            case 'T':
                return 11;
            case 'A':
                return 12;
            case 'S':
                return 13;
            case 'R':
                return 14;
            default:
                break;
        }
    }
    return colour;
}

bool PrintAtPixel(Program& p, float x, float y, int rowOffset, int columnOffset,
                  std::string_view text, int colour) {
    TextPlacement at = PlaceText(RowHeight(p), p.core.TextRows, x, y, rowOffset, columnOffset);
    if (!at.placed) return false;
    // The answer tells whether the text has a place on the map, not whether it was printed, so it
    // is true here as well.
    if (p.core.TextScreenOn) return true;
    std::string_view shown = core::Left(text, at.maxLength < 0 ? 0 : at.maxLength);
    // The colour is taken from the whole text, because the shortened one could fall below the
    // length TextColourFor looks for.
    p.screen.Print(at.row, at.column, shown, TextColourFor(text, colour, p.core.ScreenMode >= 8));
    return true;
}

}  // namespace maps
