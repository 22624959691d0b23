// Map lists and the redraw sequence. A map list names the maps of one area from the largest to
// the smallest, so the last entry that covers the whole view is the most detailed one; the
// redraw loads it when no slot holds it yet and then draws, in a fixed order, the vectors, the
// labels or the borders display, the overlays of later subsystems, the stations, the hints and
// the read-outs. Writes the map list table, the presets, the view and the screen.
#include "maps/map_lists.h"

#include <cmath>
#include <vector>

#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "display/glyph_language.h"
#include "display/range_plots.h"
#include "display/station_drawing.h"
#include "maps/map_files.h"
#include "maps/map_plot.h"
#include "maps/map_view.h"
#include "maps/overlays_grids.h"
#include "platform/ascii.h"
#include "platform/file_system.h"
#include "transmit/tnc_control.h"
#include "ui/help_print.h"
#include "ui/hooked_station.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace maps {

namespace {

// The map list every station has: the one the program is installed with.
constexpr std::string_view kDefaultMapList = "ZOL";

using platform::IsBlank;

// A header number up to the first blank, comma or line end, and the rest of its line (empty
// when the number stands alone).
float HeaderNumber(const std::vector<std::string>& lines, std::size_t& next, std::string* rest) {
    std::string_view line = next < lines.size() ? std::string_view(lines[next]) : "";
    // The index moves on even when no line is left, so it can pass lines.size(); whatever indexes
    // lines with it has to test it first.
    ++next;
    std::string_view body = core::TrimLeft(line);
    std::size_t end = 0;
    while (end < body.size() && !IsBlank(body[end]) && body[end] != ',') ++end;
    float value = static_cast<float>(core::Val(body.substr(0, end)));
    if (rest != nullptr) *rest = std::string(body.substr(end));
    return value;
}

// Text rows count from 1, so row 1 starts at pixel 0; with a row height of 14, row 3 starts at
// pixel 28.
int TextRowTop(const Program& p, int row) {
    return static_cast<int>(std::lrint(static_cast<float>(row - 1) * RowHeight(p)));
}

// Columns are 8 pixels wide and count from 1. The frame stands 2 pixels left of the text and ends
// one pixel above the row after lastRow: column 52 with width 28 gives x 406 to 633. The sides are
// held within 0..639, so text in column 1 gets its left side at 0 instead of -2.
void BoxText(Program& p, int firstRow, int lastRow, int column, int width, int colour) {
    int x1 = (column - 1) * 8 - 2;
    int x2 = (column - 1 + width) * 8 + 1;
    p.screen.Box(x1 < 0 ? 0 : x1, ui::BoxTop(p, firstRow), x2 > 639 ? 639 : x2,
                 TextRowTop(p, lastRow + 1) - 1, colour);
}

// Entry 0 of the station table is the own station. One coordinate other than 0 is enough to count
// as set; only 0, 0 means that no position was given.
bool OwnPositionSet(const Program& p) {
    core::LinePosition own = core::LineToDegrees(p.stations.lines[0]);
    return own.lat != 0 || own.lon != 0;
}

void FirstRunHint(Program& p) {
    int colour = p.ui.ForegroundColour;
    p.screen.Print(3, 52, "Move cursor to your QTH with", colour);
    p.screen.Print(4, 52, "(shft)arrows, NumLok off and", colour);
    p.screen.Print(5, 52, "(ctrl)PgDn. Then press I M P", colour);
    BoxText(p, 3, 5, 52, 28, 10);
    int rows = p.core.TextRows;
    p.screen.Print(rows - 5, 65, "Use F1 for HELP", colour);
    BoxText(p, rows - 5, rows - 5, 65, 15, 15);
    if (p.maps.list.homeDefaultFlag) {
        std::string using_ = "Using MAPLIST." + p.maps.mapListExtension;
        p.screen.Print(rows - 4, 3, using_, colour);
        p.screen.Print(rows - 3, 3, "use MCC to change", colour);
        // 17 is the length of the second line, "use MCC to change". A three-letter extension makes
        // the first line just as long, so the box only widens for a longer one.
        int width = std::max<int>(17, static_cast<int>(using_.size()));
        BoxText(p, rows - 4, rows - 3, 3, width, 14);
    }
}

void BordersMessages(Program& p) {
    std::string first = " Showing BORDERS of all MAPS in MAPLIST." + p.maps.mapListExtension +
                        " file with ranges of about" +
                        core::Str(std::floor(p.maps.view.labelReferenceRange)) + "mi.";
    ui::ShowPromptLine(p, first, Colour::Yellow);
    ui::ShowBottomLine(
        p, " Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps.",
        Colour::Yellow);
}

void RegionHintBox(Program& p) {
    int row = p.core.TextRows - 1;
    p.screen.Print(row, 2, p.maps.regionHint, p.ui.ForegroundColour);
    p.screen.Box(0, ui::BoxTop(p, row), 288, TextRowTop(p, row + 1) - 1, Colour::White);
}

// One colour for each doubling of the range, in a cycle of the seven colours 9..15: range 1 gives
// 9, 2 gives 10, 64 gives 15, and 128 would give 16 and so wraps to 9. Ranges below 1 stay light
// blue. The small addend keeps an exact power of two from falling to the colour below through a
// rounding error of the logarithm.
int BorderColour(float range) {
    int colour = Colour::LightBlue;
    if (range > 0) colour = 9 + static_cast<int>(std::floor(std::log2(range) + 0.00001f));
    if (colour < 9) colour = Colour::LightBlue;
    while (colour > 15) colour -= 7;
    return colour;
}

// MapBrdrs runs the passes one after the other over the whole list. Centre markers and names
// belong to the Outline pass, so no filled box can cover them.
enum class BorderPass { Filled, Outline };

void BorderOf(Program& p, const MapListEntry& e, BorderPass pass) {
    MapView& v = p.maps.view;
    float x = Xval(p, e.lon);
    float y = Yval(p, e.lat);
    bool last = pass == BorderPass::Outline;
    // The centre marker is drawn outside the borders display too, but only for maps of a scale
    // near the view's. At a view range of 64 these are the ranges above 32 and below 128; those of
    // 64 or more get colour 14, the smaller ones 15.
    if (last && v.viewRange / 2 < e.range && e.range < 2 * v.viewRange) {
        ScreenPoint c = ViewPoint(p, x, y);
        display::DrawGlyphString(p, c.x, c.y, "l3r6l3u3d6", e.range >= v.viewRange ? 14 : 15);
    }
    if (!p.maps.bordersDisplay) return;
    // This is a reference to the view's own field, so the limits set here last beyond this call.
    // They keep repeated scaling by ScaleBordersDisplay between 0.5 and the view range, and
    // BordersMessages, called after MapBrdrs, prints the limited value.
    float& reference = v.labelReferenceRange;
    if (reference < 0.5f) reference = 0.5f;
    if (reference > v.viewRange) reference = v.viewRange;
    // Half the height and half the width of the border in pixels. Dividing the range by 60 turns
    // it into degrees: range 120 at 50 pixels per degree is 100 pixels, times vertFactor upwards
    // and times 1.8 sideways.
    float h = e.range * v.pixelsPerDegree / 60 * p.core.vertFactor;
    float w = e.range * v.pixelsPerDegree / 60 * 1.8f;
    int colour = BorderColour(e.range);
    // The border of a large map in a close view can lie far off the screen; the limit keeps the
    // rounded value inside what an int can hold.
    auto px = [](float f) {
        if (f > 1e8f) return 100000000;
        if (f < -1e8f) return -100000000;
        return static_cast<int>(std::lrint(f));
    };
    // Maps at or below the reference range get no border, which is how the bracket keys thin out
    // or fill up the picture. With a reference of 64, ranges above 64 up to 128 are outlined in
    // their own colour and larger ones in colour 0. Maps of 4096 and more are never filled, only
    // outlined.
    if (e.range > reference) {
        if (pass == BorderPass::Filled && e.range < 4096) {
            p.screen.Box(px(x - w), px(y - h), px(x + w), px(y + h), colour,
                         platform::ega::BoxStyle::Filled);
        } else {
            int outline = e.range > 2 * reference ? 0 : colour;
            p.screen.Box(px(x - w), px(y - h), px(x + w), px(y + h), outline);
        }
    }
    // The name goes to the lower right corner of the border. It depends on the view range and not
    // on the reference, so a map without a border can still show its name.
    if (last && e.range > v.viewRange / 4) {
        dolabels(p, x + w, y + h, core::TrimRight(e.name.View()), 1, colour);
    }
}

// The redraw after the map was chosen (or, for the alternate map, without choosing).
void DrawChosen(Program& p) {
    MapState& m = p.maps;
    MapView& v = m.view;
    MapSlotStore& store = m.store;
    int entry = m.list.chosenEntry;
    // Entry 0 is valid here: it is the scratch entry that ShowMapByName fills. Anything outside
    // the table falls back to the first map of the list.
    if (entry < 0 || entry > kMapListLast) entry = 1;
    const MapName& name = m.list.entries[static_cast<std::size_t>(entry)].name;

    int held = FindSlot(store, name);
    if (held >= 0) {
        // A change of map starts the label ranking afresh from the view range. In the borders
        // display the same field is the user's border threshold, so it is left alone there.
        if (held != store.shownSlot && !m.bordersDisplay) v.labelReferenceRange = v.viewRange;
        store.shownSlot = held;
        store.lastLoadFailed = false;
    } else {
        int before = store.shownSlot;
        LoadOutcome outcome = LoadMap(p, entry);
        store.lastLoadFailed = outcome != LoadOutcome::Loaded;
        // These two outcomes end the redraw before anything is drawn. NotFound goes on, and the
        // view is drawn with the map in the slot shown before.
        if (outcome == LoadOutcome::Failed || outcome == LoadOutcome::OpenFailed) return;
        if (store.shownSlot != before && !m.bordersDisplay) v.labelReferenceRange = v.viewRange;
    }
    // Reached with everLoaded still false, there is no map in any slot to fall back on, so the
    // program shows the message for four seconds and ends.
    if (!store.everLoaded) {
        p.screen.Print(12, 2, "Can't find MAPS!  Did you use PKUNZIP -d when you installed ZOLT???",
                       Colour::White);
        transmit::WaitSeconds(p, 4);
        core::EndAfterPass(p);
        return;
    }

    int shown = m.MapLocked != kNotLocked ? m.MapLocked : store.shownSlot;
    // The range is bounded by the map's scale before the drawing starts, because the borders, the
    // markers and the region hint below all read viewRange.
    v.viewRange = BoundRange(v.viewRange, store.slots[static_cast<std::size_t>(shown)].scale);
    PltLines(p, store.shownSlot);

    if (!v.perspective) {
        MapBrdrs(p);
        if (m.bordersDisplay) {
            BordersMessages(p);
        } else {
            PlotLabels(p);
            ui::ShowListHints(p, Colour::Black);
        }
    }
    if (m.CapGridMode != 2) {
        DrawCapGrid(p, m.list.entries[static_cast<std::size_t>(entry)].range);
    }
    display::DrawRequestedDfPlot(p);
    if (!m.keyDuringDrawing) display::DrawAllStations(p);
    if (p.stations.HookedStation >= 0) ui::DrawHookedMarker(p);
    if (!OwnPositionSet(p)) FirstRunHint(p);
    if (!p.display.ShowAllStations) display::DrawFilterLegend(p);
    DrawCornerReadouts(p);
    EraseCursor(p);
    // Each completed redraw puts the cursor back at the centre of the view. The position changes
    // between the erasing and the drawing, so the two calls work with different places.
    v.cursorLat = v.centreLat;
    v.cursorLon = v.centreLon;
    DrawCursor(p);
    if (p.core.MousePresent) {
        p.platform.mouse.SetPosition(320, static_cast<int>(p.core.screenCentreY));
        // The remembered mouse position is set to the point the pointer was just moved to, so that
        // the two agree after the jump.
        m.mouse.lastX = 320;
        m.mouse.lastY = static_cast<int>(p.core.screenCentreY);
    }
    if (v.viewRange < 128 && !m.regionHint.empty()) RegionHintBox(p);
}

// The callers run this before they look at TextScreenOn, so a redraw that draws nothing still
// releases a held picture and restarts the time since the last redraw.
void BeginRedraw(Program& p) {
    p.core.DisplayMode = " MP";
    p.maps.HeldDisplay = false;
    p.maps.LastRedrawTime = p.Now();
    if (p.devices.JustWxAlways) display::FilterWeatherStations(p);
    if (p.core.TwoPages) {
        p.screen.SetDrawPage(1);
        p.screen.SetShownPage(1);
    }
    // RedrawAlternateMap and ShowMapByName do not go through ChooseMap, so for them the cosine is
    // brought up to date here.
    RecomputeCosine(p.maps.view);
}

}  // namespace

