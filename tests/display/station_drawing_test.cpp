// DrwUnit: which colour an entry is drawn in (report type, alarm mark, emergency status, weather
// station, digipeater, fading by age in every stamp form), position ambiguity by range, the
// strict dead-reckoning distance, the second corner of an area object, storms, course lines,
// labels, and the JUST filter with its groups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/station_table.h"
#include "display/display_station.h"
#include "display/station_drawing.h"
#include "maps/map_view.h"

namespace display_test {
namespace {

using core::StationLine;
using display::DrwUnit;

// A station line from its fields.
StationLine Line(const char* call, char type, const char* stamp, const char* lat, char table,
                 const char* lon, char sym, const char* comment = "") {
    StationLine line;
    line.Put(1, call);
    line.PutAt(11, type);
    line.Put(12, stamp);
    line.Put(19, lat);
    line.PutAt(27, table);
    line.Put(28, lon);
    line.PutAt(37, sym);
    line.Put(38, comment);
    return line;
}

// Stations around 38 54.00 N, 77 02.00 W; the clock stands at 22 December 12:00 UTC.
class Stations : public ::testing::Test {
protected:
    DisplayStation station;
    Program& p = station.program();
    platform::ega::EgaScreen& screen = p.screen;

    void View(float range, float lat = 38.9f, float lon = 77 + 2.0f / 60) {
        testing_support::ViewAt(p, lat, lon, range);
    }
    void SetUp() override {
        View(16);
        p.display.FadeTime = 120;
    }
    // Draws the line as entry 1 on a cleared screen; returns the drawn flag.
    bool Draw(const StationLine& line, int mode = 0, int highlight = 0) {
        screen.Clear();
        p.stations.StationCount = 1;
        p.stations.lines[1] = line;
        bool drawn = false;
        DrwUnit(p, highlight, 1, p.display.JustFilter, 0, mode, drawn);
        return drawn;
    }
    float X(float lon) { return maps::ProjectX(p.maps.view, lon); }
    float Y(float lat) {
        return maps::ProjectY(p.maps.view, p.core.vertFactor, p.core.screenCentreY, lat);
    }
};

constexpr const char* kLat = "3854.00N";
constexpr const char* kLon = "07702.00W";

TEST_F(Stations, ColourByReportTypeMarkStatusAndSymbol) {
    // "/|" has no picture: it is the single point in the station colour at the centre.
    struct Case {
        const char* legend;
        char mark, type, table, sym;
        const char* comment;
        int mode, highlight;
        int probeX, probeY;  // offset of the pixel read from the centre
        int colour;
    } cases[] = {
        {"ZOLT report", ' ', '@', '/', '|', "", 0, 0, 0, 0, 15},
        {"ZOLT report without time", ' ', '=', '/', '|', "", 0, 0, 0, 0, 15},
        {"object", ' ', '*', '/', '|', "", 0, 0, 0, 0, 13},
        {"item", ' ', '+', '/', '|', "", 0, 0, 0, 0, 14},
        {"TNC beacon", ' ', '!', '/', '|', "", 0, 0, 0, 0, 7},
        {"plain position", ' ', '/', '/', '|', "", 0, 0, 0, 0, 7},
        {"status", ' ', '>', '/', '|', "", 0, 0, 0, 0, 7},
        {"human", ' ', '[', '/', '|', "", 0, 0, 0, 0, 7},
        {"killed object", ' ', '_', '/', '|', "", 0, 0, 0, 0, 1},
        {"killed item", ' ', '-', '/', '|', "", 0, 0, 0, 0, 8},
        {"anything else", ' ', '`', '/', '|', "", 0, 0, 0, 0, 12},
        {"alarm mark", 'A', '@', '/', '|', "", 0, 0, 0, 0, 12},
        {"alarm mark outweighs the status", 'A', '@', '/', '|', "1234567890123/M6/", 0, 0, 0, 0,
         12},
        {"emergency", ' ', '@', '/', '|', "1234567890123/M7/", 0, 0, 0, 0, 12},
        {"priority", ' ', '@', '/', '|', "1234567890123/M6/", 0, 0, 0, 0, 4},
        {"special", ' ', '@', '/', '|', "1234567890123/M5/", 0, 0, 0, 0, 14},
        {"committed", ' ', '@', '/', '|', "1234567890123/M4/", 0, 0, 0, 0, 6},
        {"old position of an update", ' ', '@', '/', '|', "", 2, 0, 0, 0, 1},
        {"just updated", ' ', '@', '/', '|', "", 0, 1, 0, 0, 11},
        {"weather station", ' ', '@', '/', '_', "", 0, 0, -4, 0, 9},
        {"weather station in table T", ' ', '@', 'T', '_', "", 0, 0, -4, 0, 10},
        {"weather site in table N", ' ', '@', 'N', 'W', "", 0, 0, -4, 0, 10},
        {"alternate digipeater", ' ', '!', '\\', '#', "", 0, 0, 1, -3, 10},
        {"overlay digipeater", ' ', '!', 'S', '#', "", 0, 0, 1, -3, 10},
        {"primary digipeater keeps its colour", ' ', '!', '/', '#', "", 0, 0, 1, -3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        StationLine line = Line("K1ABC", c.type, "221150z", kLat, c.table, kLon, c.sym, c.comment);
        line.PutAt(10, c.mark);
        ASSERT_TRUE(Draw(line, c.mode, c.highlight));
        int x = static_cast<int>(std::lround(X(77 + 2.0f / 60))) + c.probeX;
        int y = static_cast<int>(std::lround(Y(38.9f))) + c.probeY;
        EXPECT_EQ(screen.Point(x, y), c.colour);
    }
    p.maps.FeatureDim = true;
    Draw(Line("K1ABC", '@', "221150z", kLat, '/', kLon, '|'), 0, 1);
    EXPECT_EQ(screen.Point(320, 175), 1) << "highlighted with Dim on";
}

TEST_F(Stations, AWeatherStationPastTheAlarmLimitsIsRed) {
    p.devices.WxAlarmHighTemp = 90;
    StationLine hot = Line("WX1", '@', "221150z", kLat, '/', kLon, '_', "270/010g015t095r000");
    // (317, 173) lies inside the disc, off its cross and off the wind line.
    Draw(hot);
    EXPECT_EQ(screen.Point(317, 173), 12);
    p.devices.WxAlarmHighTemp = 100;
    Draw(hot);
    EXPECT_EQ(screen.Point(317, 173), 9);
    p.devices.WxAlarmRange = 10;  // the map centre is within 10 miles, the station is not
    p.devices.WxAlarmHighTemp = 90;
    Draw(Line("WX1", '@', "221150z", "3930.00N", '/', kLon, '_', "270/010g015t095r000"));
    View(64);
    Draw(Line("WX1", '@', "221150z", "3930.00N", '/', kLon, '_', "270/010g015t095r000"));
    EXPECT_EQ(screen.Point(static_cast<int>(std::lround(X(77 + 2.0f / 60))) - 3,
                           static_cast<int>(std::lround(Y(39.5f))) - 2),
              9);
}

TEST_F(Stations, AgeOfEveryTimeStampForm) {
    struct Case {
        const char* legend;
        const char* zulu;
        const char* stamp;
        float timeZone;
        bool daylight;
        float hours;
    } cases[] = {
        {"day, hour, minute in UTC", "221200z", "221030z", 0, false, 1.5f},
        {"capital Z", "221200z", "221100Z", 0, false, 1},
        {"hours, minutes, seconds of today", "221200z", "103000h", 0, false, 1.5f},
        {"local time five hours behind", "221200z", "220600/", -5, false, 1},
        {"local time with daylight saving", "221200z", "220600/", -5, true, 2},
        {"the month turned over", "010100z", "312300z", 0, false, 2},
        {"more than two days is two days", "221200z", "200000z", 0, false, 48},
        {"a little ahead of the clock is no age", "221200z", "221300z", 0, false, 0},
        {"an unknown zone letter is no age", "221200z", "200000x", 0, false, 0},
        {"a blank stamp is no age", "221200z", "       ", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        p.core.ZuluStamp = c.zulu;
        p.core.TimeZone = c.timeZone;
        p.core.DaylightSaving = c.daylight;
        EXPECT_NEAR(display::StampAgeHours(p, c.stamp), c.hours, 1e-4);
    }
}

TEST_F(Stations, OldStationsFadeToGreyExceptObjects) {
    struct Case {
        const char* legend;
        char type;
        const char* stamp;
        float fadeMinutes;
        bool meteorScatter;
        int colour;
        bool labelled;
    } cases[] = {
        {"three hours old fades after two", '@', "220900z", 120, false, 8, false},
        {"one hour old keeps its colour", '@', "221100z", 120, false, 15, true},
        {"an object never fades", '*', "220900z", 120, false, 13, true},
        {"an item never fades", '+', "220900z", 120, false, 14, true},
        {"fading off", '@', "220900z", 0, false, 15, true},
        {"meteor scatter keeps old reports", '@', "220900z", 120, true, 15, true},
        {"local stamp three hours old", '@', "220400/", 120, false, 8, false},
    };
    p.core.TimeZone = -5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        p.display.FadeTime = c.fadeMinutes;
        p.tnc.MeteorScatter = c.meteorScatter;
        Draw(Line("K1OLD", c.type, c.stamp, kLat, '/', kLon, '|'));
        EXPECT_EQ(screen.Point(320, 175), c.colour);
        EXPECT_EQ(screen.TextRow(22).find("K1OLD") != std::string::npos, c.labelled);
    }
}

TEST_F(Stations, AmbiguousPositionsAreCirclesUpToTheirRange) {
    EXPECT_FLOAT_EQ(
        display::AmbiguityMinutes(Line("A", '@', "", "3854.00N", '/', "07702.00W", '-'), 4), 1);
    struct Case {
        const char* legend;
        const char* lat;
        const char* lon;
        float range;
        float minutes;
    } cases[] = {
        {"hundredths zero in both, range 4", "3854.00N", "07702.00W", 4, 1},
        {"hundredths zero in both, range 8", "3854.00N", "07702.00W", 8, 0},
        {"hundredths zero in latitude only", "3854.00N", "07702.15W", 4, 0},
        {"last digit blank, range 1", "3854.0 N", "07702.0 W", 1, 0.1f},
        {"last digit blank, range 2", "3854.0 N", "07702.0 W", 2, 0},
        {"hundredths blank, range 4", "3854.  N", "07702.  W", 4, 1},
        {"hundredths blank, range 8", "3854.  N", "07702.  W", 8, 0},
        {"minutes digit blank, range 32", "385 .  N", "0770 .  W", 32, 10},
        {"minutes digit blank, range 64", "385 .  N", "0770 .  W", 64, 0},
        {"minutes blank, range 256", "38  .  N", "077  .  W", 256, 60},
        {"minutes blank, range 512", "38  .  N", "077  .  W", 512, 0},
        {"exact position", "3854.12N", "07702.34W", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_FLOAT_EQ(
            display::AmbiguityMinutes(Line("A", '@', "", c.lat, '/', c.lon, '-'), c.range),
            c.minutes);
    }

    // At range 4 the circle has a radius of one minute: 2500 pixels a degree / 51 (its right
    // side lies under the label).
    View(4);
    Draw(Line("K1ABC", '@', "221150z", kLat, '/', kLon, '-'));
    EXPECT_EQ(screen.Point(320 - 49, 175), 15);
    EXPECT_EQ(screen.Point(317, 178), 0) << "no house at the centre";
    View(8);
    Draw(Line("K1ABC", '@', "221150z", kLat, '/', kLon, '-'));
    EXPECT_EQ(screen.Point(320 - 25, 175), 0);
    EXPECT_EQ(screen.Point(317, 178), 15) << "the house";
}

TEST_F(Stations, DeadReckoningNeedsLessThanTwoRangesOfTravel) {
    // Sixty knots for one hour east: 60 range units. At range 30 that is exactly twice the range
    // and the station stays where it reported; a little more range and it moves (off the
    // screen: two ranges east is 457 pixels).
    StationLine car = Line("K1CAR", '@', "221100z", kLat, '/', kLon, '|', "090/060");
    View(30);
    Draw(car);
    EXPECT_EQ(screen.Point(320, 175), 15) << "drawn where it reported";
    EXPECT_EQ(screen.Point(330, 175), 15) << "its course line";
    EXPECT_EQ(screen.Point(317, 175), 0) << "no dead-reckoning ring";

    View(30.5f);
    Draw(car);
    EXPECT_EQ(screen.Point(317, 175), 15) << "the ring at the reported position";
    EXPECT_EQ(screen.Point(320, 175), 7) << "the line from the report";
    EXPECT_EQ(screen.Point(330, 175), 7);

    p.display.DeadReckoning = false;
    Draw(car);
    EXPECT_EQ(screen.Point(317, 175), 0);

    // A report of half an hour ago moves half as far, and a white station turns light cyan
    // (the course line, which would start on the point, is switched off).
    View(30);
    p.display.DeadReckoning = true;
    p.maps.FeatureHeadings = false;
    Draw(Line("K1CAR", '@', "221130z", kLat, '/', kLon, '|', "090/006"));
    float movedX = X(77 + 2.0f / 60 - 3.0f / (60 * std::cos(38.9f / 57.296f)));
    EXPECT_EQ(screen.Point(static_cast<int>(std::lround(movedX)), 175), 11);
}

TEST_F(Stations, AreaObjectSecondCornerAndShapeFromCourseAndSpeed) {
    // Course 312, speed 205: a triangle (3) in colour 2, the corner 144/1500 degrees north and
    // 25/1500 degrees west.
    View(16);
    StationLine area = Line("AREA", '*', "221150z", kLat, '\\', kLon, 'l', "312/205");
    Draw(area);
    float lat2 = 38.9f + 144.0f / 1500, lon2 = 77 + 2.0f / 60 + 25.0f / 1500;
    int x2 = static_cast<int>(std::lround(X(lon2))), y2 = static_cast<int>(std::lround(Y(lat2)));
    EXPECT_EQ(screen.Point(x2, y2), 2);
    EXPECT_EQ(screen.Point(2 * 320 - x2, y2), 2);
    EXPECT_EQ(screen.Point(320, y2), 2) << "the base of the triangle";
    EXPECT_EQ(screen.Point(320, (175 + 2 * y2) / 3), 0) << "hollow";

    // An area object far from the view is still drawn.
    View(4, 38.9f, 80);
    EXPECT_TRUE(Draw(area));
    EXPECT_FALSE(Draw(Line("FAR", '*', "221150z", kLat, '/', kLon, '-')));
}

TEST_F(Stations, CourseLineOfNineTimesLogSpeedPlusTwo) {
    View(16, 0.01f, 0.01f);
    Draw(Line("K1SLOW", '@', "221150z", "0000.60N", '/', "00000.60W", '|', "090/000"));
    for (int x = 320; x <= 326; ++x) EXPECT_EQ(screen.Point(x, 175), 15) << x;
    EXPECT_EQ(screen.Point(327, 175), 0);
    EXPECT_NEAR(p.display.last.endX - p.display.last.x, 9 * std::log(2.0f), 0.01);

    Draw(Line("WX1", '@', "221150z", "0000.60N", '/', "00000.60W", '_', "090/000g000t050"));
    EXPECT_EQ(p.display.last.endX, p.display.last.x) << "a calm weather station has no line";

    // The next highlighted drawing erases the line of the station drawn last.
    Draw(Line("K1SLOW", '@', "221150z", "0000.60N", '/', "00000.60W", '|', "090/020"));
    p.stations.lines[1] = Line("K1SLOW", '@', "221150z", "0000.60N", '/', "00000.60W", '|');
    bool drawn = false;
    DrwUnit(p, 1, 1, "", 0, 0, drawn);
    EXPECT_EQ(screen.Point(340, 175), 0);
    EXPECT_EQ(screen.Point(320, 175), 11);
}

TEST_F(Stations, StormsTakeTheirColourFromTheStormType) {
    struct Case {
        const char* legend;
        const char* comment;
        int colour;
    } cases[] = {
        {"tropical storm", "000/000/TS", 14}, {"hurricane", "000/000/HC", 12},
        {"depression", "000/000/TD", 9},      {"type where the course would be", "TS", 14},
        {"no type", "000/000/XX", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        Draw(Line("STORM", '*', "221150z", kLat, '/', kLon, '@', c.comment));
        EXPECT_EQ(screen.Point(320, 175), c.colour);
    }
    // Wind radii: ">" 20 and "&" 10 range units around the storm.
    Draw(Line("STORM", '*', "221150z", kLat, '/', kLon, '@', "000/000/TS>020&010"));
    float pixels = p.maps.view.pixelsPerDegree / 51;
    EXPECT_EQ(screen.Point(320 + static_cast<int>(std::lround(20 * pixels)), 175), 12);
    EXPECT_EQ(screen.Point(320 + static_cast<int>(std::lround(10 * pixels)), 175), 14);
}

TEST_F(Stations, LabelsBesideTheSymbol) {
    Draw(Line("K1ABC-9", '@', "221150z", kLat, '/', kLon, '>'));
    EXPECT_EQ(screen.TextRow(22).substr(42, 7), "K1ABC-9") << "three columns right, same row";
    Draw(Line("K1ABC-9", '@', "221150z", kLat, '\\', kLon, '>'));
    EXPECT_EQ(screen.TextRow(23).substr(42, 7), "K1ABC-9") << "the alternate table a row lower";
    Draw(Line("K1ABC-9", '@', "221150z", kLat, '\\', kLon, '.'));
    EXPECT_EQ(screen.TextRow(23), std::string(80, ' ')) << "no label for an unknown position";

    StationLine sign = Line("MM12", '*', "221150z", kLat, '\\', kLon, 'm', "{Exit 12}");
    Draw(sign);
    // "Exit 12": 7 characters, moved left by 4 + 28 pixels.
    EXPECT_EQ(screen.TextRow(22).substr(38, 7), "Exit 12");
    View(64);
    Draw(sign);
    EXPECT_EQ(screen.TextRow(22), std::string(80, ' ')) << "signs lose their text above 32";

    View(16);
    p.display.LabelFormat = 9;
    Draw(Line("WX1", '@', "221150z", kLat, '/', kLon, '_', "270/010g015t041r001p010"));
    EXPECT_EQ(screen.TextRow(22).substr(42, 13),
              "041\xF8"
              "F/00.01\" ");
    p.display.LabelFormat = 1;
    Draw(Line("WX1", '@', "221150z", kLat, '/', kLon, '_', "270/010g015t041r001p010"));
    EXPECT_EQ(screen.TextRow(22).substr(42, 5), "1150z");
    p.display.LabelFormat = 0;
    Draw(Line("WX1", '@', "221150z", kLat, '/', kLon, '_', "270/010g015t041r001p010"));
    EXPECT_EQ(screen.TextRow(22).substr(42, 3), "WX1");
}

TEST_F(Stations, FilterGroups) {
    struct Case {
        const char* filter;
        const char* code;
        bool passes;
    } cases[] = {
        {"DoD", "/#", true},  {"DoD", "S#", true},   {"DoD", "/&", true},  {"DoD", "/I", true},
        {"DoD", "\\_", true}, {"DoD", "/_", false},  {"DoD", "/>", false}, {"DoW", "/_", true},
        {"DoW", "/W", true},  {"DoW", "/(", false},  {"DoW", "\\(", true}, {"DoW", "\\{", true},
        {"DoW", "\\t", true}, {"DoW", "\\>", false}, {"DoM", "/>", true},  {"DoM", "/'", true},
        {"DoM", "/-", false}, {"DoM", "\\>", true},  {"DoM", "3>", true},  {"DoM", "\\A", true},
        {"DoM", "/A", false}, {"DoM", "\\k", false}, {"DoN", "/>", true},  {"DoN", "/_", true},
        {"DoN", "/-", false}, {"DoT", "/-", true},   {"/>", "/>", true},   {"/>", "\\>", false},
        {"xyz", "/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.code);
        EXPECT_EQ(display::StationPassesFilter(p, 1, c.code, c.filter), c.passes);
    }
    p.stations.lines[1] = Line("X", '*', "", kLat, '/', kLon, '-');
    EXPECT_TRUE(display::StationPassesFilter(p, 1, "/-", "obj"));
    EXPECT_FALSE(display::StationPassesFilter(p, 1, "/-", "spcl"));
    p.stations.lines[1].PutAt(10, 'S');
    EXPECT_TRUE(display::StationPassesFilter(p, 1, "/-", "spcl"));
}

TEST_F(Stations, OnlyMatchingOrMarkedStationsAreDrawnWhileAFilterIsOn) {
    p.display.ShowAllStations = false;
    p.display.JustFilter = "DoM";
    EXPECT_TRUE(Draw(Line("CAR", '@', "221150z", kLat, '/', kLon, '>')));
    EXPECT_EQ(screen.Point(320, 175), 15);
    Draw(Line("HOME", '@', "221150z", kLat, '/', kLon, '-'));
    EXPECT_EQ(screen.Point(317, 178), 0) << "a house is no mobile";

    // Right after JUST Icons every station is drawn but only marked ones are labelled.
    p.display.JustFilter.clear();
    p.ui.CommandKey = "*";
    Draw(Line("HOME", '@', "221150z", kLat, '/', kLon, '-'));
    EXPECT_EQ(screen.Point(317, 178), 15);
    EXPECT_EQ(screen.TextRow(22).find("HOME"), std::string::npos);
    StationLine marked = Line("MARKED", '@', "221150z", kLat, '/', kLon, '-');
    marked.PutAt(10, 'T');
    Draw(marked);
    EXPECT_NE(screen.TextRow(22).find("MARKED"), std::string::npos);

    // After the next key only marked stations are drawn.
    p.ui.CommandKey = "P";
    Draw(Line("HOME", '@', "221150z", kLat, '/', kLon, '-'));
    EXPECT_EQ(screen.Point(317, 178), 0);
    Draw(marked);
    EXPECT_EQ(screen.Point(317, 178), 15);
}

}  // namespace
}  // namespace display_test
