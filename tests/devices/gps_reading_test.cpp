// The own GPS on the second port as the main loop reads it: recordings of receivers replayed
// through a simulated receiver on the simulated clock, ours and (when the shared folder is there)
// those of real receivers of many makes, each moving the own station to a position its fixes
// hold; and a silent receiver, which must cost the loop one short reading cycle per read period.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/clock_texts.h"
#include "core/main_loop.h"
#include "core/program.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/memory_serial.h"
#include "platform/sim/simulated_gps.h"
#include "support/test_program.h"

namespace {

const std::string kOwnRecording =
    std::string(ZOLT_SOURCE_DIR) + "/tests/devices/data/drive-north-east.nmea";
const std::string kSharedRecordings = std::string(ZOLT_CORPUS_DIR) + "/../nmea";

// A station with a GPS on COM2 and nothing on COM1, read every 5 s.
class GpsStation {
public:
    // A receiver replaying a recording; an empty one is a receiver that never says anything.
    explicit GpsStation(const std::string& recording) {
        // A wait that never ends fails the test instead of hanging it.
        fakes.clock.LimitIdling(4 * 3600);
        auto owned = std::make_unique<platform::sim::SimulatedGps>(fakes.clock, recording);
        gps = owned.get();
        fakes.serial.Attach(2, std::move(owned), "gps");
        program = std::make_unique<Program>(fakes.platform);
        Program& p = *program;
        p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
        core::UpdateClockTexts(p);
        p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
        p.devices.GpsEnabled = true;
        p.tnc.DevicePortName = "COM2:";
        p.tnc.DeviceBaud = 4800;
        p.tnc.GpsReadPeriod = 5;
        p.devices.LastGoodFixTime = p.Now() - 5;
        p.core.NextDutyTime = p.Now();
        fakes.serial.Open(2, 4800);
    }
    Program& operator*() { return *program; }
    Program* operator->() { return program.get(); }
    std::string Own() const { return std::string(program->stations.lines[0].Trimmed()); }
    // The own position as read from the line: latitude with N/S, longitude with E/W.
    std::string OwnPosition() const {
        const auto& line = program->stations.lines[0];
        return line.Get({19, 26}) + line.Get({28, 36});
    }
    // Runs main-loop passes for this much program time; returns the longest pass.
    double Run(double seconds) {
        double end = core::RunSeconds(*program) + seconds;
        double longest = 0;
        while (core::RunSeconds(*program) < end) {
            double before = core::RunSeconds(*program);
            core::MainLoopPass(*program);
            longest = std::max(longest, core::RunSeconds(*program) - before);
        }
        return longest;
    }

    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 14, 0, 0, 0}};
    platform::sim::SimulatedGps* gps = nullptr;
    std::unique_ptr<Program> program;
};

std::string Field(const std::string& sentence, int wanted) {
    int field = 0;
    std::string text;
    for (char ch : sentence) {
        if (ch == ',' || ch == '*') {
            if (field == wanted) return text;
            ++field;
            text.clear();
            if (ch == '*') break;
        } else {
            text.push_back(ch);
        }
    }
    return field == wanted ? text : std::string();
}

// The positions the fixes of a recording hold, as a station line writes them: the first 7
// characters of the latitude and its N/S, the first 8 of the longitude and its E/W, from every
// GGA, GLL and RMC whose four position fields are there.
std::set<std::string> FixPositions(const std::string& recording) {
    std::set<std::string> positions;
    for (const std::string& raw : platform::SplitLines(recording)) {
        std::size_t dollar = raw.find('$');
        if (dollar == std::string::npos) continue;
        std::string sentence = raw.substr(dollar);
        if (sentence.size() < 7) continue;
        std::string kind = sentence.substr(3, 3);
        int first = kind == "GGA" ? 2 : kind == "GLL" ? 1 : kind == "RMC" ? 3 : 0;
        if (first == 0) continue;
        std::string lat = Field(sentence, first), ns = Field(sentence, first + 1);
        std::string lon = Field(sentence, first + 2), ew = Field(sentence, first + 3);
        if (lat.empty() || ns.empty() || lon.empty() || ew.empty()) continue;
        lat.resize(7, '0');
        lon.resize(8, '0');
        positions.insert(lat.substr(0, 7) + ns.substr(0, 1) + lon.substr(0, 8) + ew.substr(0, 1));
    }
    return positions;
}

