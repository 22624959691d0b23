// Weather as the operator reads it: the four display texts of a weather text in miles and in
// kilometres, the rain, dew point and barometer forms, and the weather alarm limits.
#include <gtest/gtest.h>

#include <string>

#include "core/station_table.h"
#include "devices/weather_station.h"
#include "support/test_program.h"

namespace {

using devices::FormatWxForDisplay;

// Checks how a raw weather text becomes the wind, temperature, rain or dew point, and barometer
// strings, and when a report raises the weather alarm. FormatWxForDisplay takes its units from the
// program's metricUnits setting at the time of the call. The alarm is tested twice: on a
// hand-built station line with WxAlarmLimitsPassed, and through Hear, which must also mark the
// station. Both alarm tests set the map centre first, because the alarm range is measured from it.
class Weather : public ::testing::Test {
protected:
    testing_support::TestStation station;
    Program& p = station.program();
};

TEST_F(Weather, DisplayTextsOfAFullReport) {
    const char* text = "_270/010g015t041r001p010P020h65b10132dU2k";
    devices::WxDisplayTexts wx = FormatWxForDisplay(p, text);
    EXPECT_EQ(wx.wind, "270:010mph g015mph ");
    // The literal is split because a hex escape takes in all hex digits that follow, and F is one;
    // joined up, it would no longer be the degree character and a letter. The same holds for C
    // below.
    EXPECT_EQ(wx.temperature,
              "041\xF8"
              "F ");
    // Rain is in hundredths of an inch, so r001 is 00.01. The last hour wins here although p010
    // and P020 are present too.
    EXPECT_EQ(wx.rainDew, "R00.01\"");
    EXPECT_EQ(wx.barometer, "1013.2");

    p.devices.metricUnits = true;
    wx = FormatWxForDisplay(p, text);
    // Speeds come out as the next whole number, 16.1 as 017 and 24.2 as 025, so rounding to the
    // nearest would fail here.
    EXPECT_EQ(wx.wind, "270:017kph g025kph ") << "10 mph is 16.1 km/h, 15 mph 24.2 km/h";
    EXPECT_EQ(wx.temperature,
              "5\xF8"
              "C  ")
        << "41 F is 5 C";

    // A missing temperature or gust is shown missing, not as 0 converted.
    wx = FormatWxForDisplay(p, "_270/010g...t...r000");
    EXPECT_EQ(wx.wind, "270:017kph g...kph ");
    EXPECT_EQ(wx.temperature,
              "...\xF8"
              "C  ");
}

TEST_F(Weather, RainDewAndBarometerForms) {
    struct Case {
        const char* legend;
        const char* text;
        // An empty string means there is nothing to show. The letter in front of the rain tells
        // its source: r000p012 skips the dry hour and gives p00.12, while r000p000 still shows
        // p00.00. Pressure is in tenths, so b0132 with its leading 1 restored is 1013.2.
        std::string rainDew, barometer, wind;
    } cases[] = {
        {"no rain in the last hour: the 24 hours", "_090/005g...t050r000p012", "p00.12\"", "",
         "090:005mph g...mph "},
        {"rain since midnight", "_090/005g...t050r000P034", "P00.34\"", "", "090:005mph g...mph "},
        {"a raw rain counter", "_090/005g...t050#0123p..", "#01.23\"", "", "090:005mph g...mph "},
        {"dew point without rain", "_090/005g...t050d040", "Dew040\xF8", "", "090:005mph g...mph "},
        {"barometer of four digits with a missing 1", "_090/005g...t050r000p000b0132h55",
         "p00.00\"", "1013.2", "090:005mph g...mph "},
        {"barometer of three digits", "_090/005g...t050b998/", "", " 998.0", "090:005mph g...mph "},
        {"no wind without the slash", "_270 010g...t050", "", "", ""},
        {"the tag of a manual entry is no dew point", "_000/000g000t000r000/dos Manual", "", "",
         "000:000mph g000mph "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        devices::WxDisplayTexts wx = FormatWxForDisplay(p, c.text);
        EXPECT_EQ(wx.rainDew, c.rainDew);
        EXPECT_EQ(wx.barometer, c.barometer);
        EXPECT_EQ(wx.wind, c.wind);
    }
    // Short and odd texts give what they hold.
    for (const char* odd : {"", "_", "_2", "_270/", "tttttttttttt", "\xff\xfe"}) {
        SCOPED_TRACE(odd);
        // No result is compared: the call only has to return for texts that end early, repeat a
        // tag without digits or hold bytes above 127.
        FormatWxForDisplay(p, odd);
    }
}

TEST_F(Weather, AlarmLimits) {
    // The map centre is the station's position; the weather text starts at column 37.
    core::StationLine base;
    base.Put(1, "WX1");
    // The position takes 18 characters, columns 19 to 36, and so ends right before the weather
    // text.
    base.Put(19, "3854.00N/07702.00W");
    p.maps.view.centreLat = 38.9f;
    // West longitude is positive here; 2 minutes are 2/60 of a degree.
    p.maps.view.centreLon = 77 + 2.0f / 60;
    struct Case {
        const char* legend;
        const char* wx;
        // The values 999, -99, 99, 99 and 1024 keep a limit out of reach, so each alarm case
        // brings in one limit. Reaching a limit counts: 90 degrees against 90 raises the alarm.
        // The rain limit is in tenths of an inch, so r120, 1.20 inches, meets a limit of 12.
        float high, low, wind, rain, range;
        bool alarm;
    } cases[] = {
        {"quiet", "_270/010g015t050r000", 999, -99, 99, 99, 1024, false},
        {"hot", "_270/010g015t095r000", 90, -99, 99, 99, 1024, true},
        {"at the high limit", "_270/010g015t090r000", 90, -99, 99, 99, 1024, true},
        {"cold", "_270/010g015t-05r000", 999, 0, 99, 99, 1024, true},
        {"windy", "_270/045g050t050r000", 999, -99, 45, 99, 1024, true},
        {"a wind limit of 0 is off", "_270/045g050t050r000", 999, -99, 0, 99, 1024, false},
        {"rain in tenths", "_270/010g015t050r120", 999, -99, 99, 12, 1024, true},
        {"beyond the alarm range", "_270/010g015t095r000", 90, -99, 99, 99, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        // A new copy for each case, so no weather text from the case before is left in the line.
        core::StationLine line = base;
        line.Put(37, c.wx);
        p.devices.WxAlarmHighTemp = c.high;
        p.devices.WxAlarmLowTemp = c.low;
        p.devices.WxAlarmWind = c.wind;
        p.devices.WxAlarmRain = c.rain;
        p.devices.WxAlarmRange = c.range;
        EXPECT_EQ(devices::WxAlarmLimitsPassed(p, line.View()), c.alarm);
    }
}

}  // namespace

namespace {

// A heard weather report that passes a limit marks its station and raises the alarm; one that
// does not, or lies outside the alarm range, leaves the alarm alone.
TEST(WeatherAlarm, HeardReportsRaiseTheAlarm) {
    struct Case {
        const char* legend;
        const char* line;
        bool alarm;
    } cases[] = {
        {"hot inside the range", "K1ABC>ZOL844:@221200z3854.00N/07702.00W_270/010g015t095r000p000",
         true},
        {"mild inside the range", "K1ABC>ZOL844:@221200z3854.00N/07702.00W_270/010g015t070r000p000",
         false},
        {"hot far away", "K1ABC>ZOL844:@221200z3354.00N/07702.00W_270/010g015t095r000p000", false},
        {"no temperature is no frost",
         "K1ABC>ZOL844:@221200z3854.00N/07702.00W_270/010g015t...r000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        // All cases use the same call, so a shared station would carry the mark and alarm of the
        // first case into the next.
        testing_support::TestStation station;
        Program& p = station.program();
        // The station at 38 54 N is about two miles from this centre; the one at 33 54 N is five
        // degrees south, some 345 miles, and well outside the range of 100.
        p.maps.view.centreLat = 38.9f;
        p.maps.view.centreLon = 77.0f;
        p.devices.WxAlarmHighTemp = 90;
        // A missing temperature read as 0 would fall below this limit, which is what the last case
        // guards against.
        p.devices.WxAlarmLowTemp = 32;
        p.devices.WxAlarmRange = 100;
        // The limits must be set before this call, since the report is checked as it is heard.
        station.Hear(c.line);
        core::FindStation(p, "K1ABC");
        // FindStation leaves its result in CurrentStation, which is used as an index below, so a
        // failed search has to end the test here.
        ASSERT_GT(p.core.CurrentStation, 0);
        EXPECT_EQ(p.stations.AlarmStation == p.core.CurrentStation, c.alarm);
        // Index 9 is the tenth column, the mark between the call and the report.
        EXPECT_EQ(station.StationLine(p.core.CurrentStation)[9] == 'A', c.alarm);
    }
}

}  // namespace
