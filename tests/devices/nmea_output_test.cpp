// What the NMEA side sends and keeps: sentences for a moving-map display with their checksums,
// the waypoint upload, the NMEA log, the DGPS relay, the satellite display and the GPS menus; and
// the corpus's packets that carry NMEA sentences, which must come out placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/station_table.h"
#include "decode/offline_decode.h"
#include "devices/nmea_gps.h"
#include "support/test_program.h"
#include "transmit/tnc_state.h"
#include "ui/ui_station.h"

namespace {

using Station = testing_support::TestStation;

// Checks what the NMEA code sends to a device, writes to its log and draws on the screen, by
// comparing the bytes and text rows the simulated station collects. Most tests hear a packet
// first, which puts a station into the table, and then call the output function or rely on the
// commit to do so. Taking the sent bytes empties the device, so each comparison covers just what
// was sent since the last one. The final test runs recorded traffic through the offline decoder
// and compares each position with the fields of its own sentence.
constexpr const char* kMovingRmc =
    "$GPRMC,225446,A,4916.45,N,12311.12,W,012.5,054.7,191194,020.3,E*68";

// The pieces of a text between the separators.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    // Empty pieces are kept, so comma fields hold their numbers even when a field is blank: "a,,b"
    // gives three pieces with b at index 2.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos;
         end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    // The remainder is added even when it is empty, so the result has at least one piece and
    // SentLines may call back() without a test.
    pieces.push_back(text.substr(start));
    return pieces;
}

// The lines a device received; a last line without its line end is marked.
std::vector<std::string> SentLines(const std::string& sent) {
    std::vector<std::string> lines = Split(sent, "\r\n");
    // Text that ends in a line end leaves an empty last piece, which is dropped; no output at all
    // gives an empty list. Otherwise the mark stays on the line and makes an exact comparison or
    // ChecksumHolds fail.
    if (lines.back().empty()) {
        lines.pop_back();
    } else {
        lines.back() += "<no line end>";
    }
    return lines;
}

// Whether "$body*hh" carries the checksum of its body.
bool ChecksumHolds(const std::string& sentence) {
    // The last star is the one in front of the checksum, and what follows it must be exactly the
    // two digits.
    std::size_t star = sentence.rfind('*');
    if (sentence.empty() || sentence[0] != '$' || star == std::string::npos) return false;
    unsigned sum = 0;
    // Starts behind the '$' and stops before the '*', as NMEA 0183 defines the sum. The cast keeps
    // a byte of 0x80 or more from being sign-extended, which would set bits above the low eight
    // and print more than two digits.
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return sentence.substr(star + 1) == hex;
}

// Gives each test a station with COM2 open and one heard station, W1ABC-9, that has a position, a
// course of 054 and a speed of 012. All output switches are still off while it is heard, so a test
// starts with nothing sent.
class NmeaOut : public ::testing::Test {
protected:
    NmeaOut() {
        p.tnc.DevicePortName = "COM2:";
        p.platform.serial.Open(2, 4800);
        station.Hear(std::string("W1ABC-9>ZORS:") + kMovingRmc);
        core::FindStation(p, "W1ABC-9");
        heard = p.core.CurrentStation;
    }
    Station station;
    // Refers into station, so it must be declared after it: members are initialised in the order
    // of their declaration.
    Program& p = station.program();
    int heard = -1;
};

