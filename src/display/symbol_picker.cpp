// The symbol names and the operator's ways to find a symbol: the picker that asks for the first
// letter of a name and offers the matches, and the chart of both tables. The names are read
// from SYSTEM\SYMBOLS.145 at the picker's first use into DisplayState; nothing else is written
// but the screen and the prompts.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "display/glyph_language.h"
#include "display/symbol_table.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace display {

namespace {

constexpr const char* kNamesFile = "SYSTEM\\SYMBOLS.145";
constexpr const char* kOverlayable = "#&0>A^acinsuv_W";

// Splits the names file into items: an item ends at a comma or at the end of a line; leading
// blanks are skipped, and an item that begins with a double quote runs to the closing quote.
std::vector<std::string> NameItems(std::string_view bytes) {
    std::vector<std::string> items;
    for (const std::string& line : platform::SplitLines(bytes)) {
        std::size_t i = 0;
        while (i <= line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            std::string item;
            if (i < line.size() && line[i] == '"') {
                std::size_t close = line.find('"', i + 1);
                if (close == std::string::npos) close = line.size();
                item = line.substr(i + 1, close - i - 1);
                i = close + 1;
                while (i < line.size() && line[i] != ',') ++i;
            } else {
                std::size_t comma = line.find(',', i);
                if (comma == std::string::npos) comma = line.size();
                item = std::string(core::TrimRight(std::string_view(line).substr(i, comma - i)));
                i = comma;
            }
            if (!item.empty()) items.push_back(item);
            ++i;  // past the comma (or the end of the line)
        }
    }
    return items;
}

bool IsLetterAnswer(std::string_view typed) {
    return !typed.empty() && typed[0] >= 'A' && typed[0] <= 'z';
}

// Entries whose name begins with the letter, as their indices.
std::vector<int> Matches(const SymbolNames& names, char letter) {
    std::vector<int> found;
    char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (int i = 1; i <= names.count; ++i) {
        const std::string& e = names.entries[static_cast<std::size_t>(i)];
        if (e.size() >= 3 && e[2] == wanted) found.push_back(i);
    }
    return found;
}

// The longest question that leaves room on the prompt row for the typed answer.
constexpr std::size_t kRoomOnThePromptRow = 70;

// Asks for one of the choices. A list too long for the prompt row is shown whole on the rows
// above it, broken between choices, so that every choice and the typed number can be seen.
std::string AskChoice(Program& p, std::string_view select,
                      const std::vector<std::string>& choices) {
    std::string question(select);
    for (const std::string& choice : choices) question += choice;
    if (question.size() <= kRoomOnThePromptRow) return ui::AskText(p, "", question).typed;
    std::vector<std::string> rows(1);
    for (const std::string& choice : choices) {
        if (!rows.back().empty() && rows.back().size() + choice.size() > 78) rows.emplace_back();
        rows.back() += choice;
    }
    int promptRow = p.core.TextRows - 1;
    int first = std::max(2, promptRow - static_cast<int>(rows.size()));
    const int colour = p.ui.ForegroundColour;
    for (int row = first; row < promptRow; ++row) {
        p.screen.Print(row, 1, core::PadRight(rows[static_cast<std::size_t>(row - first)], 80),
                       colour);
    }
    ui::OutlineRows(p, first, promptRow - 1, 14);
    std::string answer = ui::AskText(p, "", "Select:").typed;
    for (int row = first; row < promptRow; ++row) {
        p.screen.Print(row, 1, core::PadRight("", 80), colour);
    }
    ui::OutlineRows(p, first, promptRow - 1, p.ui.BackgroundColour);
    return answer;
}

}  // namespace

bool LoadSymbolNames(Program& p) {
    SymbolNames& names = p.display.names;
    platform::FileRead file = p.platform.files.Read(kNamesFile);
    if (file.fault != platform::Fault::None) return false;
    std::vector<std::string> items = NameItems(file.bytes);
    names.count = 0;
    for (const std::string& item : items) {
        if (names.count >= kSymbolNameCount) break;
        names.entries[static_cast<std::size_t>(++names.count)] = item;
    }
    names.entries[0] = "//None";
    names.loaded = true;
    return true;
}

