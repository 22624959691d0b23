// Host file access for the data tree: directory listings feed the shared DOS name resolution,
// and host error numbers become the station's file faults (a missing directory 76, a missing
// file 53, a bad name 64, a full disk 61, a refused write 70, anything else 57). A replacing
// write is made durable in full: the temporary file is synced before the rename and its
// directory after it.
#include "platform/linux/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include <utility>

namespace platform {

namespace {

std::optional<std::vector<DirectoryEntry>> ListHostDirectory(const std::string& path) {
    DIR* d = ::opendir(path.empty() ? "/" : path.c_str());
    if (d == nullptr) return std::nullopt;
    std::vector<DirectoryEntry> entries;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        bool directory = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            // Follow links: a linked directory is a directory to the station.
            struct stat st {};
            directory = ::stat((path + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({std::move(name), directory});
    }
    ::closedir(d);
    return entries;
}

Fault FaultFromErrno(int error, Fault whenMissing) {
    switch (error) {
        case ENOENT:
            return whenMissing;
        case ENOTDIR:
            return Fault::PathNotFound;
        case ENAMETOOLONG:
        case EISDIR:
            return Fault::BadFileName;
        case ENOSPC:
        case EDQUOT:
            return Fault::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return Fault::PermissionDenied;
        default:
            return Fault::DeviceIo;
    }
}

// Device files, pipes and sockets are no station files: reading /dev/zero would never end, and
// replacing /dev/null would be worse.
bool IsSpecial(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

Fault WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fault::DeviceIo;
        done += static_cast<std::size_t>(n);
    }
    return Fault::None;
}

// Makes a rename in a directory durable. File systems that cannot sync a directory say so with
// EINVAL; only a real I/O error counts.
Fault SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fault::None;
    Fault f = (::fsync(fd) != 0 && errno == EIO) ? Fault::DeviceIo : Fault::None;
    ::close(fd);
    return f;
}

}  // namespace

HostFiles::HostFiles(std::string dataDirectory) : root_(std::move(dataDirectory)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

DirectoryLister HostFiles::Lister() const {
    return [this](bool hostAbsolute, const std::vector<std::string>& dir) {
        std::string path = hostAbsolute ? "" : root_;
        for (const auto& d : dir) path += "/" + d;
        return ListHostDirectory(path);
    };
}

ResolvedPath HostFiles::Resolve(std::string_view name) {
    DosPath path = ParseDosName(name);
    if (!path.hostAbsolute || path.fault != Fault::None) return ResolveDosPath(path, Lister());
    // The operator's own path is used as typed: no listing on the way, so that directories we
    // may pass through but not read (a home directory, say) still work.
    ResolvedPath r;
    r.hostAbsolute = true;
    r.directory.assign(path.parts.begin(), path.parts.end() - 1);
    r.leaf = path.parts.back();
    struct stat st {};
    if (::stat(PathOf(r).c_str(), &st) == 0) {
        r.exists = true;
        r.isDirectory = S_ISDIR(st.st_mode);
        return r;
    }
    std::string parent;
    for (const auto& d : r.directory) parent += "/" + d;
    if (::stat(parent.empty() ? "/" : parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        r.fault = Fault::PathNotFound;
    }
    return r;
}

std::string HostFiles::PathOf(const ResolvedPath& r) const {
    std::string path = r.hostAbsolute ? "" : root_;
    for (const auto& d : r.directory) path += "/" + d;
    return path + "/" + r.leaf;
}

std::string HostFiles::HostPath(std::string_view name, Fault& fault) {
    ResolvedPath r = Resolve(name);
    fault = r.fault;
    return r.fault == Fault::None ? PathOf(r) : std::string{};
}

FileRead HostFiles::Read(std::string_view name) {
    ResolvedPath r = Resolve(name);
    if (r.fault != Fault::None) return {r.fault, {}};
    if (!r.exists || r.isDirectory) return {Fault::FileNotFound, {}};
    // Non-blocking, so that a pipe cannot hold the station before the check below.
    int fd = ::open(PathOf(r).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {FaultFromErrno(errno, Fault::FileNotFound), {}};
    FileRead result;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {Fault::BadFileName, {}};
    }
    if (st.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.fault = Fault::DeviceIo;
            result.bytes.clear();
            break;
        }
        if (n == 0) break;
        result.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

Fault HostFiles::Write(std::string_view name, std::string_view bytes) {
    ResolvedPath r = Resolve(name);
    if (r.fault != Fault::None) return r.fault;
    std::string target = PathOf(r);
    if (r.isDirectory || IsSpecial(target)) return Fault::BadFileName;
    std::string dir = target.substr(0, target.rfind('/'));
    // A short temporary name, so that even a name near the length limit can be replaced.
    std::string temp = dir + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return FaultFromErrno(errno, Fault::PathNotFound);

    // A replaced file keeps its permissions; a new one is readable by all, as editors make them.
    struct stat old {};
    mode_t mode = (::stat(target.c_str(), &old) == 0) ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);

    Fault f = WriteAll(fd, bytes);
    if (f == Fault::None && ::fsync(fd) != 0) f = Fault::DeviceIo;
    if (::close(fd) != 0 && f == Fault::None) f = Fault::DeviceIo;
    if (f == Fault::None && ::rename(temp.c_str(), target.c_str()) != 0) {
        f = FaultFromErrno(errno, Fault::PathNotFound);
    }
    if (f != Fault::None) {
        ::unlink(temp.c_str());
        return f;
    }
    return SyncDirectory(dir);
}

Fault HostFiles::Append(std::string_view name, std::string_view bytes) {
    ResolvedPath r = Resolve(name);
    if (r.fault != Fault::None) return r.fault;
    if (r.isDirectory || IsSpecial(PathOf(r))) return Fault::BadFileName;
    int fd = ::open(PathOf(r).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return FaultFromErrno(errno, Fault::PathNotFound);
    Fault f = WriteAll(fd, bytes);
    if (::close(fd) != 0 && f == Fault::None) f = Fault::DeviceIo;
    return f;
}

bool HostFiles::Exists(std::string_view name) {
    ResolvedPath r = Resolve(name);
    return r.fault == Fault::None && r.exists && !r.isDirectory;
}

Fault HostFiles::Remove(std::string_view name) {
    ResolvedPath r = Resolve(name);
    if (r.fault != Fault::None) return r.fault;
    if (!r.exists || r.isDirectory) return Fault::FileNotFound;
    if (::unlink(PathOf(r).c_str()) != 0) return FaultFromErrno(errno, Fault::FileNotFound);
    return Fault::None;
}

std::vector<std::string> HostFiles::List(std::string_view pattern) {
    return ListDosPattern(ParseDosName(pattern, Wildcards::AllowedInLastPart), Lister());
}

int HostFiles::RemoveTemporaries(std::string_view directory) {
    std::string path = root_;
    if (!directory.empty()) {
        ResolvedPath r = Resolve(directory);
        if (r.fault != Fault::None || !r.exists || !r.isDirectory) return 0;
        path = PathOf(r);
    }
    auto entries = ListHostDirectory(path);
    if (!entries) return 0;
    int removed = 0;
    for (const DirectoryEntry& e : *entries) {
        if (e.directory || e.name.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) != 0) {
            continue;
        }
        std::string full = path + "/" + e.name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) {
            ++removed;
        }
    }
    if (removed > 0) SyncDirectory(path);
    return removed;
}

}  // namespace platform
