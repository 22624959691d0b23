// NMEA sentences into station lines, from the own GPS and from packets: what each sentence kind
// composes, the symbol rules, the pending fix and the course line that completes it, the
// sentence choice, the own heading and course box, the field scanner, and the sentences the GPS
// sends on the TNC port in the single-port modes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/commit.h"
#include "core/number_text.h"
#include "core/station_table.h"
#include "devices/nmea_gps.h"
#include "support/test_program.h"

namespace {

using Station = testing_support::TestStation;

// Feeds single NMEA sentences to the parser and compares the station line, tag and pending-fix
// state they leave in the Program with fixed text. A sentence arrives by one of two routes:
// OwnSentence hands it over as the own GPS would, Hear takes a monitor line as the TNC would. An
// RMC changes the station line at once, but a GGA waits as a pending fix for a course line or a
// timeout, so a test that wants the finished line calls PostPending or moves the simulated clock.
// Each case starts from a fresh Station where leftover state would matter.
constexpr const char* kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
// Course 54.7 and speed 12.5 knots reach the station line as 054/012: both are cut, not rounded.
// The speed is high enough for the own heading to follow the course.
constexpr const char* kMovingRmc =
    "$GPRMC,225446,A,4916.45,N,12311.12,W,012.5,054.7,191194,020.3,E*68";
// Holds a course and a speed but no position, so it can only add to a fix that is already pending:
// 54.7 degrees and 5.5 knots become 054/005.
constexpr const char* kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
// The own line before any fix, 37 characters long. Counted from 1, the call starts the line, the
// report type is in column 11, the time in 12 to 18, the latitude in 19 to 26, the symbol table in
// 27, the longitude in 28 to 36 and the symbol code in 37. Tests that compare with it need
// GiveOwnCar or must otherwise have '>' in column 37.
constexpr const char* kOwnBefore = "N0CALL    @221200z0000.00N/00000.00W>";

// A station whose own symbol is the car, so that the own symbol is told from the default one.
void GiveOwnCar(Station& s) {
    s->stations.lines[0].PutAt(core::SymCodeColumn, '>');
}

// A sentence from the own GPS as the reading cycle hands it over, committed the way the main loop
// commits it (a pending fix is posted at once).
void OwnSentence(Station& s, std::string_view sentence) {
    // The parser writes into the candidate line, so that starts as a copy of the own line; columns
    // the sentence doesn't touch then keep their text. The flag is cleared first because a true
    // value left by an earlier sentence would commit a line for a sentence that placed nothing.
    Program& p = s.program();
    p.core.CurrentStation = 0;
    p.core.PositionChanged = false;
    p.core.CandidateLine = p.stations.lines[0];
    devices::ParseNmeaSentence(p, sentence, 0, p.stations.lines[0].GetView(core::CallField),
                               p.core.CandidateLine);
    if (p.core.PositionChanged) core::CommitStation(p);
}

// Posts a waiting fix without letting the clock run. A PendingFixTime of 0 means that nothing
// waits, so after an RMC this does nothing and the callers needn't know the sentence kind.
void PostPending(Station& s) {
    if (s->devices.PendingFixTime != 0) devices::PostPendingFix(s.program());
}

// The station line of a call, or "" when it has no entry.
std::string LineOf(Station& s, std::string_view call) {
    // FindStation reports through CurrentStation, which is negative when the call has no entry.
    // The lookup therefore changes the Program's current station, and a test that relies on the
    // old one must save it first.
    core::FindStation(s.program(), call);
    int index = s->core.CurrentStation;
    return index < 0 ? std::string() : s.StationLine(index);
}

// One row of the table below. Exactly one of own and heard is filled; an empty own selects the
// heard route.
struct SentenceCase {
    const char* legend;
    std::function<void(Program&)> setup;
    std::string own;    // a sentence from the own GPS, or
    std::string heard;  // a monitor line heard from the TNC
    std::string tag;    // StatusPrefix afterwards
    std::string line;   // the station line afterwards: the own one, or the sender's
};

// The expected lines show how values are carried over. In kGga the time 123519 becomes 221235z,
// with the day 22 from the clock; the latitude 4807.038 is cut to 4807.03, where rounding would
// give 4807.04; and 545.4 m times 3.28084 is 1789.4, written as A=001789. A negative height keeps
// six places including its sign: -4.0 m is -13.1 ft, written as -00013.
TEST(NmeaSentences, EachKindComposesItsStationLine) {
    // The lambda captures c by value, because the setup runs long after choice has returned.
    auto choice = [](int c) { return [c](Program& p) { p.devices.GpsSentenceChoice = c; }; };
    auto none = [](Program&) {};
    const std::string moving = kMovingRmc;
    const SentenceCase cases[] = {
        {"GGA with fix quality 1: the altitude in feet", none, kGga, "",
         "GGA:", "N0CALL    @221235z4807.03N/01131.00E>GGA/NUL/ZOLT/good GGA/A=001789"},
        {"GGA with fix quality 0 is still used", none,
         "$GPGGA,123519,4807.038,N,01131.000,E,0,00,,545.4,M,46.9,M,,*47", "",
         "GGA:", "N0CALL    @221235z4807.03N/01131.00E>GGA/NUL/ZOLT/Last gps fix/A=001789"},
        {"GGA ending after the fix quality", none, "$GPGGA,123519,4807.038,N,01131.000,E,1", "",
         "GGA:", "N0CALL    @221235z4807.03N/01131.00E>GGA/NUL/ZOLT/PACCOMM  3.1"},
        {"GGA with a negative altitude", none,
         "$GPGGA,083723.00,5155.55442,N,00434.65873,E,1,06,2.51,-4.0,M,46.0,M,,*70", "",
         "GGA:", "N0CALL    @220837z5155.55N/00434.65E>GGA/NUL/ZOLT/good GGA/A=-00013"},
        {"GLL: the time is the clock's", none, "$GPGLL,4916.45,N,12311.12,W,225444,A*31", "",
         "GLL:", "N0CALL    @221200z4916.45N/12311.12W>GLL/NUL/ZOLT/Last GLL"},
        {"GLL from a Loran-C receiver", none, "$LCGLL,4001.74,N,07409.43,W*60", "",
         "LOR:", "N0CALL    @221200z4001.74N/07409.43W>GLL/NUL/ZOLT/Last LOR fix"},
        {"RMC of a moving receiver", none, moving, "",
         "RMC:", "N0CALL    @222254z4916.45N/12311.12W>054/012/ZOLT/good RMC"},
        {"RMC with status V still moves the station", none,
         "$GPRMC,225446,V,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E*68", "",
         "RMC:", "N0CALL    @222254z4916.45N/12311.12W>054/000/ZOLT/old RMC"},
        {"RMC without a course", none,
         "$GPRMC,083723.00,A,5155.55442,N,00434.65873,E,0.211,,210810,,,A*7F", "",
         "RMC:", "N0CALL    @220837z5155.55N/00434.65E>NUL/NUL/ZOLT/good RMC"},
        {"a missing time field", none, "$GPRMC,,A,4916.45,N,12311.12,W,012.5,054.7,191194,020.3,E",
         "", "RMC:", "N0CALL    *******/4916.45N/12311.12W>054/012/ZOLT/good RMC"},
        {"the own station in QRT mode", [](Program& p) { p.transmit.QrtMode = true; }, moving, "",
         "RMC:", "N0CALL    @222254z4916.45N/12311.12W>054/QRT/ZOLT/good RMC"},
        {"a missing latitude field places nothing", none,
         "$GPGGA,123519,,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", "", "GGA:", kOwnBefore},
        {"GpsSentenceChoice 7: an own RMC is ignored", choice(7), moving, "", "RMC:", kOwnBefore},
        {"GpsSentenceChoice -7: an own GGA is ignored", choice(-7), kGga, "", "GGA:", kOwnBefore},
        {"GpsSentenceChoice -7: an own GLL is ignored", choice(-7),
         "$GPGLL,4916.45,N,12311.12,W,225444,A*31", "", "GLL:", kOwnBefore},
        {"GpsSentenceChoice 7: an own GGA is used", choice(7), kGga, "",
         "GGA:", "N0CALL    @221235z4807.03N/01131.00E>GGA/NUL/ZOLT/good GGA/A=001789"},
        {"SSID 9 without a destination symbol: the car", none, "", "W1ABC-9>ZORS,WIDE1-1:" + moving,
         "RMC:", "W1ABC-9   /222254z4916.45N/12311.12W>054/012/raw*/good RMC"},
        {"no SSID: /0", none, "", "W1ABC>ZORS:" + moving,
         "RMC:", "W1ABC     /222254z4916.45N/12311.12W0054/012/raw*/good RMC"},
        {"a heard GGA, also with the choice -7", choice(-7), "",
         std::string("W1ABC-9>ZORS:") + kGga,
         "GGA:", "W1ABC-9   /221235z4807.03N/01131.00E>GGA/NUL/raw*/good GGA/A=001789"},
        {"a heard RMC, also with the choice 7", choice(7), "", "W1ABC-9>ZORS:" + moving,
         "RMC:", "W1ABC-9   /222254z4916.45N/12311.12W>054/012/raw*/good RMC"},
        {"a heard sentence without its time field", none, "",
         "W1ABC-9>ZORS:$GPRMC,,A,4916.45,N,12311.12,W,012.5,054.7,191194,020.3,E",
         "RMC:", "W1ABC-9   *******/4916.45N/12311.12W>054/012/raw*/good RMC"},
        {"a heard sentence after a long path", none, "",
         "W1ABC-9>ZORS,WIDE1-1,N9IJ-10,K9ESV-3,WIDE2*,qAR,W9RCG-2:" + moving,
         "RMC:", "W1ABC-9   /222254z4916.45N/12311.12W>054/012/raw*/good RMC"},
    };
    // A new Station for each row keeps a pending fix, a sentence choice or QRT mode from reaching
    // the next row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        Station s;
        GiveOwnCar(s);
        c.setup(s.program());
        if (!c.own.empty()) {
            OwnSentence(s, c.own);
            // The tag is compared before the fix is posted, so it is the one the sentence itself
            // left.
            EXPECT_EQ(s->decode.StatusPrefix.View(), c.tag);
            PostPending(s);
            EXPECT_EQ(s.StationLine(0), c.line);
        } else {
            s.Hear(c.heard);
            EXPECT_EQ(s->decode.StatusPrefix.View(), c.tag);
            PostPending(s);
            // The first nine characters of the expected line are the sender's call padded with
            // blanks, so the row needs no separate field for it.
            EXPECT_EQ(LineOf(s, c.line.substr(0, 9)), c.line);
            EXPECT_EQ(s.StationLine(0), kOwnBefore) << "a heard sentence leaves the own station";
        }
    }
}

