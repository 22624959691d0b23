// The list pages. Each opens the common frame, prints its headers, one page of its table from
// the page start (with the counter when the table holds more than a page), its hints and the
// list cursor, and notes which entry every row holds so that the cursor can act on it. Writes
// DisplayMode, the page starts, the row table and the screen.
#include "ui/list_pages.h"

#include <algorithm>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "display/station_drawing.h"
#include "display/tracks_replay.h"
#include "files/file_writes.h"
#include "transmit/morse.h"
#include "ui/help_print.h"
#include "ui/hooked_station.h"
#include "ui/message_areas.h"
#include "ui/status_lines.h"

namespace ui {

namespace {

using core::PadRight;

// clang-format off
constexpr std::string_view kStatusHeader =
    "--------- ------ ---------------------------------------------------------------";
constexpr std::string_view kPositionDashes =
    "--------- -------z--------T---------$--- --- -----------------------------------";
constexpr std::string_view kHeardDashes =
    "--------- ----------------------------------------------------------------------";
// PathRow puts its ">" in column 11, under the ">" of this header, so the ten columns in front of
// it have to stay ten in both places.
constexpr std::string_view kPathHeader =
    "*FROM     >TO..,DIGI-1,DIGI-2,DIGI-3*....:             |<= Memory truncated here";
constexpr std::string_view kPathDashes =
    "-------------------------------------------------------|------------------------";
constexpr std::string_view kPositionLegend =
    " =@ ZOLT,  /! TNC's,  *+ OBJ's,  -_ Killd,  R Radar, S Spcl, A Alarm,  T Track ";
// clang-format on

constexpr int kFirstListRow = 6;

int Ink(const Program& p) {
    return p.ui.ForegroundColour;
}

// The last row a page's lines may use.
int LastListRow(const Program& p) {
    // With 25 rows this is row 22 and with 43 rows it is row 40. Counted from kFirstListRow that
    // leaves room for ListPageSize + 1 lines, and the rows below stay free for legend, prompt and
    // hints.
    return p.core.TextRows - 3;
}

ListState& Lists(Program& p) {
    return p.ui.lists;
}

// Starts the row table of a page drawn from a table.
void BeginRows(Program& p, RowSource source) {
    ListState& l = Lists(p);
    l.rowSource = source;
    // Rows the page does not fill have to hold kNoLine, or the cursor could act on an entry noted
    // for an earlier page. For that reason this runs before the first NoteRow of a page.
    l.rowEntry.fill(kNoLine);
    p.ui.ListBottomRow = p.core.TextRows - 2;
}

// The table is indexed by the screen row itself, so slot 0 stays unused. A row outside the table
// is ignored and simply has no entry behind it.
void NoteRow(Program& p, int row, int entry) {
    auto& rows = Lists(p).rowEntry;
    if (row >= 1 && row < static_cast<int>(rows.size()))
        rows[static_cast<std::size_t>(row)] = entry;
}

// The cursor starts above the first line when a page is opened from another screen (or drawn
// in cells of another height).
bool Reopened(const Program& p, std::string_view name) {
    // Ask this before OpenListPage runs: that call stores the new name in DisplayMode, after which
    // the names would match and the cursor would keep the row it had on the other screen.
    return p.core.DisplayMode != name || p.ui.lists.cursorRows != p.core.TextRows;
}

void Title(Program& p, std::string_view text, int innerColour) {
    p.screen.Print(2, 3, text, Ink(p), innerColour);
}

// The LOG or status list lines from start: the first 80 characters of each.
void PrintListLines(Program& p, const core::ListLines& lines, PageSpan span) {
    int row = kFirstListRow;
    // Both limits are needed: the span ends at the last entry of the table, while the row limit
    // keeps a long span off the legend and hint rows.
    for (int i = span.start; i <= span.end && row <= LastListRow(p); ++i, ++row) {
        p.screen.Print(row, 1, lines[static_cast<std::size_t>(i)].View(), Ink(p));
        NoteRow(p, row, i);
    }
    if (row <= LastListRow(p)) p.screen.Print(row, 1, PadRight("", 80), Ink(p));
}

// The status header on rows 4 and 5 (the status list and the LOG).
void StatusHeader(Program& p) {
    p.screen.Print(4, 1, "CALL/NAME RECVED @" + p.core.ZuluStamp + "STATUS TEXT ", Ink(p));
    p.screen.Print(5, 1, kStatusHeader, Ink(p));
}

// A path record as the path page prints it: its characters before the ">" in ten columns, then
// the header from the ">" on.
std::string PathRow(const core::PathRecord& record) {
    std::string_view text = record.View();
    // InStr counts from 1 and gives 0 when nothing is found, so a record without a ">" becomes an
    // empty row. For "ABC>TO,DIGI" gt is 4: "ABC" is padded to ten columns and the text from
    // character 4 follows. Taking at most 70 characters there keeps the row within 80 columns.
    int gt = core::InStr(text, ">");
    if (gt == 0) return "";
    std::string row = PadRight(core::Left(text, gt - 1), 10);
    row += core::TrimRight(core::Mid(text, gt, 70));
    return row;
}

// The path-limit marker: where the limit falls on the header, with a line down the page.
void PathLimitMarker(Program& p) {
    float limit = p.decode.PathLimit;
    // A limit of 30 puts the marker in column 48. From a limit of 63 on the column would be 81 or
    // more, off the screen, and no marker is drawn.
    int column = 18 + static_cast<int>(limit);
    if (column >= 81) return;
    // Colour 10 marks a limit from 21 to 40, colour 12 one outside that range.
    int colour = limit > 40 || limit < 21 ? 12 : 10;
    std::string text;
    // The label shrinks as the marker moves right, to leave room for the number. The long one has
    // 19 characters: at limit 41 it fills columns 59 to 77. The short one at limit 54 fills
    // columns 72 to 76, and from 55 on only the number is printed.
    if (limit < 42) {
        text = " <= CNTRL-FLTR-LMIT";
    } else if (limit < 55) {
        text = " <CFL";
    }
    text += core::Str(static_cast<int>(limit));
    p.screen.Print(kFirstListRow, column, text, colour);
    // Cells are eight pixels wide, so this is the right edge of the marker's first cell: column 48
    // gives x 384. The line ends one pixel above the row that follows the last list row.
    int x = column * 8;
    p.screen.Line(x, RowTop(p, kFirstListRow), x, RowTop(p, LastListRow(p) + 1) - 1, colour);
}

void TrackMemoryBox(Program& p) {
    int row = p.core.TextRows - 1;
    p.screen.Print(row, 65, " Track Mem" + core::Str(display::TrackMemoryPercent(p)) + "% ",
                   Ink(p));
    p.screen.Box(516, BoxTop(p, row), 639, RowTop(p, row + 1) - 1, Colour::LightCyan);
}

// The station lines start..end of the position list in their colours.
void PrintStationLines(Program& p, PageSpan span, int total) {
    int row = kFirstListRow;
    for (int i = span.start; i <= span.end && row <= LastListRow(p); ++i, ++row) {
        const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(i)];
        p.screen.Print(row, 1, line.View(), ListLineColour(p, line));
        NoteRow(p, row, i);
    }
    // The blank row is printed only when the span reaches the end of the table and a list row is
    // left over.
    if (span.end >= total && row <= LastListRow(p)) {
        p.screen.Print(row, 1, PadRight("", 80), Ink(p));
    }
}

// The heading of the position list and the JUST listing.
void PositionFrame(Program& p, std::string_view name, int innerColour) {
    // The frame has to come first, because OpenListPage clears the screen and empties the row
    // table. Callers therefore run BeginRows after this and not before.
    OpenListPage(p, name, Colour::LightCyan, innerColour);
    Title(p,
          p.decode.PosFilter ? " PFilter=30 ft and all WX/DF data will be saved. "
                             : " POSITIONS  (80 yard Pos filter is on)  ",
          innerColour);
    p.screen.Print(2, 52, "Use J cmd for symbol groups", Ink(p), innerColour);
    p.screen.Print(4, 1, "CALL/NAME @" + p.core.ZuluStamp + "  LAT      LONG    CSE SPD Comments ",
                   Ink(p));
    p.screen.Print(5, 1, kPositionDashes, Ink(p));
}

void PositionFooter(Program& p) {
    ShowListHints(p, Colour::LightCyan);
    TrackMemoryBox(p);
    // This is the row directly under LastListRow, so changing either one means checking the other.
    int row = p.core.TextRows - 2;
    p.screen.Print(row, 1, kPositionLegend, Ink(p));
    OutlineRows(p, row, row, Colour::LightCyan);
}

void PositionPage(Program& p) {
    bool reopened = Reopened(p, "POS");
    int inner = p.decode.PosFilter ? 4 : 3;
    PositionFrame(p, "POS", inner);
    BeginRows(p, RowSource::Stations);
    // PageOf takes PosPageStart by reference and stores the corrected start in it. The position,
    // heard and path pages share this one start, so going from one to another stays at the same
    // stations.
    PageSpan span = PageOf(p, Lists(p).PosPageStart, p.stations.StationCount);
    PrintStationLines(p, span, p.stations.StationCount);
    PositionFooter(p);
    // Only a newly opened page sends the cursor to its starting place. A redraw after paging or a
    // deleted line keeps it where it was, and drawing it comes last so that no list text is
    // printed over it.
    if (reopened) ResetListCursor(p);
    DrawListCursor(p);
}

void StatusPage(Program& p) {
    bool reopened = Reopened(p, "LSL");
    OpenListPage(p, "LSL", Colour::Green, Colour::Green);
    Title(p, " STATUS PACKET from each station ", 2);
    StatusHeader(p);
    BeginRows(p, RowSource::OtherList);
    // The start of this page lives in the station table and is set through StartStatusPageAt.
    // PageOf therefore corrects a local copy, which is handed back before the lines are printed.
    int start = p.stations.StatusPageStart;
    PageSpan span = PageOf(p, start, p.stations.OtherCount);
    core::StartStatusPageAt(p, start);
    PrintListLines(p, p.stations.OtherList, span);
    ShowListHints(p, Colour::Green);
    if (reopened) ResetListCursor(p);
    DrawListCursor(p);
}

// A line of the heard page: the query counts in the own entry's place, else a station's.
std::string HeardRow(const Program& p, int index) {
    const auto& t = p.stations;
    // Both kinds of row begin with ten characters, like the "Time(Hrs) " heading, so that the hour
    // cells stand under each other.
    if (index == 0) return "QUERIES   " + HourRowText(t.hours[core::kQueryHourIndex]);
    return std::string(t.lines[static_cast<std::size_t>(index)].GetView({1, 10})) +
           HourRowText(t.hours[static_cast<std::size_t>(index)]);
}

void HeardPage(Program& p) {
    bool reopened = Reopened(p, "POH");
    const auto& t = p.stations;
    OpenListPage(p, "POH", Colour::Red, Colour::Red);
    Title(p, " HEARD @" + p.core.ZuluStamp + " (per hr for last 23 hrs) ", 4);
    p.screen.Print(2, 60, " Use F1 for HELP ", Ink(p), Colour::Red);
    p.screen.Print(4, 1, "Time(Hrs) " + HourRowText(t.hours[0]), Ink(p));
    p.screen.Print(5, 1, kHeardDashes, Ink(p));
    BeginRows(p, RowSource::Stations);
    PageSpan span = PageOf(p, Lists(p).PosPageStart, t.StationCount);
    int row = kFirstListRow;
    for (int i = span.start; i <= span.end && row <= LastListRow(p); ++i, ++row) {
        // The own entry's hours head the page; its row holds the queries answered.
        p.screen.Print(row, 1, HeardRow(p, i), Ink(p));
        NoteRow(p, row, i);
    }
    if (row <= LastListRow(p)) p.screen.Print(row, 1, PadRight("", 80), Ink(p));
    ShowListHints(p, Colour::Red);
    p.screen.Print(p.core.TextRows - 2, 61, "ID's this Hour:" + core::Str(p.decode.TncIdCount),
                   Ink(p));
    if (reopened) ResetListCursor(p);
    DrawListCursor(p);
}

void PathPage(Program& p) {
    bool reopened = Reopened(p, "POD");
    const auto& t = p.stations;
    OpenListPage(p, "POD", Colour::Brown, Colour::Brown);
    Title(p, " DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s", 6);
    p.screen.Print(4, 1, kPathHeader, Ink(p));
    p.screen.Print(5, 1, kPathDashes, Ink(p));
    BeginRows(p, RowSource::Stations);
    int row = kFirstListRow;
    const std::string& search = Lists(p).PathSearch;
    // Without a search the page follows the shared page start. With one, the matches are collected
    // from the whole table, and PageListKey refuses to page them.
    if (search.empty()) {
        PageSpan span = PageOf(p, Lists(p).PosPageStart, t.StationCount);
        for (int i = span.start; i <= span.end && row <= LastListRow(p); ++i, ++row) {
            p.screen.Print(row, 1, PathRow(t.paths[static_cast<std::size_t>(i)]), Ink(p));
            NoteRow(p, row, i);
        }
    } else {
        for (int i = 1; i <= t.StationCount && row <= LastListRow(p); ++i) {
            const core::PathRecord& record = t.paths[static_cast<std::size_t>(i)];
            // Only the record is upper-cased here, so PathSearch must already be in upper case or
            // nothing with a letter in it will match.
            if (core::InStr(core::UpperCase(record.View()), search) == 0) continue;
            p.screen.Print(row, 1, PathRow(record), Ink(p));
            // The row advances only for a match, so neighbouring rows can hold entries far apart.
            // The row table is what leads the cursor back to the right station.
            NoteRow(p, row++, i);
        }
    }
    // The marker's label shares the first list row, so it is printed after the lines; the other
    // way round the first path would overwrite it.
    PathLimitMarker(p);
    // The path in use and the filters belong with the paths: the control line stands on the
    // row the cursor hint would take.
    ShowListHints(p, Colour::Brown);
    ShowControlLine(p);
    if (reopened) ResetListCursor(p);
    DrawListCursor(p);
}

void LogPage(Program& p, std::string_view onlyCall) {
    const auto& d = p.decode;
    OpenListPage(p, "ALL", Colour::Green, Colour::Red);
    Title(p, " LOG of new STATUS, MSGS and BLTNS Chronologically", 4);
    StatusHeader(p);
    // The warning and its sound come with every drawing of the page, so paging through the log
    // with logging off repeats them.
    if (!p.files.LogOn) {
        p.screen.Print(4, 33, "[ LOG is off.  This will NOT be saved to disk ]", Ink(p));
        transmit::SoundCue(p, 1);
    }
    ShowListHints(p, Colour::Black);
    BeginRows(p, RowSource::LogList);
    // The whole log is paged by LogPageStart. The log of one station skips PageOf and shows its
    // first matching lines, up to a screenful. Neither form draws the list cursor.
    if (onlyCall.empty()) {
        PageSpan span = PageOf(p, Lists(p).LogPageStart, d.LogCount);
        PrintListLines(p, d.LogList, span);
        return;
    }
    int ch = p.screen.CellHeight();
    // The filled box covers part of the title on row 2 and then carries the station's name, so it
    // has to follow Title.
    p.screen.Box(136, ch, 384, 2 * ch, Colour::Green, platform::ega::BoxStyle::Filled);
    core::CallText call(onlyCall);
    p.screen.Print(2, 22, "ONLY FROM THE STATION " + std::string(call.View()), Ink(p),
                   Colour::Green);
    int row = kFirstListRow;
    for (int i = 1; i <= d.LogCount && row <= LastListRow(p); ++i) {
        const core::ListLine& line = d.LogList[static_cast<std::size_t>(i)];
        if (!core::HoldsCall(line, call)) continue;
        p.screen.Print(row, 1, core::TrimRight(line.View()), Ink(p));
        NoteRow(p, row++, i);
    }
    if (row <= LastListRow(p)) p.screen.Print(row, 1, PadRight("", 80), Ink(p));
}

bool PassesJust(const Program& p, int index, const core::StationLine& line) {
    const std::string& filter = p.display.JustFilter;
    // An empty filter lets every station through.
    if (filter.empty()) return true;
    // The table and code characters stand side by side without a closing zero, which is why the
    // view below is given its length of 2.
    const char code[2] = {line.At(core::SymTableColumn), line.At(core::SymCodeColumn)};
    return display::StationPassesFilter(p, index, std::string_view(code, 2), filter);
}

// The screen a page without a frame starts from.
void ClearForPage(Program& p, std::string_view name) {
    LeaveTextScreen(p);
    if (p.core.TwoPages) {
        p.screen.SetDrawPage(0);
        p.screen.SetShownPage(0);
    }
    p.screen.Clear();
    // Clearing the screen has already removed the cursor, so it must not be treated as still
    // drawn. With no row source, the rows of such a page stand for no entries.
    Lists(p).cursorDrawn = false;
    Lists(p).rowSource = RowSource::None;
    p.core.DisplayMode = std::string(name);
}

}  // namespace

