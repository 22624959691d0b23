// The simulated weather stations as a port sees them: the script of readings, the Davis's
// answer to a LOOP poll (and its silence), the Ultimeter's lines of each form, and the device
// descriptions that name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/memory_files.h"
#include "platform/fake/simulated_clock.h"
#include "platform/sim/simulated_weather_station.h"

namespace {

using platform::sim::MakeSimulatedWeatherStationFor;
using platform::sim::SimulatedWeatherStation;
using platform::sim::WeatherReading;
using platform::sim::WeatherStationKind;

// A line that cannot be read fails the calling test here, though the test goes on with the
// readings that were understood. The list's first entry is fetched only on failure, when there is
// one.
std::vector<WeatherReading> Script(std::string_view text) {
    std::vector<std::string> errors;
    auto readings = platform::sim::ParseWeatherScript(text, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return readings;
}

// Keeps reading until the device has nothing left, because one call returns at most 256 bytes and
// ten seconds of Ultimeter lines are longer than that.
std::string Take(SimulatedWeatherStation& device) {
    std::string out;
    char buf[256];
    while (std::size_t n = device.Receive(buf, sizeof buf)) out.append(buf, n);
    return out;
}

TEST(WeatherScript, ReadingsKeepWhatTheyDoNotChange) {
    std::vector<std::string> errors;
    // Seven lines give four readings: the comment and the two bad lines add none. The untimed line
    // is placed 60 seconds after the one before and takes over its temperature and direction.
    auto r = platform::sim::ParseWeatherScript(
        "# a comment\n"
        "@0 temp=72.5 wind=10 dir=270 baro=1013.2 hum=45 rain=120\n"
        "rain=125   # a minute later\n"
        "@300 silent\n"
        "@400 silent=0 length=12 form=kph\n"
        "@500 temp=hot\n"
        "@600 colour=blue\n",
        errors);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].seconds, 60);
    EXPECT_EQ(r[1].rainCounter, 125);
    EXPECT_EQ(r[1].temperatureF, 72.5);
    EXPECT_EQ(r[1].directionDegrees, 270);
    EXPECT_TRUE(r[2].silent);
    EXPECT_FALSE(r[3].silent);
    EXPECT_EQ(r[3].length, 12);
    EXPECT_EQ(r[3].form, platform::sim::UltimeterForm::ShortKph);
    ASSERT_EQ(errors.size(), 2u) << "the two unreadable lines are named";
    EXPECT_NE(errors[0].find("line 6"), std::string::npos);
}

class SimulatedDevice : public ::testing::Test {
protected:
    // Each test gets a clock of its own, so the seconds in a script can be followed by adding up
    // the test's Advance calls.
    platform::SimulatedClock clock{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}};
};

TEST_F(SimulatedDevice, TheDavisAnswersACompleteLoopPoll) {
    SimulatedWeatherStation davis(
        WeatherStationKind::Davis, clock,
        Script("@0 temp=72.5 wind=10 dir=270 baro=1013.2 hum=45 rain=120\n"
               "@100 silent\n"));
    davis.Open(2400);
    // The poll arrives in two pieces, so the device has to keep the first until the carriage
    // return completes it.
    davis.Send("LOOP");
    clock.Advance(1);
    EXPECT_EQ(Take(davis), "") << "no answer before the line end";
    // The length is passed explicitly, so the string is exactly these three bytes.
    davis.Send(std::string("\xFF\xFF\r", 3));
    EXPECT_EQ(Take(davis), "") << "the answer takes a moment";
    clock.Advance(0.1);
    std::string answer = Take(davis);
    ASSERT_EQ(answer.size(), 17u) << "acknowledgement, start byte, 15 bytes";
    EXPECT_EQ(answer[0], '\x06');
    EXPECT_EQ(answer[1], '\x01');
    // Offsets count from the start byte, which is why the acknowledgement in front of it is
    // skipped by the + 1. The cast keeps bytes above 127 from turning negative where char is
    // signed.
    auto byte = [&](int at) {
        return static_cast<unsigned char>(answer[static_cast<std::size_t>(at + 1)]);
    };
    // Words come low byte first: 725 is sent as 213 and then 2, and 213 + 256 * 2 gives it back.
    auto word = [&](int at) { return byte(at) + 256 * byte(at + 1); };
    EXPECT_EQ(word(3), 725) << "tenths of a degree F";
    EXPECT_EQ(byte(5), 10);
    EXPECT_EQ(word(6), 270);
    EXPECT_EQ(word(8), 29920) << "1013.2 mbar in thousandths of an inch";
    EXPECT_EQ(byte(11), 45);
    EXPECT_EQ(word(12), 120);

    // The script's silence begins at 100 s and the clock now stands at 101.1. The poll is still
    // counted, which is why Polls and Answers differ below.
    clock.Advance(100);
    davis.Send(std::string("LOOP\xFF\xFF\r", 7));
    clock.Advance(1);
    EXPECT_EQ(Take(davis), "") << "a silent Davis never answers";
    EXPECT_EQ(davis.Polls(), 2);
    EXPECT_EQ(davis.Answers(), 1);
}

