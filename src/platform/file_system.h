#pragma once
// The station's data tree. Names are written as the station writes them: DOS style, with
// backslashes, in any letter case ("MAPS\FOO.MAP", "\CFIG843.ZOL"); they resolve inside the one
// data directory and never outside it: ".." is refused, and so is a DOS drive ("C:\..."); only
// an absolute host path the operator typed ("/home/...") is taken as typed. Text files are read
// whole; line splitting accepts CR LF, LF and a lone CR, and lines are written with CR LF.
// Write replaces a file as one step: the bytes go to a temporary file beside it, which is made
// durable and then renamed over the old one, so a crash at any point leaves either the old file
// or the new one, and at worst a temporary file that RemoveTemporaries clears at the next start.
#include <string>
#include <string_view>
#include <vector>

#include "platform/fault.h"

namespace platform {

struct FileRead {
    Fault fault = Fault::None;
    std::string bytes;
};

// Temporary files of an unfinished Write begin with this; no station file does (names beginning
// with a dot are never listed).
inline constexpr std::string_view kTemporaryPrefix = ".zolt-write-";

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileRead Read(std::string_view name) = 0;
    // Creates or replaces the file whole (see above); on any fault the old file is unchanged.
    virtual Fault Write(std::string_view name, std::string_view bytes) = 0;
    // Creates the file when it does not exist.
    virtual Fault Append(std::string_view name, std::string_view bytes) = 0;
    virtual bool Exists(std::string_view name) = 0;
    virtual Fault Remove(std::string_view name) = 0;
    // Names (as "DIR\NAME.EXT", in the case found on disk) of the files matching a DOS pattern
    // with "*" and "?" in its last part, e.g. "MAPLISTS\*.*" or "BAKS\*.BK", sorted.
    virtual std::vector<std::string> List(std::string_view pattern) = 0;
    // Removes the temporary files an interrupted Write left in a directory ("" is the data
    // directory itself, "BAKS" one below it); the number removed.
    virtual int RemoveTemporaries(std::string_view directory) = 0;
};

// Splits text into lines at CR LF, LF or a lone CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);
// Joins lines, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace platform
