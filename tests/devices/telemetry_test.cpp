// The telemetry page: the field reader, the default columns, definitions heard from any station
// (names, units, equations, bit senses, the project title), the own outgoing definitions, the
// in-place redraw for a new line, and real traffic.
#include <gtest/gtest.h>

#include <string>

#include "devices/telemetry.h"
#include "platform/file_system.h"
#include "support/test_program.h"

namespace {

using devices::SplitField;

// Tests the comma field reader on its own, then the telemetry page from end to end: packets and
// definition messages go in through Hear, ShowTelemetry draws the page, and the text rows are read
// back. Row 2 carries the title, rows 4 and 5 the names and units, and the packets start at row 7.
// The display mode ties the calls together: ShowTelemetry sets it to TLM, and while it stays so,
// hearing a packet redraws the table without another call.
TEST(SplitField, FieldsUpToEachCommaAndAMessageNumberCut) {
    struct Case {
        const char* legend;
        const char* text;
        std::vector<std::string> fields;  // then the reader gives empty fields
    } cases[] = {
        {"plain list", "a,bc,,d", {"a", "bc", "", "d"}},
        {"message number at the end", "Volts,Amps{12", {"Volts", "Amps"}},
        {"a brace further in is text", "Ti{tle,long name here", {"Ti{tle", "long name here"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        // The cursor counts from 1 and SplitField moves it on, so the calls must share one
        // variable and run in order. In "a,bc,,d" the third call returns the empty field between
        // the two commas and the fourth still finds "d".
        int cursor = 1;
        for (const std::string& expected : c.fields)
            EXPECT_EQ(SplitField(c.text, cursor), expected);
        // An empty result can be an empty field or the end of the text. The second call past the
        // end checks that the reader stays there.
        EXPECT_EQ(SplitField(c.text, cursor), "");
        EXPECT_EQ(SplitField(c.text, cursor), "");
    }
}

// GoogleTest builds a new fixture for each test, so packets, definitions and the display mode do
// not carry over.
class TelemetryPage : public ::testing::Test {
protected:
    // A mode other than TLM, so packets heard before ShowTelemetry do not draw the table.
    TelemetryPage() { p.core.DisplayMode = " MP"; }
    testing_support::TestStation station;
    // Bound to the station above, so it must stay declared after it: members are initialised in
    // order of declaration.
    Program& p = station.program();
    std::string Row(int row) { return station.TextRow(row); }
};

TEST_F(TelemetryPage, WithoutDefinitionsTheDefaultsNameTheColumns) {
    station.Hear("N0ABC>ZOL844:T#005,199,000,255,073,123,01101001");
    devices::ShowTelemetry(p, true);
    EXPECT_EQ(p.core.DisplayMode, "TLM");
    EXPECT_EQ(Row(2).substr(2, 40), " ZOLT TELEMETRY FOR the ZOLT Kwx-Encoder");
    EXPECT_EQ(Row(4),
              "CALL   SER TIME Battery DIGI>1 Temp  Rate  AD-4 Bit 1 Bit2 Bit Bit Bit X  Y  Z  ");
    // The 16 characters skipped belong to call, serial and time. The five analog units take 8 + 7
    // + 6 + 6 + 5 = 32 characters, and the bits have no default units, which leaves 32 blanks up
    // to column 80.
    EXPECT_EQ(Row(5).substr(16), ".1volts SSID=0 Deg F Pot   unit " + std::string(32, ' '));
    EXPECT_EQ(Row(6).substr(0, 31), "------ --- ---- ------- ------ ");
    // The first channel is the raw value under "Battery" (a 0, b 1, c 0); a bit equal to its
    // sense (1) shows the bit's name, a 0 shows dots.
    EXPECT_EQ(Row(7),
              "N0ABC  005 1200  199     0      255   73    123 ...   Bit2 Bit ... Bit ......Z  ");
}

TEST_F(TelemetryPage, DefinitionsFromOneStationApplyToAll) {
    station.Hear("W1XYZ>ZOL844::W1XYZ    :PARM.Volts,Temp,Pres,A4,A5,Door,Light,B3,B4,B5,B6,B7,B8");
    station.Hear("W1XYZ>ZOL844::W1XYZ    :UNIT.V,degC,hPa,x,y,open,on,a,b,c,d,e,f");
    // Three coefficients a, b, c for each of the five channels, applied as a x^2 + b x + c.
    // Channels 4 and 5 have 0,1,0 and so keep their raw values.
    station.Hear("W1XYZ>ZOL844::W1XYZ    :EQNS.0,0.1,0,0,0.5,-20,0.01,0,0,0,1,0,0,1,0");
    station.Hear("W1XYZ>ZOL844::W1XYZ    :BITS.10000000,Test board{5");
    station.Hear("W1XYZ>ZOL844:T#001,120,050,010,000,000,10000000");
    // This station sends no definitions, yet its row is drawn with those heard from W1XYZ.
    station.Hear("K2ABC>ZOL844:T#002,100,060,020,000,000,00000000");
    devices::ShowTelemetry(p, true);
    EXPECT_EQ(Row(2).substr(2, 30), " ZOLT TELEMETRY FOR Test board")
        << "the message number is cut";
    EXPECT_EQ(Row(4).substr(16, 30), "Volts   Temp   Pres  A4    A5 ");
    EXPECT_EQ(Row(5).substr(16, 20), "V       degC   hPa  ");
    // Newest first. 0.1 x 100 = 10; 0.5 x 60 - 20 = 10; 0.01 x 20^2 = 4. The first bit's sense
    // is 1, the others' 0: a 0 bit shows the name of bits 2 to 8.
    EXPECT_EQ(Row(7).substr(0, 47), "K2ABC  002 1200  10      10     4     0     0  ");
    EXPECT_EQ(Row(7).substr(47), " ...   LightB3  B4  B5  B6 B7 B8 ");
    // 0.1 x 120 = 12; 0.5 x 50 - 20 = 5; 0.01 x 10^2 = 1.
    EXPECT_EQ(Row(8).substr(0, 47), "W1XYZ  001 1200  12      5      1     0     0  ");
    // Bit 1 is 1 and equals its sense, so Door shows here where the row above has dots.
    EXPECT_EQ(Row(8).substr(47), " Door  LightB3  B4  B5  B6 B7 B8 ");
}

TEST_F(TelemetryPage, TheOwnOutgoingDefinitionsComeLast) {
    station.Hear("W1XYZ>ZOL844::W1XYZ    :PARM.Volts,Temp");
    auto& m = p.messaging;
    m.OutgoingLines[1] = "To N0CALL   :PARM.Mine,Ours{3";
    // Outgoing slots count from 1, and the count has to cover the slot filled above.
    m.OutgoingCount = 1;
    devices::ShowTelemetry(p, true);
    // The heard Volts and Temp are overwritten because the own definitions are applied after them.
    EXPECT_EQ(Row(4).substr(16, 15), "Mine    Ours   ");
}

TEST_F(TelemetryPage, ANewLineRedrawsTheShownTableInPlace) {
    station.Hear("N0ABC>ZOL844:T#005,199,000,255,073,123,01101001");
    devices::ShowTelemetry(p, true);
    station.clock().Advance(10);  // not a duplicate
    station.Hear("N0ABC>ZOL844:T#006,150,000,255,073,123,01101001");
    EXPECT_EQ(Row(7).substr(0, 20), "N0ABC  006 1200  150");
    EXPECT_EQ(Row(8).substr(0, 20), "N0ABC  005 1200  199");
    EXPECT_EQ(Row(4).substr(0, 23), "CALL   SER TIME Battery");

    // Assigning the mode leaves the screen as it is, so the old rows remain to compare with. Had
    // serial 007 been drawn, it would stand in row 7.
    p.core.DisplayMode = " MP";
    station.clock().Advance(10);
    station.Hear("N0ABC>ZOL844:T#007,100,000,255,073,123,01101001");
    EXPECT_EQ(Row(7).substr(0, 20), "N0ABC  006 1200  150") << "not while another page is shown";
}

TEST_F(TelemetryPage, ThePageHoldsAListPageOfTheNewestLines) {
    for (int k = 0; k < 50; ++k) {
        std::string serial = std::to_string(100 + k);
        station.Hear("N" + std::to_string(k) + "ABC>ZOL844:T#" + serial +
                     ",001,002,003,004,005,00000000");
    }
    devices::ShowTelemetry(p, true);
    int rows = p.core.TextRows;
    // Rows 7 on: ListPageSize (rows - 9) + 1 lines, newest first.
    EXPECT_EQ(Row(7).substr(0, 10), "N49ABC 149");
    // N15 comes 34 lines after N49, so rows - 9 is 34 and the literal holds for a screen of 43
    // text rows. Another height needs another call and serial here.
    EXPECT_EQ(Row(7 + rows - 9).substr(0, 10), "N15ABC 115");
    // The 15 older lines, N14 down to N0, must not run on below the page.
    EXPECT_EQ(Row(7 + rows - 8).substr(0, 10), "          ");
}

// Real telemetry: values with decimals are read whole; the corpus's own definitions take over
// from the defaults once heard.
TEST(TelemetryCorpus, RealTelemetryWithAndWithoutDefinitions) {
    std::string text = testing_support::ReadCorpusFile("rf-monitor.txt");
    std::string feed = testing_support::ReadCorpusFile("internet-feed.txt");
    if (text.empty() || feed.empty()) GTEST_SKIP() << "the corpus (../shared/corpus) is not here";
    auto linesWith = [](const std::string& all, std::string_view what) {
        std::vector<std::string> out;
        for (std::string& line : platform::SplitLines(all)) {
            if (line.find(what) != std::string::npos) out.push_back(std::move(line));
        }
        return out;
    };

    testing_support::TestStation station;
    Program& p = station.program();
    int shown = 0;
    for (const std::string& line : linesWith(text, ":T#")) station.Hear(line);
    for (int i = 1; i <= p.decode.LogCount; ++i) {
        // Columns 18 and 19 of a log line hold the start of the packet text, so this counts the
        // telemetry that reached the log, not the lines fed in.
        if (p.decode.LogList[static_cast<std::size_t>(i)].GetView({18, 19}) == "T#") ++shown;
    }
    ASSERT_GT(shown, 5);
    devices::ShowTelemetry(p, true);
    EXPECT_EQ(station.TextRow(4).substr(16, 8), "Battery ");
    EXPECT_NE(station.TextRow(7).substr(0, 6), "      ");

    // A line with decimals: "T#474,35.1,0.0,161.0,3.0,0.0,00000000".
    auto decimals = linesWith(feed, ":T#474,35.1,0.0,161.0,3.0");
    // Calling front() on an empty vector is undefined, so this check must be a fatal one and come
    // first.
    ASSERT_FALSE(decimals.empty());
    station.Hear(decimals.front());
    devices::ShowTelemetry(p, true);
    std::string newest = station.TextRow(7);
    EXPECT_EQ(newest.substr(0, 10), "OZ5DIQ 474");
    // 35.1 keeps its fraction, while 0.0, 161.0 and 3.0 are printed as 0, 161 and 3.
    EXPECT_EQ(newest.substr(15, 32), "  35.1    0      161   3     0  ");

    // The station's own definitions, as heard on the air.
    auto parm = linesWith(text, ":N6ACK-11 :PARM.Vin,Rx1h");
    auto bits = linesWith(text, ":N6ACK-11 :BITS.11111111,WX3in1Plus20");
    ASSERT_FALSE(parm.empty());
    ASSERT_FALSE(bits.empty());
    station.Hear(parm.front());
    station.Hear(bits.front());
    devices::ShowTelemetry(p, true);
    EXPECT_EQ(station.TextRow(2).substr(2, 42), " ZOLT TELEMETRY FOR WX3in1Plus20 Telemetry");
    // Names and title come from separate messages, so both had to be heard before this redraw.
    EXPECT_EQ(station.TextRow(4).substr(16, 27), "Vin     Rx1h   Dg1h  Eff1h ");
}

}  // namespace