// The sender has SSID 15, whose symbol /v no destination in the table names. A result of /v
// therefore shows that the destination was passed over, and any other result that it outranked the
// SSID. GPSC33 gives the code by number, 33 + 32 = 65, which is 'A'; in GPSOBE the extra letter E
// takes the place of the symbol table.
TEST(NmeaSentences, DestinationsNameTheSymbolAndOutrankTheSsid) {
    const struct {
        const char* destination;
        const char* symbol;  // table and code, columns 27 and 37
    } cases[] = {
        {"GPSMV", "/>"},
        {"GPSLK", "/k"},
        {"GPSBB", "/!"},
        {"GPSP5", "/5"},
        {"GPSHS", "/["},
        {"GPSJ1", "/{"},
        {"GPSOB", "\\!"},
        {"GPSAA", "\\A"},
        {"GPSNV", "\\>"},
        {"GPSDS", "\\["},
        {"GPSSA", "\\a"},
        {"GPSQ1", "\\{"},
        {"GPSC33", "/A"},
        {"SYMLK", "/k"},
        {"SPCMV", "/>"},
        {"GPSOBE", "E!"},
        // No symbol named: the SSID's symbol (15 is "v").
        {"GPSZZ", "/v"},
        {"GPS", "/v"},
        {"ZORS", "/v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        Station s;
        s.Hear(std::string("W1ABC-15>") + c.destination + ":" + kMovingRmc);
        std::string line = LineOf(s, "W1ABC-15");
        // LineOf gives an empty string for an unknown call, and index 36 is read next. The
        // assertion ends the test before that read can go past the end.
        ASSERT_GE(line.size(), 37u);
        // The empty string in front makes this a string concatenation; two chars alone would be
        // added as numbers.
        EXPECT_EQ(std::string() + line[26] + line[36], c.symbol);
    }
}

// FixComplete and VtgCompleted are separate answers: the first says that the pending fix needs no
// more waiting, the second that the course line was written into it. A VTG that comes too late, or
// belongs to another station, still ends the wait but leaves GGA/NUL in columns 38 to 44.
TEST(NmeaSentences, AVtgCompletesThePendingFixOnlyWithinTwoSecondsAndForItsStation) {
    {
        SCOPED_TRACE("VTG one second after the GGA");
        Station s;
        GiveOwnCar(s);
        OwnSentence(s, kGga);
        s.clock().Advance(1);
        OwnSentence(s, kVtg);
        EXPECT_TRUE(s->devices.FixComplete);
        EXPECT_TRUE(s->devices.VtgCompleted);
        EXPECT_EQ(s->devices.PendingFixLine.Get({38, 44}), "054/005");
        EXPECT_FLOAT_EQ(s->devices.OwnHeading, 54) << "5 knots is moving";
    }
    {
        SCOPED_TRACE("VTG 2.5 s after the GGA");
        Station s;
        OwnSentence(s, kGga);
        // Half a second past the limit of two, so the course may belong to a later position and is
        // left out.
        s.clock().Advance(2.5);
        OwnSentence(s, kVtg);
        EXPECT_TRUE(s->devices.FixComplete);
        EXPECT_FALSE(s->devices.VtgCompleted);
        EXPECT_EQ(s->devices.PendingFixLine.Get({38, 44}), "GGA/NUL");
    }
    {
        SCOPED_TRACE("the own VTG after another station's GGA");
        Station s;
        // The pending fix now belongs to W1ABC-9. Writing the own course into it would give that
        // station our movement.
        s.Hear(std::string("W1ABC-9>ZORS:") + kGga);
        OwnSentence(s, kVtg);
        EXPECT_TRUE(s->devices.FixComplete);
        EXPECT_FALSE(s->devices.VtgCompleted);
        EXPECT_EQ(s->devices.PendingFixLine.Get({1, 9}), "W1ABC-9  ");
        EXPECT_EQ(s->devices.PendingFixLine.Get({38, 44}), "GGA/NUL");
    }
    {
        SCOPED_TRACE("a VTG without a GGA before it");
        Station s;
        OwnSentence(s, kVtg);
        EXPECT_FALSE(s->devices.FixComplete);
    }
}

// Only one fix can be pending. While PositionSentenceTaken is set a further GGA is dropped, not
// queued, which is why the same sentence has to be sent again after the posting. The two differ in
// latitude, 4807 and 4907, to tell which one was kept.
TEST(NmeaSentences, ASecondGgaWaitsUntilTheFirstIsPostedAndThePostingTakes2Point3Seconds) {
    Station s;
    GiveOwnCar(s);
    s->core.NextDutyTime = s.Now();  // no duty cycle in between to take time
    OwnSentence(s, kGga);
    OwnSentence(s, "$GPGGA,123520,4907.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    EXPECT_EQ(s->devices.PendingFixLine.Get({19, 26}), "4807.03N") << "the second is ignored";
    EXPECT_EQ(s->devices.PreviousFixStation, -1);

    // Stops short of the 2.3 s; the next half second brings the total to 2.5 and crosses it.
    s.Advance(2);
    EXPECT_EQ(s.StationLine(0), kOwnBefore) << "still waiting for a course line";
    s.Advance(0.5);
    EXPECT_EQ(s.StationLine(0).substr(18, 8), "4807.03N") << "posted after 2.3 s";
    EXPECT_EQ(s->devices.PendingFixTime, 0);
    EXPECT_FALSE(s->devices.PositionSentenceTaken);

    OwnSentence(s, "$GPGGA,123520,4907.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    EXPECT_EQ(s->devices.PendingFixLine.Get({19, 26}), "4907.03N");
}

TEST(NmeaSentences, TheOwnHeadingFollowsOnlyAMovingReceiverAndTheCourseBoxShowsItsSpeed) {
    Station s;
    // A heading that neither sentence carries, so an unchanged 77 proves that the slow RMC with
    // its course of 200 was not followed.
    s->devices.OwnHeading = 77;
    OwnSentence(s, "$GPRMC,225446,A,4916.45,N,12311.12,W,002.0,200.0,191194,020.3,E*68");
    EXPECT_FLOAT_EQ(s->devices.OwnHeading, 77) << "2 knots is standing";
    OwnSentence(s, kMovingRmc);
    EXPECT_FLOAT_EQ(s->devices.OwnHeading, 54);
    // The literal is split after \xF8 because a hex escape takes in every hex digit that follows;
    // in one piece, 014 would become part of the escape.
    EXPECT_EQ(s.TextRow(4).substr(1, 12),
              "054\xF8"
              "014MPH  ")
        << "12 knots is 13.8 mph";

    s->devices.metricUnits = true;
    OwnSentence(s, kMovingRmc);
    // The speed is cut to whole knots before it is converted: 12 times 1.852 is 22.2, shown as
    // 022, while 12.5 knots would have given 023.
    EXPECT_EQ(s.TextRow(4).substr(1, 12),
              "054\xF8"
              "022KPH  ");
}

// A GGA without its longitude must not set PositionSentenceTaken or PendingFixTime. If it did, the
// good GGA that follows would be dropped as a second one.
TEST(NmeaSentences, AMissingPositionFieldIsToldAndLeavesTheCycleOpen) {
    Station s;
    OwnSentence(s, "$GPGGA,123519,4807.038,N,,E,1,08,0.9,545.4,M,46.9,M,,*47");
    // Padding the expected text to 43 characters also checks that the rest of the message area is
    // blank.
    EXPECT_EQ(s.TextRow(1).substr(11, 43), core::PadRight("BAD NMEA L/L: 4807.03N/    ", 43));
    EXPECT_FALSE(s->devices.PositionSentenceTaken);
    EXPECT_EQ(s->devices.PendingFixTime, 0);
    OwnSentence(s, kGga);
    EXPECT_NE(s->devices.PendingFixTime, 0) << "the next GGA is taken";
}

// A height goes to columns 63 to 71 and a compass heading to 38 to 40, and nothing else on the
// line moves. The compass sets the own heading without the speed test that an RMC has to pass, but
// only when the sentence is our own.
TEST(NmeaSentences, AltitudeAndCompassSentencesWriteTheirColumnsOnly) {
    Station s;
    GiveOwnCar(s);
    OwnSentence(s, "$PGRMZ,246,f,3*1B");
    EXPECT_EQ(s->stations.lines[0].Get({63, 71}), "/A=000246");
    OwnSentence(s, "$PGRMZ,93,M,3*1B");
    EXPECT_EQ(s->stations.lines[0].Get({63, 71}), "/A=000305") << "93 m is 305 ft";
    OwnSentence(s, "$HCHDM,238.5,M*18");
    EXPECT_EQ(s->stations.lines[0].Get({38, 40}), "238");
    EXPECT_FLOAT_EQ(s->devices.OwnHeading, 238);
    EXPECT_EQ(s.StationLine(0).substr(0, 37), kOwnBefore) << "the position stays";
    s.Hear("W1ABC-9>ZORS:$HCHDM,100.0,M*18");
    EXPECT_FLOAT_EQ(s->devices.OwnHeading, 238) << "another station's compass";
    EXPECT_EQ(LineOf(s, "W1ABC-9").substr(37, 3), "100");

    // A later fix is shorter than column 63: the altitude stays behind it.
    OwnSentence(s, kMovingRmc);
    // The text of the RMC ends at column 58 and columns 59 to 62 are blank, so the nine characters
    // from 63 on are not overwritten.
    EXPECT_EQ(s->stations.lines[0].Get({50, 71}), "/good RMC    /A=000305");
}

// Cursors count from 1. In "$GPGGA,123519,4807" the commas are at 7 and 14, so a cursor of 7 moves
// to 8 and one of 9 to 15. With no comma left the cursor stays and the error is set; a cursor
// outside 1 to 138 is put back to 1 and also changes the tag.
TEST(NmeaSentences, TheFieldScannerStopsAtTheEndsOfTheSentence) {
    Station s;
    Program& p = s.program();
    const struct {
        const char* legend;
        const char* text;
        int cursor;
        int after;
        bool error;
        const char* tag;
    } cases[] = {
        {"to the next field", "$GPGGA,123519,4807", 7, 8, false, "Hrd:"},
        {"from inside a field", "$GPGGA,123519,4807", 9, 15, false, "Hrd:"},
        {"an empty field is an error", "$GPGGA,,4807", 7, 8, true, "Hrd:"},
        {"no comma after the cursor", "$GPGGA,123519", 9, 9, true, "Hrd:"},
        {"a cursor of 0", "$GPGGA,123519", 0, 1, true, "NoComma?"},
        {"a cursor beyond 138", "$GPGGA,123519", 139, 1, true, "NoComma?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        p.decode.StatusPrefix = "Hrd:";
        int cursor = c.cursor;
        bool error = false;
        devices::NextNmeaField(p, c.text, cursor, error);
        EXPECT_EQ(cursor, c.after);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(p.decode.StatusPrefix.View(), c.tag);
    }
    // The scan itself succeeds here, yet the error stays true. A caller can thus read several
    // fields in a row and test the flag once at the end.
    int cursor = 7;
    bool error = true;
    devices::NextNmeaField(p, "$GPGGA,1,2", cursor, error);
    EXPECT_TRUE(error) << "the error is never cleared";
}

// Lines without a sender are taken as the own GPS. A course line heard in this mode doesn't wait
// for the 2.3 s: it completes the fix and posts it in the same step, so no PostPending is needed.
TEST(NmeaSentences, SinglePortModeReadsTheGpsLinesOnTheTncPort) {
    Station s;
    GiveOwnCar(s);
    s->devices.SinglePortMode = devices::kSinglePortGps;
    s.Hear(kMovingRmc);
    EXPECT_EQ(s.StationLine(0), "N0CALL    @222254z4916.45N/12311.12W>054/012/ZOLT/good RMC");

    s.Hear(kGga);
    EXPECT_NE(s->devices.PendingFixTime, 0);
    s.Hear(kVtg);
    EXPECT_EQ(s->decode.StatusPrefix.View(), "LN2:");
    EXPECT_EQ(s.StationLine(0),
              "N0CALL    @221235z4807.03N/01131.00E>054/005/ZOLT/good GGA/A=001789")
        << "the course line posts the fix at once";
    EXPECT_EQ(s->devices.PendingFixTime, 0);

    s->devices.GpsOff = true;
    s.Hear(kMovingRmc);
    EXPECT_EQ(s.StationLine(0).substr(18, 8), "4807.03N") << "a suspended GPS is not read";
}

// The sentence comes back as a packet under our own call, so the line is marked like a heard one,
// with / in column 11 and raw* in the text. The second sentence has another latitude, 4000.00,
// which would show if an own packet were used with the mode off.
TEST(NmeaSentences, InMyDollarModeTheOwnSentenceHeardBackPlacesTheOwnStation) {
    Station s;
    s->devices.SinglePortMode = devices::kSinglePortOwnGps;
    s.Hear(std::string("N0CALL>ZORS:") + kMovingRmc);
    EXPECT_EQ(s.StationLine(0), "N0CALL    /222254z4916.45N/12311.12W/054/012/raw*/good RMC");

    s->devices.SinglePortMode = devices::kSinglePortOff;
    s.Hear(std::string("N0CALL>ZORS:") + "$GPRMC,225446,A,4000.00,N,12311.12,W,012.5,054.7,,,*68");
    EXPECT_EQ(s->decode.StatusPrefix.View(), "My:");
    EXPECT_EQ(s.StationLine(0).substr(18, 8), "4916.45N") << "otherwise an own packet is left";
}

}  // namespace
