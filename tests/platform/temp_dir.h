#pragma once
// A fresh directory under /tmp for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

class TempDir {
public:
    TempDir() {
        std::string pattern = "/tmp/zolt-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file (making its directories) at a path relative to the directory.
    void Put(const std::string& rel, const std::string& bytes) const {
        std::filesystem::path p = std::filesystem::path(path_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& rel) const {
        std::error_code ec;
        auto size = std::filesystem::file_size(std::filesystem::path(path_) / rel, ec);
        if (ec) return {};
        std::string bytes(size, '\0');
        std::ifstream(std::filesystem::path(path_) / rel, std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(size));
        return bytes;
    }

private:
    std::string path_;
};

}  // namespace test