// Replays a recording until all of it has been sent; the own position must then be one of its
// fixes (or still none, for a receiver that never had a position).
void Replay(const std::string& name, const std::string& recording) {
    SCOPED_TRACE(name);
    GpsStation station(recording);
    double longest = 0;
    for (int minute = 0; minute < 30 && !station.gps->Finished(); ++minute) {
        longest = std::max(longest, station.Run(60));
    }
    station.Run(5);
    ASSERT_TRUE(station.gps->Finished());
    EXPECT_LT(longest, 3.6) << "one reading cycle is at most its 3 s and a pause";
    std::set<std::string> fixes = FixPositions(recording);
    if (fixes.empty()) {
        EXPECT_EQ(station.OwnPosition(), "0000.00N00000.00W");
    } else {
        EXPECT_TRUE(fixes.count(station.OwnPosition()) == 1)
            << station.OwnPosition() << " is none of the recording's " << fixes.size() << " fixes";
        EXPECT_NE(station.Own().find("/ZOLT/"), std::string::npos) << station.Own();
    }
}

TEST(GpsReading, OurRecordedDriveMovesTheOwnStationOncePerReadPeriod) {
    std::string recording = testing_support::ReadHostFile(kOwnRecording);
    ASSERT_FALSE(recording.empty()) << kOwnRecording;
    GpsStation station(recording);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        station.Run(5);
        if (seen.empty() || seen.back() != station.OwnPosition()) {
            seen.push_back(station.OwnPosition());
        }
    }
    EXPECT_GE(seen.size(), 4u) << "a new position at each reading";
    EXPECT_EQ(station.OwnPosition().substr(0, 4), "3853");
    std::set<std::string> fixes = FixPositions(recording);
    EXPECT_TRUE(fixes.count(station.OwnPosition()) == 1) << station.OwnPosition();
    std::string own = station.Own();
    EXPECT_EQ(own.substr(37, 23), "045/030/ZOLT/good RMC/A") << own;
    EXPECT_FLOAT_EQ(station->devices.OwnHeading, 45);
}

TEST(GpsReading, EveryRecordingOfOurOwnAndOfRealReceiversGivesTheOwnPositionOfItsFixes) {
    Replay("drive-north-east.nmea", testing_support::ReadHostFile(kOwnRecording));
    if (!std::filesystem::is_directory(kSharedRecordings)) {
        GTEST_SKIP() << "no recordings of real receivers at " << kSharedRecordings;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSharedRecordings)) {
        if (entry.path().extension() == ".nmea") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), 10u);
    for (const auto& file : files) {
        Replay(file.filename().string(), testing_support::ReadHostFile(file.string()));
    }
    std::printf("replayed %zu recordings of real receivers\n", files.size());
}

TEST(GpsReading, ASilentReceiverCostsOneShortCycleEveryReadPeriodAndTheWindowStaysAlive) {
    GpsStation station("");
    int presentsBefore = station.fakes.display.Presents();
    double idledBefore = station.fakes.clock.IdledSeconds();
    double longest = station.Run(60);
    EXPECT_LT(longest, 3.6);
    EXPECT_GT(station.fakes.display.Presents() - presentsBefore, 100)
        << "the screen is shown while the cycle waits";
    EXPECT_GT(station.fakes.clock.IdledSeconds() - idledBefore, 59) << "waiting is idling";

    // The cycles: each starts with its notice, at most one per read period.
    int cycles = 0;
    GpsStation counted("");
    for (int pass = 0; core::RunSeconds(*counted) < 60; ++pass) {
        double before = core::RunSeconds(*counted);
        core::MainLoopPass(*counted);
        if (core::RunSeconds(*counted) - before > 2.9) ++cycles;
    }
    EXPECT_GE(cycles, 9);
    EXPECT_LE(cycles, 12) << "one cycle per 5 s read period, not one per pass";
}

}  // namespace
