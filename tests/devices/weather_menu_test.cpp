// The WX menu as the operator uses it: its items and sub-menus, the alarm limits screen, the
// label formats, the county markers and the wind field on the map, the weather entered by hand
// (in both unit systems) and the countdowns beside the message area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "devices/weather_menu.h"
#include "maps/map_view.h"
#include "ui/command_tree.h"
#include "ui/ui_station.h"

namespace {

class WxMenu : public ui::testing::UiStation {
protected:
    // Keys, each line ended by ENTER where "|" stands.
    void Enter(std::string_view keys) {
        for (char c : keys) {
            if (c == '|') {
                station.Press("Enter");
            } else {
                station.Type(std::string_view(&c, 1));
            }
        }
        Run();
    }
};

TEST(WxMenus, EveryCapitalOfAPromptNamesAnItem) {
    for (const ui::Menu* menu : devices::WeatherMenus()) {
        SCOPED_TRACE(std::string(menu->prompt));
        std::string_view prompt = menu->prompt;
        std::string_view items = prompt.substr(prompt.find(':') + 1);
        int named = 0;
        bool wordStart = true;
        for (char c : items) {
            if (wordStart && c >= 'A' && c <= 'Z') {
                ++named;
                EXPECT_NE(ui::FindItem(*menu, c), nullptr) << c;
            }
            wordStart = c == ' ' || c == ',';
        }
        EXPECT_EQ(named, static_cast<int>(menu->items.size()));
    }
}

TEST_F(WxMenu, TheMenuAndItsToggles) {
    station.ForgetShown();
    Run("W");
    EXPECT_TRUE(station.Showed(" WX:  Alarms>, Calls>, Displays>, Enter, Log, Metric, Query ? _"));
    Run("WL");
    EXPECT_TRUE(p.devices.WxLogOn);
    Run("WM");
    EXPECT_TRUE(p.devices.metricUnits);
    Run("WQ");
    EXPECT_EQ(p.transmit.PendingQuery, "?WX?");
    EXPECT_TRUE(p.transmit.PendingQueryFlag);
    Run("WDJ");
    EXPECT_TRUE(p.devices.JustWxAlways);
    Run("WDN");
    EXPECT_FALSE(p.devices.CountyAlertsOn);
}

TEST_F(WxMenu, LabelFormats) {
    struct Case {
        char key;
        int format;
        bool on;
    } cases[] = {{'B', 8, true}, {'W', 1, true}, {'S', 3, true}, {'C', 0, true}, {'T', 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        p.display.LabelsOn = false;
        Run(std::string("WC") + c.key);
        EXPECT_EQ(p.display.LabelFormat, c.format);
        EXPECT_EQ(p.display.LabelsOn, c.on);
    }
    Run("WCN");
    EXPECT_FALSE(p.display.LabelsOn);
    EXPECT_EQ(p.display.LabelFormat, 9) << "None keeps the format";
}

TEST_F(WxMenu, TheAlarmScreenShowsAndChangesTheLimits) {
    Run("WA");
    EXPECT_EQ(core::TrimRight(PromptRow()), " WEATHER ALARMS:  999 -99  99  99  1024");
    Enter("WAH95|");
    EXPECT_EQ(p.devices.WxAlarmHighTemp, 95);
    Enter("WAL20|WAR5|WAW40|WAA50|");
    EXPECT_EQ(p.devices.WxAlarmLowTemp, 20);
    EXPECT_EQ(p.devices.WxAlarmRain, 5);
    EXPECT_EQ(p.devices.WxAlarmWind, 40);
    EXPECT_EQ(p.devices.WxAlarmRange, 50);
    EXPECT_EQ(core::TrimRight(PromptRow()), " WEATHER ALARMS:  95  20  5  40  50") << "shown again";

    p.devices.wx.RainSlots10Min[devices::kTenMinuteIndex] = 3;
    Run("WAZ");
    EXPECT_EQ(p.devices.wx.RainSlots10Min[devices::kTenMinuteIndex], devices::kRainHistoryUnset);

    station.Hear("K1ABC>ZOL844:@221200z3854.00N/07702.00W_270/010g015t099r000p000");
    int alarmed = p.stations.AlarmStation;
    ASSERT_GT(alarmed, 0);
    EXPECT_EQ(p.stations.lines[static_cast<std::size_t>(alarmed)].At(core::MarkColumn), 'A');
    Run("WAC");
    EXPECT_EQ(p.stations.AlarmStation, -1);
    EXPECT_EQ(p.stations.lines[static_cast<std::size_t>(alarmed)].At(core::MarkColumn), ' ');
}

TEST_F(WxMenu, WeatherEnteredByHand) {
    p.stations.OtherList[0] = core::ListLine("N0CALL    221200 >221200zOn the air");
    p.transmit.NextStatusTime = p.Now() + 500;
    p.transmit.NextPositionTime = p.Now() + 500;
    // Direction above 360 is north; the dew point is kept below the temperature; rain in
    // hundredths; a barometer above 9000 tenths.
    Enter("WE400|8|15|45|30|5|10132|Light fog|");
    EXPECT_EQ(station.StationLine(0),
              "N0CALL    @221200z3900.00NM07700.00W_000/008g015t045d030r005b10132/dos Manual");
    EXPECT_EQ(p.devices.wx.ManualGust, 15);
    EXPECT_EQ(std::string(p.stations.OtherList[0].Trimmed()), "N0CALL    221200 >221200zLight fog");
    EXPECT_EQ(p.transmit.StatusInterval, 15);
    EXPECT_EQ(p.transmit.PositionInterval, 15);
    EXPECT_NEAR(p.transmit.NextStatusTime, p.Now(), 1);
    EXPECT_NEAR(p.transmit.NextPositionTime, p.Now(), 1);
    EXPECT_NE(Row(1).find("N0CALL   000:008mph g015mph 045"), std::string::npos) << Row(1);

    // Snow in inches, no dew point above the temperature, no barometer below 9000; ENTER at the
    // last question keeps the status text.
    Enter("WE90|5||20|25|3S|0||");
    EXPECT_EQ(station.StationLine(0).substr(36), "_090/005g015t020s003/dos Manual")
        << "the gust proposed is the last one";
    EXPECT_EQ(std::string(p.stations.OtherList[0].Trimmed()), "N0CALL    221200 >221200zLight fog");
}

TEST_F(WxMenu, MetricEntriesAreConvertedToMilesAndFahrenheit) {
    p.devices.metricUnits = true;
    // 16 km/h is 9.9 mph; 24 km/h 14.9 mph; -10 C is 14 F; -20 C is -4 F.
    Enter("WE180|16|24|-10|-20|0|0||");
    EXPECT_EQ(station.StationLine(0).substr(36), "_180/010g015t014d-04r000/dos Manual");
    EXPECT_NEAR(p.devices.wx.ManualGust, 14.9f, 0.01f);
}

TEST_F(WxMenu, HandEntryIsRefusedWhileTheScreenIsLocked) {
    p.ui.ScreenLock = true;
    std::string before = station.StationLine(0);
    Run("WE");
    EXPECT_EQ(station.StationLine(0), before);
    EXPECT_NE(PromptRow().find("locked"), std::string::npos);
}

TEST_F(WxMenu, BesideTheMessageAreaWShowsTheCountdowns) {
    auto& m = p.messaging;
    m.IncomingCount = 2;
    m.OutgoingCount = 3;
    float now = p.Now();
    m.MsgNextTime[1] = now + 5;
    m.MsgNextTime[2] = now + 125;
    m.MsgNextTime[3] = now - 1;
    p.core.DisplayMode = " MPREAD";
    station.ForgetShown();
    Run("W");
    EXPECT_FALSE(station.Showed(" WX:  Alarms>")) << "no menu";
    int first = p.core.TextRows - 2 - 2 - 3;
    EXPECT_EQ(Row(first).substr(0, 2), "5 ");
    EXPECT_EQ(Row(first + 1).substr(0, 2), "2m");
    EXPECT_EQ(Row(first + 2).substr(0, 2), "--");
}

// Pixels on the map drawn by the display items.
class WxMapDrawing : public WxMenu {
protected:
    // The map's projection for a view of range 64 around 39 N 77 W, on a blank screen.
    void SetUp() override {
        p.maps.view.viewRange = 64;
        maps::RedrawMap(p);
        p.screen.Clear();
    }
    int PixelAt(float lat, float lon) {
        float x = maps::Xval(p, lon), y = maps::Yval(p, lat);
        return p.screen.Point(static_cast<int>(x), static_cast<int>(y));
    }
};

TEST_F(WxMapDrawing, CountyLabelsGetMarkers) {
    auto& slot = p.maps.store.slots[static_cast<std::size_t>(p.maps.store.shownSlot)];
    slot.labelCount = 2;
    slot.labelText[1].PutPadded({1, 12}, "MD_HOWARD");
    slot.labelLat[1] = 39.25f;
    slot.labelLon[1] = 76.9f;
    slot.labelScale[1] = 4;
    slot.labelText[2].PutPadded({1, 12}, "Baltimore");
    slot.labelLat[2] = 39.3f;
    slot.labelLon[2] = 76.6f;
    slot.labelScale[2] = 4;
    Run("WDS");
    EXPECT_EQ(PixelAt(39.25f, 76.9f), 5) << "a county label";
    EXPECT_NE(PixelAt(39.3f, 76.6f), 5) << "a town";
}

TEST_F(WxMapDrawing, TheWindFieldFollowsTheReportedWinds) {
    // Two stations either side of the centre reporting 5 mph from the west (270): the lines
    // point west, as a course would, 9 ln(7) = 17.5 pixels long, 17.5 / cos(39) = 22.5 across.
    station.Hear("K1AAA>ZOL844:@221200z3900.00N/07720.00W_270/005g010t050");
    station.Hear("K1BBB>ZOL844:@221200z3900.00N/07640.00W_270/005g010t050");
    p.screen.Clear();
    Run("WDW");
    auto marked = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (p.screen.Point(x + dx, y + dy) == 9) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(marked(20, 16));
    EXPECT_TRUE(marked(620, 304));
    EXPECT_FALSE(marked(620, 328)) << "the grid ends before y 316";
    EXPECT_TRUE(marked(320, 160));
    EXPECT_EQ(p.screen.Point(310, 160), 7);
    EXPECT_EQ(p.screen.Point(298, 160), 7);
    EXPECT_EQ(p.screen.Point(294, 160), 0) << "the line ends after 23 pixels";
    EXPECT_EQ(p.screen.Point(325, 160), 0) << "nothing east of the grid point";
    EXPECT_EQ(p.screen.Point(320, 150), 0) << "nothing between the rows";
}

TEST_F(WxMapDrawing, NoWindNoField) {
    Run("WDW");
    EXPECT_NE(PromptRow().find("reports wind"), std::string::npos);
}

}  // namespace
