#pragma once
// The list pages: the station table, the status texts, the packets heard per hour, the
// digipeater paths, the LOG, the traffic ring, the DX and resources list and the JUST listing,
// each in the same frame with its page counter and hints; the page keys; and the list commands:
// JUST, the ordering by time and the resource broadcast.
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/station_table.h"

struct Program;

namespace ui {

// Lines a page holds beyond its first: the rows between the headers and the hints.
int ListPageSize(const Program& p);

// The frame every list page starts with: the screen cleared (the graphics back from the
// text-only screen, the list's own video page shown), the page's name as DisplayMode (an empty
// name keeps it) and the two-colour title box over the first rows.
void OpenListPage(Program& p, std::string_view name, int outerColour, int innerColour);
// The menu hint on the last row; with a colour, also the list-cursor hint above it.
void ShowListHints(Program& p, int colour);

// The entries start..end (inclusive) of a list of total entries that one page shows. A start
// beyond the total wraps to the first page, a negative one to the last; with more entries
// than a page holds, the counter "Pg n of m" is printed on row 5.
struct PageSpan {
    int start;
    int end;
};
PageSpan PageOf(Program& p, int& start, int total);

// An hour-count record as the heard page shows it: 23 cells of three characters, the count
// right-aligned in two (" ." for none), each followed by a blank.
std::string HourRowText(const core::HourCounts& counts);
// The text a row of the shown page prints for an entry of its table.
std::string ListRowText(Program& p, int entry);

// The colour of a station line: by its mark and report type, then by a storm category.
int LineColour(const core::StationLine& line);
// The colour a list prints a station line in: LineColour, a mark of a long line overriding it,
// the foreground colour on a two-colour screen.
int ListLineColour(const Program& p, const core::StationLine& line);

// The pages. Shown again with their key, a page keeps its list cursor; opened from another
// screen, the cursor starts above the first line.
void ShowPositionList(Program& p);  // P
void ShowStatusList(Program& p);    // LIST Status
void ShowHeardPage(Program& p);     // H
void ShowDigiPathPage(Program& p);  // D (no station selected), FILTERS Limit, Alt-C
// The LOG; with a call, only the lines from that call.
void ShowLogPage(Program& p, std::string_view onlyCall = {});
void ShowTrafficPage(Program& p);  // T
void ShowDxList(Program& p);       // LIST DX and LIST Resources
// The stations the JUST filter lets through, one page from JustResumeIndex on (the next
// listing goes on from there), also to the printer or a file when one was named.
void ShowJustListing(Program& p);

// Draws the shown list page again from the tables (its start and cursor kept); false when the
// screen shows no list page.
bool RedrawListPage(Program& p);
// PgDn (+1) and PgUp (-1) on a list page: the next or the previous page; false when no list
// page with pages is shown.
bool PageListKey(Program& p, int direction);

// The menu items and keys of the lists.
void ListLogItem(Program& p);  // LIST Log: the selected station's lines only when one is selected
void ClearDirectMarks(Program& p);  // Alt-C
void JustMenu(Program& p);          // J
// Orders the status texts and the stations by their time stamps, latest last (FILE sOrt, and
// the station's own reorder after a long idle time).
void SortByTime(Program& p);
// The resource line (asked for when ask is set) sent once to the resource destination, and
// kept as the first line of the DX list.
void ResourceBroadcast(Program& p, bool ask);
void InputResource(Program& p);  // INPUT Resource

}  // namespace ui
