// Weather station records turned into weather texts: every record layout (the Davis block, the
// 15-character records, the data-logger and packet-mode records), the wind statistics of the
// own readings, the rain history on the station's clock, and the raw records heard in packets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/station_table.h"
#include "decode/monitor_line.h"
#include "devices/weather_station.h"
#include "platform/file_system.h"
#include "support/test_program.h"

namespace {

using devices::DecodeWxRecord;

// A Davis LOOP block after its start byte: inside and outside temperature (tenths of a degree
// F), wind speed, direction, barometer (thousandths of an inch), inside and outside humidity,
// rain counter and two bytes of check sum.
std::string DavisRecord(int tenthsF, int mph, int direction, int baro, int humidity, int rain) {
    std::string r;
    auto word = [&](int v) {
        auto bits = static_cast<std::uint16_t>(v);
        r += static_cast<char>(bits & 0xFF);
        r += static_cast<char>(bits >> 8);
    };
    word(700);
    word(tenthsF);
    r += static_cast<char>(mph);
    word(direction);
    word(baro);
    r += static_cast<char>(40);
    r += static_cast<char>(humidity);
    word(rain);
    word(0x1234);
    return r;
}

class WxRecords : public ::testing::Test {
protected:
    testing_support::TestStation station;
    Program& p = station.program();
};

TEST_F(WxRecords, EveryLayoutGivesItsWeatherText) {
    struct Case {
        const char* legend;
        int stationKind;  // WxStationKind for the own readings
        bool own;
        int kind;
        std::string record;
        const char* text;
    };
    const Case cases[] = {
        // The own Davis: the first reading's wind is smoothed from calm (0.4 x 10 mph) and the
        // gust tracker starts from 0 too.
        {"Davis with barometer", -4, true, 0, DavisRecord(725, 10, 270, 29920, 45, 0),
         "_270/004g001t072r...p.......h45b10129dDvs"},
        {"Davis: humidity 100 shows 00, direction 0 is sent as 360", -4, true, 0,
         DavisRecord(725, 10, 0, 29920, 100, 0), "_360/004g001t072r...p.......h00b10129dDvs"},
        {"Davis: humidity 101 leaves the field empty", -4, true, 0,
         DavisRecord(725, 10, 270, 29920, 101, 0), "_270/004g001t072r...p.......b10129dDvs"},
        {"Davis without barometer", -5, true, 0, DavisRecord(725, 10, 270, 29920, 45, 0),
         "_270/004g001t072r...p.......h45b...00dDvs"},
        {"Davis below zero", -4, true, 0, DavisRecord(-52, 10, 270, 29920, 45, 0),
         "_270/004g001t-05r...p.......h45b10129dDvs"},
        // 15 characters heard in a packet (the data colon stands first): "#" speeds are in
        // km/h, "*" speeds in mph.
        {"short record in km/h", -1, false, 14, ":#C108000000000",
         "_270/010g...t072r...p.......dUIIr"},
        {"short record in mph with a rain counter", -1, false, 14, ":*C108000000123",
         "_270/016g...t072#0291p.......dUIIr"},
        {"short record from the north", -1, false, 14, ":#0108000000000",
         "_360/010g...t072r...p.......dUIIr"},
        // Data-logger records heard in a packet: ten, eleven or twelve fields of four digits.
        {"logger record, humidity 100", -1, false, 42,
         ":!!00A000C002D001232796----03E8------------",
         "_270/...g010t072#0291p......h00b10134dU2kr"},
        {"logger record without humidity, direction 0", -1, false, 42,
         ":!!00A0000002D001232796--------------------0000",
         "_360/...g010t072#0291p......b10134dU2kr"},
        // Packet-mode records ("$ULT" with its first three characters skipped).
        {"packet record of 55: average wind, rain since midnight, 16-bit temperature", -1, false,
         49,
         "LTW00A00040FFCE001027A0FFF7859600010190"
         "00AB033400050050",
         "_090/005g010t-05#0016P005....h40b10144dUpkm"},
        {"packet record of 51: wind from the twelfth field", -1, false, 49,
         "LTW00A00040FFCE001027A0FFF7859600010190"
         "00AB03340050",
         "_090/005g010t-05#0016p......h40b10144dUpkm"},
        {"packet record of 47: no average wind", -1, false, 49,
         "LTW00A00040FFCE001027A0FFF7859600010190"
         "00AB0334",
         "_090/...g010t-05#0016p......h40b10144dUpkm"},
        // The own Ultimeter's line begins with the line feed of the line before.
        {"own logger record", -1, true, 0, "\n!!00A000C002D001232796----03E8----------------",
         "_270/004g001t072r...p.......h00b10134dU2k"},
        {"own short record", -1, true, 0, "\n#C108000000000", "_270/004g001t072r...p.......dUII"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        p.devices.wx = devices::WxState{};
        p.devices.WxStationKind = c.stationKind;
        EXPECT_EQ(DecodeWxRecord(p, c.own, c.record, 0, c.kind), c.text);
    }
}

TEST_F(WxRecords, TheBarometerIsCorrectedForTheStationsHeight) {
    p.devices.WxStationKind = devices::kWxDavisBarometer;
    p.devices.StationElevation = 1000;
    // 10129 tenths of a millibar at 1000 ft: x 1.04017.
    EXPECT_EQ(DecodeWxRecord(p, true, DavisRecord(725, 10, 270, 29920, 45, 0), 0, 0),
              "_270/004g001t072r...p.......h45b10536dDvs");
}

TEST_F(WxRecords, OwnWindIsSmoothedAndGustsAreTracked) {
    p.devices.WxStationKind = devices::kWxDavisBarometer;
    auto reading = [&](int mph) {
        std::string text = DecodeWxRecord(p, true, DavisRecord(725, mph, 270, 29920, 45, 0), 0, 0);
        return text.substr(5, 7);  // speed and gust: "sssgGGG"
    };
    // A steady 10 mph: the shown speed approaches it (4, 6.4, 7.84 ...), the gust tracker
    // climbs slowly until the wind is within 1.6 times of it, then takes the wind at once.
    EXPECT_EQ(reading(10), "004g001");
    EXPECT_EQ(reading(10), "006g002");
    EXPECT_EQ(reading(10), "008g003");
    for (int k = 4; k <= 8; ++k) reading(10);
    EXPECT_EQ(reading(10), "010g006");
    EXPECT_EQ(reading(10), "010g010");
    // A moderate gust is taken at once; a spike beyond 1.6 times the tracker only nudges it.
    EXPECT_EQ(reading(15).substr(3), "g015");
    EXPECT_EQ(reading(35).substr(3), "g017");
}

TEST_F(WxRecords, ReceivedRecordsKeepNoWindStatistics) {
    p.devices.WxStationKind = devices::kWxUltimeter;
    for (int k = 0; k < 3; ++k) DecodeWxRecord(p, false, ":#C108000000000", 0, 14);
    EXPECT_EQ(p.devices.wx.SmoothedWind, 0);
    EXPECT_EQ(p.devices.wx.GustTracker, 0);
    EXPECT_EQ(p.devices.wx.LastWxText, "") << "the own comparison sees only own readings";
}

// The rain history on the station's clock: the test station starts at 12:00:00.
class RainHistory : public WxRecords {
protected:
    void SetUp() override {
        p.devices.WxStationKind = devices::kWxDavisBarometer;
        p.transmit.NextPositionTime = p.Now();  // no forced reports in the way
    }
    // The rain fields ("rRRRpPPP", or the bad-rain text) of a reading at hh:mm with the Davis
    // counter given.
    std::string At(int hour, int minute, int counter, float gauge = 100) {
        station.clock().SetTime(hour, minute, 0);
        std::string text =
            DecodeWxRecord(p, true, DavisRecord(725, 0, 270, 29920, 45, counter), gauge, 0);
        return text == devices::kBadRainText ? text : text.substr(16, 8);
    }
};

TEST_F(RainHistory, TheFirstReadingFillsTheHistory) {
    EXPECT_EQ(At(12, 0, 500), "r000p000");
    EXPECT_EQ(At(12, 5, 505), "r005p005");
}

TEST_F(RainHistory, TheHourUsesTheSameTenMinutePartAnHourEarlier) {
    At(12, 0, 500);
    At(12, 15, 510);  // leaving part 0: it holds 510 from here on
    At(12, 25, 512);
    At(12, 59, 520);
    // 13:05 is in part 0 again: the last hour is counted from 510, the reading that closed that
    // part an hour ago; the day from the counter when hour 13 was last left (the fill).
    EXPECT_EQ(At(13, 5, 530), "r020p030");
    // Part 1 was closed at 12:25 with 512; hour 13's slot is still the fill.
    EXPECT_EQ(At(13, 16, 531), "r019p031");
}

TEST_F(RainHistory, AJumpOrARunBackIsRefusedForThatReadingOnly) {
    At(12, 0, 500);
    EXPECT_EQ(At(12, 2, 510), "r010p010");
    EXPECT_EQ(At(12, 3, 531), devices::kBadRainText) << "21 counts in one reading";
    EXPECT_EQ(At(12, 4, 532), "r032p032") << "the next reading is taken again";
    EXPECT_EQ(At(12, 5, 490), devices::kBadRainText) << "below the start of the hour";
    EXPECT_NE(station.TextRow(15).find("Bad rain reading"), std::string::npos);
    EXPECT_EQ(At(12, 6, 0), "r000p000") << "a counter back at 0 starts the history again";
}

TEST_F(RainHistory, GaugeCountsAreHundredthsOfAnInchAfterConversion) {
    At(12, 0, 50, 10);  // tenths: 50 counts are 500 hundredths
    EXPECT_EQ(At(12, 1, 52, 10), "r020p020") << "two counts of a tenth";
    p.devices.wx = devices::WxState{};
    At(12, 0, 10, 127);  // 0.2 mm counts: 10 counts are 7 hundredths
    EXPECT_EQ(At(12, 1, 20, 127), "r008p008") << "twenty counts of 0.2 mm are 0.157 in";
}

TEST_F(RainHistory, RestartingTheHistoryFillsItAgain) {
    // Restarting the history (the alarm screen's ZeroRn) makes the next reading fill again.
    At(12, 0, 500);
    At(12, 5, 510);
    p.devices.wx.RainSlots10Min[devices::kTenMinuteIndex] = devices::kRainHistoryUnset;
    EXPECT_EQ(At(12, 6, 512), "r000p000");
}

TEST_F(WxRecords, AChangedOwnReadingMakesTheOwnReportDue) {
    p.devices.WxStationKind = devices::kWxDavisBarometer;
    auto& tx = p.transmit;
    float now = p.Now();
    tx.DeviceXmtPeriod = 540;
    tx.NextPositionTime = now + 1000;
    DecodeWxRecord(p, true, DavisRecord(725, 10, 270, 29920, 45, 0), 0, 0);
    EXPECT_EQ(tx.NextPositionTime, now) << "the first reading differs from nothing";

    tx.NextPositionTime = now + 1000;
    DecodeWxRecord(p, true, DavisRecord(725, 12, 200, 29920, 45, 0), 0, 0);
    EXPECT_EQ(tx.NextPositionTime, now + 1000) << "a new wind alone waits for the schedule";

    DecodeWxRecord(p, true, DavisRecord(735, 12, 200, 29920, 45, 0), 0, 0);
    EXPECT_EQ(tx.NextPositionTime, now) << "a new temperature goes out at once";

    tx.NextPositionTime = now + 300;
    DecodeWxRecord(p, true, DavisRecord(755, 12, 200, 29920, 45, 0), 0, 0);
    EXPECT_EQ(tx.NextPositionTime, now + 300) << "a report due within the period stays";

    tx.NextPositionTime = now + 1000;
    p.devices.WxAlarmWind = 3;
    DecodeWxRecord(p, true, DavisRecord(755, 12, 200, 29920, 45, 0), 0, 0);
    EXPECT_EQ(tx.NextPositionTime, now) << "the same weather above the wind limit";
}

// Raw records heard in packets become the sender's weather, at its last position.
TEST_F(WxRecords, HeardRawRecordsBecomeWeatherStations) {
    struct Case {
        const char* legend;
        const char* line;
        const char* call;
        const char* weather;  // the station line from column 37
    } cases[] = {
        {"logger record", "W1AW-4>ZORS,WIDE2-2:!!00A000C002D001232796----03E8------------",
         "W1AW-4", "_270/...g010t072#0291p......h00b10134dU2kr"},
        {"packet record",
         "W1AW-5>ZORS:$ULTW00A00040FFCE001027A0FFF7859600010190"
         "00AB033400050050",
         "W1AW-5", "_090/005g010t-05#0016P005....h40b10144dUpkm"},
        {"short record", "W1AW-6>ZORS:#C108000000000", "W1AW-6",
         "_270/010g...t072r...p.......dUIIr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        station.Hear(c.line);
        EXPECT_EQ(p.decode.StatusPrefix, "WX:");
        core::FindStation(p, c.call);
        ASSERT_GT(p.core.CurrentStation, 0);
        std::string line = station.StationLine(p.core.CurrentStation);
        EXPECT_EQ(line.substr(10, 8), "@" + p.core.ZuluStamp);
        EXPECT_EQ(line.substr(36), c.weather);
    }
}

TEST_F(WxRecords, ARawRecordKeepsTheStationsPosition) {
    station.Hear("W1AW-4>ZOL844:=3854.00N/07702.00W#Digi");
    station.Hear("W1AW-4>ZORS:!!00A000C002D001232796----03E8------------");
    core::FindStation(p, "W1AW-4");
    std::string line = station.StationLine(p.core.CurrentStation);
    EXPECT_EQ(line.substr(18, 18), "3854.00N/07702.00W");
    EXPECT_EQ(line.substr(36, 4), "_270");
}

TEST_F(WxRecords, LengthsOutsideTheRawFormsAreNoWeather) {
    station.Hear("W1AW-4>ZORS:!!00A000C002D001232796----03E8---------");
    EXPECT_NE(p.decode.StatusPrefix, "WX:");
    station.Hear("W1AW-7>ZORS:#C1080000000000");
    EXPECT_NE(p.decode.StatusPrefix, "WX:");
}

// Every raw record of the corpus is taken as weather, with the tag of its form.
TEST(WxCorpus, RawRecordsOfTheFeedsAreDecoded) {
    int records = 0;
    for (const char* name : {"internet-feed.txt", "rf-monitor.txt", "weather-feed.txt"}) {
        std::string text = testing_support::ReadCorpusFile(name);
        if (text.empty()) GTEST_SKIP() << "the corpus (../shared/corpus) is not here";
        testing_support::TestStation station;
        Program& p = station.program();
        for (const std::string& line : platform::SplitLines(text)) {
            auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string data = line.substr(colon + 1);
            bool logger = data.rfind("!!", 0) == 0 &&
                          (data.size() == 42 || data.size() == 46 || data.size() == 50);
            bool packet = data.rfind("$ULT", 0) == 0 &&
                          (data.size() == 49 || data.size() == 53 || data.size() == 57);
            station.Hear(line);
            if (!logger && !packet) continue;
            if (p.decode.StatusPrefix != "WX:") continue;  // heard twice within 8 s, or filtered
            ++records;
            int index = p.core.CurrentStation;
            ASSERT_GT(index, 0) << line;
            std::string stored = station.StationLine(index);
            SCOPED_TRACE(line);
            EXPECT_EQ(stored.substr(36, 1), "_");
            EXPECT_EQ(stored.substr(40, 1), "/");
            EXPECT_NE(stored.find(logger ? "dU2kr" : "dUpkm"), std::string::npos) << stored;
        }
    }
    EXPECT_GT(records, 100);
}

}  // namespace