float HomeRangeOf(float range) {
    // The tolerance only absorbs the error of the logarithm itself, so a range just below a
    // power of two still rounds down to the power below it.
    if (range <= 0) return 0;
    // Range 100 has the logarithm 6.64, which rounds down to 6 and gives 64; 128 stays 128, and
    // 0.3 gives 0.25.
    double exponent = std::floor(std::log2(static_cast<double>(range)) + 1e-8);
    return static_cast<float>(std::pow(2.0, exponent));
}

MapListHeader ParseMapList(std::string_view bytes, MapList& list, int& lastIndex) {
    // The text ends at the first Ctrl-Z, the end-of-file mark of DOS text files; whatever follows
    // it is not read.
    std::size_t eof = bytes.find('\x1a');
    if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
    std::vector<std::string> lines = platform::SplitLines(bytes);
    std::size_t next = 0;
    MapListHeader header;
    // Keeps the first problem found, except that a fatal one replaces an earlier skipped entry.
    // Later problems never hide the first fatal one, so the line reported is the one that made the
    // list unusable. Lines are counted from 1.
    auto damaged = [&](std::size_t index, std::string why, bool fatal) {
        if (header.damagedLine != 0 && !(fatal && !header.unusable)) return;
        header.damagedLine = static_cast<int>(index) + 1;
        header.damage = std::move(why);
        header.unusable = fatal;
    };
    // The home view: each line begins with its number (a blank, a comma or the line's end
    // follows it).
    auto headerLine = [&](std::string* rest) {
        // The index is kept before HeaderNumber moves it on, so that the same line can be tested
        // here and named in the damage report. The value is returned even when it is bad; unusable
        // is what tells the caller not to use it.
        std::size_t index = next;
        float value = HeaderNumber(lines, next, rest);
        std::string_view line = index < lines.size() ? std::string_view(lines[index]) : "";
        std::string_view body = core::TrimLeft(line);
        std::size_t end = 0;
        while (end < body.size() && !IsBlank(body[end]) && body[end] != ',') ++end;
        if (index >= lines.size()) {
            damaged(index, "it ends before its home view", true);
        } else if (!core::IsNumberText(body.substr(0, end))) {
            damaged(index, "not a number", true);
        }
        return value;
    };
    std::string rest;
    header.homeLat = headerLine(&rest);
    // The word counts only from the 15th character after the latitude number onwards; nearer to
    // the number it does not set the flag.
    header.homeDefault = core::InStr(rest, "DEFAULT") > 14;
    header.homeLon = headerLine(nullptr);
    std::size_t rangeLine = next;
    float range = headerLine(nullptr);
    // Written as a negation so that a value that is not a number fails too. If the line was
    // already reported as unreadable, that first report stands.
    if (!(range > 0)) damaged(rangeLine, "the home range is not above 0", true);
    header.homeRange = HomeRangeOf(range);
    ++next;  // the fourth number, not used
    while (next < lines.size() && lines[next] != "* BEGIN *") ++next;
    if (next >= lines.size()) damaged(next, "no \"* BEGIN *\" line", true);
    ++next;

    // Entries start at 1 because entry 0 is the scratch entry for maps shown by name.
    int index = 1;
    while (next < lines.size() && index <= kMapListLast) {
        std::size_t at = next;
        std::string_view line = lines[next++];
        // A map name has to begin in the first column: a line that starts with a blank, a control
        // character or "*" counts as a comment and is not reported as damage.
        if (line.empty() || static_cast<unsigned char>(line[0]) <= ' ' || line[0] == '*') continue;
        std::size_t c1 = line.find(',');
        std::string_view name = line.substr(0, c1);
        std::string_view tail = c1 == std::string_view::npos ? "" : line.substr(c1 + 1);
        float values[3] = {0, 0, 0};
        bool readable = c1 != std::string_view::npos;
        // Takes latitude, longitude and range in this order; text after a third comma is ignored.
        // One bad field makes the whole entry unreadable, but the loop still runs to its end.
        for (float& value : values) {
            std::size_t c = tail.find(',');
            std::string_view field = tail.substr(0, c);
            readable = readable && core::IsNumberText(field);
            value = static_cast<float>(core::Val(field));
            tail = c == std::string_view::npos ? "" : tail.substr(c + 1);
        }
        // An entry that is not a name and three numbers would send the choice of the map
        // anywhere; it is left out, like a comment.
        if (!readable) {
            damaged(at, "not a map name, latitude, longitude and range", false);
            continue;
        }
        MapListEntry& e = list.entries[static_cast<std::size_t>(index)];
        e.name.PutPadded({1, kMapNameWidth}, core::TrimRight(name));
        e.lat = values[0];
        e.lon = values[1];
        e.range = values[2];
        ++index;
    }
    list.mapCount = index - 1;
    // One past the last entry stored: three good entries leave mapCount at 3 and lastIndex at 4.
    lastIndex = index;
    if (list.mapCount == 0 && !header.unusable) {
        header.damagedLine = static_cast<int>(lines.size()) + 1;
        header.damage = "it names no map";
        header.unusable = true;
    }
    return header;
}

