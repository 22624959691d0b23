// The in-memory data tree: files and directories in two sorted maps keyed by their on-disk
// spelling, resolved through the shared DOS name rules, with one-shot faults, a disk-full switch,
// read-only directories and power cuts that tests set to see how the station copes. A replacing
// write goes through a temporary file and a rename as on the host, so that a cut between the
// steps leaves what a real disk would.
#include "platform/fake/memory_files.h"

namespace platform {

// Answers file-system calls from maps held in memory. A name is parsed into a DosPath, Resolve
// matches it against what ListDirectory finds, and Key joins the result into the spelling that
// files_, directories_ and readOnly_ share. Read, Store and Remove look at the power switch before
// anything else, then report the first fault they meet. Write and Append both run through Store; a
// replacing write goes on to Replace, the one place where a prepared power cut strikes.
std::string MemoryFiles::Key(bool hostAbsolute, const std::vector<std::string>& directory,
                             const std::string& leaf) {
    std::string key = hostAbsolute ? "/" : "";
    for (const auto& d : directory) key += d + "/";
    key += leaf;
    // An empty leaf leaves a trailing slash: {"maps"} gives "maps/", trimmed to "maps" as
    // directories_ holds it. The host root "/" keeps its only character.
    if (!key.empty() && key.back() == '/' && key.size() > 1) key.pop_back();
    return key;
}

std::optional<std::vector<DirectoryEntry>> MemoryFiles::ListDirectory(
    bool hostAbsolute, const std::vector<std::string>& directory) const {
    std::string here = Key(hostAbsolute, directory, "");
    // The roots have no entry in directories_, so they list as empty rather than missing.
    bool isRoot = directory.empty();
    if (!isRoot && directories_.count(here) == 0) return std::nullopt;
    std::string prefix = here;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';

    std::vector<DirectoryEntry> entries;
    auto collect = [&](const std::string& key, bool isDirectory) {
        // Only direct children pass: with prefix "maps/", "maps/a.map" yields "a.map", while
        // "maps/old/a.map" leaves "old/a.map" and is dropped for its slash.
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return;
        std::string rest = key.substr(prefix.size());
        if (rest.find('/') != std::string::npos) return;
        // Relative keys never begin with "/", so the two trees never see each other's entries.
        if (!hostAbsolute && !key.empty() && key.front() == '/') return;
        entries.push_back({rest, isDirectory});
    };
    for (const auto& [key, bytes] : files_) collect(key, false);
    for (const auto& key : directories_) collect(key, true);
    return entries;
}

ResolvedPath MemoryFiles::Resolve(const DosPath& path) const {
    if (!path.hostAbsolute || path.fault != Fault::None) {
        return ResolveDosPath(path, [this](bool absolute, const std::vector<std::string>& dir) {
            return ListDirectory(absolute, dir);
        });
    }
    // Host-absolute names are taken as typed.
    ResolvedPath r;
    r.hostAbsolute = true;
    // Needs at least one part, since the last one becomes the leaf.
    r.directory.assign(path.parts.begin(), path.parts.end() - 1);
    r.leaf = path.parts.back();
    // A missing parent is a fault, but a missing leaf only leaves exists false, so that Store can
    // create the file.
    if (!r.directory.empty() && directories_.count(Key(true, r.directory, "")) == 0) {
        r.fault = Fault::PathNotFound;
        return r;
    }
    std::string key = Key(true, r.directory, r.leaf);
    r.isDirectory = directories_.count(key) != 0;
    r.exists = r.isDirectory || files_.count(key) != 0;
    return r;
}

bool MemoryFiles::TakeFault(std::map<std::string, Fault>& faults, const DosPath& path,
                            Fault& fault) {
    auto it = faults.find(DosKey(path));
    if (it == faults.end()) return false;
    // Copied out before the erase, which invalidates the iterator.
    fault = it->second;
    faults.erase(it);
    return true;
}

FileRead MemoryFiles::Read(std::string_view name) {
    if (powerCut_) return {Fault::DeviceIo, {}};
    DosPath path = ParseDosName(name);
    if (path.fault != Fault::None) return {path.fault, {}};
    Fault injected = Fault::None;
    // Taken before the name is resolved, so the prepared fault is reported and used up even when
    // the file does not exist.
    if (TakeFault(readFaults_, path, injected)) return {injected, {}};
    ResolvedPath r = Resolve(path);
    if (r.fault != Fault::None) return {r.fault, {}};
    if (!r.exists || r.isDirectory) return {Fault::FileNotFound, {}};
    // The check above has to come first: operator[] would add an empty file under a missing key.
    return {Fault::None, files_[Key(r.hostAbsolute, r.directory, r.leaf)]};
}

bool MemoryFiles::ReadOnly(const ResolvedPath& r) const {
    // Looks at the immediate directory only; marking "maps" does not protect files in "maps/old".
    return readOnly_.count(Key(r.hostAbsolute, r.directory, "")) != 0;
}

Fault MemoryFiles::Store(std::string_view name, std::string_view bytes, bool append) {
    if (powerCut_) return Fault::DeviceIo;
    DosPath path = ParseDosName(name);
    if (path.fault != Fault::None) return path.fault;
    Fault injected = Fault::None;
    if (TakeFault(writeFaults_, path, injected)) return injected;
    // Comes after the one-shot fault, which is therefore used up even on a full disk, and before
    // Resolve, so a full disk hides a missing directory.
    if (diskFull_) return Fault::DiskFull;
    ResolvedPath r = Resolve(path);
    if (r.fault != Fault::None) return r.fault;
    if (r.isDirectory) return Fault::BadFileName;
    if (ReadOnly(r)) return Fault::PermissionDenied;
    if (!append) return Replace(r, path, bytes);
    // Appends in place, creating the file when it is missing. No temporary is made and powerCuts_
    // is not consulted, so a prepared cut stays waiting for a replacing write.
    files_[Key(r.hostAbsolute, r.directory, r.leaf)].append(bytes);
    return Fault::None;
}

Fault MemoryFiles::Replace(const ResolvedPath& r, const DosPath& path, std::string_view bytes) {
    auto cut = powerCuts_.find(DosKey(path));
    // Once this returns true, cut points at an erased entry and must not be used again; each
    // caller returns at once. powerCut_ then stays set until RestorePower.
    auto stopsAfter = [&](WriteStep step) {
        if (cut == powerCuts_.end() || cut->second != step) return false;
        powerCuts_.erase(cut);
        powerCut_ = true;
        return true;
    };
    // The temporary sits beside the target, where RemoveTemporaries on that directory finds it.
    // The counter rises with each replacing write, so one left by an earlier cut is not reused.
    std::string temp = Key(r.hostAbsolute, r.directory,
                           std::string(kTemporaryPrefix) + std::to_string(++temporaries_));
    files_[temp].clear();
    if (stopsAfter(WriteStep::TemporaryCreated)) return Fault::DeviceIo;
    // Half is rounded down: 5 bytes leave 2, and a single byte leaves an empty temporary.
    files_[temp].assign(bytes.substr(0, bytes.size() / 2));
    if (stopsAfter(WriteStep::HalfWritten)) return Fault::DeviceIo;
    files_[temp].assign(bytes);
    if (stopsAfter(WriteStep::FullyWritten)) return Fault::DeviceIo;
    // Until here the target still holds its old contents. Inserting into a map does not move other
    // entries, so the temporary stays valid while this line creates a new target.
    files_[Key(r.hostAbsolute, r.directory, r.leaf)] = std::move(files_[temp]);
    // Moving the bytes out leaves the key behind; it has to go before the Renamed step, which
    // leaves only the new file.
    files_.erase(temp);
    if (stopsAfter(WriteStep::Renamed)) return Fault::DeviceIo;
    return Fault::None;
}

Fault MemoryFiles::Write(std::string_view name, std::string_view bytes) {
    return Store(name, bytes, false);
}

Fault MemoryFiles::Append(std::string_view name, std::string_view bytes) {
    return Store(name, bytes, true);
}

// Does not touch readFaults_, so asking first leaves a prepared read fault for the Read that
// follows.
bool MemoryFiles::Exists(std::string_view name) {
    if (powerCut_) return false;
    ResolvedPath r = Resolve(ParseDosName(name));
    return r.fault == Fault::None && r.exists && !r.isDirectory;
}

Fault MemoryFiles::Remove(std::string_view name) {
    if (powerCut_) return Fault::DeviceIo;
    DosPath path = ParseDosName(name);
    if (path.fault != Fault::None) return path.fault;
    ResolvedPath r = Resolve(path);
    if (r.fault != Fault::None) return r.fault;
    // Tested before ReadOnly, so a missing file in a read-only directory is reported as not found.
    if (!r.exists || r.isDirectory) return Fault::FileNotFound;
    if (ReadOnly(r)) return Fault::PermissionDenied;
    files_.erase(Key(r.hostAbsolute, r.directory, r.leaf));
    return Fault::None;
}

std::vector<std::string> MemoryFiles::List(std::string_view pattern) {
    if (powerCut_) return {};
    return ListDosPattern(ParseDosName(pattern, Wildcards::AllowedInLastPart),
                          [this](bool absolute, const std::vector<std::string>& dir) {
                              return ListDirectory(absolute, dir);
                          });
}

int MemoryFiles::RemoveTemporaries(std::string_view directory) {
    if (powerCut_) return 0;
    std::string prefix;
    // An empty directory name means the root of the relative tree, where the prefix is the
    // temporary prefix alone.
    if (!directory.empty()) {
        ResolvedPath r = Resolve(ParseDosName(directory));
        if (r.fault != Fault::None || !r.isDirectory) return 0;
        std::vector<std::string> parts = r.directory;
        parts.push_back(r.leaf);
        prefix = Key(r.hostAbsolute, parts, "");
        if (prefix.back() != '/') prefix += '/';
    }
    prefix += kTemporaryPrefix;
    int removed = 0;
    // The map is sorted, so the keys that share the prefix stand together from lower_bound on and
    // the loop can end at the first mismatch.
    for (auto it = files_.lower_bound(prefix);
         it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        // A further slash means the prefix matched a subdirectory's name; its files are stepped
        // over, not removed, and the scan goes on.
        if (it->first.find('/', prefix.size()) != std::string::npos) {
            ++it;
            continue;
        }
        it = files_.erase(it);
        ++removed;
    }
    return removed;
}

void MemoryFiles::AddDirectory(std::string_view path) {
    DosPath p = ParseDosName(path);
    if (p.fault != Fault::None) return;
    std::vector<std::string> parents;
    for (const auto& part : p.parts) {
        parents.push_back(part);
        // Enters each level on the way, "maps" and then "maps/old", because ListDirectory reports
        // a directory without its own entry as missing.
        directories_.insert(Key(p.hostAbsolute, parents, ""));
    }
}

void MemoryFiles::AddFile(std::string_view path, std::string_view bytes) {
    DosPath p = ParseDosName(path);
    if (p.fault != Fault::None) return;
    std::vector<std::string> parents;
    // Writing i + 1 on the left keeps the last part, the file name, out of the directories and
    // avoids the unsigned wrap of size() - 1.
    for (std::size_t i = 0; i + 1 < p.parts.size(); ++i) {
        parents.push_back(p.parts[i]);
        directories_.insert(Key(p.hostAbsolute, parents, ""));
    }
    // Goes straight into the map, replacing any earlier contents; prepared faults, the full disk
    // and read-only marks do not apply.
    files_[Key(p.hostAbsolute, parents, p.parts.back())] = std::string(bytes);
}

// Does not look at powerCut_, so a test can inspect what a cut left before restoring power.
std::optional<std::string> MemoryFiles::Contents(std::string_view name) {
    ResolvedPath r = Resolve(ParseDosName(name));
    if (r.fault != Fault::None || !r.exists || r.isDirectory) return std::nullopt;
    return files_[Key(r.hostAbsolute, r.directory, r.leaf)];
}

std::vector<std::string> MemoryFiles::AllFiles() const {
    std::vector<std::string> names;
    names.reserve(files_.size());
    for (const auto& [key, bytes] : files_) names.push_back(key);
    return names;
}

void MemoryFiles::FailNextRead(std::string_view name, Fault fault) {
    // A second call for the same name replaces the fault still waiting.
    readFaults_[DosKey(ParseDosName(name))] = fault;
}

void MemoryFiles::FailNextWrite(std::string_view name, Fault fault) {
    writeFaults_[DosKey(ParseDosName(name))] = fault;
}

void MemoryFiles::SetDiskFull(bool full) {
    diskFull_ = full;
}

void MemoryFiles::SetReadOnly(std::string_view directory, bool readOnly) {
    ResolvedPath r = Resolve(ParseDosName(directory));
    if (r.fault != Fault::None) return;
    std::vector<std::string> parts = r.directory;
    parts.push_back(r.leaf);
    // An empty leaf after the full path gives the same spelling that ReadOnly builds from a file's
    // directory.
    std::string key = Key(r.hostAbsolute, parts, "");
    if (readOnly) {
        readOnly_.insert(key);
    } else {
        readOnly_.erase(key);
    }
}

void MemoryFiles::CutPowerAfter(std::string_view name, WriteStep step) {
    // Waits until a replacing write of this name gets past the checks in Store; one refused
    // earlier leaves it in place.
    powerCuts_[DosKey(ParseDosName(name))] = step;
}

}  // namespace platform
