// The MAPS menu tree. The menus only decide: each command changes the view or a switch, or draws
// its overlay over the picture that is on the screen, and names what has to be drawn again; the
// M key then does that once, so a command never redraws twice. The commands that draw over the
// picture hold it: packet lines stay off the bottom row until the next redraw. Writes the view,
// the feature switches, the lock, the CAP grid mode, the map offsets, the colours and the
// station display's label and range-plot settings.
#include "maps/maps_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "devices/weather_menu.h"
#include "display/range_plots.h"
#include "display/station_drawing.h"
#include "maps/map_lists.h"
#include "maps/map_overlays.h"
#include "maps/map_plot.h"
#include "maps/map_view.h"
#include "maps/overlays_grids.h"
#include "platform/keyboard.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace maps {

namespace {

namespace scan = platform::scan;

// An extended key arrives as a zero character followed by its scan code. The cast matters where
// char is signed, since a code above 127 would otherwise compare as negative.
bool IsScan(const std::string& key, int code) {
    return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == code;
}

// The colour each of the sixteen colour numbers shows with the standard palette.
constexpr int kStandardShades[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

int ColourNumber(float value) {
    return std::clamp(static_cast<int>(std::lrint(value)), 0, 15);
}

// The names of a directory listing on a cleared screen, five to a row from the given row.
void ListDirectory(Program& p, std::string_view pattern, int firstRow) {
    // With a mode that does not begin " MP" MapShown is false, so the mouse no longer moves the
    // map cursor over the listing.
    p.core.DisplayMode = "OTHR";
    int row = firstRow, column = 2;
    for (const std::string& full : p.platform.files.List(pattern)) {
        std::size_t slash = full.find_last_of('\\');
        std::string shown = slash == std::string::npos ? full : full.substr(slash + 1);
        // Names that do not fit are left out; there is no second page. On a 25-row screen the last
        // row used is 22.
        if (row > p.core.TextRows - 3) break;
        // Padding to 15 in steps of 16 leaves a blank between names. The columns are 2, 18, 34, 50
        // and 66; the next would be 82, so the row ends there.
        p.screen.Print(row, column, core::PadRight(shown, 15), p.ui.ForegroundColour);
        column += 16;
        if (column > 66) {
            column = 2;
            ++row;
        }
    }
    // Holds the listing on the screen until a key is given; which key it was does not matter.
    ui::AskKey(p, "H");
}

void ToggleSwitch(bool& setting) {
    setting = !setting;
}

void SetColours(Program& p) {
    // The prompts work on floats in place, so these copies start from the present colours, and
    // ColourNumber brings the answers back to valid numbers.
    float background = static_cast<float>(p.ui.BackgroundColour);
    float foreground = static_cast<float>(p.ui.ForegroundColour);
    ui::AskNumber(p, background, "BACKground Color");
    ui::AskNumber(p, foreground, "Forground");
    // Must come before the palette change, which reads the chosen background back from p.ui.
    ui::ChooseColours(p, ColourNumber(background), ColourNumber(foreground));
    // Colour 0 is what the screen is cleared and erased with, so the background shows through
    // the map and behind every text at once.
    p.screen.SetPalette(0, kStandardShades[p.ui.BackgroundColour]);
}

}  // namespace

// Draws no map itself: arrows change the centre, letters set a switch or open a submenu, and the
// returned action tells PerformMapsAction what is due. A key that fits nothing returns Nothing, so
// the picture stays.
MapsAction MapsMenu(Program& p) {
    std::string key = ui::AskKey(
        p, "MAPS:  Config, Features, Lock, Mrkrs, Overlays, Plots, Show, Up,Dn,Home, <^>");
    MapView& v = p.maps.view;
    // Left moves the view west, which is the larger longitude.
    if (IsScan(key, scan::Left)) {
        // A share of the range moves the picture by the same number of pixels at every zoom: range
        // 60 shifts 2 degrees, and 10000 / 30 is about 333 pixels before lonFactor.
        v.centreLon += v.viewRange / 30;
        return MapsAction::Redraw;
    }
    if (IsScan(key, scan::Right)) {
        v.centreLon -= v.viewRange / 30;
        return MapsAction::Redraw;
    }
    if (IsScan(key, scan::Up)) {
        // Half the sideways share, about 167 pixels before vertFactor, because the screen is lower
        // than it is wide.
        v.centreLat += v.viewRange / 60;
        return MapsAction::Redraw;
    }
    if (IsScan(key, scan::Down)) {
        v.centreLat -= v.viewRange / 60;
        return MapsAction::Redraw;
    }
    // Drops an empty answer and the remaining scan keys, so key[0] below is the whole key.
    if (key.size() != 1) return MapsAction::Nothing;
    // The factor travels beside the action: PerformMapsAction reads it from here when it gets
    // Zoom, so it has to be set before each such return.
    float& zoom = p.maps.overlays.zoomFactor;
    switch (key[0]) {
        case 'U':
            // Up doubles the range and so shows more ground; Down halves it. Zoom also recentres
            // on the cursor, which is all that Home with its factor of 1 does.
            zoom = 2;
            return MapsAction::Zoom;
        case 'D':
            zoom = 0.5f;
            return MapsAction::Zoom;
        case 'H':
            zoom = 1;
            return MapsAction::Zoom;
        case 'F':
            return FeaturesMenu(p);
        case 'L':
            ToggleMapLock(p);
            return MapsAction::Nothing;
        case 'C':
            return MapConfigMenu(p);
        case 'M':
            MileMarker(p);
            return MapsAction::Nothing;
        case 'O':
            OverlayMenu(p);
            return MapsAction::Nothing;
        case 'S':
            return ShowMenu(p);
        case 'P':
            return PlotsMenu(p);
        default:
            return MapsAction::Nothing;
    }
}

void ToggleMapLock(Program& p) {
    MapState& m = p.maps;
    // Ends the frame above the lowest 14 lines of a 350-line screen, so it does not cross the
    // bottom text row.
    int bottom = static_cast<int>(std::lrint(336 * p.core.vertFactor));
    if (m.MapLocked != kNotLocked) {
        // Drawing the same frame in black wipes the white one, so no redraw is needed.
        m.MapLocked = kNotLocked;
        p.screen.Box(1, 1, 639, bottom, Colour::Black);
    } else {
        // The lock holds the slot of the map now shown, not a plain yes or no, and kNotLocked
        // stands for none.
        m.MapLocked = m.store.shownSlot;
        p.screen.Box(1, 1, 639, bottom, Colour::White);
    }
}

// Switches are only flipped here and take effect in the redraw that follows. A single key that is
// not in the list also ends in Redraw, while an empty or longer answer does nothing.
MapsAction FeaturesMenu(Program& p) {
    std::string key =
        ui::AskKey(p, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water");
    if (key.size() != 1) return MapsAction::Nothing;
    MapState& m = p.maps;
    switch (key[0]) {
        case 'D':
            ToggleSwitch(m.FeatureDim);
            break;
        case 'W':
            ToggleSwitch(m.FeatureWater);
            break;
        case 'R':
            ToggleSwitch(m.FeatureRoads);
            break;
        case '*':
            ToggleSwitch(m.FeatureRailroads);
            break;
        case 'B':
            ToggleSwitch(m.FeatureBorders);
            break;
        case 'C':
            devices::CallsignFormatsMenu(p);
            // With labels on, drawing the stations is enough to show the new format; otherwise the
            // whole map is drawn.
            return p.display.LabelsOn ? MapsAction::Stations : MapsAction::Redraw;
        case 'L': {
            float colour = static_cast<float>(m.LabelColour);
            ui::AskNumber(p, colour, "Enter Color (0-7)");
            m.LabelColour = ColourNumber(colour);
            // Only the labels are plotted again, over the present picture.
            return MapsAction::Labels;
        }
        case 'H':
            ToggleSwitch(m.FeatureHeadings);
            // Headings switched on can be added by drawing the stations, but taking them away
            // needs a fresh map.
            return m.FeatureHeadings ? MapsAction::Stations : MapsAction::Redraw;
        case 'A':
            ToggleSwitch(m.FeatureAll);
            if (m.FeatureAll) {
                // The railroads keep their own choice.
                m.FeatureWater = m.FeatureRoads = m.FeatureBorders = true;
                display::ShowLabels(p);
                m.FeatureHeadings = true;
                m.LabelColour = Colour::Blue;
                m.FeatureDim = false;
            } else {
                // Switching off is not the reverse of switching on: borders, headings, station
                // labels, the label colour and the dim switch stay as they are.
                m.FeatureRoads = m.FeatureWater = false;
            }
            break;
        default:
            break;
    }
    return MapsAction::Redraw;
}

MapsAction MapConfigMenu(Program& p) {
    std::string key = ui::AskKey(
        p, "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, OffsetDatum, Save");
    if (key.size() != 1) return MapsAction::Nothing;
    MapView& v = p.maps.view;
    switch (key[0]) {
        case 'B':
            // The two-colour mode has no colours to choose, so the key is ignored there.
            if (p.core.ScreenMode != static_cast<int>(platform::ega::VideoMode::Mono640x200)) {
                SetColours(p);
            }
            return MapsAction::Nothing;
        case 'C':
            // Only the extension is asked for here; the list itself is read when PerformMapsAction
            // handles the returned action.
            AskMapListExtension(p);
            return MapsAction::ReadMapList;
        case 'D':
            // The page is cleared before the title is printed, and the listing starts at row 5 to
            // leave the title standing.
            ui::ClearTextPage(p);
            p.core.DisplayMode = "OTHR";
            p.screen.Print(2, 2, "MAP DISTRO's LOADED:", p.ui.ForegroundColour);
            ListDirectory(p, "MAPS\\*.TXT", 5);
            return MapsAction::Nothing;
        case 'L':
            ListMapLists(p);
            return MapsAction::Nothing;
        case 'O':
            // Both offsets are changed in place, in yards, with down and right negative, and show
            // only after the redraw.
            ui::AskNumber(p, v.mapOffsetUpYards, "Offset map UP or DOWN(-). Enter offset in yards");
            ui::AskNumber(p, v.mapOffsetLeftYards,
                          "Offset map LEFT or RIGHT(-). Enter offset in yards");
            return MapsAction::Redraw;
        case 'S':
            return MapsAction::SavePreset;
        default:
            return MapsAction::Nothing;
    }
}

MapsAction ShowMenu(Program& p) {
    std::string key = ui::AskKey(p, "SHOW:  Alternate(Map under this one), Callsigns, MapOverlaps");
    if (key.size() != 1) return MapsAction::Nothing;
    switch (key[0]) {
        case 'A':
            display::ShowEveryStation(p);
            return MapsAction::Alternate;
        case 'C':
            DXall(p);
            // The callsigns lie over the finished picture, so it is held instead of redrawn; a
            // redraw would take them away.
            p.maps.HeldDisplay = true;
            return MapsAction::Nothing;
        case 'M':
            p.maps.bordersDisplay = true;
            // Shares the Borders action with the PLOTS menu. This flag alone tells the two apart,
            // so each must set it every time.
            p.maps.filledBoxes = true;
            return MapsAction::Borders;
        default:
            return MapsAction::Nothing;
    }
}

MapsAction PlotsMenu(Program& p) {
    std::string key = ui::AskKey(
        p, "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, cFormat, PwrHtGn, RngRngs, Traffic");
    if (key.size() != 1) return MapsAction::Nothing;
    MapState& m = p.maps;
    switch (key[0]) {
        case 'B':
            m.bordersDisplay = true;
            m.filledBoxes = false;
            // Makes labels be judged as if for half the range: a view of 64 gives 32. Later key
            // zooms scale this value along with the range.
            m.view.labelReferenceRange = m.view.viewRange / 2;
            return MapsAction::Borders;
        case 'C': {
            std::string mode = ui::AskKey(p, "Automatic, Enable, Disable");
            // The length test keeps an empty answer away from the search, where it could pass for
            // a match.
            int found = mode.size() == 1 ? core::InStr("AED", mode) : 0;
            // Any other answer leaves the mode as it was.
            if (found == 0) return MapsAction::Nothing;
            // InStr counts from 1, so A, E and D become modes 0, 1 and 2.
            m.CapGridMode = found - 1;
            // Disabling needs a redraw to remove a grid already on the screen; the other two modes
            // draw over the picture and hold it.
            if (m.CapGridMode == 2) return MapsAction::Redraw;
            DrawCapGrid(p, 64);
            m.HeldDisplay = true;
            return MapsAction::Nothing;
        }
        case 'D':
            // The number is taken as a MapsAction without a check, so the values the DF menu
            // returns must keep in step with that enum.
            return static_cast<MapsAction>(display::DfPlotsMenu(p));
        case 'G':
            DrawMaidenheadGrid(p);
            break;
        case 'F':
            ShowCompressedCursor(p);
            break;
        case 'P':
            display::PlotRangeCircles(p, true);
            // The request is set before the redraw is returned, so that it is already in place
            // when RedrawMap runs.
            m.overdrawRequest = 1;
            return MapsAction::Redraw;
        case 'R':
            DrawRangeRings(p);
            break;
        case 'T':
            DrawTrafficLines(p);
            break;
        default:
            return MapsAction::Nothing;
    }
    // Reached only by the overlays that were drawn straight onto the picture; the other items
    // return before this.
    m.HeldDisplay = true;
    return MapsAction::Nothing;
}

void PerformMapsAction(Program& p, MapsAction action) {
    switch (action) {
        case MapsAction::Nothing:
            break;
        case MapsAction::Redraw:
        // Needs no case of its own, because bordersDisplay and filledBoxes were set by the menu
        // before the redraw.
        case MapsAction::Borders:
            RedrawMap(p);
            break;
        case MapsAction::Stations:
            display::DrawAllStations(p);
            break;
        case MapsAction::Labels:
            PlotLabels(p);
            break;
        case MapsAction::Zoom:
            Zoom(p, p.maps.overlays.zoomFactor, ZoomSource::Key);
            break;
        case MapsAction::Alternate:
            RedrawAlternateMap(p);
            break;
        case MapsAction::SavePreset:
            SavePreset(p);
            break;
        case MapsAction::ReadMapList:
            ReloadMapList(p);
            break;
    }
}

void MapsKey(Program& p) {
    // Any map command leaves a PHG or DF plot; the PLOTS items start them again.
    display::ClearRangePlots(p);
    // The menu has finished all its prompts and changes before the action starts, so the drawing
    // sees the final settings. Clearing the range plots after the menu would wipe a plot it had
    // just started.
    PerformMapsAction(p, MapsMenu(p));
}

}  // namespace maps
