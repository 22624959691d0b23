#pragma once
// A station on fakes whose TNC is an emulated one (KISS, a line server) on a real network link:
// N0DEMO at 39° N 77° W with the map there at range 64, the settings at their defaults and the
// INIT file of the data tree. Attach() puts the device on COM1, opens it and initialises the TNC
// as start-up does; nothing falls due by itself afterwards, so what goes out is what the test
// asks for. The station runs on its simulated clock; RunUntil lets real time pass between its
// steps for the network and the peer.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/station_table.h"
#include "files/settings_table.h"
#include "support/test_program.h"
#include "transmit/tnc_control.h"

namespace transmit::testing {

struct EmulatedTncStation {
    testing_support::TestStation station{{.ownCall = "N0DEMO"}};
    Program& p = station.program();

    EmulatedTncStation() {
        files::ApplySettingDefaults(p);
        p.stations.lines[0] = core::StationLine("N0DEMO    @221200z3900.00N/07700.00W-Home");
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        p.tnc.TelNoticeSeen = true;
        p.core.DisplayMode = " MP";
        p.maps.view.centreLat = p.maps.view.cursorLat = 39.0f;
        p.maps.view.centreLon = p.maps.view.cursorLon = 77.0f;
        p.maps.view.viewRange = 64;
        station.files().AddFile("SYSTEM/INITTAPR.TNC",
                                testing_support::ReadHostFile(std::string(ZOLT_SOURCE_DIR) +
                                                              "/data/SYSTEM/INITTAPR.TNC"));
    }

    void Attach(std::unique_ptr<platform::SerialDevice> device, std::string description) {
        auto& serial = p.platform.serial;
        serial.Attach(1, std::move(device), std::move(description));
        serial.Open(1, 4800);
        p.tnc.TncPath = p.tnc.PendingPath = p.tnc.DigiPath;
        InitializeTnc(p, 1);
        FlushTncInput(p);  // as start-up does: the answers to the initialisation are not traffic
        p.transmit.NextStatusTime = p.transmit.NextPositionTime = p.Now() + 100000;
    }

    // Runs the station until done() or the real time is up; false when it is up.
    template <class Done>
    bool RunUntil(Done done, double realSeconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            station.Advance(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

}  // namespace transmit::testing