// One hour row: 23 cells of three characters, the count right-aligned in two (" ." for none).
std::string HourRowText(const core::HourCounts& counts) {
    std::string out;
    out.reserve(69);
    for (int c = 1; c <= core::HourCounts::kWidth; ++c) {
        // A count is stored as one character, 32 above its value: a blank is 0 and "A" (65) is 33.
        // The cast to unsigned keeps characters from 128 up from turning negative, which would
        // print them as no count.
        int n = static_cast<unsigned char>(counts.At(c)) - 32;
        if (n <= 0) {
            out += " .";
        } else {
            std::string digits = std::to_string(n);
            out += std::string(digits.size() < 2 ? 2 - digits.size() : 0, ' ') + digits;
        }
        out += ' ';
    }
    return out;
}

// The step from one page to the next: 16 with 25 rows, 34 with 43. A page shows one line more than
// this, so the last line of a page comes back as the first line of the next.
int ListPageSize(const Program& p) {
    return p.core.TextRows - 9;
}

// The text has to be the same as the page itself printed for the entry, because the cursor's line
// is reprinted from here after a command. A new page with its own row format needs its own case;
// modes not named fall through to the station lines.
std::string ListRowText(Program& p, int entry) {
    const std::string& mode = p.core.DisplayMode;
    const auto& t = p.stations;
    // A negative entry would become a huge index when cast, so the table reads below take entry 0
    // instead.
    auto i = static_cast<std::size_t>(std::max(entry, 0));
    if (mode == "POH") return HeardRow(p, entry);
    if (mode == "POD") return PathRow(t.paths[i]);
    if (mode == "LSL") return std::string(t.OtherList[i].View());
    if (mode == "ALL") return std::string(p.decode.LogList[i].View());
    return std::string(t.lines[i].View());
}