namespace {

// ReadMapList tries the fallback lists for each outcome but Used. The difference between the other
// three matters only when no fallback works either and the closing message is chosen.
enum class ListOutcome { Used, Missing, CannotOpen, Unusable };

// Reads a map list's text into the table when it can be used; problem says why not, or what
// was skipped.
ListOutcome UseMapList(Program& p, const std::string& listName, const platform::FileRead& file,
                       std::string& problem) {
    MapState& m = p.maps;
    MapView& v = m.view;
    problem.clear();
    if (file.fault == platform::Fault::FileNotFound) {
        problem = listName + " is missing";
        return ListOutcome::Missing;
    }
    if (file.fault != platform::Fault::None) {
        problem = listName + " cannot be opened";
        return ListOutcome::CannotOpen;
    }
    int lastIndex = 0;
    // The text is parsed into a table of its own and copied only once it proves usable, so a bad
    // list leaves the current table, the home preset and the view as they were.
    MapList read;
    MapListHeader header = ParseMapList(file.bytes, read, lastIndex);
    // The problem text is also set when only an entry was skipped and the list is used. A caller
    // that gets Used must therefore still look at it.
    if (header.damagedLine != 0) {
        problem = listName + " line " + std::to_string(header.damagedLine) +
                  " could not be read (" + header.damage + ")";
    }
    if (header.unusable) return ListOutcome::Unusable;
    m.list.entries = read.entries;
    m.list.mapCount = read.mapCount;
    m.list.homeDefaultFlag = header.homeDefault;
    // Preset 1 is the home view of the list in use, which is why SavePreset does not offer it.
    auto& home = p.maps.MapPresets[1];
    home.lat = header.homeLat;
    home.lon = header.homeLon;
    home.range = header.homeRange;
    // Only a notice: the entries read so far are already in the table and stay in use.
    if (lastIndex >= 169) {
        p.screen.Clear();
        p.screen.Print(12, 25, "Too many MAPS in MAPLIST.map", Colour::White);
        transmit::WaitSeconds(p, 4);
    }
    // A centre of 0, 0 stands for no view yet, and the list's home view is taken. A view that
    // exists is kept, and the home view waits in preset 1.
    bool viewKnown = v.centreLat != 0 || v.centreLon != 0;
    if (!viewKnown) {
        v.centreLat = home.lat;
        v.centreLon = home.lon;
        v.viewRange = home.range;
        v.cursorLat = v.centreLat;
        v.cursorLon = v.centreLon;
    } else {
        ui::ShowBottomLine(
            p, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ",
            Colour::Yellow);
    }
    // Labels are ranked against the range shown now, whether it is the list's home view or the
    // view the configuration kept.
    v.labelReferenceRange = v.viewRange;
    return ListOutcome::Used;
}

}  // namespace

