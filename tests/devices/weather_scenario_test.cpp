// The whole station with a simulated weather station on COM2 and the simulated TNC on COM1: the
// main loop reads the station on its period, the own weather is shown and goes out in the own
// report, and the faults a real station has (a record of the wrong length, a rain counter that
// jumps or runs backwards, a Davis that never answers) cost one reading and no more.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/simulated_weather_station.h"
#include "transmit/transmit_fixture.h"

namespace {

using platform::sim::SimulatedWeatherStation;
using platform::sim::WeatherStationKind;

class OwnWeather : public transmit::testing::TransmitStation {
protected:
    // The weather station on COM2 with a script of readings; kind is WxStationKind.
    SimulatedWeatherStation& UseWeatherStation(int kind, std::string_view script) {
        std::vector<std::string> errors;
        auto readings = platform::sim::ParseWeatherScript(script, errors);
        EXPECT_TRUE(errors.empty());
        auto owned = std::make_unique<SimulatedWeatherStation>(
            kind == -1 ? WeatherStationKind::Ultimeter : WeatherStationKind::Davis, clock,
            std::move(readings));
        SimulatedWeatherStation* device = owned.get();
        serial.Attach(2, std::move(owned), "sim:wx");
        p.devices.WxStationKind = kind;
        p.devices.RainGaugeUnits = 100;
        p.tnc.DevicePortName = "COM2:";
        p.tnc.DeviceBaud = 2400;
        p.tnc.GpsReadPeriod = 15;
        serial.Open(2, 2400);
        return *device;
    }

    std::string OwnWeatherText() const {
        return std::string(p.stations.lines[0].Trimmed().substr(36));
    }

    // The texts of the position frames sent (the own report begins "@" with weather).
    std::vector<std::string> WeatherReports() const {
        std::vector<std::string> out;
        for (const std::string& text : FrameTexts()) {
            if (text.rfind("@", 0) == 0 && text.size() > 26 && text[26] == '_') out.push_back(text);
        }
        return out;
    }
};

TEST_F(OwnWeather, ADavisIsPolledAndItsWeatherGoesOutInTheOwnReport) {
    auto& davis =
        UseWeatherStation(-4, "@0 temp=72.5 wind=10 dir=270 baro=1013.2 hum=45 rain=120\n");
    Start();
    Advance(10);
    EXPECT_EQ(davis.Polls(), 1);
    // 1013.2 mbar is 29.920 inches; 29920 / 2.954 rounds to 10129 tenths.
    EXPECT_EQ(OwnWeatherText(), "_270/004g001t072r000p000....h45b10129dDvs");
    auto reports = WeatherReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0], "@151400z3900.00N/07700.00W_270/004g001t072r000p000....h45b10129dDvs");
    EXPECT_NE(Row(1).find("N0DEMO   270:004mph g001mph 072"), std::string::npos) << Row(1);

    Advance(40);
    // One poll each reading period; the wind settles on 10 mph (4, 6.4, 7.84, 8.7 ...) and the
    // gust tracker follows slowly (1, 1.9, 2.71, 3.44 ...).
    const char* settling[] = {"", "004g001", "006g002", "008g003", "009g003", "009g004"};
    ASSERT_GE(davis.Answers(), 3);
    ASSERT_LE(davis.Answers(), 5);
    EXPECT_EQ(OwnWeatherText().substr(5, 7), settling[davis.Answers()]);
}

TEST_F(OwnWeather, AnUltimetersNewestLineIsTheReading) {
    UseWeatherStation(-1, "@0 temp=72 wind=10 dir=270 baro=1013.2 hum=45 rain=291\n");
    Start();
    Advance(10);
    EXPECT_EQ(OwnWeatherText(), "_270/004g001t072r000p000....h45b10132dU2k");
    auto reports = WeatherReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].substr(26), "_270/004g001t072r000p000....h45b10132dU2k");
}

TEST_F(OwnWeather, AnUltimeterOfTheOlderModelSendsShortRecords) {
    UseWeatherStation(-1, "@0 temp=72 wind=10 dir=270 rain=50 form=kph\n");
    Start();
    Advance(10);
    // The first reading found a single short line waiting: read from its start it lacks the
    // line feed a record begins with, and is shown raw. Later readings find several lines.
    EXPECT_EQ(OwnWeatherText(), "-Home");
    Advance(30);
    // 16 km/h is 10 mph; the counter is in hundredths with the gauge set to 100.
    EXPECT_EQ(OwnWeatherText().substr(0, 5), "_270/");
    EXPECT_EQ(OwnWeatherText().substr(12), "t072r000p000....dUII");
}

TEST_F(OwnWeather, ARecordOfTheWrongLengthIsShownRawAndChangesNothing) {
    UseWeatherStation(-1, "@0 temp=72 wind=10 dir=270 length=20\n");
    Start();
    Advance(10);
    EXPECT_EQ(OwnWeatherText(), "-Home");
    EXPECT_NE(Row(1).find("!!00A100C002D0000027"), std::string::npos) << Row(1);
    for (const std::string& text : FrameTexts()) EXPECT_EQ(text.find("_270"), std::string::npos);
}

TEST_F(OwnWeather, ARainCounterThatJumpsOrRunsBackIsIgnoredForOneReading) {
    UseWeatherStation(-4,
                      "@0 temp=72.5 wind=10 dir=270 hum=45 rain=100\n"
                      "@20 rain=130\n"
                      "@35 rain=131\n"
                      "@50 rain=90\n"
                      "@65 rain=92\n");
    Start();
    Advance(10);
    EXPECT_EQ(OwnWeatherText().substr(16, 8), "r000p000");
    Advance(22);  // the reading after 20 s sees 30 counts at once
    EXPECT_EQ(OwnWeatherText().substr(0, 29), "/Bad rain reading. WX ignored");
    Advance(15);
    EXPECT_EQ(OwnWeatherText().substr(16, 8), "r031p031") << "the next reading counts again";
    Advance(15);
    EXPECT_EQ(OwnWeatherText().substr(0, 29), "/Bad rain reading. WX ignored") << "backwards";
}

TEST_F(OwnWeather, ADavisThatNeverAnswersCostsOnlyThePoll) {
    auto& davis = UseWeatherStation(-4, "@0 silent\n");
    Start();
    Advance(60);
    EXPECT_GE(davis.Polls(), 3);
    EXPECT_EQ(davis.Answers(), 0);
    EXPECT_EQ(OwnWeatherText(), "-Home");
    EXPECT_NE(Row(1).find("Getting WX station data"), std::string::npos);
    // The TNC side went on: the own position still went out.
    bool position = false;
    for (const std::string& text : FrameTexts()) position |= text.rfind("=3900.00N", 0) == 0;
    EXPECT_TRUE(position);
}

TEST_F(OwnWeather, WhatPilesUpBetweenReadingsIsThrownAway) {
    UseWeatherStation(-1, "@0 temp=72 wind=10 dir=270\n");
    Start();
    Advance(5);
    p.tnc.GpsReadPeriod = 600;
    Advance(30);
    EXPECT_LE(serial.BytesWaiting(2), 160u + 53u);
    p.devices.GpsOff = true;
    p.tnc.GpsReadPeriod = 15;
    p.stations.lines[0].Put(37, "-Home");
    Advance(30);
    EXPECT_EQ(OwnWeatherText().substr(0, 5), "-Home") << "no reading while the port is off";
}

}  // namespace