// The caller passes the bare body; the '$', the star, the checksum and the line end are added. The
// trailing commas of the first body belong to the sum and must stay.
TEST(NmeaChecksum, IsTheExclusiveOrOfTheBodyInCapitalHex) {
    EXPECT_EQ(
        devices::NmeaSentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
    EXPECT_EQ(devices::NmeaSentence("GPGLL,4916.45,N,12311.12,W,225444,A"),
              "$GPGLL,4916.45,N,12311.12,W,225444,A*31\r\n");
}

// The values come from the station line and not from the sentence that was heard: the time is the
// clock's, the height is read from column 63 on and stays in feet with the unit F, and the VTG
// repeats the whole numbers 054 and 012.
TEST_F(NmeaOut, AStationGoesOutAsGgaGsaGsvAndVtgWithChecksums) {
    p.devices.NmeaOutput = true;
    p.stations.lines[static_cast<std::size_t>(heard)].Put(63, "/A=001234");
    devices::SendNmeaForStation(p, heard);
    std::vector<std::string> lines = SentLines(station.device().TakeSent());
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_TRUE(ChecksumHolds(line)) << line;
    // The clock shows 12:00:00 on the 22nd (time zone 0).
    EXPECT_EQ(lines[0].substr(0, lines[0].rfind('*')),
              "$GPGGA,120000,4916.45,N,12311.12,W,4,,,001234,F,,,,");
    EXPECT_EQ(lines[1].substr(0, 7), "$GPGSA,");
    EXPECT_EQ(lines[2].substr(0, 7), "$GPGSV,");
    EXPECT_EQ(lines[3].substr(0, lines[3].rfind('*')), "$GPVTG,054,T,,M,012,N,,K");
}

// Three conditions in turn: output switched on, a position present, and a course present. Without
// a course the VTG is left out but the other three sentences still go, and without a height its
// GGA field is blank in front of the F.
TEST_F(NmeaOut, OnlyWhenOutputIsOnAndTheStationHasAPositionAndACourse) {
    devices::SendNmeaForStation(p, heard);
    EXPECT_EQ(station.device().TakeSent(), "") << "no NMEA output device";

    p.devices.NmeaOutput = true;
    station.Hear("W2XYZ>ZORS:$GPGLL,4916.45,N,12311.12,W,225444,A*31");
    // A GLL is held as a pending fix. Until it is posted W2XYZ has no position in the table to
    // send.
    devices::PostPendingFix(p);
    core::FindStation(p, "W2XYZ");
    devices::SendNmeaForStation(p, p.core.CurrentStation);
    std::vector<std::string> lines = SentLines(station.device().TakeSent());
    ASSERT_EQ(lines.size(), 3u) << "GLL/NUL is no course: no VTG";
    EXPECT_EQ(lines[0].substr(0, lines[0].rfind('*')),
              "$GPGGA,120000,4916.45,N,12311.12,W,4,,,,F,,,,");

    devices::SendNmeaForStation(p, 0);
    EXPECT_EQ(station.device().TakeSent(), "") << "the own station has no position yet";
}

// Nothing calls SendNmeaForStation here; hearing the packet commits the station, and the commit
// sends it.
TEST_F(NmeaOut, WithOutputForAllEveryCommittedPositionIsSent) {
    p.devices.NmeaOutput = true;
    p.devices.NmeaOutputAll = true;
    station.Hear("W3DEF-9>ZORS:$GPRMC,225446,A,4000.00,N,07500.00,W,000,000,191194,,*68");
    std::vector<std::string> lines = SentLines(station.device().TakeSent());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 35), "$GPGGA,120000,4000.00,N,07500.00,W,");
}

// A name has room for six characters and keeps the end of the call, where the SSID is: W1ABC-9
// goes out as 1ABC-9, while N5ABC fits whole. The own station is not in the upload either; it has
// no position yet.
TEST_F(NmeaOut, WaypointsAreEveryStationButKilledOnesWithoutChecksums) {
    station.Hear("KB1XY-15>ZORS:$GPRMC,225446,A,4100.00,N,07300.00,W,000,000,191194,,*68");
    core::FindStation(p, "KB1XY-15");
    // The index is saved now because CurrentStation changes with later packets and lookups, and
    // the line is marked only after the next station has been heard.
    int killed = p.core.CurrentStation;
    station.Hear("N5ABC>ZORS:$GPRMC,225446,A,3000.00,N,09700.00,W,000,000,191194,,*68");
    // An underscore in the report type column is what marks a station as killed; its line and
    // position stay in the table.
    p.stations.lines[static_cast<std::size_t>(killed)].PutAt(core::ReportTypeColumn, '_');
    devices::UploadWaypoints(p);
    EXPECT_EQ(station.device().TakeSent(), "") << "only with a GPS on the port";
    EXPECT_EQ(core::TrimRight(station.TextRow(p.core.TextRows - 1)),
              "COMM port not activated for that device...");

    p.devices.GpsEnabled = true;
    devices::UploadWaypoints(p);
    EXPECT_EQ(station.device().TakeSent(),
              "$GPWPL,4916.45,N,12311.12,W,1ABC-9\r\n"
              "$GPWPL,3000.00,N,09700.00,W,N5ABC\r\n");
    EXPECT_NE(station.TextRow(p.core.TextRows - 1).find("waypoints not shown until after Pwr"),
              std::string::npos);
}