void ReadMapList(Program& p) {
    MapState& m = p.maps;
    MapView& v = m.view;
    m.mapListNotice.clear();
    // A copy, because the extension may be changed below while the messages still have to name the
    // list that was asked for.
    const std::string requested = m.mapListExtension;
    std::string listName = "MAPLISTS\\MAPLIST." + requested;
    std::string problem;
    ListOutcome outcome = UseMapList(p, listName, p.platform.files.Read(listName), problem);
    if (outcome == ListOutcome::Used) {
        // A skipped entry is worth a word, but the list is the one asked for.
        if (!problem.empty()) {
            m.mapListNotice = problem + ": that entry is left out";
            p.TellConsole(m.mapListNotice);
        }
        return;
    }

    // The named list cannot be used: the default list of the data tree, else the copy the
    // program brought along, keeps the station running.
    std::string fallbackProblem;
    std::string using_;
    // When the default list itself was asked for, it has just failed, so the program goes straight
    // to the bundled copy.
    if (requested != std::string(kDefaultMapList)) {
        std::string defaultName = "MAPLISTS\\MAPLIST." + std::string(kDefaultMapList);
        if (UseMapList(p, defaultName, p.platform.files.Read(defaultName), fallbackProblem) ==
            ListOutcome::Used) {
            using_ = "MAPLIST." + std::string(kDefaultMapList);
        }
    }
    if (using_.empty() && !p.options.bundledMapList.empty()) {
        // The bundled text is wrapped as a file read without a fault, so it passes through the
        // same checks as a list from the disk.
        platform::FileRead bundled{platform::Fault::None, p.options.bundledMapList};
        std::string ignored;
        if (UseMapList(p, "the bundled map list", bundled, ignored) == ListOutcome::Used) {
            using_ = "the bundled MAPLIST." + std::string(kDefaultMapList);
        }
    }
    if (!using_.empty()) {
        // The extension now names the list really in use, so later messages and the region hint go
        // by it.
        m.mapListExtension = std::string(kDefaultMapList);
        m.mapListNotice = problem + "; using " + using_ + " instead";
        p.TellConsole(m.mapListNotice);
        return;
    }

    // No map list at all.
    bool viewKnown = v.centreLat != 0 || v.centreLon != 0;
    p.TellConsole(problem + (fallbackProblem.empty() ? "" : "; " + fallbackProblem));
    p.screen.Clear();
    // Tests how the requested list failed, not the fallbacks. Only the last case below ends the
    // program: no view is known, and the list was missing or unusable.
    if (outcome == ListOutcome::CannotOpen) {
        p.screen.Print(1, 1, "Can't find MAP or MAPS directory", Colour::White);
        return;
    }
    if (viewKnown) {
        p.screen.Print(1, 1, "FILE NOT FOUND", Colour::White);
        m.mapListExtension = "USA";
        return;
    }
    p.screen.Print(1, 1, "Can't run without MAPLIST." + requested + "!", Colour::White);
    p.screen.Print(2, 1, problem, Colour::White);
    transmit::WaitSeconds(p, 4);
    core::EndAfterPass(p, 1);
}