void OpenListPage(Program& p, std::string_view name, int outerColour, int innerColour) {
    LeaveTextScreen(p);
    // Lists have the first video page; the map keeps the second for the way back.
    if (p.core.TwoPages) {
        p.screen.SetDrawPage(0);
        p.screen.SetShownPage(0);
    }
    // The clear follows the choice of the drawing page, so that it falls on the list's page and
    // leaves the map's page as it is.
    p.screen.Clear();
    // An empty name opens the frame without changing the display mode.
    if (!name.empty()) p.core.DisplayMode = std::string(name);
    ListState& l = Lists(p);
    l.cursorDrawn = false;
    // The page counts as holding no entries until BeginRows names a table. A page that skips that
    // step, like the DX list, gives the cursor nothing to act on.
    l.rowSource = RowSource::None;
    l.rowEntry.fill(kNoLine);
    // The frame reaches a little below text row 2, where titles are printed. With cells 14 pixels
    // high it ends at 32 and the inner box at 27.
    int bottom = static_cast<int>(2.3 * p.screen.CellHeight());
    p.screen.Box(0, 0, 639, bottom, outerColour, platform::ega::BoxStyle::Filled);
    p.screen.Box(5, 5, 634, bottom - 5, innerColour, platform::ega::BoxStyle::Filled);
}

