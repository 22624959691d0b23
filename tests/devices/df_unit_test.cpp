// DF units and DF reports: the mean bearing and quality of a reading, the numeric and the letter
// units on the second port, the letter unit sharing the TNC port (DFSP) beside the TNC's own
// lines, the report text with its range digit and the vehicle heading, the typed bearing of
// INPUT DF, fade points and the own position as objects, and a simulated Doppler unit whose
// bearings go out as DF reports through the simulated TNC.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/main_loop.h"
#include "core/number_text.h"
#include "core/station_table.h"
#include "devices/df_unit.h"
#include "platform/sim/simulated_df_unit.h"
#include "transmit/transmit_fixture.h"

namespace {

using devices::BearingSums;
using devices::DfSolution;

// The DF report of a line: the 40 columns from 45 on, trailing blanks removed.
std::string ReportOf(const core::StationLine& line) {
    return std::string(core::TrimRight(line.GetView({45, 80})));
}

TEST(DfBearings, QualityIsHowWellTheBearingsAgree) {
    struct Case {
        const char* legend;
        std::vector<double> degrees;
        int bearing, quality;
    };
    const Case cases[] = {
        {"eight identical bearings", {90, 90, 90, 90, 90, 90, 90, 90}, 90, 8},
        {"one bearing", {200}, 200, 8},
        {"two opposite bearings cancel", {10, 190}, -1, 0},
        {"a spread of 20 degrees either side", {300, 320, 280}, 300, 7},
        {"either side of north", {350, 10}, 0, 7},
        {"a hundred degrees apart", {0, 100}, 50, 3},
        {"west, where the unit's constants lose most", {270, 270}, 270, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        BearingSums sums;
        for (double d : c.degrees) sums.Add(devices::BearingAngle(d));
        DfSolution s = devices::SolveBearings(sums);
        EXPECT_EQ(s.quality, c.quality);
        if (c.bearing < 0) continue;
        int off = std::abs(s.bearing - c.bearing) % 360;
        EXPECT_LE(std::min(off, 360 - off), 0) << s.bearing;
    }
}

TEST(DfBearings, TheLetterUnitsTwoRanges) {
    struct Case {
        char letter;
        bool valid;
        double degrees;  // the direction the letter stands for
    };
    const Case cases[] = {
        {'@', true, 0},   {'D', true, 90}, {'H', true, 180},  {'O', true, 337.5}, {'`', true, 360},
        {'h', true, 180}, {'l', true, 90}, {'o', true, 22.5}, {'?', false, 0},    {'P', false, 0},
        {'_', false, 0},  {'p', false, 0}, {'\r', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        double angle = 0;
        ASSERT_EQ(devices::LetterAngle(c.letter, angle), c.valid);
        if (!c.valid) continue;
        EXPECT_NEAR(angle, devices::BearingAngle(c.degrees), 1e-3);
    }
}

TEST(DfBearings, RangeDigitIsTheFirstDigitOfTheRangesPowerOfTwo) {
    EXPECT_EQ(devices::DfRangeDigit(64), '6');
    EXPECT_EQ(devices::DfRangeDigit(1024), '1');
    EXPECT_EQ(devices::DfRangeDigit(8192), '1');  // 2^13
    EXPECT_EQ(devices::DfRangeDigit(2), '1');
    EXPECT_EQ(devices::DfRangeDigit(100), '6');
}

// The own station with a DF unit on COM2 (a byte queue the test feeds).
class DfStation : public transmit::testing::TransmitStation {
protected:
    platform::MemorySerialDevice& UseUnit(int kind) {
        auto& unit = UseQueue(2);
        p.devices.DfUnitKind = kind;
        p.tnc.DevicePortName = "COM2:";
        p.tnc.GpsReadPeriod = 10;
        p.transmit.DeviceXmtPeriod = 20;
        return unit;
    }
    // One reading of the port, as the main loop starts it.
    std::string Read() {
        p.core.CurrentStation = 0;
        p.core.CandidateLine = p.stations.lines[0];
        devices::ReadDfUnit(p, devices::DfSource::Port);
        return ReportOf(p.core.CandidateLine);
    }
};

TEST_F(DfStation, ADopplerUnitsBearingsBecomeTheOwnReport) {
    auto& unit = UseUnit(99);
    for (int i = 0; i < 8; ++i) unit.Feed("%090/8\r\n");
    // 8 bearings count 32 hits; 32 / 10 s is the hit digit 3; range 64 gives 6.
    EXPECT_EQ(Read(), "/090/368/DSInc DF");
    EXPECT_EQ(p.core.CandidateLine.At(37), '\\');
    EXPECT_NE(Row(1).find("DF Bearing and Hits-Quality = 090/368"), std::string::npos) << Row(1);
}

TEST_F(DfStation, ANumericUnitsNonBearingsAreSkipped) {
    auto& unit = UseUnit(98);
    // Beyond 360, a banner and an empty reading are no bearings; the two others agree.
    unit.Feed("%400/9\r\nDFJR V2.1\r\n%\r\n%180/4\r\n180\r\n");
    EXPECT_EQ(Read(), "/180/068/DSInc DF");

    unit.Feed("%999/9\r\n%361/9\r\n%500\r\n");
    std::string before = ReportOf(p.core.CandidateLine = p.stations.lines[0]);
    EXPECT_EQ(Read(), before) << "no valid bearing writes no report";
}

TEST_F(DfStation, ALetterUnitsNorthLettersAndStrayCharacters) {
    auto& unit = UseUnit(-1);
    // "@" counts from 0 and "`" from a whole turn: both are north, and a bearing of 0 is
    // reported as 001. Characters outside the two ranges are no bearings.
    unit.Feed("@");
    EXPECT_EQ(Read(), "/001/068/Q3ZAX DF");
    unit.Feed("`");
    EXPECT_EQ(Read(), "/001/068/Q3ZAX DF");
    unit.Feed("xyz?\r\nDDDDDDDDDDDD\r\n");
    EXPECT_EQ(Read(), "/090/168/Q3ZAX DF") << "twelve letters east: hit digit 12 / 10";
}

TEST_F(DfStation, TheReportAddsTheVehicleHeading) {
    struct Case {
        const char* legend;
        float bearing, heading;
        int hits;
        float quality;
        float range;
        const char* report;
    };
    const Case cases[] = {
        {"a true 0 is reported as 001", 0, 0, 1, 5, 64, "/001/165/DFjr"},
        {"relative to the heading", 90, 45, 2, 8, 64, "/135/268/DFjr"},
        {"past north", 350, 20, 1, 8, 64, "/010/168/DFjr"},
        {"ahead of a vehicle heading north", 0, 360, 1, 8, 8192, "/360/118/DFjr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.devices.OwnHeading = c.heading;
        p.maps.view.viewRange = c.range;
        core::StationLine line = p.stations.lines[0];
        devices::DfReportText(p, c.bearing, c.hits, c.quality, "/DFjr", line);
        EXPECT_EQ(ReportOf(line), c.report);
    }
}

TEST_F(DfStation, AMovingStationInSinglePortModeLeavesATrail) {
    p.devices.SinglePortMode = devices::kSinglePortGps;
    core::StationLine line("N0DEMO    @151400z3900.00N/07700.00W>090/030/Moving");
    p.core.CurrentStation = 0;
    devices::DfReportText(p, 45, 1, 8, "/DFjr", line);
    ASSERT_EQ(p.stations.StationCount, 1);
    EXPECT_EQ(p.core.CurrentStation, 0) << "the reading goes on with the own station";
    EXPECT_EQ(p.stations.lines[1].Str().substr(0, 46),
              "EMO1      *151400z3900.00N/07700.00W\\090/000/0");
}

TEST_F(DfStation, TypedBearingsOmniAndTheRelativeBearingWithoutHeading) {
    Start();
    p.maps.view.viewRange = 64;
    p.devices.MagVariation = -10;
    struct Case {
        const char* legend;
        const char* keys;
        float heading;
        const char* report;  // empty: the own line stays as it was
    };
    const Case cases[] = {
        {"true bearing, quality 5", "123\r5", 0, "/123/965/DFreport"},
        {"quality by ENTER", "45\r\r", 0, "/045/968/DFreport"},
        {"a quality that is no digit", "45\r*", 0, "/045/96?/DFreport"},
        {"magnetic", "270M\r7", 0, "/260/967/DFreport"},
        {"relative to the heading", "90R\r8", 300, "/030/968/DFreport"},
        {"relative without a heading", "90R\r", 0, ""},
        {"no answer", "N\r", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.stations.lines[0] = core::StationLine("N0DEMO    @151400z3900.00N/07700.00W-Home");
        p.devices.OwnHeading = c.heading;
        p.transmit.PositionInterval = 600;
        p.transmit.NextPositionTime = p.Now() + 600;
        Type(c.keys);
        p.core.CandidateLine = p.stations.lines[0];
        devices::InputDf(p);
        const auto& own = p.stations.lines[0];
        if (c.report[0] == '\0') {
            EXPECT_EQ(own.Trimmed(), "N0DEMO    @151400z3900.00N/07700.00W-Home");
            EXPECT_EQ(p.transmit.PositionInterval, 600);
            continue;
        }
        EXPECT_EQ(own.At(37), '\\');
        EXPECT_EQ(ReportOf(own), c.report);
        EXPECT_EQ(p.transmit.PositionInterval, 5) << "repeated quickly";
        EXPECT_NEAR(p.transmit.NextPositionTime, p.Now(), 3) << "and sent at once";
    }
    EXPECT_TRUE(display.Showed("Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!"));

    // 0 is an omni report: the signal strength and antenna questions (all defaults here but
    // the strength).
    p.stations.lines[0] = core::StationLine("N0DEMO    @151400z3900.00N/07700.00W-Home");
    Type("0\r4\r\r\r\r");
    p.core.CandidateLine = p.stations.lines[0];
    devices::InputDf(p);
    EXPECT_EQ(p.stations.lines[0].Get({38, 53}), "DFS4130/       /");
}

// The letter unit shares the TNC port: while DSR is low its lines are bearings, and the TNC's
// monitor lines that came with them are decoded as always.
TEST_F(DfStation, DfspTakesTheLetterLinesAndLeavesTheTncsOwn) {
    auto& tncLine = UseQueue(1);
    p.devices.DfPortMode = devices::kDfPortOnDsr;
    p.tnc.GpsReadPeriod = 10;
    tncLine.SetDsr(false);
    // No transmission in between: a TNC command's answer would be taken from the same line.
    p.transmit.XmtEnabled = false;
    p.core.NextDutyTime = p.Now();
    tncLine.Feed("KC0AAA>ZOL844:>On the hunt\r");
    tncLine.Feed("HHHH\r");
    tncLine.Feed("W1AW>ZOL844:>Second\r");
    core::MainLoopPass(p);
    EXPECT_EQ(ReportOf(p.stations.lines[0]), "/180/068/Q3ZAX DF");
    p.devices.LastGoodFixTime = 123;
    tncLine.SetDsr(true);
    double until = Now() + 3;
    while (Now() < until) core::MainLoopPass(p);
    EXPECT_EQ(p.devices.LastGoodFixTime, 0) << "DSR high again: the next GPS/WX/DF report";
    int found = 0;
    for (int i = 0; i <= 80; ++i) {
        std::string_view text = p.stations.OtherList[static_cast<std::size_t>(i)].View();
        if (text.find("On the hunt") != std::string_view::npos ||
            text.find("Second") != std::string_view::npos) {
            ++found;
        }
    }
    EXPECT_EQ(found, 2) << "both status texts reached the decoder";
}

TEST_F(DfStation, FadePointsAreNamedByConfigurationAndPoint) {
    Start();
    p.core.ZuluStamp = "151402z";
    p.maps.view.cursorLat = 39.5f;
    p.maps.view.cursorLon = 77.25f;
    const char* expected[] = {"(EMO)A1  ", "(EMO)A2  ", "(EMO)B1  "};
    const char* answers[] = {"N", "\r", "Y"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(expected[k]);
        Type(answers[k]);
        devices::FadePoint(p);
        int index = p.core.CurrentStation;
        ASSERT_GE(index, 1);
        const auto& line = p.stations.lines[static_cast<std::size_t>(index)];
        EXPECT_EQ(line.Trimmed(),
                  std::string(expected[k]) + " +151402z3930.00N/07715.00W/Fade point");
        EXPECT_EQ(p.stations.RepeatInterval[static_cast<std::size_t>(index)], 5);
    }
    EXPECT_EQ(p.stations.StationCount, 3);

    // Ten points later the number begins again.
    for (int k = 0; k < 9; ++k) {
        Type("N");
        devices::FadePoint(p);
    }
    EXPECT_EQ(p.stations.lines[static_cast<std::size_t>(p.core.CurrentStation)].Get({1, 9}),
              "(EMO)B0  ");
    Advance(30);
    bool sent = false;
    for (const std::string& text : FrameTexts()) {
        if (text.rfind(";(EMO)A1  *", 0) == 0) sent = true;
    }
    EXPECT_TRUE(sent) << "a fade point is an own object that goes out";
}

TEST_F(DfStation, TheOwnPositionAsALiveOrAScheduledObject) {
    p.stations.lines[0] = core::StationLine("N0DEMO-9  @151400z3900.00N/07700.00W>045/020/Car");
    p.core.CurrentStation = 0;
    p.core.CandidateLine = p.stations.lines[0];
    devices::InputSavePosition(p);
    p.core.CurrentStation = 0;
    p.core.CandidateLine = p.stations.lines[0];
    devices::InputUploadPosition(p);
    ASSERT_EQ(p.stations.StationCount, 2);
    EXPECT_EQ(p.stations.lines[1].Trimmed(), "EMO1      *151400z3900.00N/07700.00W>045/000/Car");
    EXPECT_EQ(p.stations.lines[2].Trimmed(), "EMO2      +151400z3900.00N/07700.00W>045/000/Car");
    EXPECT_EQ(p.stations.RepeatInterval[2], 5) << "the scheduled one goes out";
}

TEST(DfCallLetters, TheThreeLettersBeforeTheSsidOrTheEnd) {
    EXPECT_EQ(devices::CallLetters("N0DEMO   "), "EMO");
    EXPECT_EQ(devices::CallLetters("N0DEMO-9 "), "EMO");
    EXPECT_EQ(devices::CallLetters("W1AW-12  "), "1AW");
    EXPECT_EQ(devices::CallLetters("KC0AAAAA1"), "AA1") << "no blank: the end of the call";
    EXPECT_EQ(devices::CallLetters("N-1      "), "N-1") << "a dash too early is no SSID";
}

// A simulated Doppler unit on COM2 and the simulated TNC on COM1: the readings become the own
// DF report, which goes out with the DF symbol.
class DopplerOnTheAir : public DfStation {};

TEST_F(DopplerOnTheAir, ADfReportFromTheSimulatedUnitGoesOut) {
    std::vector<std::string> errors;
    auto script = platform::sim::ParseDfUnitScript("@0 bearing=225 rate=4 quality=8\n", errors);
    ASSERT_TRUE(errors.empty());
    serial.Attach(2,
                  std::make_unique<platform::sim::SimulatedDfUnit>(
                      platform::sim::DfUnitForm::Doppler, clock, std::move(script)),
                  "sim:doppler");
    p.devices.DfUnitKind = devices::kDfDopplerSystems;
    p.tnc.DevicePortName = "COM2:";
    p.tnc.GpsReadPeriod = 10;
    p.transmit.DeviceXmtPeriod = 20;
    serial.Open(2, 300);
    Start();
    Advance(40);
    bool sent = false;
    for (const std::string& text : FrameTexts()) {
        // The own position with the DF symbol, and the report after the course field.
        if (text.find("07700.00W\\") != std::string::npos &&
            text.find("/225/") != std::string::npos &&
            text.find("/DSInc DF") != std::string::npos) {
            sent = true;
        }
    }
    EXPECT_TRUE(sent) << (FrameTexts().empty() ? "no frames" : FrameTexts().back());
}

}  // namespace
