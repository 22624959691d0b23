#pragma once
// The station's data tree in one host directory. Station names resolve inside it without regard
// to letter case ("MAPS\FOO.MAP" finds maps/Foo.map); a new file is created in the directory
// found, spelled as the station wrote it. Writes replace a file whole through a temporary file,
// fsync and a rename, then sync the directory, so a crash never leaves half a file behind.
#include <string>

#include "platform/dos_names.h"
#include "platform/file_system.h"

namespace platform {

class HostFiles : public FileSystem {
public:
    explicit HostFiles(std::string dataDirectory);

    FileRead Read(std::string_view name) override;
    Fault Write(std::string_view name, std::string_view bytes) override;
    Fault Append(std::string_view name, std::string_view bytes) override;
    bool Exists(std::string_view name) override;
    Fault Remove(std::string_view name) override;
    std::vector<std::string> List(std::string_view pattern) override;
    int RemoveTemporaries(std::string_view directory) override;

    const std::string& Root() const { return root_; }
    // The host path a station name leads to (also when the file does not exist yet); empty,
    // with the fault set, when the name cannot be resolved.
    std::string HostPath(std::string_view name, Fault& fault);

private:
    DirectoryLister Lister() const;
    ResolvedPath Resolve(std::string_view name);
    std::string PathOf(const ResolvedPath& r) const;
    std::string root_;
};

}  // namespace platform