void ShowListHints(Program& p, int colour) {
    // Black stands for "no cursor hint" here and is passed by pages that draw no list cursor. The
    // menu row below is printed in either case.
    if (colour != Colour::Black) {
        ShowPromptLine(p, " Move cursor down and hit ENTER for more options. ", colour);
    }
    p.screen.Print(
        p.core.TextRows, 1,
        " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ",
        Colour::LightRed);
}

// Corrects the caller's page start in place and returns the entries to show, both ends included.
// Paging code may therefore add or subtract a step without checking limits: a start past the end
// goes back to 0, and a negative one goes to the last page.
PageSpan PageOf(Program& p, int& start, int total) {
    // The size is used as a divisor below, so it must not drop to zero on a very small screen.
    int size = std::max(ListPageSize(p), 1);
    if (start > total) start = 0;
    // Paging up from the first page gives 0 - 34 = -34 with 43 rows. For a total of 100 that
    // becomes 100 / 34 * 34 = 68, the start of the last page.
    if (start < 0) start = total / size * size;
    // The end is inclusive: start 0 and size 16 give entries 0 to 16, which are 17 lines and fill
    // rows 6 to 22.
    int end = std::min(start + size, total);
    if (total > size) {
        // A start of 68 with size 34 gives (68 + 14) / 34 + 1 = 3, and a total of 100 gives 100 /
        // 34 + 1 = 3, so "Pg 3 of 3". The 14 stays below the page sizes of 16 and 34, so a start
        // on a page boundary is not counted one page too high.
        int page = (start + 14) / size + 1;
        int count = total / size + 1;
        p.screen.Print(5, 70, "Pg" + core::Str(page) + " of" + core::Str(count) + " ", Ink(p));
    }
    return {start, end};
}