void PickSymbol(Program& p, std::string& code) {
    p.core.ProcessingStep = "Cant find new file SYSTEM\\SYMBOLS.145";
    SymbolNames& names = p.display.names;
    if (!names.loaded) {
        ui::ShowBottomLine(p, " Loading SYM table...", 13);
        bool loaded = LoadSymbolNames(p);
        // The notice is for the time the file takes, not for the rest of the editing.
        ui::ShowBottomLine(p, "", 0);
        if (!loaded) {
            core::ReportFault(p, platform::Fault::FileNotFound);
            return;
        }
    }

    std::string letter;
    int chosen = 0;
    bool askLetter = true;
    while (chosen == 0) {
        if (askLetter) {
            do {
                letter = ui::AskText(p, "",
                                     "Enter first letter of Symbol name until found.  "
                                     "Then select choice")
                             .typed;
                // ENTER leaves the picker here too, as it does at the choice.
                if (core::TrimLeft(letter).empty()) return;
            } while (!IsLetterAnswer(letter));
        }
        std::vector<int> found = Matches(names, letter[0]);
        std::vector<std::string> choices;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const std::string& e = names.entries[static_cast<std::size_t>(found[i])];
            choices.push_back(" " + std::to_string(i + 1) + "." + e.substr(2));
        }
        std::string answer = AskChoice(p, found.size() > 7 ? "" : "Select: ", choices);
        std::string_view trimmed = core::TrimRight(core::TrimLeft(answer));
        if (trimmed.empty()) return;
        bool number = std::isdigit(static_cast<unsigned char>(trimmed[0])) != 0;
        int n = number ? static_cast<int>(core::Val(trimmed)) : 0;
        if (number && n >= 1 && n <= static_cast<int>(found.size())) {
            chosen = found[static_cast<std::size_t>(n - 1)];
        } else if (IsLetterAnswer(trimmed)) {
            letter = std::string(trimmed);
            askLetter = false;
        } else {
            askLetter = true;
        }
    }

    const std::string& entry = names.entries[static_cast<std::size_t>(chosen)];
    std::string result = entry.substr(0, 2);
    if (result.size() == 2 && result[0] == '\\' && std::strchr(kOverlayable, result[1]) &&
        result[1] != '\0') {
        std::string overlay = ui::AskText(p, "", "Enter AlphaNumeric overlay character").typed;
        char c = overlay.empty() ? ' ' : overlay[0];
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) result[0] = c;
    }
    code = result;
}

void SymbolChart(Program& p) {
    int shift = p.display.chartShift;
    p.display.chartShift = 1 - shift;
    float v = p.core.vertFactor;
    int cell = p.screen.CellHeight() > 0 ? p.screen.CellHeight() : 8;
    float x = 21.0f + static_cast<float>(shift);
    float y = 6.0f * v;
    for (int c = 32; c <= 125; ++c) {
        char ch = static_cast<char>(c);
        int primaryColour = ch == 'l' ? 14 : (ch == '_' || ch == 'W') ? 9 : 15;
        std::string primary = std::string("/") + ch;
        DrawSymbol(p, primary, 0, 0, x, y, primaryColour, 0);

        bool overlay = std::strchr("#&>0Aacnsuv^_W", ch) != nullptr;
        std::string alternate = std::string(overlay ? "3" : "\\") + ch;
        int alternateColour = ch == '_' ? 10 : 15;
        if (ch == 'l') {
            // An area object needs a second corner; the chart shows it as a small filled circle.
            DrawSymbol(p, alternate, y - 6, x + 28, x + 20, y, alternateColour, 0);
        } else {
            DrawSymbol(p, alternate, 0, 0, x + 20, y, alternateColour, 0);
        }

        int column = static_cast<int>(x) / 8 - 1;
        int row = static_cast<int>(y) / cell + 1;
        p.screen.Print(row, column < 1 ? 1 : column, std::string(1, ch), 15);

        x += 72;
        if (x > 590) {
            x = 21.0f + static_cast<float>(shift);
            y += 28.0f * v;
        }
    }
    int rows = p.core.TextRows;
    p.screen.Print(static_cast<int>(core::RoundHalfEven(22.0 * rows / 25)), 37,
                   "Table [/] for left one, Table [\\] for right", 15);
}

}  // namespace display