// A map covers the view when the distance between the centres plus the view range stays below the
// map's range in both directions. One degree of latitude counts 60: with a view range of 32 the
// sum is 92, so a map of range 128 covers it and one of 64 does not. A degree of longitude counts
// 45 times the cosine of the latitude. The test is strict, so a map of exactly the view's range
// never covers it. cosCentreLat must be up to date.
bool EntryCovers(const MapListEntry& e, const MapView& view) {
    return std::fabs(view.centreLon - e.lon) * 45 * view.cosCentreLat + view.viewRange < e.range &&
           std::fabs(view.centreLat - e.lat) * 60 + view.viewRange < e.range;
}

void ChooseMap(Program& p) {
    MapState& m = p.maps;
    // With a locked map the earlier choice stands, and the previous entry stays too.
    if (m.MapLocked != kNotLocked) return;
    RecomputeCosine(m.view);
    m.list.chosenEntry = 1;
    int count = std::min(m.list.mapCount, kMapListLast);
    for (int i = 1; i <= count; ++i) {
        if (EntryCovers(m.list.entries[static_cast<std::size_t>(i)], m.view)) {
            // The covering entry found before the last one becomes the alternate map: if entries
            // 2, 5 and 9 cover the view, 9 is chosen and 5 is kept for RedrawAlternateMap. If none
            // covers it, entry 1 is chosen and the old previous entry remains.
            m.list.previousEntry = m.list.chosenEntry;
            m.list.chosenEntry = i;
        }
    }
}

