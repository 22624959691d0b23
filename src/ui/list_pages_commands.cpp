// The commands of the lists: JUST (the symbol-group filter of the map and the listing of the
// matching stations, or the search of the path page), the ordering of the status texts and the
// stations by time, and the resource broadcast. Writes the JUST filter and the map's show-all
// switch, the listing's resume point and output name, the path search, the order of the
// station table and OtherList, the resource line and line 0 of the DX list.
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/decode_settings.h"
#include "decode/dx_grid_reports.h"
#include "devices/nmea_gps.h"
#include "display/station_drawing.h"
#include "display/symbol_table.h"
#include "maps/map_lists.h"
#include "messaging/outgoing_messages.h"
#include "transmit/tnc_control.h"
#include "transmit/transmit_scheduler.h"
#include "ui/hooked_station.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"
#include "ui/status_lines.h"

namespace ui {

namespace {

constexpr std::string_view kJustPrompt =
    "JUST:  All, oBjects, Digis, Icons, Mobiles, NonQTH, Onesym, Print, Spcl, WX";
constexpr std::string_view kPrinterName = "LPT1";

// The symbol groups of the JUST menu's keys.
// clang-format off
constexpr struct { char key; std::string_view filter; } kJustGroups[] = {
    {'B', "obj"}, {'S', "spcl"}, {'D', "DoD"}, {'M', "DoM"}, {'W', "DoW"}, {'N', "DoN"},
};
// clang-format on

// Exchanges two stations with every record they have; the indices that name a station keep
// naming the same one.
void SwapStations(Program& p, int a, int b) {
    core::SwapEntries(p, a, b);
    devices::FollowSwappedStations(p, a, b);
    messaging::FollowSwappedStations(p, a, b);
}

// Writes a field over the resource line from a column, never past its end.
void PutField(std::string& line, int column, std::string_view field) {
    for (std::size_t k = 0; k < field.size(); ++k) {
        std::size_t at = static_cast<std::size_t>(column - 1) + k;
        if (at >= line.size()) break;
        line[at] = field[k];
    }
}

}  // namespace

void JustMenu(Program& p) {
    ListState& l = p.ui.lists;
    if (p.core.DisplayMode == "POD") {
        l.PathSearch = AskText(p, "", "Enter Search String").result;
        RedrawListPage(p);
        return;
    }
    l.JustOutputName = "O";
    std::string key;
    for (;;) {
        key = AskKey(p, kJustPrompt);
        if (key != "P") break;
        l.JustOutputName = AskText(p, kPrinterName, "Print to <filename> or").result;
        if (l.JustOutputName.empty()) l.JustOutputName = "O";
    }
    if (key.size() != 1) {
        ClearPrompt(p);
        return;
    }
    char k = key[0];
    std::string filter;
    bool known = false;
    for (const auto& g : kJustGroups) {
        if (g.key == k) {
            filter = g.filter;
            known = true;
        }
    }
    if (k == 'A' || k == 'I') known = true;
    if (k == 'O') {
        std::string code;
        display::PickSymbol(p, code);
        if (code.size() == 2) {
            filter = code;
            known = true;
        }
    }
    if (!known) {
        ClearPrompt(p);
        return;
    }
    display::ChooseJustFilter(p, filter, k == 'A');
    // Icons: every station, drawn without its label, until the next key.
    if (k == 'I') p.ui.CommandKey = "*";

    if (l.JustOutputName != "O" || p.core.DisplayMode.rfind("POS", 0) == 0) {
        ShowJustListing(p);
    } else {
        maps::RedrawMap(p);
    }
}

void SortByTime(Program& p) {
    auto& t = p.stations;
    ShowPromptLine(p, "Ordering LATEST STATUS with latest last....", Colour::Yellow);
    core::OrderOthersByTime(p);
    ShowPromptLine(p, "Ordering POSITS list with latest last...", Colour::Yellow);
    for (int i = 1; i <= t.StationCount; ++i) {
        for (int j = i + 1; j <= t.StationCount; ++j) {
            auto a = static_cast<std::size_t>(i);
            auto b = static_cast<std::size_t>(j);
            if (t.lines[b].GetView({12, 17}) < t.lines[a].GetView({12, 17})) SwapStations(p, i, j);
        }
    }
    ShowStatusLine(p);
}

void ResourceBroadcast(Program& p, bool ask) {
    ListState& l = p.ui.lists;
    if (ask) {
        std::string answers[5];
        constexpr std::string_view kLabels[] = {"RESOURCE", "Field 1", "Field 2", "Field 3",
                                                "Field 4"};
        for (int i = 0; i < 5; ++i) answers[i] = AskText(p, "", kLabels[i]).result;
        std::string line(p.stations.lines[0].GetView(core::CallField));
        line += ">";
        line += std::string(61, ' ');
        // Field 1, the resource, then fields 2, 3 and 4: a later one wins where two overlap.
        PutField(line, 11, answers[1]);
        PutField(line, 21, answers[0]);
        PutField(line, 34, answers[2]);
        PutField(line, 44, answers[3]);
        PutField(line, 65, answers[4]);
        l.ResourceLine = line;
    }
    // The frame goes out to the resource destination; the destination is not put back.
    decode::UseAltNetAddress(p, "RESORC");
    transmit::InitializeTnc(p, 0);
    transmit::WaitSeconds(p, 1);
    transmit::SendFrame(p, transmit::kPlainFrame, "DX de " + l.ResourceLine);
    transmit::WaitSeconds(p, 4);
    decode::KeepResourceLine(p, l.ResourceLine);
    decode::UseAltNetAddress(p, "");
    transmit::InitializeTnc(p, 0);
}

void InputResource(Program& p) {
    ResourceBroadcast(p, true);
}

}  // namespace ui
