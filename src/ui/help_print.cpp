// Text files on the screen, the HELP and PRINT commands, printing of arriving lines, the
// text-only screen and the shell escape. Writes the print mode, the remembered help file name,
// the text-only switch with the screen mode it replaces, and DisplayMode for the pages it shows.
#include "ui/help_print.h"

#include <algorithm>
#include <string>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/startup.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "display/symbol_table.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "platform/keyboard.h"
#include "transmit/transmit_scheduler.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace ui {

namespace {

// The limit applies to one wait: each key pressed in the viewer starts a new one.
constexpr double kViewerIdleSeconds = 80;
constexpr double kShellPollSeconds = 0.2;

constexpr std::string_view kViewerHint =
    " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.";

// Extended keys arrive as two characters, a zero byte and then the scan code. The cast keeps codes
// above 127 from comparing as negative numbers where char is signed.
bool IsKey(const std::string& key, int scan) {
    return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scan;
}

// The screen mode the graphics use, as start-up chose it.
platform::ega::VideoMode GraphicsMode(const Program& p) {
    // Any value other than 2 and 8 gives the 640x350 mode, so the function has an answer for every
    // setting.
    switch (p.core.ScreenMode) {
        case 2:
            return platform::ega::VideoMode::Mono640x200;
        case 8:
            return platform::ega::VideoMode::Colour640x200;
        default:
            return platform::ega::VideoMode::Colour640x350;
    }
}

}  // namespace

// When the mode is refused with the wanted rows, 25 rows are set instead. The rest works with the
// count that was really asked for last, so the text rows and the map window agree with the screen.
void SetScreenRows(Program& p, int rows) {
    if (!p.screen.SetMode(GraphicsMode(p), rows)) {
        rows = 25;
        p.screen.SetMode(GraphicsMode(p), rows);
    }
    core::UseTextRows(p, rows);
    maps::SetUpMapWindow(p);
}

void ClearTextPage(Program& p) {
    // Both pages are switched before the clear, so that the clear falls on page 0 and not on the
    // page the map is drawn on.
    if (p.core.TwoPages) {
        p.screen.SetDrawPage(0);
        p.screen.SetShownPage(0);
    }
    p.screen.Clear();
}

// The file is read whole and split into lines, then shown from memory. Two counters steer the
// loop: row is where the next line goes, and room is how many lines may still be printed before a
// key is awaited.
void ShowTextFile(Program& p, std::string_view name, int where) {
    std::string full(name);
    // Only a dot among the last four characters counts as an extension: "NOTES" becomes
    // "NOTES.TXT", while "UNPROTO.sys" stays as it is.
    if (core::InStr(std::string(core::Right(full, 4)), ".") == 0) full += ".TXT";
    if (where != kNameAsTyped) full = (where == kSystemDirectory ? "SYSTEM\\" : "README\\") + full;
    const int rows = p.core.TextRows;
    // With 25 rows a SYSTEM file gets rows 1 to 23 and the others rows 1 to 22. The hint has the
    // bottom row to itself.
    const int pageRows = rows - (where == kSystemDirectory ? 2 : 3);
    ClearTextPage(p);
    p.screen.Print(1, 1, "Loading " + full + "...", p.ui.ForegroundColour);
    // Set before the read, so that it names this file also when the read fails and the fault is
    // reported.
    p.core.CurrentFileName = full;
    platform::FileRead file = p.platform.files.Read(full);
    p.screen.Print(rows, 1, core::PadRight(kViewerHint, 80), Colour::LightCyan);
    if (file.fault != platform::Fault::None) {
        core::ReportFault(p, file.fault);
    } else {
        std::vector<std::string> lines = platform::SplitLines(file.bytes);
        int row = 1;          // where the next line goes
        int room = pageRows;  // lines the page still takes before a key is needed
        std::size_t next = 0;
        // The loop ends as soon as the last line is printed. A file that fits on one page is
        // therefore shown without waiting for a key, and its text stays on the screen.
        while (next < lines.size()) {
            if (room > 0) {
                p.screen.Print(row, 1, core::PadRight(lines[next++], 80), p.ui.ForegroundColour);
                // The row stops at the foot of the page. After a full page room is 0 and row
                // equals pageRows.
                if (row < pageRows) ++row;
                --room;
                continue;
            }
            std::optional<std::string> key = WaitForKey(p, kViewerIdleSeconds);
            // An empty result means that the time ran out, which ends the viewing just as Q does.
            if (!key || *key == "Q") break;
            // A key that matches neither branch leaves room at 0, so the loop simply waits for the
            // next key.
            if (IsKey(*key, platform::scan::PgDn) || *key == "\r" || *key == " ") {
                // The page is overwritten row by row instead of clearing the screen, which would
                // take the hint on the bottom row with it.
                for (int r = 1; r <= pageRows; ++r) {
                    p.screen.Print(r, 1, core::PadRight("", 80), p.ui.ForegroundColour);
                }
                row = 1;
                room = pageRows;
            } else if (IsKey(*key, platform::scan::Down)) {
                // One more line: the page moves up by a row and the line comes in at its foot.
                p.screen.ScrollUp(1, pageRows);
                row = pageRows;
                room = 1;
            }
        }
    }
    p.screen.Print(rows, 1, core::PadRight("", 80), p.ui.ForegroundColour);
}