// The colour is settled in steps, later ones winning: light red for the mark A and for report
// types not listed, then the colour of the report type, then a storm tag.
int LineColour(const core::StationLine& line) {
    int colour = Colour::LightRed;
    if (line.At(core::MarkColumn) != 'A') {
        switch (line.At(core::ReportTypeColumn)) {
            case '@':
            case '=':
                colour = Colour::White;
                break;
            case '*':
                colour = Colour::LightMagenta;
                break;
            case '[':
            case '/':
            case '>':
            case '!':
                colour = Colour::LightGrey;
                break;
            case '+':
                colour = Colour::Yellow;
                break;
            case '_':
                colour = Colour::Blue;
                break;
            case '-':
                colour = Colour::DarkGrey;
                break;
            default:
                colour = Colour::LightRed;
        }
    }
    // clang-format off
    constexpr struct { std::string_view tag; int colour; } kStorms[] = {
        {"/M7/", 12}, {"/M6/", 4}, {"/M5/", 14}, {"/M4/", 6},
    };
    // clang-format on
    std::string_view storm = line.GetView({51, 54});
    // A storm tag in columns 51 to 54 replaces whatever was chosen above, the alarm colour
    // included.
    for (const auto& s : kStorms) {
        if (storm == s.tag) colour = s.colour;
    }
    return colour;
}

