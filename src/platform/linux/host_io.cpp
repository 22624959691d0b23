// Reading and writing host files named by the operator.
#include "platform/linux/host_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

// Moves operator-named files either whole, in one call, or line by line through a reader and a
// writer that hold their stream open. The name "-" means standard input when reading and standard
// output for HostLineWriter, and those streams are never closed here; WriteHostFile takes "-" as
// an ordinary file name. HostLineReader needs Open before Next, which cuts lines out of block_
// from at_ onward and calls Fill when no whole line is left.
bool ReadHostFile(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    // The error flag must be read before fclose, which ends the stream's life. After a failure
    // bytes keeps what was read so far.
    bool failed = std::ferror(f) != 0;
    if (f != stdin) std::fclose(f);
    if (failed) {
        error = path + ": read error";
        return false;
    }
    return true;
}

bool WriteHostFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. It also flushes buffered
    // bytes, so a full disk may show only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = path + ": write error";
    return ok;
}

HostLineReader::~HostLineReader() {
    if (file_ != nullptr && file_ != stdin) std::fclose(file_);
}

bool HostLineReader::Open(const std::string& path, std::string& error) {
    file_ = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool HostLineReader::Fill() {
    if (ended_ || file_ == nullptr) return false;
    // Dropping the used part first keeps block_ at the unread rest plus one new block, however
    // long the file is.
    block_.erase(0, at_);
    at_ = 0;
    char buf[65536];
    std::size_t n = std::fread(buf, 1, sizeof buf, file_);
    if (n == 0) {
        ended_ = true;
        // A zero count means either the end or an error, and only ferror tells them apart; both
        // stop further reading.
        failed_ = std::ferror(file_) != 0;
        return false;
    }
    block_.append(buf, n);
    return true;
}

bool HostLineReader::Next(std::string& line) {
    for (;;) {
        std::size_t end = block_.find('\n', at_);
        if (end != std::string::npos) {
            // With "ab\ncd" the feed is at 2: the line is "ab" and at_ becomes 3. "cd" then comes
            // out as the last line once Fill finds no more. A carriage return before the feed
            // stays in the line.
            line.assign(block_, at_, end - at_);
            at_ = end + 1;
            return true;
        }
        // A "line" that never ends (a file without line feeds) comes in pieces rather than
        // taking as much memory as the file is long.
        if (block_.size() - at_ >= kLongestLine) {
            line.assign(block_, at_, kLongestLine);
            at_ += kLongestLine;
            return true;
        }
        if (!Fill()) {
            // The last line may end without a line feed.
            if (at_ >= block_.size()) return false;
            line.assign(block_, at_, std::string::npos);
            at_ = block_.size();
            return true;
        }
    }
}

HostLineWriter::~HostLineWriter() {
    if (file_ != nullptr && file_ != stdout) std::fclose(file_);
}

bool HostLineWriter::Open(const std::string& path, std::string& error) {
    file_ = path == "-" ? stdout : std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void HostLineWriter::Line(std::string_view text) {
    if (file_ == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    // Flushing after each line lets whoever follows the output see it at once, and leaves no
    // finished line in the buffer if the program is killed.
    std::fflush(file_);
}

}  // namespace platform