// ---- HELP -------------------------------------------------------------------------------------

void HelpDigipaths(Program& p) {
    p.core.DisplayMode = "VIA";
    ShowTextFile(p, "UNPROTO.sys", kSystemDirectory);
    ShowControlLine(p);
}

void HelpKeys(Program& p) {
    p.core.DisplayMode = "HELP";
    ShowTextFile(p, "ZOLTHLP.sys", kSystemDirectory);
    // The cell height depends on the number of text rows, so both boxes are worked out from it.
    // With 25 rows of 14 pixels the left strip ends at y = 24 * 14 - 1 = 335, just above the
    // bottom row.
    int cell = p.screen.CellHeight();
    p.screen.Box(0, 0, 639, cell, Colour::Yellow);
    p.screen.Box(0, 0, 3, (p.core.TextRows - 1) * cell - 1, Colour::White);
    // The tables are fixed; what is left of them is the room the station has.
    int freeStations = core::kMaxStations - p.stations.StationCount;
    int freeLog = core::kOtherListLast - p.decode.LogCount;
    p.screen.Print(1, 52,
                   " Memory:" + core::Str(freeStations) + " stns" + core::Str(freeLog) + " log",
                   Colour::Yellow);
}

void HelpCdMap(Program& p) {
    p.core.DisplayMode = "CD";
    maps::WidenRange(p, 512.0f);
    ShowPromptLine(p, " Hit F1 to draw the map CD.MAP", Colour::Yellow);
}

void HelpSummary(Program& p) {
    p.core.DisplayMode = "HELP";
    ShowTextFile(p, "SUMMARY.sys", kSystemDirectory);
}

void HelpSymbols(Program& p) {
    ClearTextPage(p);
    p.core.DisplayMode = "HELP";
    display::SymbolChart(p);
}

// Prints the introduction and the directory listing, asks for a name and hands it to ShowTextFile,
// which clears the page again.
void HelpFiles(Program& p) {
    ClearTextPage(p);
    p.core.DisplayMode = "HELP";
    // clang-format off
    constexpr std::string_view kIntro[] = {
        "The following TXT files are available in the ZOLT\\README directory.  You may",
        "select any of these files to review and use the PageDOWN and the DOWN arrow",
        "keys to scan through the file.  Although you can scan forward at will, you",
        "cannot scan backward but one full page.",
        "",
    };
    // clang-format on
    int row = 1;
    // The five lines, the last one blank, leave row at 6, where the listing begins.
    for (std::string_view line : kIntro) p.screen.Print(row++, 1, line, p.ui.ForegroundColour);
    // The listing runs across the rows, five names to a row, as a directory listing would.
    std::vector<std::string> names = p.platform.files.List("README\\*.*");
    // The columns are 1, 17, 33, 49 and 65. The next step gives 81, which is past 65 and starts a
    // new row.
    int column = 1;
    for (const std::string& full : names) {
        // Drops the directory: in "README\NOTES.TXT" the backslash is character 7, so the name is
        // taken from character 8.
        std::string shown(core::Mid(full, core::InStr(full, "\\") + 1));
        // With 25 rows the names fill rows 6 to 22, at most 85 of them. Names past that are not
        // listed but can still be typed.
        if (row > p.core.TextRows - 3) break;
        p.screen.Print(row, column, core::PadRight(shown, 16), p.ui.ForegroundColour);
        column += 16;
        if (column > 65) {
            column = 1;
            ++row;
        }
    }
    // A reference, so the assignment below changes the remembered name itself. That happens before
    // the test, so an empty answer or END is remembered too.
    std::string& last = p.ui.LastHelpFile;
    std::string name = AskText(p, last, "Enter filename").result;
    last = name;
    if (name.empty() || name == "END") return;
    // The empty name has already returned, so name[0] exists. A leading backslash means a path of
    // the operator's own, which gets no README prefix.
    ShowTextFile(p, name, name[0] == '\\' ? kNameAsTyped : kReadmeDirectory);
}

