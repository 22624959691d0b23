// The configuration file: a hand-written file of an invented station read setting by setting and
// written back byte for byte, the defaults, damaged files, the command-line rules, the SETUP
// SAVE naming and the first-run questions answered from the keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/number_text.h"
#include "core/program.h"
#include "files/config_file.h"
#include "files/settings_table.h"
#include "support/test_program.h"

namespace {

using files::Form;
using files::Settings;

// Local time of every test: 15 March 2024, 14:30:00.
testing_support::TestStationOptions At1430() {
    testing_support::TestStationOptions options;
    // The fixed day and time make the stamps predictable: day 15 at 14:30 gives 151430z with no
    // offset, and a zone moves the hour from there.
    options.start = platform::DateTime{2024, 3, 15, 14, 30, 0, 0};
    return options;
}

// A fresh station at that time whose prompts end the test, rather than wait for ever, when the
// script runs out of answers.
class Station : public testing_support::TestStation {
public:
    // The limit is set in the constructor body because program() belongs to the base class, which
    // has to be built first.
    Station() : TestStation(At1430()) { program().options.runForSeconds = 3600; }
    void PutFile(std::string_view name, std::string_view bytes) { files().Write(name, bytes); }
    // An absent file gives an empty optional, so a test can tell "never written" from "written
    // with nothing in it".
    std::optional<std::string> FileText(std::string_view name) { return files().Contents(name); }
};

// clang-format off
// The configuration of an invented station, line by line as the file holds it. Its time zone is
// -6 with daylight saving on, so at 14:30 local the UTC stamp is "151930z".
const std::vector<std::string> kFixture = {
    "X1TEST-3  @011200z4512.34N/09321.50W-Hilltop station, 12 V solar",   // 1
    "X1TEST-3  011200 >Monitoring 146.52",                                 // 2
    "MAPLIST.MID",                                                         // 3
    "\"COM2:\",\"TNC\"",                                                   // 4
    "3,1",                                                                 // 5
    "-1,\"9600\",\"HFGW\"",                                                // 6
    "45.2,93.35,32",                                                       // 7
    " 900 , Max seconds between pckts",                                    // 8
    " VIA WIDE1-1,WIDE2-2",                                                // 9
    "0",                                                                   // 10
    "-1,\"COM3:\"",                                                        // 11
    "0,-1,\"2400\"",                                                       // 12
    "2,.5,-1",                                                             // 13
    "0,55",                                                                // 14
    "0,-1",                                                                // 15
    "-1,0",                                                                // 16
    "15,600",                                                              // 17
    "0",                                                                   // 18
    "-6,0,-1",                                                             // 19
    "-1,0",                                                                // 20
    "18,-1",                                                               // 21
    "0,-1",                                                                // 22
    "300,-2,1150",                                                         // 23
    "95,-10,2.5,45,-1,50",                                                 // 24
    "\"WIDE1\",43,\"SPCL\"",                                               // 25
    "0,-1,3,0",                                                            // 26
    "0,120,\"N:\\ZOLTNET\"",                                               // 27
    "150,-300",                                                            // 28
    "\"M\",0,-1,-1,0,-1",                                                  // 29
    "-7,66",                                                               // 30
    "X1\\Name:  Pat Tester\\Addr:  1 Test Rd\\City:  Nowhere MN 55000\\Phone: 555-0100\\",  // 31
    "WX,ARES",                                                             // 32
    "ALL, CQ, QST, X1NET",                                                 // 33
    "0,0,28",                                                              // 34
    "1,14,15,1,-1,-1",                                                     // 35
    "X1TEST-9,X1TEST-5",                                                   // 36
    "NORTHLINK",                                                           // 37
    "\"VURAZ\",-1",                                                        // 38
    "HW VIA WIDE1-1,WIDE2-1",                                              // 39
    "*", "*", "*", "*",                                                    // 40-43
    "NO VIA NONE",                                                         // 44
    "RW VIA RELAY,WIDE",                                                   // 45
    "T3 VIA TRACE3-3",                                                     // 46
    "TR VIA TRACE,TRACE,TRACE",                                            // 47
    "W1 VIA WIDE",                                                         // 48
    "W3 VIA WIDE3-3",                                                      // 49
    "WW VIA WIDE,WIDE",                                                    // 50
    "\"HW\",60",                                                           // 51
    "\"RW\",25",                                                           // 52
    "\"WW\",15",                                                           // 53
    "\"\",0",                                                              // 54
    "44.98,93.27,16",                                                      // 55
    "46.78,92.1,64",                                                       // 56
    "0,0,0",                                                               // 57
    "-33.86,-151.21,512",                                                  // 58
};
// clang-format on

std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    // The last line gets its CR LF too, and an empty list gives a file of zero bytes, which the
    // empty file case relies on.
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The fixture with line n (1-based) replaced.
std::vector<std::string> FixtureWith(int n, std::string line) {
    // Works on a copy, so kFixture stays as it is for the other cases.
    auto lines = kFixture;
    // The number is the one in the margin of kFixture, so 38 changes element 37. The index is not
    // checked, so n has to lie between 1 and 58.
    lines[static_cast<std::size_t>(n - 1)] = std::move(line);
    return lines;
}

// GoogleTest builds a new object of this class for each TEST_F, so no files, settings or typed
// keys pass from one test to the next. Cases looped over inside one test do share the station,
// unless the loop makes a fresh one.
class ConfigFileTest : public ::testing::Test {
protected:
    Program& p() { return station.program(); }

