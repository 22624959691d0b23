#pragma once
// State of the list pages and the hooked station: where each list's page starts, the JUST
// listing's resume point and output, the path page's search text, the list cursor and what it
// last drew, which entry each text row of the shown page holds, the resource line, the find
// dialog's last answer and the map marker around the hooked station.
#include <array>
#include <string>

namespace ui {

// The entry of a text row that shows none (a header, a hint, an empty row).
constexpr int kNoLine = -2;

// The table the rows of the shown page come from.
enum class RowSource { None, Stations, OtherList, LogList };

struct ListState {
    // First entry of the shown page of each list (the position, heard and path pages share one).
    int PosPageStart = 0;
    int LogPageStart = 0;
    // The JUST listing goes on from this station the next time (0: from the start).
    int JustResumeIndex = 0;
    // Where the JUST listing is also written: "O" only the screen, else a file or "LPT1".
    std::string JustOutputName = "O";
    // The path page lists every record holding this text; empty for the page of stations.
    std::string PathSearch;
    // The LOG shows only the lines from this call; empty for the whole LOG.
    std::string LogCall;

    // The list cursor: its pixel row, and the circle drawn last (erased before the next).
    float ListCursorY = 36;
    int cursorRows = 0;  // the row count the cursor was placed for (F7 changes the cells)
    bool cursorDrawn = false;
    int cursorX = 0;
    int cursorY = 0;

    // The entry each text row (1-based) of the shown page holds.
    RowSource rowSource = RowSource::None;
    std::array<int, 44> rowEntry{};

    // The resource line of the last INPUT Resource (it heads the DX list and XMT R sends it).
    std::string ResourceLine;
    // The last answer of OPS Find (the next one proposes it).
    std::string FindText;

    // The circle around the hooked station on the map, erased before the next is drawn.
    bool markerDrawn = false;
    int markerX = 0;
    int markerY = 0;
};

}  // namespace ui
