// Digipeater paths: the draw of the alternates before a frame, selecting saved paths by name,
// the OPS Digipath and OPS Unproto dialogs and the path list page. Writes the path table, the
// alternates, DigiPath and PendingPath; the TNC's own path (TncPath) changes only through the
// TNC link's ApplyUnprotoPath.
#include "transmit/digi_paths.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/program.h"
#include "transmit/tnc_control.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace transmit {

namespace {

// Works on a table whose entries hold a two-character name in columns 1 and 2 and the path text
// from column 3 on. ApplyNamedPath is the way from table to TNC: it copies the path text into
// PendingPath and calls ApplyUnprotoPath. The menu then keeps the result in DigiPath, from which
// ChoosePath starts again when alternates are allowed. Alternates refer to entries by name, so
// saving over or deleting an entry also changes what a later draw finds.
constexpr char kCtrlC = 3;
constexpr int kFirstEntry = 1;
constexpr int kLastEntry = 12;
constexpr float kMostAlternateShare = 50;

std::string_view EntryName(const core::FixedText<64>& entry) {
    return entry.GetView(core::Columns{1, 2});
}

// Only the first two characters of name count and a shorter one is padded, so "A" looks for "A "
// and a whole "NAME VIA DIGIS" answer can be passed in.
bool NameMatches(const core::FixedText<64>& entry, std::string_view name) {
    return EntryName(entry) == core::PadRight(core::Left(name, 2), 2);
}

bool IsFree(const core::FixedText<64>& entry) {
    return entry.At(1) == '*';
}

// The frame every list page has: an outer and an inner filled box behind the title.
void OpenPathPage(Program& p) {
    auto& s = p.screen;
    ui::ClearTextPage(p);
    int bottom = static_cast<int>(2.3 * s.CellHeight());
    s.Box(0, 0, 639, bottom, 6, platform::ega::BoxStyle::Filled);
    s.Box(5, 5, 634, bottom - 5, 6, platform::ega::BoxStyle::Filled);
}

// Stores an operator's "NAME VIA DIGIS" answer: over the entry of that name, else into the last
// free entry, else over entry 12.
void SavePath(Program& p, std::string_view answer) {
    auto& table = p.paths.PathTable;
    int target = 0;
    for (int i = kFirstEntry; i <= kLastEntry && target == 0; ++i) {
        if (NameMatches(table[static_cast<std::size_t>(i)], answer)) target = i;
    }
    if (target == 0) {
        // Runs downwards so that the first free entry met is the highest one.
        for (int i = kLastEntry; i >= kFirstEntry; --i) {
            if (IsFree(table[static_cast<std::size_t>(i)])) {
                target = i;
                break;
            }
        }
    }
    if (target == 0) target = kLastEntry;
    table[static_cast<std::size_t>(target)].Assign(answer);
}

void DeletePaths(Program& p, std::string_view name) {
    for (int i = kFirstEntry; i <= kLastEntry; ++i) {
        auto& entry = p.paths.PathTable[static_cast<std::size_t>(i)];
        // The star is the mark IsFree looks for. The loop goes on after a match, so duplicates of
        // the name are cleared too.
        if (NameMatches(entry, name)) entry.Assign("*");
    }
}

void AskAlternates(Program& p) {
    auto& slots = p.paths.Alternates;
    for (std::size_t c = 1; c <= 3; ++c) {
        ui::TextAnswer answer = ui::AskText(
            p, slots[c].name, "Enter up to 3 two character Alt paths (Hit ENTER when done)");
        if (answer.result.empty()) {
            // An empty answer ends the list here: at slot 2 it keeps slot 1 and resets 2 and 3,
            // whose share of 0 takes them out of the draw.
            for (std::size_t k = c; k <= 3; ++k) slots[k] = AlternatePath{};
            return;
        }
        slots[c].name = std::string(core::Left(answer.result, 2));
        float share = slots[c].share;
        ui::AskNumber(p, share, "Enter PERCENTAGE for " + slots[c].name + " Path");
        slots[c].share = std::min(share, kMostAlternateShare);
    }
}

}  // namespace

bool ApplyNamedPath(Program& p, std::string_view name) {
    for (int i = kFirstEntry; i <= kLastEntry; ++i) {
        const auto& entry = p.paths.PathTable[static_cast<std::size_t>(i)];
        if (!NameMatches(entry, name)) continue;
        // Only trailing blanks go. The blank before VIA stays, because the path is kept in the
        // form " VIA WIDE".
        p.tnc.PendingPath = std::string(core::TrimRight(core::Mid(entry.View(), 3)));
        ApplyUnprotoPath(p);
        return true;
    }
    return false;
}