void RedrawMap(Program& p) {
    BeginRedraw(p);
    if (p.core.TextScreenOn) return;
    ChooseMap(p);
    DrawChosen(p);
}

bool ToggleTimedRedraw(Program& p) {
    p.maps.RedrawOn = !p.maps.RedrawOn;
    return p.maps.RedrawOn;
}

void ChooseRedrawPeriod(Program& p, float seconds) {
    p.maps.RedrawPeriod = seconds;
}

void HoldPicture(Program& p) {
    p.maps.HeldDisplay = true;
}

void DrawOverNextRedraw(Program& p) {
    p.maps.overdrawRequest = 1;
}

void LeaveDefaultMap(Program& p) {
    p.maps.DefaultMapFlag = false;
}

void RedrawAlternateMap(Program& p) {
    MapList& list = p.maps.list;
    // Swapping makes the call its own reverse: a second call brings the first map back. The next
    // RedrawMap chooses afresh unless the map is locked.
    std::swap(list.chosenEntry, list.previousEntry);
    p.maps.overdrawRequest = 99;
    BeginRedraw(p);
    if (p.core.TextScreenOn) return;
    DrawChosen(p);
}

void ShowMapByName(Program& p, std::string_view name) {
    MapList& list = p.maps.list;
    MapListEntry& scratch = list.entries[0];
    scratch.name = MapName(name);
    scratch.lat = p.maps.view.centreLat;
    scratch.lon = p.maps.view.centreLon;
    scratch.range = p.maps.view.viewRange;
    // The entry shown until now is kept as the previous one, so RedrawAlternateMap can return from
    // the named map to it.
    list.previousEntry = list.chosenEntry;
    list.chosenEntry = 0;
    BeginRedraw(p);
    if (p.core.TextScreenOn) return;
    DrawChosen(p);
}

