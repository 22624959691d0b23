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

// A host file read line by line ("-" is standard input), a block at a time, so that a file of
// any length takes the same memory.
class HostLineReader {
public:
    static constexpr std::size_t kLongestLine = 65536;

    HostLineReader() = default;
    ~HostLineReader();
    HostLineReader(const HostLineReader&) = delete;
    HostLineReader& operator=(const HostLineReader&) = delete;

    bool Open(const std::string& path, std::string& error);
    // The next line without its line feed; false at the end of the file.
    bool Next(std::string& line);
    // A read failed (rather than the file ending).
    bool Failed() const { return failed_; }

private:
    bool Fill();
    std::FILE* file_ = nullptr;
    std::string block_;
    std::size_t at_ = 0;
    bool ended_ = false, failed_ = false;
};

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