TEST_F(SimulatedDevice, TheUltimeterSendsALineEverySecondInItsForm) {
    SimulatedWeatherStation ultimeter(
        WeatherStationKind::Ultimeter, clock,
        Script("@0 temp=72 wind=10 dir=270 baro=1013.4 hum=100 rain=291\n"
               "@10 form=kph\n"
               "@20 form=mph temp=-5\n"
               "@30 form=logger length=20\n"
               "@40 silent\n"));
    ultimeter.Open(2400);
    // Unlike a Doppler DF unit, the station sends nothing on opening; its first line is due after
    // one second, so two seconds give two lines.
    EXPECT_EQ(Take(ultimeter), "");
    // The fields are four hex digits each. 72 degrees is 720 tenths, 02D0; the rain counter 291 is
    // 0123; 1013.4 mbar is 10134 tenths, 2796; and 100 % humidity is 1000 tenths, 03E8.
    clock.Advance(2);
    // 10 mph is 160.9 tenths of km/h; 270 degrees is 192 of 256; the 12 fields of a logger.
    EXPECT_EQ(Take(ultimeter),
              "!!00A100C002D0012327960"
              "2BC03E8----00000000000000A1\r\n"
              "!!00A100C002D0012327960"
              "2BC03E8----00000000000000A1\r\n");
    clock.Advance(10);
    std::string lines = Take(ultimeter);
    // The ten seconds straddle the change of form at 10, so just the last line is compared: 14
    // characters and the line end. C is the direction in sixteenths, 270 / 22.5 = 12, and 72 + 56
    // = 128 is 80 in hex.
    EXPECT_EQ(lines.substr(lines.size() - 16), "#C108000000123\r\n") << "16 km/h, 72 + 56";
    clock.Advance(10);
    lines = Take(ultimeter);
    // The offset of 56 keeps a temperature below zero positive in its two digits: -5 + 56 = 51,
    // hex 33.
    EXPECT_EQ(lines.substr(lines.size() - 16), "*C0A3300000123\r\n") << "10 mph, -5 + 56";
    clock.Advance(10);
    lines = Take(ultimeter);
    // In the long form the temperature is signed instead: -50 tenths is FFCE in 16 bits. The 20
    // characters include the "!!" but not the line end, so the cut falls inside the pressure
    // field.
    EXPECT_EQ(lines.substr(lines.size() - 22), "!!00A100C0FFCE012327\r\n") << "cut to 20";
    clock.Advance(10);
    // Lines sent before the silence at 40 are thrown away first, so that the next ten seconds can
    // be expected to be empty.
    Take(ultimeter);
    clock.Advance(10);
    EXPECT_EQ(Take(ultimeter), "") << "silent";
}

TEST_F(SimulatedDevice, DescriptionsNameTheKindAndTheScript) {
    platform::MemoryFiles files;
    files.AddFile("WX.TXT", "@0 temp=50\n@5 bogus\n");
    std::string message;
    // Null tells the caller that the description is not for a weather station. "davisx" is refused
    // too, so a kind must be named exactly, apart from its case.
    EXPECT_EQ(MakeSimulatedWeatherStationFor("sim:DEMO.FED", clock, files, message), nullptr);
    EXPECT_EQ(MakeSimulatedWeatherStationFor("sim:davisx", clock, files, message), nullptr);
    EXPECT_EQ(MakeSimulatedWeatherStationFor("/dev/ttyUSB0", clock, files, message), nullptr);

    auto demo = MakeSimulatedWeatherStationFor("SIM:Ultimeter", clock, files, message);
    ASSERT_NE(demo, nullptr);
    // The three refusals above used the same message, and it is still empty.
    EXPECT_EQ(message, "");

    auto scripted = MakeSimulatedWeatherStationFor("sim:davis:WX.TXT", clock, files, message);
    ASSERT_NE(scripted, nullptr);
    // The script's first reading is in force before the station is opened. The unreadable second
    // line is reported, but does not keep the station from being made.
    EXPECT_EQ(scripted->Current().temperatureF, 50);
    EXPECT_NE(message.find("bogus"), std::string::npos);

    auto missing = MakeSimulatedWeatherStationFor("sim:davis:NONE.TXT", clock, files, message);
    ASSERT_NE(missing, nullptr) << "runs on the demo weather";
    EXPECT_NE(message.find("NONE.TXT"), std::string::npos);
}

}  // namespace