void MapBrdrs(Program& p) {
    MapState& m = p.maps;
    int count = std::min(m.list.mapCount, kMapListLast);
    // All boxes are filled before the first outline is drawn; in a single pass the box of a later
    // map would cover the outlines and names of earlier ones.
    if (m.bordersDisplay && m.filledBoxes) {
        for (int i = 1; i <= count; ++i) {
            BorderOf(p, m.list.entries[static_cast<std::size_t>(i)], BorderPass::Filled);
        }
    }
    for (int i = 1; i <= count; ++i) {
        BorderOf(p, m.list.entries[static_cast<std::size_t>(i)], BorderPass::Outline);
    }
    p.core.ProcessingStep = "finished MapBrdrs";
}

void ShowBordersDisplay(Program& p, bool filled) {
    // The flags are set before the redraw because DrawChosen reads them: without bordersDisplay a
    // change of map would reset the reference range chosen here.
    p.maps.bordersDisplay = true;
    p.maps.filledBoxes = filled;
    if (!filled) p.maps.view.labelReferenceRange = p.maps.view.viewRange / 2;
    RedrawMap(p);
}

void ScaleBordersDisplay(Program& p, float factor) {
    p.maps.view.labelReferenceRange *= factor;
    RedrawMap(p);
}

void EndBordersDisplay(Program& p) {
    p.maps.bordersDisplay = false;
}

bool RecallPreset(Program& p, int index) {
    if (index < 0 || index > 10) return false;
    const auto& preset = p.maps.MapPresets[static_cast<std::size_t>(index)];
    // Latitude 0 marks an empty preset; the view is then left untouched and nothing is redrawn.
    if (preset.lat == 0) return false;
    MapView& v = p.maps.view;
    v.centreLat = preset.lat;
    v.centreLon = preset.lon;
    v.viewRange = preset.range;
    v.labelReferenceRange = v.viewRange;
    RedrawMap(p);
    return true;
}

