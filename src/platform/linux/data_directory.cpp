// Choosing and preparing the data directory with std::filesystem: a missing or empty directory
// is made and filled with a recursive copy of the bundled tree; an existing one is never
// touched, so the operator's files are safe from a reinstall.
#include "platform/linux/data_directory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::string DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/zolt";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/zolt";
    return "zolt-data";
}

bool PrepareDataDirectory(const std::string& dir, const std::string& bundledDir,
                          std::string& message) {
    message.clear();
    std::error_code ec;
    fs::path target(dir);
    if (fs::exists(target, ec)) {
        if (!fs::is_directory(target, ec)) {
            message = dir + " is not a directory";
            return false;
        }
        bool empty = fs::is_empty(target, ec);
        if (ec) {
            message = "cannot read " + dir + ": " + ec.message();
            return false;
        }
        if (!empty) return true;
    }
    if (!fs::create_directories(target, ec) && ec) {
        message = "cannot make " + dir + ": " + ec.message();
        return false;
    }
    if (!fs::is_directory(fs::path(bundledDir), ec)) {
        message =
            "made the empty data directory " + dir + " (no bundled data at " + bundledDir + ")";
        return true;
    }
    fs::copy(bundledDir, target, fs::copy_options::recursive, ec);
    if (ec) {
        message = "copying " + bundledDir + " to " + dir + " failed: " + ec.message();
        return false;
    }
    for (auto it = fs::recursive_directory_iterator(target, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        auto add = fs::perms::owner_read | fs::perms::owner_write;
        std::error_code ignored;
        if (it->is_directory(ignored)) add |= fs::perms::owner_exec;
        fs::permissions(it->path(), add, fs::perm_options::add, ignored);
    }
    message = "made the data directory " + dir + " from " + bundledDir;
    return true;
}

}  // namespace platform
