#pragma once
// The map window: the projection of latitude and longitude to screen pixels (Xval, Yval) with
// the far-point parking, the tilted perspective view, the range bounds, the zoom keys and the
// mouse zoom bar, the XOR map cursor and its position texts, and the placement of a text at a
// pixel on the text grid. Writes the view (MapView), the cursor and mouse memory, and the
// screen.
#include <string>
#include <string_view>

#include "maps/map_state.h"
#include "platform/mouse.h"

struct Program;

namespace maps {

// Whether the screen shows the map: the display mode of the map begins " MP".
bool MapShown(const Program& p);

// Longitude (west positive) and latitude to pixels. A point more than twice the range (in
// degrees) from the centre is parked at +-20000.
float ProjectX(const MapView& view, float lon);
float ProjectY(const MapView& view, float vertFactor, float screenCentreY, float lat);
// The same, naming the step for the error report.
float Xval(Program& p, float lon);
float Yval(Program& p, float lat);

struct ScreenPoint {
    float x, y;
};
PerspectiveConstants MakePerspectiveConstants(float vertFactor, float screenCentreY);
ScreenPoint Perspective(const PerspectiveConstants& k, float screenCentreY, float x, float y);
// Applies the perspective transform when the view has it on.
ScreenPoint ViewPoint(const Program& p, float x, float y);

// Range bounds applied before every drawing; shownScale is the drawn map's raw units a degree.
float BoundRange(float range, float shownScale);
// A redraw request: the cosine of the centre latitude is taken anew.
void RecomputeCosine(MapView& view);
// The start of a map drawing: pixels a degree, the horizontal factor and the cursor step.
void BeginDrawing(MapView& view, float vertFactor);

// Start-up: the perspective constants and the 9x7 cursor image (drawn, captured, wiped).
void SetUpMapWindow(Program& p);

// The cursor pixel under the view (no parking; beyond +-10000 it becomes -50), perspective
// applied.
ScreenPoint CursorPixel(const Program& p);
// Puts the cursor image where the cursor is (or takes it away where it was put), and prints
// the cursor's position texts.
void DrawCursor(Program& p);
void EraseCursor(Program& p);
// The cursor's latitude and longitude fields on rows 2 and 3.
void ShowCursorPosition(Program& p);
// Moves the cursor by whole keyboard steps (20 pixels each): east and north positive.
void StepCursor(Program& p, int stepsEast, int stepsNorth);
// Takes the cursor back to the view centre.
void CursorToCentre(Program& p);
// The cursor's position changes; PlaceCursor leaves the screen as it is, MoveCursor takes the
// cursor image away and puts it at the new place.
void PlaceCursor(Program& p, float lat, float lon);
void MoveCursor(Program& p, float lat, float lon);

// The tilted perspective view on or off, and the map redrawn.
void TogglePerspective(Program& p);
// Multiplies the range around the same centre and redraws.
void ScaleRange(Program& p, float factor);
// The view saved with the configuration, redrawn (nothing when none was saved).
void RestoreSavedView(Program& p);
// The range shrinks to at most, or grows to at least, the given one; nothing is redrawn.
void LimitRange(Program& p, float range);
void WidenRange(Program& p, float range);
// The view's centre moves (west positive); nothing is redrawn.
void CentreView(Program& p, float lat, float lon);
// The view recentred on the cursor and redrawn.
void CentreOnCursor(Program& p);
// The view on a grid square's position: centred there at a range from 64 to 512; nothing is
// redrawn.
void ViewGridSquare(Program& p, float lat, float lon);
// The view of an area: centre and cursor at its middle and the given range, redrawn unless the
// text-only screen is up.
void ShowArea(Program& p, float lat, float lon, float range);

// Recentres on the cursor, multiplies the range and redraws; keys also scale the label
// reference range and recompute the region hint.
enum class ZoomSource { Key, Mouse };
void Zoom(Program& p, float factor, ZoomSource source);

// Handles the mouse; returns 'c' when the pointer is to be put back to the screen centre.
char HandleMouse(Program& p, const platform::MouseState& mouse);

// Text at a pixel: the text cursor position and the length the text may have, or a refusal
// when the text would fall outside the map area.
struct TextPlacement {
    bool placed = false;
    int row = 0;
    int column = 0;
    int maxLength = 0;
};
// rowHeight: pixel height of a text row; rows: the text row count.
TextPlacement PlaceText(float rowHeight, int rows, float x, float y, int rowOffset,
                        int columnOffset);
float RowHeight(const Program& p);
// Places and prints a text at a pixel in a colour (see TextColourFor); false when refused.
bool PrintAtPixel(Program& p, float x, float y, int rowOffset, int columnOffset,
                  std::string_view text, int colour);
// The colour a placed text is printed in: long list lines carry their kind in column 10.
int TextColourFor(std::string_view text, int colour, bool colourScreen);

}  // namespace maps