// ---- PRINT ------------------------------------------------------------------------------------

void PrintAll(Program& p) {
    // Replaces the mode instead of adding to it. The result is 1 + 2 + 4 + 16 = 23, which leaves
    // the status, weather and position bits off.
    p.ui.PrintMode = kPrintBulletins | kPrintMessages | kPrintObjects | kPrintTraffic;
}

void PrintNone(Program& p) {
    p.ui.PrintMode = 0;
    ShowRightNote(p, "", Colour::Black);
}

void TogglePrintBit(Program& p, int bit) {
    // Exclusive or flips this one bit and keeps the others: mode 23 with bit 2 becomes 21, and a
    // second call gives 23 again.
    p.ui.PrintMode ^= bit;
}

// The bits are tried in the order positions, weather, objects, and the first one that is set
// decides alone. Positions lets every line through; the other two look at one character of the
// line.
void PrintStationLine(Program& p, std::string_view line) {
    int mode = p.ui.PrintMode;
    // Columns count from 1, hence the - 1. A line too short to have the column yields a blank,
    // which matches neither test below.
    char sym = line.size() >= core::SymCodeColumn ? line[core::SymCodeColumn - 1] : ' ';
    char type = line.size() >= core::ReportTypeColumn ? line[core::ReportTypeColumn - 1] : ' ';
    bool print = false;
    if (mode & kPrintPositions) {
        print = true;
    } else if (mode & kPrintWeather) {
        print = sym == '_';
    } else if (mode & kPrintObjects) {
        print = type == '*';
    }
    if (print) p.platform.printer.PrintLine(line);
}

// The character in column 18 tells the kind of the line. A line with any other character there is
// not printed, whatever the mode.
void PrintLogLine(Program& p, std::string_view line) {
    constexpr int kLogDataColumn = 18;
    char data = core::CharAt(line, kLogDataColumn);
    int mode = p.ui.PrintMode;
    if (data == ':') {
        // Bulletins are printed as bulletins, not as messages.
        bool bulletin = core::InStr(5, line, ">B") != 0 || core::InStr(5, line, " B") != 0;
        if ((mode & kPrintMessages) && !bulletin) p.platform.printer.PrintLine(line);
    } else if (data == '>' || data == '@' || data == '/') {
        if (mode & kPrintStatus) p.platform.printer.PrintLine(core::TrimRight(line));
    }
}

// ---- The text-only screen and the shell ------------------------------------------------------

void TextScreenKey(Program& p) {
    if (p.core.TextScreenOn) {
        LeaveTextScreen(p);
        maps::RedrawMap(p);
        return;
    }
    // Has to be saved before UseTextModeRows changes the rows to those of the text mode;
    // LeaveTextScreen goes back to this count.
    p.ui.RowsBeforeTextScreen = p.core.TextRows;
    p.screen.SetMode(platform::ega::VideoMode::Text, 25);
    p.screen.Clear();
    core::UseTextModeRows(p);
    core::BeginTextScreen(p);
}

void LeaveTextScreen(Program& p) {
    // The saved row count means something only while the text screen is on. Without this test a
    // call at another time would set the screen to an old count.
    if (!p.core.TextScreenOn) return;
    core::EndTextScreen(p);
    SetScreenRows(p, p.ui.RowsBeforeTextScreen);
    p.screen.Clear();
}

void DosShell(Program& p) {
    // The text-only screen ends here too: the station comes back on the graphics screen.
    core::EndTextScreen(p);
    p.screen.SetMode(platform::ega::VideoMode::Text, 25);
    p.screen.Clear();
    core::UseTextModeRows(p);
    p.screen.Print(25, 1, "To return to ZOLT, be sure you are in ZOLT directory and type EXIT...",
                   p.ui.ForegroundColour);
    std::string where, whyNot;
    bool started = p.platform.shell.Start(where, whyNot);
    if (started) {
        // Start fills one of its two strings: where on success, whyNot on failure.
        p.screen.Print(23, 1, " The shell runs " + where + ".", p.ui.ForegroundColour);
        // The window stays alive (and the ports keep their bytes) while the operator works.
        while (!p.platform.shell.Finished()) core::IdleFor(p, kShellPollSeconds);
    }
    // Runs after a failed start too, because the screen is already in text mode by then. The rows
    // become 25 whatever they were before.
    SetScreenRows(p, 25);
    maps::RedrawMap(p);
    ShowStatusLine(p);
    // Held back until the map is redrawn, since the redraw would otherwise wipe the message.
    if (!started) ShowAfterCommand(p, " No shell: " + whyNot, Colour::LightRed);
    transmit::ShowModeLine(p);
}

}  // namespace ui
