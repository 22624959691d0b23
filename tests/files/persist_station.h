#pragma once
// A station for the persistence tests: its configuration file in the data tree (a call, the TNC
// on COM1, a view near 39° N 77° W, the world map) so that it can go through start-up, on a
// data tree of its own or one it shares with another station.
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/station_table.h"
#include "files/config_file.h"
#include "files/settings_table.h"
#include "platform/file_system.h"
#include "support/test_program.h"

namespace files_test {

class PersistStation {
public:
    explicit PersistStation(std::string_view call = "N0CALL",
                            platform::MemoryFiles* shared = nullptr)
        : t(Options(call, shared)) {
        Program& p = t.program();
        p.options.runForSeconds = 36000;
        p.maps.view.centreLat = 39.0f;
        p.maps.view.centreLon = 77.0f;
        p.maps.view.viewRange = 64;
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        p.tnc.TelNoticeSeen = true;
        std::string own = core::PadRight(call, 10) + "221200 >on the air";
        p.stations.OtherList[0].Assign(own);
        t.files().AddDirectory("BAKS");
        t.files().AddDirectory("HSTS");
        t.files().AddDirectory("LOGS");
        t.InstallWorldMap();
    }

    // Writes the configuration file the command line chooses from the current settings (unless
    // the test wrote it) and runs start-up with that command line.
    void Start(std::string_view commandLine = "") {
        Program& p = t.program();
        p.options.commandLine = std::string(commandLine);
        files::ApplyCommandLine(p, commandLine);
        if (!t.files().Exists(p.files.ConfigFileName)) {
            t.files().Write(p.files.ConfigFileName,
                            platform::JoinLines(files::ConfigurationLines(p)));
        }
        t.StartUp();
        t.SentToTnc();
        p.transmit.XmtEnabled = false;
    }

    // Hears a station at a position ("3903.50N/07701.75W").
    void HearAt(std::string_view call, std::string_view position) {
        t.Hear(std::string(call) + ">ZOL844,WIDE1-1:!" + std::string(position) + "-moving");
    }

    Program& p() { return t.program(); }
    testing_support::TestStation t;

private:
    static testing_support::TestStationOptions Options(std::string_view call,
                                                       platform::MemoryFiles* shared) {
        testing_support::TestStationOptions o;
        o.ownCall = std::string(call);
        o.sharedFiles = shared;
        return o;
    }
};

}  // namespace files_test