// The notice on the screen appears with the relay off as well. Passing the data on is tested with
// both DgpsRelay and GpsEnabled set, and the bytes must arrive exactly as heard, since an added
// line end would become part of the corrections.
TEST_F(NmeaOut, TheDgpsRelayHandsTheCorrectionsOnUnchanged) {
    const std::string data = "PSE1@@KBLlY?gXC~eV?@@@@@GO@";
    station.Hear("K1DGP>DGPS:" + data);
    EXPECT_EQ(station.TextRow(1).substr(60, 19), "DGPS ACTIVE ON FREQ");
    EXPECT_EQ(station.device().TakeSent(), "") << "the relay is off";

    p.devices.DgpsRelay = true;
    p.devices.GpsEnabled = true;
    station.Hear("K1DGP>DGPS,WIDE:" + data);
    EXPECT_EQ(station.device().TakeSent(), data) << "no line end is added";
}

// One function opens and closes the log, depending on NmeaLogOpen. The file name is made from the
// clock, 12:00 on the 22nd giving NMEA1200.22. If the file can't be created the log stays closed,
// so the next call tries to open it again.
TEST(NmeaLog, OpensANewFileLogsEachTakenSentenceOnceAndCloses) {
    Station station;
    Program& p = station.program();
    devices::ToggleNmeaLog(p);
    EXPECT_FALSE(p.devices.NmeaLogOpen) << "no LOGS directory";
    EXPECT_NE(station.TextRow(1).find("ERROR! Check your ZO"), std::string::npos)
        << station.TextRow(1);

    station.files().AddDirectory("LOGS");
    devices::ToggleNmeaLog(p);
    ASSERT_TRUE(p.devices.NmeaLogOpen);
    EXPECT_EQ(p.devices.NmeaLogName, "logs\\NMEA1200.22");
    EXPECT_EQ(station.TextRow(1).substr(11, 35), "OPENING NMEA FILE: logs\\NMEA1200.22");
    EXPECT_TRUE(station.files().Exists("logs\\NMEA1200.22"));

    // The order of these four matters. The GGA is only a pending fix, so the GSV after it is
    // skipped; the RMC is a complete fix, so the same GSV is then logged. Each log line is the
    // sender's call padded to nine characters, followed by the sentence.
    station.Hear("W1ABC-9>ZORS:$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    station.Hear("W5GSV>ZORS:$GPGSV,3,1,12,05,04,187,,08,11,078,29*75");
    station.Hear(std::string("W2XYZ>ZORS:") + kMovingRmc);
    station.Hear("W3AAA>ZORS:$GPGSV,3,1,12,05,04,187,,08,11,078,29*75");
    EXPECT_EQ(station.files().Read("logs\\NMEA1200.22").bytes,
              "W1ABC-9  $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
              "W2XYZ    " +
                  std::string(kMovingRmc) +
                  "\r\n"
                  "W3AAA    $GPGSV,3,1,12,05,04,187,,08,11,078,29*75\r\n")
        << "the GSV before a complete fix is not logged, the one after it is";

    devices::ToggleNmeaLog(p);
    EXPECT_FALSE(p.devices.NmeaLogOpen);
    EXPECT_EQ(station.TextRow(1).substr(11, 30), "CLOSING FILE logs\\NMEA1200.22 ");
    // Goes through the same decoding as before, so its absence from the file shows that closing
    // really stopped the log.
    station.Hear(std::string("W4BBB>ZORS:") + kMovingRmc);
    EXPECT_EQ(station.files().Read("logs\\NMEA1200.22").bytes.find("W4BBB"), std::string::npos);
}

class GpsMenuKeys : public ui::testing::UiStation {};

// The key that ends the satellite display is used up by it. The sentence choice is compared with 0
// to show that X was not also taken as a menu key.
TEST_F(GpsMenuKeys, PlotShowsTheSatellitesUntilAKeyAndModesNmealogTogglesTheLog) {
    Run("@GP");
    EXPECT_EQ(p.core.DisplayMode, "SATS");
    EXPECT_EQ(Row(2).substr(14, 13), "AZ-EL DISPLAY");
    Run("X");
    EXPECT_EQ(p.core.DisplayMode.substr(0, 3), " MP") << "the key ends the display: the map";
    EXPECT_EQ(p.devices.GpsSentenceChoice, 0) << "and does nothing else";

    // Without this directory the log can't be opened and the first toggle would leave the flag
    // false.
    station.files().AddDirectory("LOGS");
    Run("@GMN");
    EXPECT_TRUE(p.devices.NmeaLogOpen);
    Run("@GMN");
    EXPECT_FALSE(p.devices.NmeaLogOpen);
}

// The request stays set until an own fix answers it, and that fix clears it. Only minutes and
// seconds are taken: 104722 at a clock hour of 12 gives 12:47:22, so a clock in the wrong hour
// stays in the wrong hour.
TEST(GpsMenus, TimesyncSetsTheMinutesAndSecondsFromTheNextOwnFix) {
    Station station;
    Program& p = station.program();
    p.devices.TimeSyncRequested = true;  // SETUP GPS Timesync
    station.Hear(std::string("W1ABC-9>ZORS:") + kMovingRmc);
    EXPECT_TRUE(p.devices.TimeSyncRequested) << "another station's time is not ours";

    p.devices.SinglePortMode = devices::kSinglePortGps;
    station.Hear("$GPRMC,104722,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E*68");
    EXPECT_FALSE(p.devices.TimeSyncRequested);
    platform::DateTime now = station.clock().Now();
    EXPECT_EQ(now.hour, 12) << "the hour is the clock's own";
    EXPECT_EQ(now.minute, 47);
    EXPECT_GE(now.second, 22);
    EXPECT_LE(now.second, 24) << "the Morse OK takes its time";
    EXPECT_EQ(station.TextRow(1).substr(11, 29), "* PC now locked to GPS mins *");
}

// One port serves both devices and the DTR line chooses between them: low is the GPS, high is the
// TNC. The switch back must also throw away what the GPS has still sent, or the GSA behind the RMC
// would be read as TNC input.
TEST(SharedPortGps, AnOwnFixOnTheSharedPortReturnsItToTheTnc) {
    Station station;
    Program& p = station.program();
    p.tnc.HspMode = transmit::kHspByDtr;
    p.devices.SinglePortMode = devices::kSinglePortGps;
    // A last good fix 40 s ago makes a new reading due, so the short advance below switches the
    // port over.
    p.devices.LastGoodFixTime = p.Now() - 40;
    station.Advance(0.1);
    ASSERT_FALSE(p.platform.serial.Dtr(1)) << "switched to the GPS";
    station.FeedTnc(std::string(kMovingRmc) + "\r\n$GPGSA,A,3,02,07*00\r\n");
    station.Advance(0.3);
    EXPECT_TRUE(p.platform.serial.Dtr(1)) << "back on the TNC after the complete fix";
    EXPECT_EQ(station.StationLine(0).substr(18, 8), "4916.45N");
    EXPECT_EQ(station.TextRow(1).substr(60, 20), "Got complete RMC fix");
    EXPECT_EQ(p.platform.serial.BytesWaiting(1), 0u) << "the rest of the GPS burst is dropped";
}

// The first call, with 0 and no text, draws the empty picture; later calls with 1 add one sentence
// each. The sky is centred on x 160, y 100 with a radius of 90, so elevation 90 falls on the
// centre and elevation 0 at azimuth 90 on x 250. The checks look 3 pixels to the left of both
// points.
TEST(SatelliteDisplay, DrawsTheSkyAndTheSignalsAndShowsEachSentenceOnItsRow) {
    Station station;
    Program& p = station.program();
    devices::SatelliteDisplay(p, 0, {});
    EXPECT_EQ(p.core.DisplayMode, "SATS");
    EXPECT_EQ(station.TextRow(2).substr(14, 13), "AZ-EL DISPLAY");
    EXPECT_EQ(station.TextRow(2).substr(59, 6), "SIGNAL");
    EXPECT_EQ(station.TextRow(24).substr(1, 36), "ZOLT is suspended.  Any KEY to exit.");
    EXPECT_EQ(p.screen.Point(160 + 90, 100), 15) << "the horizon ring";
    EXPECT_EQ(p.screen.Point(400, 100), 7) << "the 30 signal level";

    // Satellite 12 at elevation 90 is in the middle; satellite 5 at 0 on the horizon due east,
    // with a signal of 30: a bar up to level 30 at x 392.
    devices::SatelliteDisplay(p, 1, "$GPGSV,1,1,02,12,90,000,,05,00,090,30*70");
    // (The numbers are printed over the marks' right halves.)
    EXPECT_EQ(p.screen.Point(157, 100), 14) << "no signal: a yellow mark";
    EXPECT_EQ(p.screen.Point(247, 100), 12) << "with signal: a red mark";
    // Two pixels inside the bar that starts at x 392. The level of 30 is at y 100, so y 150 is
    // within the bar and y 95 just above its top.
    EXPECT_EQ(p.screen.Point(394, 150), 12);
    EXPECT_EQ(p.screen.Point(394, 95), 0) << "the bar ends at its signal";
    // The satellite number stands upright under its bar, one digit to a row. Column 49 is x 392
    // divided by the 8 pixels of a character.
    EXPECT_EQ(station.TextRow(26).substr(49, 1), "0");
    EXPECT_EQ(station.TextRow(27).substr(49, 1), "5");
    EXPECT_EQ(station.TextRow(35).substr(0, 20), "$GPGSV,1,1,02,12,90,");

    // The leading line feed must not take up the first column. A GGA has row 34 to itself, and the
    // GSVs change between rows 35 and 36.
    devices::SatelliteDisplay(p, 1, "\n$GPGGA,123519,4807.038,N,01131.000,E,1,08");
    EXPECT_EQ(station.TextRow(34).substr(0, 13), "$GPGGA,123519");
    devices::SatelliteDisplay(p, 1, "$GPGSV,1,1,01,07,45,180,20*70");
    EXPECT_EQ(station.TextRow(36).substr(0, 13), "$GPGSV,1,1,01") << "GSV rows alternate";

    devices::CloseSatelliteDisplay(p);
    EXPECT_NE(p.core.DisplayMode, "SATS");
}

// A packet counts only if it was tagged RMC or GGA and its time, position and raw* mark come out
// right. Lines that carry no such sentence, or lack a position field, are passed over.
TEST(CorpusNmea, PacketsCarryingSentencesArePlacedWhereTheirFixesSay) {
    int placed = 0;
    for (const std::string& name : testing_support::CorpusFiles()) {
        std::string text = testing_support::ReadCorpusFile(name);
        if (text.empty()) continue;
        // A fresh station for each file keeps the table of one recording from influencing the
        // next.
        Station station;
        Program& p = station.program();
        decode::PrepareOfflineDecoding(p);
        for (const std::string& line : platform::SplitLines(text)) {
            // Lines that are not checked are decoded too, so the station table builds up as it
            // would on the air.
            decode::DecodeOutcome outcome = decode::OfflineDecode(p, line);
            std::size_t at = line.find(":$GP");
            if (at == std::string::npos || (outcome.tag != "RMC:" && outcome.tag != "GGA:")) {
                continue;
            }
            SCOPED_TRACE(line);
            // The position fields of the sentence, as the station line keeps them.
            std::string sentence = line.substr(at + 1);
            // Index 0 is the sentence name and 1 the time. An RMC has its status at 2, which moves
            // the latitude to 3.
            int first = outcome.tag == "RMC:" ? 3 : 2;
            std::vector<std::string> fields = Split(sentence, ",");
            // The size test comes first so that the reads up to index first + 3 stay inside the
            // list.
            if (static_cast<int>(fields.size()) < first + 4 || fields[first].empty() ||
                fields[first + 2].empty()) {
                continue;
            }
            std::string lat = fields[first].substr(0, 7) + fields[first + 1].substr(0, 1);
            std::string lon = fields[first + 2].substr(0, 8) + fields[first + 3].substr(0, 1);
            // The raw* mark ends at index 48, the furthest one read below.
            ASSERT_GE(outcome.stationLine.size(), 49u);
            EXPECT_EQ(outcome.stationLine.substr(18, 8), lat);
            EXPECT_EQ(outcome.stationLine.substr(27, 9), lon);
            EXPECT_EQ(outcome.stationLine.substr(44, 5), "/raw*");
            if (fields[1].empty()) {
                EXPECT_EQ(outcome.stationLine.substr(10, 8), "*******/");
            } else {
                EXPECT_EQ(outcome.stationLine[10], '/');
            }
            ++placed;
        }
    }
    if (placed == 0) GTEST_SKIP() << "no traffic corpus at " << ZOLT_CORPUS_DIR;
    // Packets that lose their tag are skipped above without failing; this lower bound is what
    // makes such a loss show.
    EXPECT_GE(placed, 360) << "the corpus holds about 370 such packets";
}

}  // namespace
