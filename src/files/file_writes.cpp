// Writing the station's own files and reporting what could not be written. The file layer
// replaces a file in one step; this adds the operator's side: the file's name in error reports,
// the reason on the prompt row, and the sweep of temporary files at start-up.
#include "files/file_writes.h"

#include "core/number_text.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace files {

namespace {

constexpr int kErrorColour = Colour::LightRed;

}  // namespace

void ReportFileFailure(Program& p, std::string_view verb, std::string_view name,
                       platform::Fault fault, OnFailure onFailure) {
    if (onFailure == OnFailure::Quiet) return;
    std::string text = " " + std::string(verb) + " FAILED (" + platform::FaultReason(fault) +
                       "): " + std::string(name);
    ui::ShowPromptLine(p, core::Left(text, 80), kErrorColour);
    if (onFailure == OnFailure::WaitForKey) ui::AskKey(p, "H");
}

bool WriteStationFile(Program& p, std::string_view name, std::string_view bytes,
                      OnFailure onFailure) {
    p.core.CurrentFileName = std::string(name);
    platform::Fault fault = p.platform.files.Write(name, bytes);
    if (fault == platform::Fault::None) return true;
    ReportFileFailure(p, "SAVE", name, fault, onFailure);
    return false;
}

bool AppendStationFile(Program& p, std::string_view name, std::string_view bytes,
                       OnFailure onFailure) {
    p.core.CurrentFileName = std::string(name);
    platform::FileRead old = p.platform.files.Read(name);
    if (old.fault == platform::Fault::FileNotFound)
        return WriteStationFile(p, name, bytes, onFailure);
    if (old.fault != platform::Fault::None) {
        // What is there cannot be read, so it cannot be kept either: leave it alone.
        ReportFileFailure(p, "SAVE", name, old.fault, onFailure);
        return false;
    }
    old.bytes.append(bytes);
    return WriteStationFile(p, name, old.bytes, onFailure);
}

void RemoveCrashLeftovers(Program& p) {
    auto& files = p.platform.files;
    for (std::string_view directory : {"", "BAKS", "HSTS", "LOGS", "SYSTEM"}) {
        files.RemoveTemporaries(directory);
    }
    // The network directory is swept only by the one station that writes there: a slave
    // starting while the master saves must not take the master's file from under it.
    const auto& f = p.files;
    if (f.NetworkRole.find('M') != std::string::npos && !f.NetworkDirectory.empty()) {
        files.RemoveTemporaries(f.NetworkDirectory);
    }
}

}  // namespace files
