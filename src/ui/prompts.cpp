// The prompt helpers. A question is printed on its row, the answer typed after it is echoed in
// place, and the area is cleared when the answer is in. Waiting goes through the program's
// waiting primitive, so the window stays alive while the operator thinks.
#include "ui/prompts.h"

#include <algorithm>

#include "core/error_handler.h"
#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "transmit/tnc_control.h"
#include "ui/message_areas.h"

namespace ui {

namespace {

// Limits only AskKey's wait. ReadLine has no time limit, so a question that wants a typed line
// holds until ENTER.
constexpr double kAskKeySeconds = 30;

// An extended key's text is a pair of codes, not letters, so it is returned untouched; changing
// its case could turn one key into another.
std::string UpperKey(const platform::Key& key) {
    if (key.extended) return key.Text();
    return core::UpperCase(key.Text());
}

// While a weather station is on the second port, what it sends during a prompt is thrown away so
// that a stale record is not read afterwards.
void DiscardWeatherBytes(Program& p) {
    // Returns early when there is no weather station or no second port. The read then asks for
    // exactly the bytes already waiting, so it never has to wait for more.
    if (p.devices.WxStationKind == devices::kWxNone) return;
    int port = transmit::DevicePort(p);
    if (port == 0) return;
    auto& serial = p.platform.serial;
    std::size_t n = serial.BytesWaiting(port);
    if (n > 0) serial.Read(port, n);
}

}  // namespace

// The row is blanked first because the question is usually shorter than 80 columns and the status
// text would stay visible to its right. The text takes question + proposal + 4 columns; AskText
// and AskNumber work out their typing column from that layout, so a change here must be made there
// too.
void ShowPrompt(Program& p, std::string_view proposal, std::string_view question) {
    int row = p.core.TextRows - 1;
    std::string text = " " + std::string(question) + " [" + std::string(proposal) + "]";
    p.screen.Print(row, 1, core::PadRight("", 80), p.ui.ForegroundColour);
    p.screen.Print(row, 1, text, p.ui.ForegroundColour);
    OutlineRows(p, row, row, Colour::Yellow);
}

// Polls and idles in turn until ENTER. Extended keys are skipped, so there is no cursor movement:
// editing is backspace at the end or ESC for the whole line.
std::string ReadLine(Program& p, int row, int column) {
    std::string typed;
    int start = column;
    for (;;) {
        auto key = p.platform.keyboard.PollKey();
        if (!key) {
            DiscardWeatherBytes(p);
            core::IdleFor(p, core::kUntilInput);
            continue;
        }
        core::KeyTakenAt(p, p.Now());
        if (key->extended) continue;
        char c = static_cast<char>(key->code);
        if (c == '\r' || c == '\n') break;
        if (c == '\b') {
            if (!typed.empty()) {
                typed.pop_back();
                // The size is already one less here, so this is the column of the removed
                // character: with start 10 and "ABC" typed, the C stood in column 12 and is
                // blanked there.
                int col = start + static_cast<int>(typed.size());
                if (col <= 80) p.screen.Print(row, col, " ", p.ui.ForegroundColour);
            }
            continue;
        }
        // ESC empties the line but does not leave the prompt. The loop goes on, and ENTER after it
        // returns an empty answer, which AskText and AskNumber take as keeping the proposal.
        if (c == 27) {
            int cols = static_cast<int>(typed.size());
            if (start <= 80)
                p.screen.Print(row, start, core::PadRight("", cols), p.ui.ForegroundColour);
            typed.clear();
            continue;
        }
        // Where char is signed, characters from 128 up are negative; without the cast they would
        // be dropped together with the control codes.
        if (static_cast<unsigned char>(c) < 32) continue;
        // The limit comes after the editing keys, so backspace, ESC and ENTER still work on a full
        // line.
        if (typed.size() >= 255) continue;
        int col = start + static_cast<int>(typed.size());
        typed.push_back(c);
        // Characters past column 80 are kept in the answer, only not echoed.
        if (col <= 80) p.screen.Print(row, col, std::string(1, c), p.ui.ForegroundColour);
    }
    core::NoteTypedText(p, typed);
    return typed;
}

TextAnswer AskText(Program& p, std::string_view proposal, std::string_view question, bool offerN) {
    ShowPrompt(p, proposal, question);
    int row = p.core.TextRows - 1;
    std::string shown = " " + std::string(question) + " [" + std::string(proposal) + "]";
    if (offerN) {
        p.screen.Print(row, static_cast<int>(shown.size()) + 1, " or N? ", p.ui.ForegroundColour);
        shown += " or N? ";
    }
    // One column is left free between the question and the typed answer.
    int column = static_cast<int>(shown.size()) + 2;
    TextAnswer answer;
    answer.typed = ReadLine(p, row, column);
    answer.result = core::UpperCase(answer.typed);
    // The proposal is returned as the caller gave it; only a typed answer is upper-cased.
    if (answer.result.empty()) {
        answer.result = std::string(proposal);
    } else if (answer.result == "N") {
        answer.result.clear();
    }
    ClearPrompt(p);
    return answer;
}

void AskNumber(Program& p, float& value, std::string_view question) {
    ShowPrompt(p, core::NumberText(value), question);
    int row = p.core.TextRows - 1;
    // ShowPrompt's 4 extra columns, one free column, then the answer: a 6-character question with
    // a 2-character number fills 12 columns and typing starts in column 14.
    int column = static_cast<int>(question.size() + core::NumberText(value).size()) + 6;
    std::string typed = ReadLine(p, row, column);
    // An answer of blanks alone counts as empty and leaves value as it was.
    if (!core::TrimLeft(typed).empty()) value = static_cast<float>(core::Val(typed));
    ClearPrompt(p);
}

// The key is polled before the time is checked, so a key already waiting is taken even when
// seconds is 0. The remaining time is worked out anew each round because the idling can end early:
// 12 seconds into a wait of 30, the next idle gets 18.
std::optional<std::string> WaitForKey(Program& p, double seconds) {
    double start = core::RunSeconds(p);
    for (;;) {
        if (auto key = p.platform.keyboard.PollKey()) {
            core::KeyTakenAt(p, p.Now());
            return UpperKey(*key);
        }
        double left = seconds - (core::RunSeconds(p) - start);
        if (left <= 0) return std::nullopt;
        DiscardWeatherBytes(p);
        core::IdleFor(p, left);
    }
}

std::string AskKey(Program& p, std::string_view question) {
    if (question == "H") question = "Hit any key to continue...";
    int row = p.core.TextRows;
    std::string text = " " + std::string(question) + " ? _";
    p.screen.Print(row, 1, core::PadRight(text, 80), p.ui.ForegroundColour);
    OutlineRows(p, row, row, Colour::Yellow);
    std::string answer = WaitForKey(p, kAskKeySeconds).value_or("");
    // ENTER and a timeout both end as an empty answer, so callers cannot tell them apart, and
    // CommandKey is emptied too.
    if (answer == "\r") answer.clear();
    p.ui.CommandKey = answer;
    p.screen.Print(row, 1, core::PadRight("", 80), p.ui.ForegroundColour);
    // Drawing the outline again in the background colour is what removes the yellow box; printing
    // blanks alone does not take it away.
    OutlineRows(p, row, row, p.ui.BackgroundColour);
    return answer;
}

void ClearPrompt(Program& p) {
    int row = p.core.TextRows - 1;
    p.screen.Print(row, 1, core::PadRight("", 80), p.ui.ForegroundColour);
    OutlineRows(p, row, row, p.ui.BackgroundColour);
}

}  // namespace ui
