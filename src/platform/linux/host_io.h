#pragma once
// Whole-file reads and writes of host paths named on the command line (key scripts, captures to
// decode, transcripts), and standard input. The station's own files go through FileSystem.
#include <string>

namespace platform {

// Reads a host file ("-" reads standard input); false with a reason when it cannot.
bool ReadHostFile(const std::string& path, std::string& bytes, std::string& error);
bool WriteHostFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace platform
