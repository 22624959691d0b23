// The demonstration a new user sees: the bundled data tree and its demo feed on the simulated
// TNC, half an hour of it on the simulated clock, on a day other than any the feed was written
// for and with a call of the user's own. What the operator must see: fresh, labelled stations,
// each moving station drawn once where it is now, the feed's messages, and an acknowledgement
// of a message sent to one of the feed's stations.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "core/main_loop.h"
#include "core/program.h"
#include "core/startup.h"
#include "core/station_table.h"
#include "core/waiting.h"
#include "files/config_file.h"
#include "files/settings_table.h"
#include "platform/fake/fake_platform.h"
#include "platform/linux/host_files.h"
#include "platform/sim/simulated_tnc.h"

namespace {

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        // 7 March, 13:00 local, five hours behind UTC: 071800z.
        clock.SetUtcOffsetSeconds(-5 * 3600);
        // A wait that never ends fails the test instead of hanging it.
        clock.LimitIdling(4 * 3600);
        platform::HostFiles bundled(std::string(ZOLT_SOURCE_DIR) + "/data");
        for (const char* pattern : {"MAPS\\*.*", "MAPLISTS\\*.*", "SYSTEM\\*.*", "DEMO.FED"}) {
            for (const std::string& name : bundled.List(pattern)) {
                files.AddFile(name, bundled.Read(name).bytes);
            }
        }
        files.AddDirectory("BAKS");
        auto feed = platform::sim::MakeSimulatedTnc(clock, *files.Contents("DEMO.FED"));
        tnc = feed.get();
        fakes.serial.Attach(1, std::move(feed), "sim:DEMO.FED");

        p.options.runForSeconds = 7200;
    }

    // A station configured as the first-run questions leave it, started again.
    void StartConfigured() {
        files::ApplyDefaults(p);
        p.stations.lines[0] = core::StationLine("X1DEMO    @071800z3900.00N/07700.00W-Home");
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        p.tnc.TncBaud = 4800;
        p.tnc.TelNoticeSeen = true;
        p.core.TimeZone = -5;
        p.maps.view.centreLat = 39.2f;
        p.maps.view.centreLon = 76.9f;
        p.maps.view.viewRange = 64;
        files.Write("\\CFIG843.ZOL", platform::JoinLines(files::ConfigurationLines(p)));
        core::StartUp(p);
    }

    void Advance(double seconds) {
        double end = core::RunSeconds(p) + seconds;
        while (core::RunSeconds(p) < end) core::MainLoopPass(p);
    }

    const core::StationLine* Station(std::string_view call) {
        core::FindStation(p, call);
        int i = p.core.CurrentStation;
        const auto& lines = std::as_const(p.stations.lines);
        return i > 0 ? &lines[static_cast<std::size_t>(i)] : nullptr;
    }

    // How often a text shows on the map, above the message area and the bottom rows (where
    // the last report and the messages are shown).
    int OnTheMap(std::string_view text) {
        int n = 0;
        for (int row = 2; row <= p.core.TextRows - 10; ++row) {
            std::string shown = p.screen.TextRowOfPage(p.screen.ShownPage(), row);
            for (std::size_t at = shown.find(text); at != std::string::npos;
                 at = shown.find(text, at + 1)) {
                ++n;
            }
        }
        return n;
    }

    platform::FakePlatform fakes{platform::DateTime{2026, 3, 7, 13, 0, 0, 0}};
    platform::SimulatedClock& clock = fakes.clock;
    platform::MemoryFiles& files = fakes.files;
    Program p{fakes.platform};
    platform::sim::SimulatedTnc* tnc = nullptr;
};

TEST_F(Demo, HalfAnHourOfTheFeedShowsFreshStationsEachOnceAndAnswersMessages) {
    StartConfigured();
    // Nothing was heard before the TNC was initialised: the digipeater's first report, 20 s
    // into the feed, comes 20 s after the start.
    Advance(15);
    EXPECT_EQ(Station("W1ZRD"), nullptr);
    Advance(10);
    ASSERT_NE(Station("W1ZRD"), nullptr);

    // A message to one of the feed's stations.
    auto& m = p.messaging;
    m.OutgoingLines[1] = "To W1BQD    :Checking in tonight{10";
    m.OutgoingCount = 1;
    m.MsgNextTime[1] = p.Now() - 1;
    m.MsgInterval[1] = 8;

    Advance(30 * 60);
    EXPECT_EQ(m.OutgoingLines[1].substr(12, 6), "*ACK* ") << m.OutgoingLines[1];

    for (const char* mobile : {"KC0QJX", "KC0MWL", "N0JPZ", "W1GVY"}) {
        SCOPED_TRACE(mobile);
        const core::StationLine* line = Station(mobile);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Get({12, 13}), "07") << "stamped with the day it was heard";
        EXPECT_EQ(OnTheMap(mobile), 1) << "labelled, and drawn once";
    }
    // The feed's messages came to the call the station runs as.
    bool toUs = false;
    for (int i = 1; i <= m.IncomingCount; ++i) {
        toUs = toUs ||
               m.IncomingLines[static_cast<std::size_t>(i)].find("check in") != std::string::npos;
    }
    EXPECT_TRUE(toUs);
}

}  // namespace