void SavePreset(Program& p) {
    std::string answer = ui::AskKey(p, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
    if (answer != "3" && answer != "5" && answer != "7" && answer != "9") return;
    // The answer is one of four single digits by now, so the character gives the index directly:
    // "7" stores preset 7.
    auto& preset = p.maps.MapPresets[static_cast<std::size_t>(answer[0] - '0')];
    preset.lat = p.maps.view.centreLat;
    preset.lon = p.maps.view.centreLon;
    preset.range = p.maps.view.viewRange;
}

void AskMapListExtension(Program& p) {
    ui::TextAnswer answer = ui::AskText(p, p.maps.mapListExtension,
                                        " Enter MAPLIST extension (USA,EAS,WES,MID,CEN,SE,NW,etc)");
    std::string_view ext = core::TrimRight(core::TrimLeft(answer.result));
    // An empty answer or one longer than three characters keeps the current extension. Whether
    // such a list exists is not asked here; ReadMapList finds out and falls back.
    if (!ext.empty() && ext.size() <= 3) p.maps.mapListExtension = std::string(ext);
}

void ChangeMapList(Program& p) {
    AskMapListExtension(p);
    ReloadMapList(p);
}

void ReloadMapList(Program& p) {
    ReadMapList(p);
    // ReadMapList may have asked the program to end because no list could be used; its message
    // then stays on the screen instead of being drawn over.
    if (p.core.EndRequested) return;
    RedrawMap(p);
    // Shown after the redraw, since the borders display writes to the prompt line as well.
    if (!p.maps.mapListNotice.empty())
        ui::ShowPromptLine(p, " " + p.maps.mapListNotice, Colour::LightRed);
}

void ListMapLists(Program& p) {
    std::vector<std::string> names = p.platform.files.List("MAPLISTS\\*.*");
    ui::ClearTextPage(p);
    p.core.DisplayMode = "OTHR";
    int row = 2, column = 2;
    for (const std::string& full : names) {
        std::size_t slash = full.find_last_of('\\');
        std::string shown = slash == std::string::npos ? full : full.substr(slash + 1);
        p.screen.Print(row, column, core::PadRight(shown, 15), Colour::White);
        column += 16;
        // Five names fit in a row, at columns 2, 18, 34, 50 and 66. With 25 text rows the names
        // fill rows 2 to 22, and the rest of the listing is dropped.
        if (column > 66) {
            column = 2;
            ++row;
        }
        if (row > p.core.TextRows - 3) break;
    }
    ui::AskKey(p, "H");
}

std::string RegionFor(float v, float w) {
    // A slanting line parts east from west: at latitude 40 it lies at longitude 95.3. There, 75
    // gives EAS, because the limit to MID is (46.5 - 40) * 0.6 + 77 = 80.9, and 90 gives MID. NEA
    // is tested before EAS because the EAS limit would take in its area too.
    if (v * 0.175f + 88.29375f >= w) {
        if (v >= 36.5f) {
            if (w < 73.4f && v > 41.1f) return "NEA";
            if (w < (46.5f - v) * 0.6f + 77) return "EAS";
            return "MID";
        }
        return "SE";
    }
    std::string region = "CEN";
    if (w > 109) region = "WES";
    // Comes after the WES test and overrides it: latitude 45, longitude 120 is first WES and then
    // NW, while latitude 40, longitude 106 stays CEN.
    if (w > 104 && v > 42) region = "NW";
    return region;
}

void ComputeRegionHint(Program& p) {
    const MapView& v = p.maps.view;
    std::string region = RegionFor(v.cursorLat, v.cursorLon);
    const std::string& ext = p.maps.mapListExtension;
    bool regional = false;
    // A hint is given only to users of one of these lists; with another extension, such as the
    // default ZOL, no regional list is suggested.
    for (std::string_view known : {"USA", "CEN", "WES", "NW", "SE", "NEA", "EAS", "MID"}) {
        if (ext == known) regional = true;
    }
    if (region != ext && regional) p.maps.regionHint = "Below 32mi, Consider M-C-C to ." + region;
}

}  // namespace maps
