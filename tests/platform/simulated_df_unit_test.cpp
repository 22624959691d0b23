// The simulated DF units as a port sees them: the script of readings, the Doppler unit's lines
// and the letter unit's letters at their rate (spread, raw lines, silence), and the device
// descriptions that name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/memory_files.h"
#include "platform/fake/simulated_clock.h"
#include "platform/sim/simulated_df_unit.h"

namespace {

using platform::sim::DfUnitForm;
using platform::sim::DfUnitReading;
using platform::sim::SimulatedDfUnit;

// A script line that cannot be read is reported as a failure of the calling test, which then
// carries on. The message is built only when the expectation fails, so front() is not called on an
// empty list.
std::vector<DfUnitReading> Script(std::string_view text) {
    std::vector<std::string> errors;
    auto readings = platform::sim::ParseDfUnitScript(text, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return readings;
}

// Receive fills at most one buffer per call, so the loop goes on until it returns 0. Without it a
// backlog longer than 256 bytes would come back cut.
std::string Take(SimulatedDfUnit& device) {
    std::string out;
    char buf[256];
    while (std::size_t n = device.Receive(buf, sizeof buf)) out.append(buf, n);
    return out;
}

TEST(DfUnitScript, ReadingsKeepWhatTheyDoNotChange) {
    std::vector<std::string> errors;
    // Six lines give four readings and two errors. The line without a time falls 60 seconds after
    // the one before it, and a rejected line adds no reading.
    auto r = platform::sim::ParseDfUnitScript(
        "@0 bearing=45 spread=10 rate=2 quality=6\n"
        "bearing=90            # a minute later\n"
        "@150 silent letters=lower\n"
        "@200 silent=0 raw=%ABC\n"
        "@300 rate=0\n"
        "@400 letters=sideways\n",
        errors);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].seconds, 60);
    EXPECT_EQ(r[1].bearing, 90);
    EXPECT_EQ(r[1].spread, 10);
    EXPECT_EQ(r[1].rate, 2);
    EXPECT_TRUE(r[2].silent);
    EXPECT_TRUE(r[2].lower);
    EXPECT_FALSE(r[3].silent);
    EXPECT_EQ(r[3].raw, "%ABC") << "raw text keeps its case";
    ASSERT_EQ(errors.size(), 2u) << "a rate of 0 and an unknown letter range";
}

TEST(DfUnitScript, WhatTheUnitsSendForABearing) {
    EXPECT_EQ(platform::sim::DopplerLine(90, 8), "%090/8");
    // Negative bearings are brought into the circle, -10 becoming 350, but 359.6 rounds up to 360
    // and stays 360 instead of turning into 000.
    EXPECT_EQ(platform::sim::DopplerLine(-10, 3), "%350/3");
    EXPECT_EQ(platform::sim::DopplerLine(359.6, 9), "%360/9");
    EXPECT_EQ(platform::sim::BearingLetter(0, false), '@');
    // A letter step is 22.5 degrees. 90 is step 4, so '@' + 4 is 'D'; 350 is 15.6 steps, which
    // rounds to 16 and wraps to '@'. The lower range runs the other way round: 90 gives '`' + 12
    // and 22.5 gives '`' + 15.
    EXPECT_EQ(platform::sim::BearingLetter(90, false), 'D');
    EXPECT_EQ(platform::sim::BearingLetter(350, false), '@') << "the nearest sixteenth";
    EXPECT_EQ(platform::sim::BearingLetter(0, true), '`');
    EXPECT_EQ(platform::sim::BearingLetter(90, true), 'l');
    EXPECT_EQ(platform::sim::BearingLetter(22.5, true), 'o');
}

class DfUnitOnClock : public ::testing::Test {
protected:
    platform::SimulatedClock clock{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}};
};