int ListLineColour(const Program& p, const core::StationLine& line) {
    if (p.core.ScreenMode == 2) return Ink(p);
    int colour = LineColour(line);
    // On a line longer than 36 characters the mark has the last word. The case for A is not
    // redundant, because a storm tag may have replaced the alarm colour in LineColour. Shorter
    // lines keep the colour from LineColour.
    if (line.Trimmed().size() > 36) {
        switch (line.At(core::MarkColumn)) {
            case 'T':
                colour = Colour::LightCyan;
                break;
            case 'A':
                colour = Colour::LightRed;
                break;
            case 'S':
                colour = Colour::LightMagenta;
                break;
            case 'R':
                colour = Colour::Yellow;
                break;
            default:
                break;
        }
    }
    return colour;
}

void ShowPositionList(Program& p) {
    PositionPage(p);
}
void ShowStatusList(Program& p) {
    StatusPage(p);
}
void ShowHeardPage(Program& p) {
    HeardPage(p);
}

// A search lasts only while the path page stays up; coming from any other display starts with the
// full list. Redraws go straight to PathPage and so keep the search.
void ShowDigiPathPage(Program& p) {
    // The page of stations unless a search asked for the matching records.
    if (p.core.DisplayMode != "POD") Lists(p).PathSearch.clear();
    PathPage(p);
}

