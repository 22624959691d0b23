// libFuzzer target for the state file: every input is a state file (it may come from another
// machine through the network directory) loaded by a fresh station on the fake platform, saved
// again and loaded back. The first byte chooses how it meets the station: a table already holding
// stations, a file that names this station as its saver, and a load that adds instead of
// replacing.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/clock_texts.h"
#include "core/program.h"
#include "core/station_table.h"
#include "files/state_file.h"
#include "platform/fake/fake_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::uint8_t settings = data[0];
    platform::FakePlatform fakes{platform::DateTime{2026, 12, 22, 12, 0, 0, 0}, LONG_MAX};
    fakes.files.AddDirectory("BAKS");
    auto program = std::make_unique<Program>(fakes.platform);
    Program& p = *program;
    p.screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
    core::UpdateClockTexts(p);
    p.stations.lines[0] = core::NewStationLine(p, "N0CALL");
    p.stations.OtherList[0].Assign("N0CALL    221200 >own status");
    if ((settings & 1) != 0) {
        for (int i = 1; i <= 60; ++i) core::AddStation(p, "F" + std::to_string(i));
    }
    std::string file;
    if ((settings & 2) != 0) file = "l,N0CALL    221100 >saved own status\r\n";
    file.append(reinterpret_cast<const char*>(data + 1), size - 1);
    fakes.files.AddFile("BAKS/FUZZ.BK", file);

    bool merge = (settings & 4) != 0;
    files::LoadState(p, "FUZZ", merge, files::OnFailure::ShowOnly);
    files::SaveState(p, "BAKS\\AGAIN.BK", files::OnFailure::ShowOnly);
    files::LoadState(p, "AGAIN", false, files::OnFailure::ShowOnly);
    return 0;
}