TEST_F(DfUnitOnClock, ADopplerUnitSendsItsSpreadBearingsAtItsRate) {
    // At rate 2 a line is due each half second, and the spread cycles through 100, 105 and 95. The
    // raw text takes the slot at 3.0 s without using up a step of the cycle, so 100 follows at 3.5
    // s. The slot at 5.0 s is already silent.
    SimulatedDfUnit unit(DfUnitForm::Doppler, clock,
                         Script("@0 bearing=100 spread=5 rate=2 quality=7\n"
                                "@3 raw=GARBLED\n"
                                "@5 silent\n"));
    unit.Open(300);
    EXPECT_EQ(Take(unit), "%100/7\r\n") << "the first bearing at once";
    clock.Advance(2.01);
    EXPECT_EQ(Take(unit), "%105/7\r\n%095/7\r\n%100/7\r\n%105/7\r\n");
    clock.Advance(1.5);
    EXPECT_EQ(Take(unit), "%095/7\r\nGARBLED\r\n%100/7\r\n") << "the raw line once, in place";
    clock.Advance(1.5);
    EXPECT_EQ(Take(unit), "%105/7\r\n%095/7\r\n");
    clock.Advance(10);
    EXPECT_EQ(Take(unit), "") << "nothing from the silence on";
}

TEST_F(DfUnitOnClock, ALetterUnitEndsEachSecondsLetters) {
    SimulatedDfUnit unit(DfUnitForm::Letters, clock, Script("@0 bearing=180 rate=4\n"));
    unit.Open(2400);
    // Both ends of the two seconds count: letters fall at 0, 0.25 and so on up to 2.0, which makes
    // nine. 180 degrees is step 8, hence 'H'.
    clock.Advance(2);
    EXPECT_EQ(Take(unit), "HHHH\rHHHH\rH");
    SimulatedDfUnit lower(DfUnitForm::Letters, clock, Script("@0 bearing=0 letters=lower\n"));
    lower.Open(2400);
    // The clock already stood at 2 s when this unit was made, so its time has to count from its
    // own start. No carriage return is due, as its first second is not over.
    clock.Advance(0.9);
    EXPECT_EQ(Take(lower), "````");
}

TEST_F(DfUnitOnClock, AnUnreadUnitKeepsOnlyItsNewestBearings) {
    SimulatedDfUnit unit(DfUnitForm::Doppler, clock, Script("@0 bearing=10 rate=10\n"));
    unit.Open(300);
    // An hour at ten lines a second would be 36,000 lines of 8 bytes. The bounds allow 70 to 81 of
    // them, leaving room for a line at either edge of the window.
    clock.Advance(3600);
    std::string backlog = Take(unit);
    EXPECT_LE(backlog.size(), 81u * 8u) << "about the last eight seconds";
    EXPECT_GE(backlog.size(), 70u * 8u);
}

TEST_F(DfUnitOnClock, DescriptionsNameTheUnits) {
    platform::MemoryFiles files;
    files.AddFile("FOX.TXT", "@0 bearing=270\n@10 rate=x\n");
    std::string message;
    // A null result means that the description belongs to some other device. "dopplers" shows that
    // the name must match whole, not just at its start.
    EXPECT_EQ(platform::sim::MakeSimulatedDfUnitFor("sim:DEMO.FED", clock, files, message),
              nullptr);
    EXPECT_EQ(platform::sim::MakeSimulatedDfUnitFor("sim:dopplers", clock, files, message),
              nullptr);
    EXPECT_EQ(platform::sim::MakeSimulatedDfUnitFor("sim:davis", clock, files, message), nullptr);

    auto demo = platform::sim::MakeSimulatedDfUnitFor(" SIM:Doppler ", clock, files, message);
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(message.empty());
    // The bad second line is reported through the message while the unit is still made from the
    // good first one. A caller therefore cannot take a filled message for a failure; the pointer
    // decides that.
    auto scripted =
        platform::sim::MakeSimulatedDfUnitFor("sim:dfletters:FOX.TXT", clock, files, message);
    ASSERT_NE(scripted, nullptr);
    EXPECT_EQ(scripted->Current().bearing, 270);
    EXPECT_NE(message.find("FOX.TXT line 2"), std::string::npos) << message;
    auto missing =
        platform::sim::MakeSimulatedDfUnitFor("sim:doppler:NONE.TXT", clock, files, message);
    ASSERT_NE(missing, nullptr) << "the unit runs on its demo bearing";
    EXPECT_NE(message.find("NONE.TXT cannot be read"), std::string::npos) << message;
}

}  // namespace
