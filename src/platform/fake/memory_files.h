#pragma once
// The station's data tree held in memory, for tests: the same name rules as the host data
// directory (DOS names, any letter case, no way out of the tree), plus faults a test can ask
// for ("the next read of MAPS\FOO.MAP fails with 57", "the disk is full", "BAKS is read-only",
// "the power fails halfway through the next write of BAKS\BACKUP.BK"). Host-absolute names
// ("/tmp/x") live in a second tree of their own; its directories are made by AddDirectory or
// AddFile with a path beginning "/".
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "platform/file_system.h"

namespace platform {

class MemoryFiles : public FileSystem {
public:
    FileRead Read(std::string_view name) override;
    Fault Write(std::string_view name, std::string_view bytes) override;
    Fault Append(std::string_view name, std::string_view bytes) override;
    bool Exists(std::string_view name) override;
    Fault Remove(std::string_view name) override;
    std::vector<std::string> List(std::string_view pattern) override;
    int RemoveTemporaries(std::string_view directory) override;

    // Test set-up: puts a file at a path spelled exactly as on a disk ("maps/Foo.map"; "\" or
    // "/"), creating the directories on the way.
    void AddFile(std::string_view path, std::string_view bytes);
    void AddDirectory(std::string_view path);
    // What a station name leads to, without faults: the contents, or nothing when missing.
    std::optional<std::string> Contents(std::string_view name);
    // Every file, as its on-disk path with "/" separators, sorted.
    std::vector<std::string> AllFiles() const;

    // The next Read of this name fails with the fault (once).
    void FailNextRead(std::string_view name, Fault fault);
    // The next Write or Append of this name fails with the fault (once), leaving the file as it
    // was.
    void FailNextWrite(std::string_view name, Fault fault);
    // While full, every Write and Append fails with DiskFull and changes nothing.
    void SetDiskFull(bool full);
    // While read-only, writes, appends and removals in the directory fail with PermissionDenied.
    void SetReadOnly(std::string_view directory, bool readOnly);

    // The steps of a replacing write, as a disk sees them.
    enum class WriteStep { TemporaryCreated, HalfWritten, FullyWritten, Renamed };
    // The next Write of this name stops after the step as a power cut would: the tree keeps what
    // the step left (a temporary file beside the old one, or the new file once renamed), and
    // until RestorePower every call fails with DeviceIo (or finds nothing).
    void CutPowerAfter(std::string_view name, WriteStep step);
    void RestorePower() { powerCut_ = false; }
    bool PowerIsCut() const { return powerCut_; }

private:
    ResolvedPath Resolve(const DosPath& path) const;
    std::optional<std::vector<DirectoryEntry>> ListDirectory(
        bool hostAbsolute, const std::vector<std::string>& directory) const;
    static std::string Key(bool hostAbsolute, const std::vector<std::string>& directory,
                           const std::string& leaf);
    bool TakeFault(std::map<std::string, Fault>& faults, const DosPath& path, Fault& fault);
    Fault Store(std::string_view name, std::string_view bytes, bool append);
    Fault Replace(const ResolvedPath& r, const DosPath& path, std::string_view bytes);
    bool ReadOnly(const ResolvedPath& r) const;

    // Keys are on-disk paths joined by "/"; host-absolute ones begin with "/".
    std::map<std::string, std::string> files_;
    std::set<std::string> directories_;
    std::map<std::string, Fault> readFaults_;     // by DosKey
    std::map<std::string, Fault> writeFaults_;    // by DosKey
    std::map<std::string, WriteStep> powerCuts_;  // by DosKey
    std::set<std::string> readOnly_;              // directory keys
    bool diskFull_ = false;
    bool powerCut_ = false;
    int temporaries_ = 0;  // names the next temporary file
};

}  // namespace platform
