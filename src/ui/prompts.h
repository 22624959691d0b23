#pragma once
// The questions the station asks the operator. Every prompt goes through these: a yellow-boxed
// question on the prompt row or the last row, a typed line or a single key, and the area cleared
// afterwards. The main loop is held while a prompt waits; the window stays alive.
#include <optional>
#include <string>
#include <string_view>

struct Program;

namespace ui {

// Blanks the prompt row, prints " question [proposal]" and boxes the row in yellow.
void ShowPrompt(Program& p, std::string_view proposal, std::string_view question);

struct TextAnswer {
    std::string result;  // upper-cased answer, the proposal when empty, empty for "N" if offered
    std::string typed;   // the answer exactly as typed
};
TextAnswer AskText(Program& p, std::string_view proposal, std::string_view question,
                   bool offerN = false);
// A non-empty answer replaces value by its numeric value.
void AskNumber(Program& p, float& value, std::string_view question);
// One key, upper-cased; empty after 30 s or for ENTER. "H" asks "Hit any key to continue...".
std::string AskKey(Program& p, std::string_view question);
void ClearPrompt(Program& p);

// Waits for one key at most this long (program time): the key upper-cased (an extended key as
// its two characters), or nothing when the time ran out.
std::optional<std::string> WaitForKey(Program& p, double seconds);

// Reads one typed line on the current prompt (echoed after the question), ended by ENTER.
std::string ReadLine(Program& p, int row, int column);

}  // namespace ui
