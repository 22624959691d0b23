// The own report frames and the dialogs that make them, driven through the prompts as an
// operator would type.
#include <gtest/gtest.h>

#include "core/number_text.h"
#include "transmit/own_reports.h"
#include "transmit/transmit_fixture.h"
#include "transmit/transmit_scheduler.h"
#include "ui/command_tree.h"

namespace transmit::testing {
namespace {

// The fixture adds two readers. OwnLine gives the own station's line, kept at index 0, without its
// padding, and Cols cuts out a span of columns. Columns count from 1 and include both ends: in
// "OBJ1      +151400z" the type sits in column 11 and the time in 12 to 18.
class Reports : public TransmitStation {
protected:
    std::string OwnLine() const { return std::string(p.stations.lines[0].Trimmed()); }
    std::string Cols(const core::StationLine& line, int first, int last) const {
        return line.Get(core::Columns{first, last});
    }
};

// The digits drop fractions and stop at 9. Power goes by the square root, so 25 W gives 5 and 100
// W would give 10 but is capped. Height goes by doublings of 10 ft, so 80 ft is three doublings
// and gives 3. Direction counts steps of 45 degrees; 450 wraps to 90 and gives 2, while 360 stays
// 8 so that north differs from omni.
TEST_F(Reports, PhgDigits) {
    struct Case {
        const char* legend;
        int (*digit)(float);
        float value;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {"25 W",           PowerDigit,     25,   5},
        {"1 W",            PowerDigit,      1,   1},
        {"100 W caps at 9", PowerDigit,   100,   9},
        {"0 W",            PowerDigit,      0,   0},
        {"80 ft",          HeightDigit,    80,   3},
        {"10 ft",          HeightDigit,    10,   0},
        {"20 ft",          HeightDigit,    20,   1},
        {"5 ft",           HeightDigit,     5,   0},  // the formula turns negative
        {"0 ft",           HeightDigit,     0,   0},  // no logarithm
        {"99999 ft",       HeightDigit, 99999,   9},
        {"6 dB",           GainDigit,       6,   6},
        {"0.5 dB",         GainDigit,     0.5f,  0},
        {"12 dB",          GainDigit,      12,   9},
        {"90 degrees",     DirectionDigit, 90,   2},
        {"omni",           DirectionDigit,  0,   0},
        {"north",          DirectionDigit, 360,  8},
        {"450 degrees",    DirectionDigit, 450,  2},  // as 90
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(c.digit(c.value), c.expected);
    }
}

// EnterPhg works on the line it is handed, not on the station list, so the test copies the own
// line out and stores the result back. The answers are power, height, gain and direction: 25, 80,
// 6 and 90 become 5, 3, 6 and 2.
TEST_F(Reports, PhgEntryMovesTheCommentBehindTheExtension) {
    core::StationLine own = p.stations.lines[0];
    Type("25\r80\r6\r90\r");
    EnterPhg(p, PhgKind::Phg, own);
    p.stations.lines[0] = own;
    EXPECT_EQ(OwnLine(), "N0DEMO    @151400z3900.00N/07700.00W-PHG5362/Home");

    // A second entry replaces the extension in place.
    Type("7\r20\r3\r0\r");
    // For DFS the first answer goes in as it is, 7 for 7, without the square root used for power.
    // The rest are coded as before: 20 ft gives 1, 3 dB gives 3 and 0 gives 0.
    EnterPhg(p, PhgKind::Dfs, own);
    p.stations.lines[0] = own;
    EXPECT_EQ(OwnLine(), "N0DEMO    @151400z3900.00N/07700.00W-DFS7130/Home");

    // The extension columns of an area object already hold its shape, size and colour, so four
    // empty answers must leave the whole line untouched.
    core::StationLine area("AREA1     +151400z3900.00N/07700.00Wl9011238 zone");
    Type("\r\r\r\r");
    EnterPhg(p, PhgKind::Phg, area);
    EXPECT_EQ(std::string(area.Trimmed()), "AREA1     +151400z3900.00N/07700.00Wl9011238 zone");
}

TEST_F(Reports, PositionReportForms) {
    struct Case {
        const char* legend;
        const char* ownLine;
        void (*set)(Program&);
        const char* report;
        bool sent;
    };
    // The lambdas capture nothing and therefore convert to the plain function pointer in the
    // table; this one serves the rows that need no extra settings.
    auto none = [](Program&) {};
    // clang-format off
    const Case cases[] = {
        {"stationary, no GPS", "N0DEMO    !010000z3900.00N/07700.00W-Home", none,
         "=3900.00N/07700.00W-Home", true},
        {"moving",             "N0DEMO    /141300z3900.00N/07700.00W>090/045/Mobile", none,
         "/141300z3900.00N/07700.00W>090/045/Mobile", true},
        {"stopped",            "N0DEMO    /141300z3900.00N/07700.00W>090/000/Parked", none,
         "=3900.00N/07700.00W>090/000/Parked", true},
        {"from a GPS",         "N0DEMO    /141300z3900.00N/07700.00W-Home",
         [](Program& q) { q.devices.GpsEnabled = true; },
         "/141300z3900.00N/07700.00W-Home", true},
        {"GPS switched off",   "N0DEMO    /141300z3900.00N/07700.00W-Home",
         [](Program& q) { q.devices.GpsEnabled = true; q.devices.GpsOff = true; },
         "=3900.00N/07700.00W-Home", true},
        {"a weather station",  "N0DEMO    @141300z3900.00N/07700.00W_180/000g010t070 Dvs", none,
         "@141300z3900.00N/07700.00W_180/000g010t070 Dvs", true},
        {"compressed",         "N0DEMO    !010000z3900.00N/07700.00W-Home",
         [](Program& q) { q.transmit.CompressedFormat = -1; },
         "=/:h!!;$!!-  !Home", true},
        {"grid square",        "N0DEMO    !010000z3900.00N/07700.00W-Home",
         [](Program& q) { q.transmit.GridSquareFormat = true; },
         ">FM19ma- Home", true},
        {"no position",        "N0DEMO    !010000z0000.00N/00000.00W-Home", none,
         "=0000.00N/00000.00W-Home", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // The rows share one Program, so the settings an earlier row switched on are cleared
        // before the row's own setter runs.
        p.devices = {};
        p.transmit.CompressedFormat = 0;
        p.transmit.GridSquareFormat = false;
        p.stations.lines[0] = core::StationLine(c.ownLine);
        c.set(p);
        PositionReport report = BuildPositionReport(p);
        // In the compressed row 39 N is 380926 * (90 - 39) = 19427226, in base 91 the digits 25,
        // 71, 0, 0. Adding 33 to each gives the characters ":h!!". In the same way 77 W is 190463
        // * (180 - 77) = 19617689, digits 26, 3, 0, 0, which gives ";$!!".
        EXPECT_EQ(report.text, c.report);
        EXPECT_EQ(report.hasPosition, c.sent);
        // A report starting with '=' carries no time, so building it stamps the own line instead,
        // with '@' and the clock's 151400z. This also happens in the row without a position, where
        // hasPosition is false.
        if (c.report[0] == '=') {
            EXPECT_EQ(Cols(p.stations.lines[0], 11, 18), "@151400z") << "the time of the report";
        }
    }
}

TEST_F(Reports, OnlyPositionAndCommentCountAsAChange) {
    // The position begins at character 9 of this text, behind the eight characters of "/141300z".
    PositionReport moving{"/141300z3900.00N/07700.00W>090/045/Mobile", 9, true};
    // A new course and speed alone do not count, so a moving station does not look changed
    // whenever it turns. One hundredth of a minute in the position does count, as the next check
    // shows.
    EXPECT_FALSE(PositionReportChanged(moving, "/141300z3900.00N/07700.00W>180/050/Mobile"));
    EXPECT_TRUE(PositionReportChanged(moving, "/141300z3900.01N/07700.00W>090/045/Mobile"));
    EXPECT_TRUE(PositionReportChanged(moving, "/141300z3900.00N/07700.00W>090/045/Parked"));
    EXPECT_TRUE(PositionReportChanged(moving, ""));
}

// An object's type becomes the live or killed mark of the frame: '+' and '*' both go out as '*',
// and '_' stays '_'. With CompressedFormat at -1 the object's position stays plain, while 999
// compresses it too.
TEST_F(Reports, ObjectFrames) {
    struct Case {
        char type;
        float compressed;
        const char* frame;
    };
    // clang-format off
    const Case cases[] = {
        {'+', 0,   ";OBJ1     *151400z3900.00N/07700.00W-object"},
        {'*', 0,   ";OBJ1     *151400z3900.00N/07700.00W-object"},
        {'_', 0,   ";OBJ1     _151400z3900.00N/07700.00W-object"},
        {'+', -1,  ";OBJ1     *151400z3900.00N/07700.00W-object"},  // only the own position
        {'+', 999, ";OBJ1     *151400z/:h!!;$!!-  !object"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + " " + std::to_string(c.compressed));
        p.stations.StationCount = 1;
        // Column 11 is left blank here and filled with the row's type on the next line. Index 1 is
        // the first place after the own station, so StationCount must be 1.
        p.stations.lines[1] = core::StationLine("OBJ1       151400z3900.00N/07700.00W-object");
        p.stations.lines[1].PutAt(core::ReportTypeColumn, c.type);
        p.transmit.CompressedFormat = c.compressed;
        std::string frame(core::TrimRight(BuildObjectFrame(p, 1)));
        EXPECT_EQ(frame, c.frame);
    }
}

// The grid square is worked out from 39 N 77 W. The longitude gives 103 degrees from the date
// line, hence F, 1 and m; the latitude gives 129 from the south pole, hence M, 9 and a; together
// FM19ma. The grid square form adds the station's symbol, here "/-", while the meteor scatter form
// leaves it out.
TEST_F(Reports, StatusForms) {
    EXPECT_EQ(StatusFrame(p, StatusForm::Normal), ">151400zOn the air");
    EXPECT_EQ(StatusFrame(p, StatusForm::GridSquare), ">FM19ma- On the air");
    EXPECT_EQ(StatusFrame(p, StatusForm::Mscatter), ">FM19ma On the air");
}

TEST_F(Reports, ANewStatusTextGoesOutSoon) {
    clock.SetTime(14, 25, 0);
    // The time texts are refreshed after the clock is moved, because the stamp 151425 in the new
    // status line is taken from them.
    core::UpdateClockTexts(p);
    Type("Net at 8pm\r");
    EnterStatus(p);
    EXPECT_EQ(std::string(p.stations.OtherList[0].Trimmed()),
              "N0DEMO    151425 >151425zNet at 8pm");
    EXPECT_FLOAT_EQ(p.transmit.StatusInterval, 8);
    // Setting the next status time to the present makes the text due at once, and the interval
    // starts again from 8.
    EXPECT_FLOAT_EQ(p.transmit.NextStatusTime, p.Now());
    ASSERT_EQ(p.decode.LogCount, 1);
    // The log counts from 1, so its first entry is at index 1.
    EXPECT_EQ(std::string(p.decode.LogList[1].Trimmed()), "N0DEMO    151425 >151425zNet at 8pm");
    // It is announced as a beacon on the prompt row.
    EXPECT_EQ(Row(p.core.TextRows - 1).substr(0, 40), " Bcn:N0DEMO    151425 >151425zNet at 8pm");

    Type("\r");
    EnterStatus(p);
    EXPECT_EQ(OwnStatusText(p), "Net at 8pm") << "an empty answer keeps the text";
    EXPECT_EQ(p.decode.LogCount, 1);
}

// The heading is counted in tens of degrees, with digits up to 9 and letters from A for 10 on: 270
// gives 27, which is R. The power is a single digit that stops at '9'. The sectors are the
// quarters around 38 N 95 W, numbered 1 to 4 clockwise from the north-east.
TEST_F(Reports, MeteorScatterCharactersAndSectors) {
    EXPECT_EQ(BeamHeadingCharacter(270), 'R');
    EXPECT_EQ(BeamHeadingCharacter(0), '0');
    EXPECT_EQ(BeamHeadingCharacter(90), '9');
    EXPECT_EQ(BeamHeadingCharacter(100), 'A');
    EXPECT_EQ(PowerCharacter(1000), '3');
    EXPECT_EQ(PowerCharacter(50), '1');
    EXPECT_EQ(PowerCharacter(100000), '9');

    struct Case {
        const char* position;
        int sector;
    };
    // clang-format off
    const Case cases[] = {
        {"3900.00N/07700.00W", 1},  // north of 38, east of 95: NE
        {"3000.00N/08000.00W", 2},
        {"3000.00N/09700.00W", 3},
        {"4500.00N/12000.00W", 4},
        {"3800.00N/09500.00W", 1},  // on both lines
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        core::StationLine own("N0DEMO    !151400z");
        // The literal above fills 18 columns, so the position goes in at column 19, where station
        // lines keep it. A point on both dividing lines counts as north and east.
        own.Put(19, c.position);
        EXPECT_EQ(DefaultMscatSector(own), c.sector);
    }
}

TEST_F(Reports, TheMscatterFormatSetsUpTheStatusPathAndSector) {
    auto& queue = UseQueue();
    // The path in use starts equal to the configured one, so that clearing both can be seen.
    p.tnc.TncPath = p.tnc.DigiPath;
    // After M come the beam heading, the power, the status text and the duty cycle. The empty last
    // answer accepts the default sector, 1 for 39 N 77 W. Heading 270 and power 1000 end the
    // status text as ^R3.
    Type("M270\r1000\rQRV 144.1\r25\r\r");
    ui::FormatsMenu(p);
    EXPECT_TRUE(p.tnc.MeteorScatter);
    EXPECT_FLOAT_EQ(p.decode.PathLimit, 4);
    EXPECT_EQ(std::string(p.stations.OtherList[0].Trimmed()),
              "N0DEMO    151400 >151400zQRV 144.1^R3");
    EXPECT_FLOAT_EQ(p.transmit.MscatDutyCycle, 25);
    EXPECT_EQ(p.transmit.MscatSector, 1);
    EXPECT_EQ(p.tnc.DigiPath, "");
    EXPECT_EQ(p.tnc.TncPath, "");
    std::string sent = queue.TakeSent();
    EXPECT_NE(sent.find("UN ZOL844\r"), std::string::npos) << "the path is cleared at once";
    EXPECT_NE(sent.find("FULL ON\r"), std::string::npos) << "and the TNC initialised again";

    // Leaving the format lifts the path limit from 4 back to 39.
    Type("N");
    ui::FormatsMenu(p);
    EXPECT_FALSE(p.tnc.MeteorScatter);
    EXPECT_FLOAT_EQ(p.decode.PathLimit, 39);
}

// The map centre and the object share 39 N 77 W, so the cursor's distance from there sets the size
// of the shape. The line already has the area symbol and blank extension columns, with its comment
// from column 46 on.
class Editor : public Reports {
protected:
    Editor() {
        p.maps.view.centreLat = 39;
        p.maps.view.centreLon = 77;
    }
    core::StationLine line{"OBJ1      +151400z3900.00N/07700.00Wl        Area"};
};

TEST_F(Editor, AFilledBoxOneDegreeSouthOfTheCentre) {
    p.maps.view.cursorLat = 38;
    p.maps.view.cursorLon = 77;
    // The keys choose a box, filled, in colour 12, keep the comment with an empty answer, keep the
    // time with S and accept with Y. One degree of latitude is coded as 38, and no difference in
    // longitude as 01, the least size.
    Type("BY12\r\rS\rY");
    ASSERT_TRUE(EditPosition(p, line));
    EXPECT_EQ(Cols(line, 38, 44), "9011238");  // type 9, lon 01, colour 12, lat 38
    EXPECT_EQ(std::string(line.Trimmed().substr(45)), "Area");
    EXPECT_EQ(line.At(core::MarkColumn), '%');
    EXPECT_EQ(Cols(line, 12, 18), "151400z") << "S keeps the time stamp";
}

TEST_F(Editor, ChoosingTheAreaSymbolTurnsAnObjectIntoAnArea) {
    files.AddFile("SYSTEM/SYMBOLS.145", "/-House,\\lArea\r\n");
    core::StationLine object("OBJ1      +151400z3900.00N/07700.00W/object");
    p.maps.view.cursorLat = 38;
    // A and 1 pick the area symbol from the symbol file; the rest describes an unfilled box in
    // colour 5. Unfilled the box is type 4, not 9, and a colour below 10 is written with a slash,
    // as in "/5".
    Type("A\r1\rBN5\r\rS\rY");
    ASSERT_TRUE(EditPosition(p, object));
    EXPECT_EQ(object.At(core::SymTableColumn), '\\');
    EXPECT_EQ(object.At(core::SymCodeColumn), 'l');
    EXPECT_EQ(Cols(object, 38, 44), "401/538");
    EXPECT_EQ(std::string(object.Trimmed().substr(45)), "object") << "the comment it had";
}

TEST_F(Editor, ALineEndingWestOfTheCentreWithACorridor) {
    p.maps.view.cursorLat = 39;
    p.maps.view.cursorLon = 78;
    // The answers after L are the corridor width 5, the colour 3 and a comment. The width is
    // written as three digits in braces in front of the comment. The end lies one degree west on
    // the same latitude, so the longitude size is 38 and the latitude size 01.
    Type("L5\r3\rRoute 15\r\rY");
    ASSERT_TRUE(EditPosition(p, line));
    EXPECT_EQ(Cols(line, 38, 44), "638/301");
    EXPECT_EQ(std::string(line.Trimmed().substr(45)), "{005}Route 15");
    EXPECT_EQ(Cols(line, 12, 18), "151400z") << "an empty answer takes the current time";
}

TEST_F(Editor, AnOversizedAreaIsWarnedAbout) {
    // Ten degrees south is about 690 miles. The two-digit size stops at 99, and the operator is
    // warned on the screen, but the edit is still accepted.
    p.maps.view.cursorLat = 29;
    Type("C\r\r\rS\rY");
    ASSERT_TRUE(EditPosition(p, line));
    EXPECT_EQ(Cols(line, 38, 44), "001/599");
    EXPECT_EQ(Row(1).substr(11, 39), "WARNING:  Size truncated to 400 miles. ");
}

TEST_F(Editor, CourseAndSpeedOfTheOwnStationAndTheClosingQuestion) {
    core::StationLine own = p.stations.lines[0];
    p.core.CurrentStation = 0;
    // Course, speed, an empty comment that keeps "Home", and a typed time. X is no answer to the
    // closing question, so it is asked again and Y accepts.
    Type("90\r45\r\r151500z\rXY");
    ASSERT_TRUE(EditPosition(p, own));
    EXPECT_EQ(std::string(own.Trimmed()), "N0DEMO   %@151500z3900.00N/07700.00W-090/045/Home");
    EXPECT_FLOAT_EQ(p.devices.OwnHeading, 90);
    int alerts = 0;
    for (const auto& tone : speaker.Tones()) alerts += tone.hz == 700;
    EXPECT_EQ(alerts, 1) << "the answer X sounds the alert and asks again";

    core::StationLine before = own;
    // New values, including the comment "Gone", are answered before the N, so the comparison shows
    // that none of them reach the line when the edit is refused.
    Type("0\r0\rGone\r\rN");
    EXPECT_FALSE(EditPosition(p, own));
    EXPECT_EQ(own, before) << "N leaves the line as it was";
}

TEST_F(Editor, ADfObjectTakesItsBearingBeforeTheComment) {
    // The doubled backslashes are single characters in the line: both the symbol table and the
    // symbol code are '\', the sign that makes the editor ask for a bearing and its quality.
    core::StationLine fox("FOX1      +151400z3900.00N\\07700.00W\\");
    Type("0\r0\r135\r7hunt\r\rY");
    ASSERT_TRUE(EditPosition(p, fox));
    // Bearing 135, nine hits, the range digit of range 64, quality 7; the comment after it.
    EXPECT_EQ(std::string(fox.Trimmed().substr(37)), "000/000/135/967/hunt");
}

TEST_F(Editor, GameModeCountsTheMoveInstead) {
    p.decode.GameActive = true;
    p.stations.StationCount = 1;
    p.stations.lines[1] = line;
    // No keys are typed, as no questions are asked in this mode. The move number goes into the
    // edited line, while the station's entry in the list gets '*' over the last character of its
    // time.
    EXPECT_TRUE(EditPosition(p, line));
    EXPECT_EQ(Cols(line, 45, 52), "Move # 1");
    EXPECT_EQ(p.stations.lines[1].At(18), '*');
}

TEST_F(Reports, PositionEntryBlanksDigitsFinerThanTheMap) {
    struct Case {
        float range;
        const char* proposed;
    };
    // clang-format off
    const Case cases[] = {
        {2,    "3912.34N/07723.45W"},
        {4,    "3912.3 N/07723.4 W"},
        {32,   "3912.  N/07723.  W"},
        {256,  "391 .  N/0772 .  W"},
        {2048, "39  .  N/077  .  W"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        p.maps.view.viewRange = c.range;
        // EnterPosition writes its result back into the text, so each row starts from full
        // precision. The two empty answers accept the proposed latitude and longitude.
        std::string text = "3912.34N/07723.45W";
        Type("\r\r");
        EnterPosition(p, text);
        EXPECT_EQ(text, c.proposed);
    }
}

TEST_F(Reports, ShortAnswersKeepTheirPlaceAndABadOneIsAskedAgain) {
    p.maps.view.viewRange = 2;
    std::string text = "3912.34N/07723.45W";
    // "77" lands in the hundreds of degrees: BAD FORMAT, 2 s, and both fields again.
    Type("39\r77\r");
    // The delay holds these keys back until the message has gone, so that they answer the repeated
    // questions.
    Type("3850.00N\r07650.00W\r", 3);
    EnterPosition(p, text);
    EXPECT_EQ(text, "3850.00N/07650.00W");
    EXPECT_TRUE(display.Showed("BAD FORMAT! Include leading zeros... and N/S or E/W"));

    Type("39\r077\r");
    EnterPosition(p, text);
    EXPECT_EQ(text, "39  .  N/077  .  W");
}

TEST_F(Reports, ANewObjectIsAddedAndGoesOutAtOnce) {
    Start();
    // The station's own status and position are put far into the future, so that the first frame
    // heard is the object's.
    p.transmit.NextStatusTime = p.Now() + 10000;
    p.transmit.NextPositionTime = p.Now() + 10000;
    Type("IA\r\rFox1\r0\r0\r\rS\rY");
    Advance(8);
    ASSERT_EQ(p.stations.StationCount, 1);
    // The map's range of 64 offers the position to the minute.
    EXPECT_EQ(std::string(p.stations.lines[1].Trimmed()),
              "Fox1      +151400z3900.  N/07700.  W/000/000/object");
    ASSERT_FALSE(tnc->Frames().empty());
    // The stored '+' goes out as '*', as in ObjectFrames. The position keeps its blanks instead of
    // gaining digits that were not known.
    EXPECT_EQ(tnc->Frames()[0].text, ";Fox1     *151400z3900.  N/07700.  W/000/000/object");
}

TEST_F(Reports, NoObjectIsAddedAwayFromTheMap) {
    p.core.DisplayMode = "POS";
    core::StationLine line;
    EXPECT_FALSE(AddObjectDialog(p, "3900.00N/07700.00W", line));
    EXPECT_EQ(p.stations.StationCount, 0);
}

// A general query carries the map centre, with west negative, and the range, which is 4096 on HF.
// A path through GATE makes even A ask for a call, and the query is then addressed to that station
// alone. Calls are put in capitals and padded to nine characters.
TEST_F(Reports, Queries) {
    struct Case {
        const char* legend;
        const char* keys;
        bool hf;
        const char* tncPath;
        const char* query;
    };
    // clang-format off
    const Case cases[] = {
        {"all, VHF",       "A\r",           false, " VIA WIDE",      "?ZOLT? 39,-77    , 64"},
        {"all, HF",        "A\r",           true,  "",               "?ZOLT? 39,-77    , 4096"},
        {"all via a gate", "Aw1abc\r",      false, " VIA GATE,WIDE", ":W1ABC    :?ZOLT?"},
        {"positions",      "Pw1abc\r",      false, " VIA WIDE",      ":W1ABC    :?ZOLTP"},
        {"heard",          "Hw1abc\robj1\r", false, " VIA WIDE",     ":W1ABC    :?ZOLTH OBJ1"},
        {"anything else",  "Zw1abc\r",      false, " VIA WIDE",      ":W1ABC    :?ZOLT?"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        p.tnc.HfBand = c.hf;
        p.tnc.TncPath = c.tncPath;
        p.transmit.PendingQueryFlag = false;
        Type(c.keys);
        QueryDialog(p);
        EXPECT_EQ(p.transmit.PendingQuery, c.query);
        EXPECT_TRUE(p.transmit.PendingQueryFlag);
    }
    // The hourly count is stored as a character offset from the space, code 32. The A query sent
    // through the gate has an addressee and is not counted, which leaves two.
    EXPECT_EQ(p.stations.hours[core::kQueryHourIndex].At(1), static_cast<char>(32 + 2))
        << "two general queries counted this hour";
}

TEST_F(Reports, APendingQueryGoesOutOnTheNextDutyPass) {
    auto& queue = UseQueue();
    p.transmit.PendingQuery = "?ZOLT?";
    p.transmit.PendingQueryFlag = true;
    PerPassChecks(p);
    // The queue holds just the query and its carriage return, and the cleared flag keeps the next
    // pass from sending it again.
    EXPECT_EQ(queue.TakeSent(), "?ZOLT?\r");
    EXPECT_FALSE(p.transmit.PendingQueryFlag);
}

}  // namespace
}  // namespace transmit::testing
