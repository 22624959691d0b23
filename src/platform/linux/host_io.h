#pragma once
// Whole-file reads and writes of host paths named on the command line (key scripts, captures to
// decode, transcripts), and standard input. The station's own files go through FileSystem.
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Reads a host file ("-" reads standard input); false with a reason when it cannot.
bool ReadHostFile(const std::string& path, std::string& bytes, std::string& error);
bool WriteHostFile(const std::string& path, const std::string& bytes, std::string& error);

// A host file written line by line as the run goes ("-" is standard output). Each line is
// handed to the system at once, so that a reader following the file sees it without delay.
class HostLineWriter {
public:
    HostLineWriter() = default;
    ~HostLineWriter();
    HostLineWriter(const HostLineWriter&) = delete;
    HostLineWriter& operator=(const HostLineWriter&) = delete;

    bool Open(const std::string& path, std::string& error);
    // Writes the text and a line feed.
    void Line(std::string_view text);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace platform
