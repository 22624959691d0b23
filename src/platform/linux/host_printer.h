#pragma once
// The printer on this computer. Without a command, printed lines are appended to the spool file
// "LPT1.TXT" in the data directory, each ended with CR LF as a line printer got them. With a
// command set by the operator (for example "lpr"), each line is handed to that command on its
// standard input at once, so that what the station prints appears while it runs.
#include <string>

#include "platform/printer.h"

namespace platform {

inline constexpr const char* kSpoolFileName = "LPT1.TXT";

class HostPrinter : public Printer {
public:
    HostPrinter(const std::string& dataDirectory, std::string command);

    // A full disk is out of paper (27); any other failure, or a command that fails, is a
    // device fault (25).
    Fault PrintLine(std::string_view text) override;

    const std::string& SpoolPath() const { return spoolPath_; }

private:
    Fault Spool(const std::string& line);
    Fault RunCommand(const std::string& line);
    std::string spoolPath_;
    std::string command_;
};

}  // namespace platform
