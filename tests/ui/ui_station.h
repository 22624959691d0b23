#pragma once
// A station for the command tests: the settings at their defaults, the own station N0CALL at
// 39°00' N 77°00' W, the bundled world map in the data tree, the map shown with the cursor
// away from the centre, and a time limit so that a question nobody answers cannot hold a test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/clock_texts.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "files/settings_table.h"
#include "maps/map_lists.h"
#include "support/test_program.h"
#include "ui/key_dispatcher.h"

namespace ui::testing {

class UiStation : public ::testing::Test {
protected:
    UiStation() {
        files::ApplySettingDefaults(p);
        p.tnc.TncPresent = true;
        p.stations.lines[0] = core::StationLine("N0CALL    @221200z3900.00N/07700.00W-Home");
        p.core.ownLat = 39;
        p.core.ownLon = 77;
        station.InstallWorldMap();
        maps::ReadMapList(p);
        p.core.DisplayMode = " MP";
        auto& v = p.maps.view;
        v.centreLat = 39;
        v.centreLon = 77;
        v.viewRange = 512;
        v.cursorLat = 39.5f;
        v.cursorLon = 77.5f;
        p.options.runForSeconds = 36000;
        core::UpdateClockTexts(p);
    }

    // A received station with its whole line; returns its index.
    int Add(std::string_view line) {
        core::AddStation(p, line.substr(0, 9));
        int index = p.core.CurrentStation;
        p.stations.lines[static_cast<std::size_t>(index)] = core::StationLine(line);
        return index;
    }
    // Stations ST001, ST002, ... at 39° N 77° W, where the own station is.
    void AddStations(int n) {
        for (int i = 1; i <= n; ++i) {
            std::string call = "ST" + core::ZeroPadded(static_cast<float>(i), 3);
            Add(core::PadRight(call, 10) + "!221200z3900.00N/07700.00W-");
        }
    }

    // Typed keys, with "@" standing for Alt-S as the station's own hints write it.
    void Keys(std::string_view keys) {
        for (char c : keys) {
            if (c == '@') {
                station.Press("Alt-S");
            } else {
                station.Type(std::string_view(&c, 1));
            }
        }
    }
    // Runs the dispatcher until every queued key is taken.
    void Run() {
        while (station.keyboard().Pending() > 0) ui::KeyDispatcher(p);
    }
    void Run(std::string_view keys) {
        Keys(keys);
        Run();
    }
    std::string Row(int row) const { return p.screen.TextRow(row); }
    std::string Text(int row) const { return std::string(core::TrimRight(Row(row))); }
    std::string PromptRow() const { return Row(p.core.TextRows - 1); }

    testing_support::TestStation station;
    Program& p = station.program();
};

}  // namespace ui::testing
