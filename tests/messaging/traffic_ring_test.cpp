// The ring of messages between other stations: its squeezed header, the severity tags of
// weather bulletins, repeats and acknowledgements left out, the wrap after 40 lines, and the
// hourly time mark that does not fill the ring when nothing is heard.
#include <gtest/gtest.h>

#include <string>

#include "messaging/incoming_messages.h"
#include "messaging/message_station.h"

namespace messaging_test {
namespace {

class TrafficRing : public MessageStation {
protected:
    std::string Newest() {
        const auto& m = p().messaging;
        return std::string(m.TrafficRing[static_cast<std::size_t>(m.TrafficNext)].Trimmed());
    }
    std::string At(int index) {
        return std::string(p().messaging.TrafficRing[static_cast<std::size_t>(index)].Trimmed());
    }
};

TEST_F(TrafficRing, TheAddresseesKeywordGivesTheSeverityTag) {
    struct Case {
        const char* source;
        const char* addressee;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"W1AW",      "NWS-WARN ", "W1AW>S-WARN!Tornado warning{1"},
        {"W1AW",      "NWS-WATCH", "W1AW>-WATCH?Tornado warning{1"},
        {"W1AW",      "NWS-ADVIS", "W1AW>-ADVIS+Tornado warning{1"},
        {"W1AW",      "NWS-DRILL", "W1AW>-DRILL*Tornado warning{1"},
        {"W1AW",      "NWS-CANCL", "W1AW>-CANCL-Tornado warning{1"},
        {"W1AW",      "NWS-TEST ", "W1AW>S-TEST=Tornado warning{1"},
        {"W1AW",      "NWS-OTHER", "W1AW>-OTHER:Tornado warning{1"},
        {"W1AW",      "K1ABC    ", "W1AW>K1ABC :Tornado warning{1"},
        // The header is always 11 characters: the longer the sender, the less of the addressee.
        {"KB1ABC-12", "NWS-WARN ", "KB1ABC-12>N!Tornado warning{1"},
        {"AB1C",      "W1XYZ-15 ", "AB1C>XYZ-15:Tornado warning{1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " to " + c.addressee);
        testing_support::TestStation station;
        station.Hear(std::string(c.source) + ">ZOL,WIDE*::" + c.addressee + ":Tornado warning{1");
        const auto& m = station->messaging;
        EXPECT_EQ(m.TrafficRing[static_cast<std::size_t>(m.TrafficNext)].Trimmed(), c.line);
        EXPECT_EQ(m.IncomingCount, 0);
    }
}

TEST_F(TrafficRing, TrafficIsCuedByAMagentaFrameAroundThePromptRowOutsideTheViewPage) {
    // The prompt row (42 of 43) starts at y 328; its frame's top runs just above it, at y 327.
    Hear("W1AW", ":K1ABC    :see you at 8{4");
    EXPECT_EQ(p().screen.Point(320, 327), 5);
    p().screen.Clear();
    p().core.DisplayMode = "VIEW";
    Hear("W1AW", ":K1ABC    :and at 9{5");
    EXPECT_EQ(p().screen.Point(320, 327), 0);
}

TEST_F(TrafficRing, RepeatsAndAcknowledgementsAreNotRecorded) {
    Hear("W1AW", ":K1ABC    :see you at 8{4");
    int newest = p().messaging.TrafficNext;
    Hear("W1AW", ":K1ABC    :see you at 8{4");
    Hear("K1ABC", ":W1AW     :ack4");
    Hear("K1ABC", ":W1AW     :ACK4");
    EXPECT_EQ(p().messaging.TrafficNext, newest);
    Hear("K1ABC", ":W1AW     :rej4");
    EXPECT_EQ(Newest(), "K1ABC>W1AW :rej4");
    // Only the same whole text is a repeat: one that begins or extends a recorded text is new.
    Hear("W1AW", ":K1ABC    :see you at");
    EXPECT_EQ(Newest(), "W1AW>K1ABC :see you at");
    Hear("W1AW", ":K1ABC    :see you at 8{4 ok");
    EXPECT_EQ(Newest(), "W1AW>K1ABC :see you at 8{4 ok");
}

TEST_F(TrafficRing, TheRingOverwritesItsOldestLineAfterForty) {
    for (int i = 1; i <= 41; ++i) Hear("W1AW", ":K1ABC    :message " + std::to_string(i));
    EXPECT_EQ(At(1), "W1AW>K1ABC :message 41");
    EXPECT_EQ(At(2), "W1AW>K1ABC :message 2");
    EXPECT_EQ(p().messaging.TrafficNext, 1);
}

TEST_F(TrafficRing, HourlyTicksWithNothingHeardBetweenThemShareOneLine) {
    auto& m = p().messaging;
    Hear("W1AW", ":K1ABC    :first");
    messaging::TimeTick(p());
    EXPECT_EQ(m.TrafficNext, 2);
    EXPECT_EQ(At(2), "TIME * TICK:12-22-2026 12:00:00");
    // After traffic the second tick takes a line of its own; the third reuses it.
    messaging::TimeTick(p());
    EXPECT_EQ(m.TrafficNext, 3);
    s.clock().Advance(3600);
    messaging::TimeTick(p());
    EXPECT_EQ(m.TrafficNext, 3);
    EXPECT_EQ(At(3), "TIME * TICK:12-22-2026 13:00:00");
    Hear("W1AW", ":K1ABC    :second");
    messaging::TimeTick(p());
    EXPECT_EQ(m.TrafficNext, 5);
}

TEST_F(TrafficRing, TheDutyCycleMarksEachHour) {
    testing_support::TestStation station({.start = {2026, 12, 22, 12, 59, 50, 0}});
    station->options.runForSeconds = 600;
    station.Advance(30);
    const auto& m = station->messaging;
    ASSERT_EQ(m.TrafficNext, 2) << "a tick at the first duty cycle and one at 13:00";
    EXPECT_EQ(m.TrafficRing[2].Trimmed().substr(0, 26), "TIME * TICK:12-22-2026 13:");
}

}  // namespace
}  // namespace messaging_test