    // Puts the lines in the file an empty command line selects, then goes through the start-up
    // steps in order: defaults, command line, load. Setting the defaults first keeps values of an
    // earlier load from showing through when a test calls this repeatedly. The result is that of
    // the load, false for a refused file.
    bool LoadFile(const std::vector<std::string>& lines) {
        station.PutFile("\\CFIG843.ZOL", Crlf(lines));
        files::ApplyDefaults(p());
        // Has to come before the load, because it sets the file name that the load opens. The
        // empty command line gives \CFIG843.ZOL, the name written above.
        files::ApplyCommandLine(p(), "");
        return files::LoadConfiguration(p());
    }

    Station station;
};

TEST_F(ConfigFileTest, ReadsEveryFormOfLine) {
    // An assertion rather than an expectation: with the file refused, the checks below would only
    // compare defaults.
    ASSERT_TRUE(LoadFile(kFixture));
    Program& q = p();

    // Raw lines: the own station line takes the current UTC stamp in columns 11-18.
    EXPECT_EQ(std::string(q.stations.lines[0].Trimmed()),
              "X1TEST-3  @151930z4512.34N/09321.50W-Hilltop station, 12 V solar");
    EXPECT_NEAR(q.core.ownLat, 45 + 12.34 / 60, 1e-4);
    EXPECT_NEAR(q.core.ownLon, 93 + 21.50 / 60, 1e-4);
    // Unlike the own station line, this one keeps the 011200 it had in the file.
    EXPECT_EQ(std::string(q.stations.OtherList[0].Trimmed()),
              "X1TEST-3  011200 >Monitoring 146.52");
    // The setting is what follows the dot in MAPLIST.MID, not the whole name.
    EXPECT_EQ(q.maps.mapListExtension, "MID");
    EXPECT_EQ(q.transmit.MaxPeriod, 900);
    // The leading blank belongs to the value; a reader that trimmed raw lines would lose it and
    // the file would not be written back unchanged.
    EXPECT_EQ(q.tnc.DigiPath, " VIA WIDE1-1,WIDE2-2");
    EXPECT_EQ(
        q.ui.OwnerInfo,
        "X1\\Name:  Pat Tester\\Addr:  1 Test Rd\\City:  Nowhere MN 55000\\Phone: 555-0100\\");
    EXPECT_EQ(q.messaging.MessageGroups, "ALL, CQ, QST, X1NET");
    EXPECT_EQ(q.tnc.TelInfoText, "NORTHLINK");
    EXPECT_EQ(std::string(q.paths.PathTable[1].Trimmed()), "HW VIA WIDE1-1,WIDE2-1");
    EXPECT_EQ(std::string(q.paths.PathTable[2].Trimmed()), "*");

    // Field lines: texts, numbers, flags, integers and the baud rates kept as texts.
    EXPECT_EQ(q.tnc.TncPortName, "COM2:");
    EXPECT_EQ(q.tnc.TncType, 3);
    EXPECT_TRUE(q.tnc.TncPresent);
    // The file has "9600" in quotation marks, but the setting is compared as a number. Saving has
    // to put the marks back.
    EXPECT_EQ(q.tnc.TncBaud, 9600);
    EXPECT_EQ(q.tnc.AliasHf, "HFGW");
    EXPECT_FLOAT_EQ(q.maps.view.centreLat, 45.2f);
    EXPECT_FLOAT_EQ(q.maps.view.centreLon, 93.35f);
    EXPECT_EQ(q.maps.view.viewRange, 32);
    EXPECT_EQ(q.tnc.DevicePortName, "COM3:");
    // HspMode is compared as a number, so the sign matters: a plain bool would turn the file's -1
    // into 1 and fail here.
    EXPECT_EQ(q.tnc.HspMode, -1);
    EXPECT_EQ(q.tnc.DeviceBaud, 2400);
    // The file writes this as .5 without a leading zero. One half is exact in binary, so plain
    // equality works, whereas 45.2 above needs the comparison with a tolerance.
    EXPECT_EQ(q.devices.RainGaugeUnits, 0.5f);
    EXPECT_TRUE(q.devices.WxLogOn);
    EXPECT_EQ(q.devices.DfPortMode, 55);
    EXPECT_EQ(q.core.TimeZone, -6);
    EXPECT_FALSE(q.core.PcClockZulu);
    EXPECT_EQ(q.devices.MagVariation, -2);
    EXPECT_EQ(q.devices.WxAlarmRain, 2.5f);
    EXPECT_EQ(q.core.ConfiguredTextRows, 43);
    EXPECT_EQ(q.decode.AltNetAddress, "SPCL");
    EXPECT_EQ(q.files.NetworkDirectory, "N:\\ZOLTNET");
    EXPECT_EQ(q.maps.view.mapOffsetLeftYards, -300);
    EXPECT_EQ(q.files.NetworkRole, "M");
    EXPECT_FALSE(q.transmit.DoubleSend);
    EXPECT_TRUE(q.decode.HfGateFilter);
    EXPECT_EQ(q.devices.GpsSentenceChoice, -7);
    EXPECT_EQ(q.decode.PathLimit, 28);
    EXPECT_EQ(q.ui.BackgroundColour, 1);
    EXPECT_TRUE(q.core.DaylightSaving);
    EXPECT_EQ(q.decode.RelayAlias, "VURAZ");
    EXPECT_TRUE(q.decode.VicinityOff);

    // Alternates and presets.
    EXPECT_EQ(q.paths.Alternates[0].name, "HW");
    EXPECT_EQ(q.paths.Alternates[0].share, 60);
    EXPECT_EQ(q.paths.Alternates[3].name, "");
    EXPECT_FLOAT_EQ(q.maps.MapPresets[3].lat, 44.98f);
    EXPECT_EQ(q.maps.MapPresets[5].range, 64);
    // The sign carries the hemisphere: west is positive, so -151.21 is an eastern longitude, just
    // as -33.86 is a southern latitude.
    EXPECT_FLOAT_EQ(q.maps.MapPresets[9].lon, -151.21f);
}

TEST_F(ConfigFileTest, SavingWhatWasReadGivesTheSameFile) {
    ASSERT_TRUE(LoadFile(kFixture));
    station.Type("\r");  // keep the proposed extension
    // Asks for the extension, so the answer has to be queued before the call.
    files::SaveConfiguration(p());

    auto expected =
        FixtureWith(1, "X1TEST-3  @151930z4512.34N/09321.50W-Hilltop station, 12 V solar");
    auto saved = station.FileText("\\CFIG843.ZOL");
    // Stops here if nothing was saved, since the next line dereferences the optional.
    ASSERT_TRUE(saved.has_value());
    // Comparing the whole text also covers how values are written: .5 without a zero, the blanks
    // in " 900 ,", the quotation marks around the baud rates and the CR LF after the last line.
    EXPECT_EQ(*saved, Crlf(expected));
}

TEST_F(ConfigFileTest, DefaultsReplaceWhatAFileHadSet) {
    ASSERT_TRUE(LoadFile(kFixture));
    Program& q = p();
    // These five are set by hand to something other than their default, so the checks below fail
    // if ApplyDefaults leaves them alone.
    q.transmit.XmtEnabled = false;
    q.transmit.UplinkEnabled = false;
    q.devices.CountyAlertsOn = false;
    q.display.FadeTime = 0;
    q.display.DeadReckoning = false;
    files::ApplyDefaults(q);

    // Both sides are held as text so that strings, numbers and flags fit in one table. The actual
    // values are copied when the array is built, which is why that has to happen after
    // ApplyDefaults.
    struct Case {
        const char* legend;
        std::string actual;
        std::string expected;
    };
    auto n = [](double v) { return core::NumberText(v); };
    // Flags are shown the way the file writes them, -1 for on and 0 for off.
    auto f = [](bool b) { return std::string(b ? "-1" : "0"); };
    // clang-format off
    const Case cases[] = {
        {"TncInputMode",     q.tnc.TncInputMode,                     "TNC"},
        {"AliasVhf",         q.tnc.AliasVhf,                         "RELAY"},
        {"AliasHf",          q.tnc.AliasHf,                          "ECHO"},
        {"DigiPath",         q.tnc.DigiPath,                         " VIA WIDE"},
        {"HfBand",           f(q.tnc.HfBand),                        "0"},
        {"ZoltOnly",         f(q.decode.ZoltOnly),                   "-1"},
        {"XmtEnabled",       f(q.transmit.XmtEnabled),               "-1"},
        {"UplinkEnabled",    f(q.transmit.UplinkEnabled),            "-1"},
        {"DeadReckoning",    f(q.display.DeadReckoning),             "-1"},
        {"CountyAlertsOn",   f(q.devices.CountyAlertsOn),            "-1"},
        {"SpecialMode",      f(q.decode.SpecialMode),                "0"},
        {"HfGateFilter",     f(q.decode.HfGateFilter),               "0"},
        {"PathLimit",        n(q.decode.PathLimit),                  "39"},
        {"LabelFormat",      n(q.display.LabelFormat),               "9"},
        {"ForegroundColour", n(q.ui.ForegroundColour),               "15"},
        {"BackgroundColour", n(q.ui.BackgroundColour),               "0"},
        {"GpsReadPeriod",    n(q.tnc.GpsReadPeriod),                 "30"},
        {"DeviceXmtPeriod",  n(q.transmit.DeviceXmtPeriod),          "540"},
        {"MaxPeriod",        n(q.transmit.MaxPeriod),                "1800"},
        {"LogOn",            f(q.files.LogOn),                       "0"},
        {"CwSpeed",          n(q.morse.CwSpeed),                     "20"},
        {"WxAlarmWind",      n(q.devices.WxAlarmWind),               "99"},
        {"WxAlarmHighTemp",  n(q.devices.WxAlarmHighTemp),           "999"},
        {"WxAlarmLowTemp",   n(q.devices.WxAlarmLowTemp),            "-99"},
        {"WxAlarmRain",      n(q.devices.WxAlarmRain),               "99"},
        {"WxAlarmRange",     n(q.devices.WxAlarmRange),              "1024"},
        {"MessageGroups",    q.messaging.MessageGroups,              "ALL, CQ, QST, DOS"},
        {"fade time",        n(q.display.FadeTime),                  "120"},
        {"map list",         q.maps.mapListExtension,                "ZOL"},
        {"TimeZone",         n(q.core.TimeZone),                     "0"},
        {"OwnerInfo",        q.ui.OwnerInfo,                         ""},
        {"alternate 1",      q.paths.Alternates[1].name,             ""},
        {"preset 9 range",   n(q.maps.MapPresets[9].range),            "0"},
        {"own line",         std::string(q.stations.lines[0].Trimmed()), ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(c.actual, c.expected);
    }

    // Slot 0 is filler, so that the index here equals the index in PathTable, whose entries are
    // checked from 1 to 12.
    const char* table[13] = {"",
                             "*",
                             "*",
                             "*",
                             "*",
                             "*",
                             "NO VIA NONE",
                             "RW VIA RELAY,WIDE",
                             "T3 VIA TRACE3-3",
                             "TR VIA TRACE,TRACE,TRACE",
                             "W1 VIA WIDE",
                             "W3 VIA WIDE3-3",
                             "WW VIA WIDE,WIDE"};
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE("path table entry " + std::to_string(i));
        // Compares the untrimmed entry, so the blanks that fill it up to 64 columns count as well.
        EXPECT_EQ(q.paths.PathTable[static_cast<std::size_t>(i)].Str(),
                  core::PadRight(table[i], 64));
    }
}

// Every line of the file is reached, fields are numbered without gaps, a raw line holds one
// setting, and no setting is kept twice.
TEST(SettingsTable, CoversEachLineAndEachSettingOnce) {
    Station station;
    Program& p = station.program();
    // Indexed by line number, with slot 0 unused, hence the extra element. Each slot holds the
    // number of the last field met on that line, 0 while there was none.
    std::vector<int> fieldsSeen(files::kConfigLineCount + 1, 0);
    std::vector<std::string> places;
    // The addresses of the settings met so far. Two rows of the table that lead to the same
    // address would be one setting kept twice.
    std::vector<const void*> members;
    for (const files::Setting& s : Settings()) {
        // A row reaches its setting either through a plain pointer or through an object with a
        // Line() method. Both branches return const void*, because std::visit needs one result
        // type for all alternatives, and the addresses can then be compared whatever the type
        // behind them.
        const void* member = std::visit(
            [](auto m) {
                if constexpr (requires { m.Line(); }) {
                    return static_cast<const void*>(&m.Line());
                } else {
                    return static_cast<const void*>(m);
                }
            },
            s.reach(p));
        // Done before the NotInFile rows are skipped, so a setting that is not in the file must
        // not share storage with another one either.
        for (const void* seen : members) EXPECT_NE(seen, member) << "line " << s.line;
        members.push_back(member);
        // Such a row has no place in the file, so its line and field numbers are not looked at.
        if (s.form == Form::NotInFile) continue;
        // Both bounds are assertions because the line number is used as an index just below.
        ASSERT_GE(s.line, 1);
        ASSERT_LE(s.line, files::kConfigLineCount);
        auto& seen = fieldsSeen[static_cast<std::size_t>(s.line)];
        // The rows of one line have to come in field order starting at 1. For a line of three
        // fields the slot goes 0, 1, 2, 3; a gap, a repeat or a swap fails here.
        EXPECT_EQ(s.field, seen + 1) << "line " << s.line;
        // Takes over the row's own number instead of adding one, so a single gap is reported once:
        // with fields 1, 3, 4 the 3 fails and the 4 passes.
        seen = s.field;
        if (s.form == Form::Raw) {
            // Together with the check above this allows one row for a raw line, as a second one
            // would need field number 2.
            EXPECT_EQ(s.field, 1) << "line " << s.line;
        }
    }
    for (int line = 1; line <= files::kConfigLineCount; ++line) {
        // A slot still at 0 is a line of the file that no setting reads.
        EXPECT_GT(fieldsSeen[static_cast<std::size_t>(line)], 0) << "line " << line;
    }
}

TEST_F(ConfigFileTest, OddValuesReadAsTheNumberReaderWould) {
    struct Case {
        const char* legend;
        std::vector<std::string> lines;
        // A std::function, because one of the checks captures longLine while the others capture
        // nothing.
        std::function<void(const Program&)> check;
    };
    // Declared before the cases because its check holds a reference to it. Only the first 255 of
    // the 5000 characters are kept, and the file is still accepted.
    std::string longLine(5000, 'A');
    // These files are all accepted; just the odd value is cut, replaced or cleared. 1E+99 exceeds
    // what single precision holds, about 3.4E+38, and reads as 0. A label starting with AVA in
    // either case is emptied, while NAVAJO stays because AVA is not at its start. A row count of
    // 30 comes out as 43.
    const Case cases[] = {
        {"unquoted text with blanks around it", FixtureWith(38, "  VURAZ , -1 "),
         [](const Program& q) {
             EXPECT_EQ(q.decode.RelayAlias, "VURAZ");
             EXPECT_TRUE(q.decode.VicinityOff);
         }},
        {"5000-character lines", FixtureWith(31, longLine),
         [&](const Program& q) { EXPECT_EQ(q.ui.OwnerInfo, longLine.substr(0, 255)); }},
        {"number too large for single precision", FixtureWith(7, "1E+99,93.35,32"),
         [](const Program& q) { EXPECT_EQ(q.maps.view.centreLat, 0); }},
        {"map offsets beyond 2000 yards", FixtureWith(28, "2500,-2000"),
         [](const Program& q) {
             // An offset out of range becomes 0 rather than being cut to 2000. The two fields are
             // judged separately and the limit itself is allowed, so 2500 is dropped while -2000
             // beside it stays.
             EXPECT_EQ(q.maps.view.mapOffsetUpYards, 0);
             EXPECT_EQ(q.maps.view.mapOffsetLeftYards, -2000);
         }},
        {"map offset just beyond the limit", FixtureWith(28, "-2000.5,2001"),
         [](const Program& q) {
             // The limit applies to the number before any rounding: -2000.5 cut to a whole number
             // would be -2000 and would pass.
             EXPECT_EQ(q.maps.view.mapOffsetUpYards, 0);
             EXPECT_EQ(q.maps.view.mapOffsetLeftYards, 0);
         }},
        {"dial-up label AVA", FixtureWith(37, "AVAILABLE"),
         [](const Program& q) { EXPECT_EQ(q.tnc.TelInfoText, ""); }},
        {"dial-up label ava in lower case", FixtureWith(37, "ava 555-0199"),
         [](const Program& q) { EXPECT_EQ(q.tnc.TelInfoText, ""); }},
        {"AVA not at the start", FixtureWith(37, "NAVAJO"),
         [](const Program& q) { EXPECT_EQ(q.tnc.TelInfoText, "NAVAJO"); }},
        {"map list line with two dots", FixtureWith(3, "MAPLIST.A.B"),
         [](const Program& q) { EXPECT_EQ(q.maps.mapListExtension, "A.B"); }},
        {"row count the screen cannot use", FixtureWith(25, "\"WIDE1\",30,\"\""),
         [](const Program& q) { EXPECT_EQ(q.core.ConfiguredTextRows, 43); }},
        {"period line without its note", FixtureWith(8, "600"),
         [](const Program& q) { EXPECT_EQ(q.transmit.MaxPeriod, 600); }},
        {"a baud rate without its quotation marks", FixtureWith(6, "-1,9600,\"HFGW\""),
         [](const Program& q) { EXPECT_EQ(q.tnc.TncBaud, 9600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // Ends the whole test at the first refused file, because the check would otherwise look at
        // defaults and might pass by chance.
        ASSERT_TRUE(LoadFile(c.lines));
        c.check(p());
    }
}

// A file this station cannot have written is not read at all: the line that gives it away is
// named, and the settings keep their defaults.
TEST_F(ConfigFileTest, DamagedFilesAreRefusedAtTheirFirstBadLine) {
    struct Case {
        const char* legend;
        std::vector<std::string> lines;
        // The line the load has to name, counted from 1. For a file that ends too early it is the
        // first line not there: 11 after ten lines, 1 for an empty file.
        int line;
    };
    std::vector<std::string> truncated(kFixture.begin(), kFixture.begin() + 10);
    std::vector<std::string> shifted = kFixture;
    shifted.erase(shifted.begin() + 4);  // line 5 lost: every later line moves up
    std::string random = "\x8f\x13\xe2Z\x01\xff\x7f,,\"\x9c";
    const Case cases[] = {
        {"empty file", {}, 1},
        {"zero bytes", {std::string(600, '\0')}, 1},
        {"random bytes", {random, random, random}, 1},
        {"cut after line 10", truncated, 11},
        {"a lost line shifts the others", shifted, 5},
        {"a call without a position", FixtureWith(1, "X1TEST-3  @011200z"), 1},
        {"5000-character own line", FixtureWith(1, std::string(5000, 'A')), 1},
        {"map list line without a dot", FixtureWith(3, "MAPLISTUSA"), 3},
        {"letters where numbers go", FixtureWith(17, "fast,12slow"), 17},
        {"fewer fields than the line holds", FixtureWith(24, "95,-10"), 24},
        {"more fields than the line holds", FixtureWith(10, "0,0"), 10},
        {"unterminated quote", FixtureWith(6, "-1,\"9600,\"HFGW"), 6},
        {"quote never closed", FixtureWith(4, "\"COM2:"), 4},
        {"NUL bytes in a text", FixtureWith(25, std::string("\"WI\0DE\",43,\"SP\0CL\"", 19)), 25},
        {"the period line without a number", FixtureWith(8, "Max seconds"), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // Declared inside the loop so that the line and reason of one case cannot be taken for
        // those of the next.
        files::ConfigDamage damage;
        // The same steps as LoadFile, written out because the load is given a place to report the
        // damage.
        station.PutFile("\\CFIG843.ZOL", Crlf(c.lines));
        files::ApplyDefaults(p());
        files::ApplyCommandLine(p(), "");
        EXPECT_FALSE(files::LoadConfiguration(p(), &damage));
        EXPECT_EQ(damage.line, c.line) << damage.reason;
        EXPECT_FALSE(damage.reason.empty());
        EXPECT_EQ(p().maps.mapListExtension, "ZOL") << "nothing was read";
        EXPECT_EQ(p().tnc.AliasHf, "ECHO");
    }
}

TEST_F(ConfigFileTest, LinesEndedByLineFeedAloneReadTheSame) {
    std::string text;
    for (const auto& l : kFixture) text += l + "\n";
    station.PutFile("\\CFIG843.ZOL", text);
    files::ApplyCommandLine(p(), "");
    ASSERT_TRUE(files::LoadConfiguration(p()));
    EXPECT_EQ(p().tnc.AliasHf, "HFGW");
    EXPECT_FLOAT_EQ(p().maps.MapPresets[9].lat, -33.86f);
}

TEST_F(ConfigFileTest, MissingFileIsReportedOnlyByTheResult) {
    files::ApplyDefaults(p());
    files::ApplyCommandLine(p(), "");
    // No file was put on this station, so the load has nothing to open.
    EXPECT_FALSE(files::LoadConfiguration(p()));
    EXPECT_EQ(p().core.ErrorCount, 0);
    // Columns 61 to 80 of row 1 are where a failed write shows its message. substr counts from 0,
    // so 60 is column 61, and the 20 columns left must be blank.
    EXPECT_EQ(station.TextRow(1).substr(60), std::string(20, ' '));
}

TEST_F(ConfigFileTest, CommandLineChoosesTheFileAndTheStateLoad) {
    // The text after the slash becomes the extension, in capitals and cut to three characters, so
    // /MOBILE gives MOB. A lone /N, with or without blanks after it, is no extension but skips the
    // state load; /NEW is an ordinary extension. With /GPS /N the skip counts and the name stays
    // ZOL.
    struct Case {
        const char* commandLine;
        const char* fileName;
        bool skipState;
    };
    // clang-format off
    const Case cases[] = {
        {"",          "\\CFIG843.ZOL", false},
        {"/GPS",      "\\CFIG843.GPS", false},
        {"/gps",      "\\CFIG843.GPS", false},
        {"/WX",       "\\CFIG843.WX",  false},
        {"/MOBILE",   "\\CFIG843.MOB", false},
        {"/n",        "\\CFIG843.ZOL", true},
        {"/N  ",      "\\CFIG843.ZOL", true},
        {"/GPS /N",   "\\CFIG843.ZOL", true},
        {"/NEW",      "\\CFIG843.NEW", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("command line \"") + c.commandLine + "\"");
        // A new station per case, so that neither a file name nor a skip flag set by an earlier
        // command line can linger.
        Station fresh;
        files::ApplyDefaults(fresh.program());
        files::ApplyCommandLine(fresh.program(), c.commandLine);
        EXPECT_EQ(fresh.program().files.ConfigFileName, c.fileName);
        EXPECT_EQ(fresh.program().files.SkipStateLoad, c.skipState);
    }
}

TEST_F(ConfigFileTest, ChosenExtensionIsTheFileRead) {
    // The two files differ in the alias, ZOLGW here and HFGW in the fixture, so the alias read
    // afterwards tells which file was opened.
    station.PutFile("\\CFIG843.ZOL", Crlf(FixtureWith(6, "0,\"1200\",\"ZOLGW\"")));
    station.PutFile("\\CFIG843.GPS", Crlf(kFixture));
    files::ApplyDefaults(p());
    files::ApplyCommandLine(p(), "/GPS");
    ASSERT_TRUE(files::LoadConfiguration(p()));
    EXPECT_EQ(p().tnc.AliasHf, "HFGW");
}

TEST_F(ConfigFileTest, SetupSaveNamesTheFileFromTheAnswer) {
    struct Case {
        const char* commandLine;
        const char* answer;
        // The name built from an answer has its extension filled up to three columns, hence the
        // blank after WX and HF. The answer may come with or without the slash and in either case.
        const char* fileName;
    };
    // clang-format off
    const Case cases[] = {
        {"/GPS", "",       "\\CFIG843.ZOL"},  // the proposal is always ZOL
        {"",     "/WX",    "\\CFIG843.WX "},
        {"",     "mobile", "\\CFIG843.MOB"},
        {"/GPS", "hf",     "\\CFIG843.HF "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("after \"") + c.commandLine + "\" answer \"" + c.answer + "\"");
        Station fresh;
        // Both files are there because the command line of the case decides which one the load
        // opens.
        fresh.PutFile("\\CFIG843.GPS", Crlf(kFixture));
        fresh.PutFile("\\CFIG843.ZOL", Crlf(kFixture));
        files::ApplyDefaults(fresh.program());
        files::ApplyCommandLine(fresh.program(), c.commandLine);
        files::LoadConfiguration(fresh.program());
        // An empty answer is just ENTER and accepts the proposal, even when the station was
        // started with /GPS.
        fresh.Type(std::string(c.answer) + "\r");
        files::SaveConfiguration(fresh.program());
        auto saved = fresh.FileText(c.fileName);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->substr(0, 10), "X1TEST-3  ");
        // Saving also moves the current file name: a station started with /GPS and answered with
        // hf goes on with the HF name.
        EXPECT_EQ(fresh.program().files.ConfigFileName, c.fileName);
    }
}

TEST_F(ConfigFileTest, FileSavedUnderAnotherExtensionIsReadWithThatSwitch) {
    ASSERT_TRUE(LoadFile(kFixture));
    station.Type("/WX\r");
    files::SaveConfiguration(p());

    Station next;
    // The save names its file with a blank after WX while the /WX switch asks for the name without
    // it, so the bytes are put under the shorter name for the second station.
    next.PutFile("\\CFIG843.WX", *station.FileText("\\CFIG843.WX "));
    files::ApplyDefaults(next.program());
    files::ApplyCommandLine(next.program(), "/WX");
    ASSERT_TRUE(files::LoadConfiguration(next.program()));
    // The default would be ECHO, so HFGW can only have come from the saved file.
    EXPECT_EQ(next.program().tnc.AliasHf, "HFGW");
}

TEST_F(ConfigFileTest, WriteFaultsOnSave) {
    struct Case {
        const char* legend;
        platform::Fault fault;
        // Whether the file exists after the save: true when the write was tried again, false when
        // it was given up.
        bool written;
        const char* corner;  // what the error area at row 1, column 61 shows
    };
    const Case cases[] = {
        {"device glitch is tried again", platform::Fault::DeviceIo, true, "I/O-glitch-"},
        {"missing directory abandons the save", platform::Fault::PathNotFound, false,
         "ERROR! Check your Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        Station fresh;
        fresh.PutFile("\\CFIG843.ZOL", Crlf(kFixture));
        files::ApplyDefaults(fresh.program());
        files::ApplyCommandLine(fresh.program(), "");
        ASSERT_TRUE(files::LoadConfiguration(fresh.program()));
        // The file just loaded has to go, or its presence afterwards would say nothing about the
        // save.
        fresh.files().Remove("\\CFIG843.ZOL");
        // The fault hits one write, so a second attempt goes through. The glitch case depends on
        // this to end with a file written.
        fresh.files().FailNextWrite("\\CFIG843.ZOL", c.fault);
        fresh.Type("\r");
        files::SaveConfiguration(fresh.program());
        EXPECT_EQ(fresh.FileText("\\CFIG843.ZOL").has_value(), c.written);
        // Both cases count one error, including the one where the second attempt succeeds.
        EXPECT_EQ(fresh.program().core.ErrorCount, 1);
        // Compares just as many columns as the expected text has, so whatever follows it in the
        // row does not matter.
        EXPECT_EQ(fresh.TextRow(1).substr(60, std::string(c.corner).size()), c.corner);
    }
}

TEST_F(ConfigFileTest, SetupSaveIsRefusedAfterACaughtError) {
    ASSERT_TRUE(LoadFile(kFixture));
    station.files().Remove("\\CFIG843.ZOL");
    // Any save is preceded by a look at this field; with an error still recorded in it, no file is
    // written.
    p().core.LastError = 53;
    // The answer is queued all the same, so a missing file cannot be put down to a prompt that got
    // no keys.
    station.Type("\r");
    files::SaveConfiguration(p());
    EXPECT_FALSE(station.FileText("\\CFIG843.ZOL").has_value());
}

TEST_F(ConfigFileTest, FirstRunQuestionsBuildTheOwnStation) {
    // "ab" is too short and is asked again; the port set-up (single port, no TNC); then Zulu
    // clock, zone -8, daylight saving.
    station.Type("ab\rx1new\rS0\rZ-8\ry");
    // The questions cover only part of the settings; values such as the TNC input mode checked
    // below are in place before or after them without being typed.
    files::ApplyDefaults(p());
    files::NewUserSetup(p());
    Program& q = p();

    EXPECT_TRUE(q.core.PcClockZulu);
    EXPECT_EQ(q.core.TimeZone, -8);
    EXPECT_TRUE(q.core.DaylightSaving);
    // 14:30 local at -8 with daylight saving is 21:30 UTC.
    EXPECT_EQ(q.stations.lines[0].Str(),
              core::PadRight("X1NEW     @152130z0000.00N/00000.00W/NewUser", 80));
    // This record carries both times: 151430 is the local day and time, 152130z the same moment in
    // UTC.
    EXPECT_EQ(q.stations.OtherList[0].Str(), core::PadRight("X1NEW     151430 >152130zNONE", 80));
    EXPECT_EQ(q.ui.OwnerInfo,
              "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your "
              "phone\\");
    EXPECT_EQ(q.decode.WatchList, "R0IRE,Z5UDI");
    EXPECT_EQ(q.tnc.TncBaud, 4800);
    EXPECT_EQ(q.tnc.DeviceBaud, 4800);
    EXPECT_EQ(q.tnc.TncInputMode, "TNC");
    EXPECT_EQ(q.core.DisplayMode, " MP");
    EXPECT_EQ(q.maps.view.centreLat, 0);
    EXPECT_EQ(q.maps.view.centreLon, 0);
    EXPECT_EQ(q.maps.view.viewRange, 8192);
    EXPECT_TRUE(q.maps.DefaultMapFlag);
    EXPECT_TRUE(q.transmit.PendingQueryFlag);
}

TEST_F(ConfigFileTest, FirstRunCallIsUpperCasedAndFitsNineColumns) {
    struct Case {
        // Includes the ENTER keys, so one string can hold several attempts: x1 and q are too short
        // and are asked again, then x1abc is taken.
        const char* typed;
        const char* call;
    };
    // clang-format off
    const Case cases[] = {
        {"\r",                  "NOCALL   "},  // the proposal
        {"x1\rq\rx1abc\r",      "X1ABC    "},
        {"x1longcallsign\r",    "X1LONGCAL"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Station fresh;
        // Set before the questions run, because the proposed zone comes from this clock: -18000
        // seconds are -5 hours.
        fresh.clock().SetUtcOffsetSeconds(-5 * 3600);
        // The port set-up (single port, no TNC); local clock, the proposed zone (the clock's,
        // -5), no daylight saving.
        fresh.Type(std::string(c.typed) + "S0\rL\r\r");
        files::ApplyDefaults(fresh.program());
        files::NewUserSetup(fresh.program());
        const Program& q = fresh.program();
        // Columns count from 1 and both ends are included, so this is the nine-column call field
        // with its filling blanks. A longer call is cut: x1longcallsign leaves X1LONGCAL.
        EXPECT_EQ(q.stations.lines[0].Get({1, 9}), c.call);
        EXPECT_FALSE(q.core.PcClockZulu);
        EXPECT_EQ(q.core.TimeZone, -5);
        EXPECT_FALSE(q.core.DaylightSaving);
        // With daylight saving off the zone applies as it is: 14:30 plus 5 hours is 19:30.
        EXPECT_EQ(q.stations.lines[0].Get({11, 18}), "@151930z");
    }
}

TEST_F(ConfigFileTest, TheProposedTimeZoneIsTheComputersOwn) {
    struct Case {
        // The clock counts in seconds and the setting in hours, so 7200 here must be proposed as
        // 2.
        int offsetSeconds;
        float proposed;
        const char* stamp;  // 14:30 local in UTC
    };
    // The stamp is local time minus the offset: 14:30 less 2 hours is 12:30, and 14:30 plus 8
    // hours is 22:30. None of the offsets crosses midnight, so the day stays 15.
    const Case cases[] = {
        {0, 0, "@151430z"},
        {-5 * 3600, -5, "@151930z"},
        {2 * 3600, 2, "@151230z"},
        {-8 * 3600, -8, "@152230z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetSeconds);
        Station fresh;
        fresh.clock().SetUtcOffsetSeconds(c.offsetSeconds);
        // Single port without a TNC, local clock, ENTER at the time zone, no daylight saving.
        fresh.Type("x1abc\rS0\rL\r\r");
        files::ApplyDefaults(fresh.program());
        files::NewUserSetup(fresh.program());
        // ENTER alone was typed at the zone question, so this value is the proposal itself.
        EXPECT_FLOAT_EQ(fresh.program().core.TimeZone, c.proposed);
        EXPECT_EQ(fresh.program().stations.lines[0].Get({11, 18}), c.stamp);
    }
}

}  // namespace
