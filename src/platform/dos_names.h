#pragma once
// Station file names in DOS style ("MAPS\FOO.MAP", "\CFIG843.ZOL", "baks/*.bk") taken apart and
// resolved against a directory tree whose names may be in any letter case. The host file system
// and the in-memory one share these rules, so a name finds the same file in both: separators are
// "\" or "/", letters match without regard to case, ".." and drive letters are refused, and an
// absolute host path ("/home/...") is used as typed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fault.h"

namespace platform {

enum class Wildcards { Refused, AllowedInLastPart };

// A name taken apart. Relative names (with or without a leading "\") lie in the data directory.
struct DosPath {
    Fault fault = Fault::None;  // BadFileName when the name cannot name a file
    bool hostAbsolute = false;  // began with "/": the operator's own host path
    std::vector<std::string> parts;
};

DosPath ParseDosName(std::string_view name, Wildcards wildcards = Wildcards::Refused);

// Letter case does not matter in names (ASCII letters only, as on DOS).
bool SameDosName(std::string_view a, std::string_view b);
// "*" matches any run of characters, "?" exactly one; a pattern ending in ".*" also matches a
// name without any extension, as "*.*" does on DOS.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);
// Listing order: by name without regard to case, ties by the exact bytes.
bool DosNameLess(std::string_view a, std::string_view b);
// The name in one spelling, for comparing two names: upper case, parts joined by "\".
std::string DosKey(const DosPath& path);

struct DirectoryEntry {
    std::string name;
    bool directory = false;
};
// Lists one directory, given by its parts as found on disk (below the data root, or below "/"
// for a host-absolute path). Nothing when the directory is not there.
using DirectoryLister = std::function<std::optional<std::vector<DirectoryEntry>>(
    bool hostAbsolute, const std::vector<std::string>& directory)>;

// Where a name leads. A missing directory on the way is PathNotFound; a missing last part is not
// a fault here (the caller may be about to create it), it keeps the spelling the station wrote.
struct ResolvedPath {
    Fault fault = Fault::None;
    bool hostAbsolute = false;
    std::vector<std::string> directory;  // as found on disk
    std::string leaf;                    // as found on disk, or as written when not there
    bool exists = false;
    bool isDirectory = false;
};
ResolvedPath ResolveDosPath(const DosPath& path, const DirectoryLister& list);

// The files (not directories) matching a pattern's last part, as "DIR\NAME.EXT" in the case found
// on disk ("/dir/name" for a host-absolute pattern), sorted; empty when the directory is missing.
std::vector<std::string> ListDosPattern(const DosPath& pattern, const DirectoryLister& list);

}  // namespace platform