void ChoosePath(Program& p, Alternates alternates) {
    if (alternates == Alternates::Allowed) {
        p.tnc.PendingPath = p.tnc.DigiPath;
        for (std::size_t c = 1; c <= 3; ++c) {
            const AlternatePath& slot = p.paths.Alternates[c];
            float u = p.random.Next();
            // A share of 25 is drawn when u is above 0.75; a share of 0 would need u above 1. A
            // drawn name that is no longer in the table leaves PendingPath as it was.
            if (1 - slot.share / 100 < u) ApplyNamedPath(p, slot.name);
        }
    }
    ApplyUnprotoPath(p);
    if (!p.core.TextScreenOn) ui::ShowStatusLine(p);
}

std::string DigipathPrompt(const Program& p) {
    std::string prompt = "Enter/List/Save/Del/Alt,";
    for (int i = kFirstEntry; i <= kLastEntry; ++i) {
        if (i > kFirstEntry) prompt += ",";
        prompt += " " + std::string(EntryName(p.paths.PathTable[static_cast<std::size_t>(i)]));
    }
    return prompt;
}

// The menu letters are tested before the names, so a saved path named with just one of them cannot
// be selected here.
void DigipathMenu(Program& p) {
    std::string answer = ui::AskText(p, "", DigipathPrompt(p)).result;
    if (answer == "D") {
        ListPaths(p);
        std::string name = ui::AskText(p, "", " Delete which TWO letter path name").result;
        DeletePaths(p, name);
    } else if (answer == "S") {
        ListPaths(p);
        ui::ShowPromptLine(
            p, " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)",
            Colour::Yellow);
        std::string path = ui::AskText(p, "", "Path NAME, VIA and DIGIs").result;
        // Two characters of name and at least three more are needed; a shorter answer saves
        // nothing.
        if (path.size() > 4) SavePath(p, path);
    } else if (answer == "L") {
        p.core.DisplayMode = "DigiP";
        ListPaths(p);
    } else if (answer == "A") {
        ListPaths(p);
        AskAlternates(p);
    } else if (answer == "E" || answer.empty()) {
        // Nothing to do.
    } else if (ApplyNamedPath(p, answer)) {
        // The saved path becomes the normal path.
        p.paths.Alternates[0].name = std::string(core::Left(answer, 2));
        // Without this copy the next ChoosePath with alternates allowed would start from the
        // former path again.
        p.tnc.DigiPath = p.tnc.TncPath;
    } else {
        ui::ShowPromptLine(p,
                           "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.",
                           Colour::LightRed);
    }
    // Redraws the page if it is the current display, so that it shows what was just saved, deleted
    // or selected.
    if (p.core.DisplayMode == "DigiP") ListPaths(p);
}

void ListPaths(Program& p) {
    auto& slots = p.paths.Alternates;
    // Slot 0 stands for the normal path and gets what the alternates leave: shares of 20, 10 and 0
    // give it 70.
    slots[0].share = 100 - (slots[1].share + slots[2].share + slots[3].share);
    OpenPathPage(p);
    int colour = p.ui.ForegroundColour;
    p.screen.Print(2, 3, " DIGIPEATER PATHS SAVED ", colour, Colour::Brown);
    p.screen.Print(2, 58, " AltPATH Usage (%) ", colour, Colour::Brown);
    for (int i = kFirstEntry; i <= kLastEntry; ++i) {
        const auto& entry = p.paths.PathTable[static_cast<std::size_t>(i)];
        std::string row(entry.Trimmed());
        for (const AlternatePath& slot : slots) {
            if (!slot.name.empty() && NameMatches(entry, slot.name)) row += core::Str(slot.share);
        }
        p.screen.Print(3 + i, 1, row, colour);
    }
}

// The order matters: Ctrl-C brings the TNC to command mode, where UNPROTO can be read and set, and
// "conv" must come last, since in converse mode a line is sent as a frame.
void EnterUnprotoPath(Program& p) {
    auto& tnc = p.tnc;
    WriteTnc(p, std::string(1, kCtrlC));
    WaitSeconds(p, 0.5f);
    ui::ShowStatusLine(p);
    ReadTncUnproto(p);

    std::string answer = ui::AskText(p, tnc.DigiPath, "Enter a new path").result;
    // Tests the start of the answer: " VIA WIDE" is sent as typed, while "WIDE,RELAY" gets its "
    // VIA " below.
    if (answer.rfind(" V", 0) == 0) {
        SendTncCommand(p, tnc.UnprotoPrefix + answer);
    } else if (answer.empty() || tnc.MeteorScatter) {
        // In meteor scatter a bare digipeater list is dropped, and the prefix goes out without a
        // path.
        SendTncCommand(p, tnc.UnprotoPrefix);
    } else {
        // The operator typed only the digipeater list.
        SendTncCommand(p, tnc.UnprotoPrefix + " VIA " + answer);
    }

    // The pause grows with the text sent: 40 characters give 0.32 s before the setting is read
    // back.
    WaitSeconds(p, 0.2f + 0.003f * static_cast<float>(answer.size()));
    ReadTncUnproto(p);
    WaitSeconds(p, 0.02f);
    SendTncCommand(p, "conv");
    ui::ShowStatusLine(p);
    FlushTncInput(p);
}

}  // namespace transmit