void ShowLogPage(Program& p, std::string_view onlyCall) {
    // The call is kept so that a redraw shows the same selection and PageListKey knows whether the
    // log can be paged. Trimming turns a call of blanks into an empty one, which means the whole
    // log.
    Lists(p).LogCall = std::string(core::TrimRight(onlyCall));
    LogPage(p, Lists(p).LogCall);
}

void ShowTrafficPage(Program& p) {
    const auto& m = p.messaging;
    ClearForPage(p, "TRAF");
    constexpr int kSlots = messaging::ListCapacity;
    // The two rows below this one are left for the prompt and the hints.
    int last = p.core.TextRows - 2;
    int row = 1;
    for (int k = 1; k <= kSlots; ++k) {
        // The walk starts one slot after TrafficNext and wraps past the end, so slot TrafficNext
        // itself is printed last. With TrafficNext equal to kSlots, k = 1 gives kSlots + 1, which
        // wraps to slot 1.
        int slot = m.TrafficNext + k;
        if (slot > kSlots) slot -= kSlots;
        std::string_view text =
            core::TrimRight(m.TrafficRing[static_cast<std::size_t>(slot)].View());
        // A slot without text shows its number instead, so each slot takes a line.
        std::string shown = text.empty() ? core::Str(slot) : std::string(text);
        // Beyond the screen the older lines scroll away, as the station prints them.
        if (row > last) {
            p.screen.ScrollUp(1, last);
            // After the scroll the new line goes on the last usable row. The print below moves row
            // past it again, so every further line scrolls once more.
            row = last;
        }
        p.screen.Print(row++, 1, PadRight(shown, 80), Ink(p));
    }
    ShowPromptLine(p, " Hit F7 to see 43 lines.  Use MAPS-PLOTS-TRAFFIC command to plot QSO's",
                   Colour::LightMagenta);
    ShowListHints(p, Colour::Black);
}

void ShowDxList(Program& p) {
    OpenListPage(p, "DXlst", Colour::LightGreen, Colour::LightBlue);
    Title(p, " ZOLT Resources  or  DX spots", 9);
    const auto& dx = p.decode.DxList;
    for (std::size_t i = 0; i < dx.size(); ++i) {
        p.screen.Print(4 + static_cast<int>(i), 3, dx[i].View(), Ink(p));
    }
    ShowListHints(p, Colour::Black);
}

