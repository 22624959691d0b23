#pragma once
// State of the map window: the view and its projection constants, the three map slots that
// hold loaded map files, the map list table with the map chosen for the view, the feature
// switches, the map cursor and the mouse zoom bar, and the views kept under the digit keys.
// Everything is a fixed-size record allocated once with the program; loading a map or a map list
// only overwrites records.
#include <array>
#include <cstdint>
#include <string>

#include "core/fixed_text.h"
#include "platform/ega/colour.h"
#include "platform/ega/ega_screen.h"

namespace maps {

// Capacities of the map store. Records and labels count from 1; index 0 is never used.
constexpr int kSlotCount = 3;
constexpr int kMaxPoints = 3000;     // vector records 1..3000 per slot
constexpr int kMaxLabels = 199;      // labels 1..199 per slot
constexpr int kLabelTextLast = 210;  // label text and position arrays run 0..210
constexpr int kMapListLast = 170;    // map list entries 0..170
constexpr int kLabelTextWidth = 12;
constexpr int kMapNameWidth = 21;

using MapName = core::FixedText<kMapNameWidth>;
using LabelText = core::FixedText<kLabelTextWidth>;

// The perspective (tilted) view's constants, fixed at start-up from the screen geometry.
struct PerspectiveConstants {
    float a = 700;              // 700 v
    float b = 61250;            // 61250 v^2
    float c = 320.0f / 175.0f;  // 320 / screenCentreY
};

// The view of the map window. The screen geometry it projects into (vertFactor, screenCentreY)
// belongs to the start-up's screen choice and lives in core::CoreState; metricUnits lives with
// the device settings (devices::DeviceState), which the read-outs consult.
struct MapView {
    float centreLat = 0;
    float centreLon = 0;  // west positive
    float viewRange = 64;
    float pixelsPerDegree = 10000.0f / 64;
    float cosCentreLat = 1;
    float lonFactor = 1.3714f;
    float cursorLat = 0;
    float cursorLon = 0;
    bool perspective = false;
    float mapOffsetUpYards = 0;
    float mapOffsetLeftYards = 0;
    float labelReferenceRange = 64;
    // pixelsPerDegree x vertFactor, the divisor of one keyboard cursor step (20 pixels).
    float cursorStepDivisor = 10000.0f / 64;
    PerspectiveConstants perspectiveConstants;
};

// One loaded map file. Point records: x = 0 marks a pen-up record whose y is the colour of the
// polyline that follows; any other record is a vertex in raw units east of originLon and south
// of originLat (y already multiplied by vertFactor).
struct MapSlot {
    MapName name;  // the map list entry this slot was loaded from; blank while empty
    float originLat = 0;
    float originLon = 0;
    float scale = 1;
    float useCount = 0;
    int pointCount = 0;
    std::array<std::int16_t, kMaxPoints + 1> x{};
    std::array<std::int16_t, kMaxPoints + 1> y{};
    int labelCount = 0;
    std::array<LabelText, kLabelTextLast + 1> labelText{};
    std::array<float, kLabelTextLast + 1> labelLat{};
    std::array<float, kLabelTextLast + 1> labelLon{};
    std::array<float, kMaxLabels + 1> labelScale{};
};

struct MapSlotStore {
    std::array<MapSlot, kSlotCount> slots{};
    int shownSlot = 0;
    int nextSlot = 0;             // the next slot to fill while not all three have been filled
    bool everLoaded = false;      // a map file was opened successfully at least once
    bool lastLoadFailed = false;  // the map the last redraw wanted could not be loaded
};

struct MapListEntry {
    MapName name;
    float lat = 0;
    float lon = 0;  // west positive
    float range = 0;
};

struct MapList {
    std::array<MapListEntry, kMapListLast + 1> entries{};
    int mapCount = 0;
    int chosenEntry = 1;
    int previousEntry = 1;
    bool homeDefaultFlag = false;
};

// The mouse on the map: the last pixel seen, the zoom bar and the press filter.
struct MouseMemory {
    int lastX = -1;
    int lastY = -1;
    int lastButtons = 0;
    float lastPressTime = -10;
    bool zoomBarShown = false;
    float rememberedLat = 0;
    float rememberedLon = 0;
};

// Where the XOR cursor image was last put, so the next put takes it away.
struct CursorMemory {
    platform::ega::Image image;  // 9x7 pixels, made at start-up
    bool drawn = false;
    int x = 0;
    int y = 0;
};

constexpr int kNotLocked = -1;

// A view kept under a digit key (latitude 0: none).
struct MapPreset {
    float lat = 0, lon = 0, range = 0;
};

// A line drawn over the map that the next drawing of the same overlay takes away again.
struct RememberedLine {
    bool drawn = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint16_t style = 0xFFFF;
};

// One aeronautical sectional chart of the CAP grid: its north-west corner and its size in
// 15-minute squares.
struct CapSectional {
    core::FixedText<6> name;
    float north = 0;
    float west = 0;  // west positive
    int columns = 0;
    int rows = 0;
};
constexpr int kCapSectionals = 37;

// What the map commands keep between two uses: the range-ring lines to erase, the CAP grid table
// (read once), the road asked for last by the mile marker, and the zoom the MAPS menu stored.
struct OverlayState {
    RememberedLine ringCursorLine;
    RememberedLine ringBearingLine;
    std::array<CapSectional, kCapSectionals> capGrid{};
    std::string mileMarkerRoad;
    float zoomFactor = 1;
};

struct MapState {
    MapView view;
    MapSlotStore store;
    MapList list;
    MouseMemory mouse;
    CursorMemory cursor;

    std::string mapListExtension = "ZOL";
    std::string regionHint;
    // What went wrong with the map list last read, for the screen once the map is drawn; empty
    // when the list named by the extension was read.
    std::string mapListNotice;
    bool bordersDisplay = false;  // the all-maps borders display is on the screen
    bool filledBoxes = false;     // ... with filled boxes first (SHOW MapOverlaps)

    // Feature switches (FEATURES menu). LabelsOn, the station-label switch, is the station
    // display's (display::DisplayState).
    bool FeatureAll = true;
    bool FeatureRoads = true;
    bool FeatureWater = true;
    bool FeatureBorders = true;
    bool FeatureDim = false;
    bool FeatureRailroads = true;
    bool FeatureHeadings = true;
    int LabelColour = Colour::Blue;  // map labels: 0 off, else their colour
    int CapGridMode = 0;             // 0 automatic, 1 enabled, 2 disabled
    int MapLocked = kNotLocked;
    OverlayState overlays;

    // 0 normal redraw; 1 draw over (PHG and DF plots); 99 draw over (the alternate map).
    int overdrawRequest = 0;
    bool keyDuringDrawing = false;  // a key stopped the vector walk; stations are skipped
    bool DefaultMapFlag = false;    // the first-run hint is shown until a fix moves the map

    float RedrawPeriod = 0;
    bool RedrawOn = false;
    float LastRedrawTime = 0;
    bool HeldDisplay = false;  // MAPS SHOW or PLOTS keep the picture
    // The views under the digit keys: 1 is the map list's home view, 3, 5, 7 and 9 the ones the
    // operator saved (kept with the configuration).
    std::array<MapPreset, 11> MapPresets{};
    // The view saved with the configuration (End restores it).
    float savedLat = 0, savedLon = 0, savedRange = 8192;
};

}  // namespace maps
