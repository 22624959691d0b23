#pragma once
// A configured station for the transmit tests: the settings at their defaults (the standard
// path table among them), the own station N0DEMO at 39°00' N 77°00' W with a status text, the
// TNC on COM1 and the simulated clock at 14:00 on 15 May 2024 (or a start the test gives).
// Start() puts the simulated TNC on COM1 in converse mode with the normal path, as the start-up
// leaves it, and schedules the first status and position reports the way start-up does.
#include <string>
#include <vector>

#include "core/clock_texts.h"
#include "core/main_loop.h"
#include "files/settings_table.h"
#include "transmit/tnc_control.h"
#include "transmit/tnc_fixture.h"

namespace transmit::testing {

class TransmitStation : public TncStation {
protected:
    TransmitStation() {
        files::ApplySettingDefaults(p);
        p.stations.lines[0] = core::StationLine("N0DEMO    @151400z3900.00N/07700.00W-Home");
        p.stations.OtherList[0] = core::ListLine("N0DEMO    151400 >151400zOn the air");
        p.tnc.TncPresent = true;
        p.tnc.TncPortName = "COM1:";
        p.tnc.TelNoticeSeen = true;
        p.core.DisplayMode = " MP";
        p.maps.view.centreLat = 39.0f;
        p.maps.view.centreLon = 77.0f;
        p.maps.view.cursorLat = 39.0f;
        p.maps.view.cursorLon = 77.0f;
        p.maps.view.viewRange = 64;
        p.random.Seed(12345);
        core::UpdateClockTexts(p);
    }

    // The simulated TNC, initialised with the normal path; the first status report is due 8 s
    // from now and the first position 2 s from now.
    platform::sim::SimulatedTnc& Start(platform::sim::SimulatedTncOptions options = {}) {
        auto& sim = UseSimulatedTnc("", std::move(options));
        p.tnc.TncPath = p.tnc.PendingPath = p.tnc.DigiPath;
        InitializeTnc(p, 0);
        p.transmit.NextStatusTime = p.Now() + 8;
        p.transmit.NextPositionTime = p.Now() + 2;
        p.core.NextDutyTime = p.Now();
        transcriptStart = sim.Transcript().size();
        return sim;
    }

    // Runs main-loop passes for this much program time.
    void Advance(double seconds) {
        double end = Now() + seconds;
        while (Now() < end) core::MainLoopPass(p);
    }

    // The frames the TNC transmitted since Start, as "SECONDS PATH: TEXT" with the path's
    // elements joined by commas.
    std::vector<platform::sim::TransmittedFrame> FramesSent() const { return tnc->Frames(); }
    std::vector<std::string> FrameTexts() const {
        std::vector<std::string> out;
        for (const auto& f : tnc->Frames()) out.push_back(f.text);
        return out;
    }
    // Transcript lines (without times) since Start.
    std::vector<std::string> SentSinceStart() const {
        std::vector<std::string> all = Sent();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(transcriptStart, all.size())),
                all.end()};
    }

    std::size_t transcriptStart = 0;
};

inline std::string JoinPath(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& element : path) out += (out.empty() ? "" : ",") + element;
    return out;
}

}  // namespace transmit::testing