// The listing of the stations the filter lets through, a page at a time (the next JUST goes
// on where this one stopped), also to the printer or a file when one was named.
void ShowJustListing(Program& p) {
    ListState& l = p.ui.lists;
    const int size = ListPageSize(p);
    const std::string output = l.JustOutputName;
    // The output name selects the target: "LPT1" is the printer, "O" the screen alone, and
    // anything else is used as a file name. The screen gets the lines in all three cases.
    const bool toPrinter = output == std::string_view("LPT1");
    const bool toFile = output != "O" && !toPrinter;
    std::string fileText;

    bool reopened = Reopened(p, "POS-J");
    PositionFrame(p, "POS-J", 14);
    BeginRows(p, RowSource::Stations);
    int row = 6;
    int matches = 0;
    int resume = 0;
    // JustResumeIndex is where the last listing stopped, or 0 to begin with the own entry.
    for (int i = std::max(l.JustResumeIndex, 0); i <= p.stations.StationCount; ++i) {
        const core::StationLine& line = p.stations.lines[static_cast<std::size_t>(i)];
        if (!PassesJust(p, i, line)) continue;
        p.screen.Print(row, 1, line.View(), Colour::White);
        NoteRow(p, row++, i);
        std::string_view text = core::TrimRight(line.View());
        if (toPrinter) p.platform.printer.PrintLine(text);
        if (toFile) fileText.append(text).append("\r\n");
        // The listing stops after size + 1 matches because that many rows exist from row 6 to
        // LastListRow, 17 of them on a 25-row screen. The next listing begins with the entry after
        // the last one shown.
        if (++matches == size + 1) {
            resume = i + 1;
            break;
        }
    }
    // When the table ends before the page is full, resume is still 0 and the next listing starts
    // from the top.
    l.JustResumeIndex = resume;
    // The file is written once, after the loop, and receives only the lines of this page. The
    // printer gets its lines one by one inside the loop.
    if (toFile) files::WriteStationFile(p, output, fileText, files::OnFailure::ShowOnly);
    p.screen.Print(2, 3,
                   " JUST SELECTED STATIONS through page" + core::Str(resume / size + 1) +
                       ".  Hit JUST command again for more...",
                   p.ui.ForegroundColour, Colour::Yellow);
    PositionFooter(p);
    if (reopened) ResetListCursor(p);
    DrawListCursor(p);
}

void ListLogItem(Program& p) {
    int selected = p.stations.SelectedStation;
    std::string call;
    // Entry 0 counts as a station here. With nothing selected the call stays empty and the log is
    // shown for all stations.
    if (selected >= 0 && selected <= p.stations.StationCount) {
        call = p.stations.lines[static_cast<std::size_t>(selected)].Get(core::CallField);
    }
    ShowLogPage(p, call);
}

// Calls the page functions directly and not their Show counterparts, so a path search and the call
// of a filtered log survive. It returns false with nothing drawn for displays it does not know,
// among them the map, the traffic page and the JUST listing; the caller then has to choose what to
// show.
bool RedrawListPage(Program& p) {
    const std::string& mode = p.core.DisplayMode;
    if (mode == "POS") {
        PositionPage(p);
    } else if (mode == "LSL") {
        StatusPage(p);
    } else if (mode == "POH") {
        HeardPage(p);
    } else if (mode == "POD") {
        PathPage(p);
    } else if (mode == "ALL") {
        LogPage(p, Lists(p).LogCall);
    } else {
        return false;
    }
    return true;
}

// Direction is 1 for the next page and -1 for the one before. Path search results and the log of
// one station are not paged; for those, as for other displays, it returns false and draws nothing.
bool PageListKey(Program& p, int direction) {
    const std::string& mode = p.core.DisplayMode;
    int step = direction * ListPageSize(p);
    if (mode == "POS" || mode == "POH" || (mode == "POD" && Lists(p).PathSearch.empty())) {
        // The sum may fall outside the table. PageOf brings it back during the redraw below, which
        // is also where the wrap between first and last page happens.
        Lists(p).PosPageStart += step;
    } else if (mode == "LSL") {
        core::StartStatusPageAt(p, p.stations.StatusPageStart + step);
    } else if (mode == "ALL" && Lists(p).LogCall.empty()) {
        Lists(p).LogPageStart += step;
    } else {
        return false;
    }
    RedrawListPage(p);
    return true;
}

void ClearDirectMarks(Program& p) {
    // The marks are cleared before the path page is drawn, so that the page is built from the
    // changed table. It opens even when another display was up.
    core::ClearHeardDirect(p);
    ShowDigiPathPage(p);
}

}  // namespace ui
