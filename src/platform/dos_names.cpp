// Parsing, matching and resolving DOS-style station file names. Pure code over a directory
// lister, so the same rules drive the host data directory and the in-memory test tree; nothing
// here touches the disk.
#include "platform/dos_names.h"
#include "platform/ascii.h"

#include <algorithm>

namespace platform {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Characters no DOS name may hold (the wildcards are checked separately).
bool Forbidden(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || c == '<' || c == '>' || c == '|' || c == '"' || c == ':';
}

constexpr std::size_t kLongestPart = 255;

// Finds a directory entry for one name part: the exact spelling first, then (for names in the
// data tree) any spelling, the first in listing order so that the choice is always the same.
const DirectoryEntry* FindEntry(const std::vector<DirectoryEntry>& entries, std::string_view part,
                                bool exactOnly) {
    const DirectoryEntry* best = nullptr;
    for (const auto& e : entries) {
        if (e.name == part) return &e;
        if (!exactOnly && SameDosName(e.name, part) &&
            (best == nullptr || DosNameLess(e.name, best->name))) {
            best = &e;
        }
    }
    return best;
}

// Walks the directory parts of a path (all but the last); PathNotFound when one is missing.
Fault WalkDirectories(const DosPath& path, const DirectoryLister& list,
                      std::vector<std::string>& onDisk) {
    for (std::size_t i = 0; i + 1 < path.parts.size(); ++i) {
        auto entries = list(path.hostAbsolute, onDisk);
        if (!entries) return Fault::PathNotFound;
        const DirectoryEntry* e = FindEntry(*entries, path.parts[i], path.hostAbsolute);
        if (e == nullptr || !e->directory) return Fault::PathNotFound;
        onDisk.push_back(e->name);
    }
    return Fault::None;
}

}  // namespace

DosPath ParseDosName(std::string_view name, Wildcards wildcards) {
    DosPath path;
    name = Trim(name);
    if (name.empty()) {
        path.fault = Fault::BadFileName;
        return path;
    }
    path.hostAbsolute = name.front() == '/';

    std::vector<std::string_view> raw;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || IsSeparator(name[i])) {
            if (i > start) raw.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }

    for (std::size_t i = 0; i < raw.size(); ++i) {
        std::string_view part = raw[i];
        bool last = i + 1 == raw.size();
        if (part == ".") continue;
        if (part == "..") {
            // Only the operator's own host path may climb; the data tree has no way out.
            if (!path.hostAbsolute) {
                path.fault = Fault::BadFileName;
                return path;
            }
            if (!path.parts.empty()) path.parts.pop_back();
            continue;
        }
        bool wildOk = last && wildcards == Wildcards::AllowedInLastPart;
        for (char c : part) {
            if (Forbidden(c) || (!wildOk && (c == '*' || c == '?'))) {
                path.fault = Fault::BadFileName;
                return path;
            }
        }
        if (!path.hostAbsolute) {
            // DOS ignores trailing dots and blanks: "CFIG843." names "CFIG843".
            while (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
                part.remove_suffix(1);
            }
        }
        if (part.empty() || part.size() > kLongestPart) {
            path.fault = Fault::BadFileName;
            return path;
        }
        path.parts.emplace_back(part);
    }
    if (path.parts.empty()) path.fault = Fault::BadFileName;
    return path;
}

bool SameDosName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        pattern.remove_suffix(2);
    }
    // Greedy matching with one remembered star: enough for single-part patterns and linear
    // in practice.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool DosNameLess(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char ua = Upper(a[i]), ub = Upper(b[i]);
        if (ua != ub) return static_cast<unsigned char>(ua) < static_cast<unsigned char>(ub);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::string DosKey(const DosPath& path) {
    std::string key = path.hostAbsolute ? "/" : "";
    for (std::size_t i = 0; i < path.parts.size(); ++i) {
        if (i > 0) key += '\\';
        for (char c : path.parts[i]) key += path.hostAbsolute ? c : Upper(c);
    }
    return key;
}

ResolvedPath ResolveDosPath(const DosPath& path, const DirectoryLister& list) {
    ResolvedPath r;
    r.hostAbsolute = path.hostAbsolute;
    if (path.fault != Fault::None || path.parts.empty()) {
        r.fault = path.fault != Fault::None ? path.fault : Fault::BadFileName;
        return r;
    }
    r.fault = WalkDirectories(path, list, r.directory);
    if (r.fault != Fault::None) return r;
    auto entries = list(path.hostAbsolute, r.directory);
    if (!entries) {
        r.fault = Fault::PathNotFound;
        return r;
    }
    const DirectoryEntry* e = FindEntry(*entries, path.parts.back(), path.hostAbsolute);
    if (e != nullptr) {
        r.leaf = e->name;
        r.exists = true;
        r.isDirectory = e->directory;
    } else {
        r.leaf = path.parts.back();
    }
    return r;
}

std::vector<std::string> ListDosPattern(const DosPath& pattern, const DirectoryLister& list) {
    std::vector<std::string> names;
    if (pattern.fault != Fault::None || pattern.parts.empty()) return names;
    std::vector<std::string> dir;
    if (WalkDirectories(pattern, list, dir) != Fault::None) return names;
    auto entries = list(pattern.hostAbsolute, dir);
    if (!entries) return names;

    std::vector<std::string> found;
    for (const auto& e : *entries) {
        // Names beginning with a dot are host housekeeping, never station files.
        if (e.directory || e.name.empty() || e.name.front() == '.') continue;
        if (MatchesDosPattern(e.name, pattern.parts.back())) found.push_back(e.name);
    }
    std::sort(found.begin(), found.end(),
              [](const std::string& a, const std::string& b) { return DosNameLess(a, b); });

    char sep = pattern.hostAbsolute ? '/' : '\\';
    std::string prefix = pattern.hostAbsolute ? "/" : "";
    for (const auto& d : dir) prefix += d + sep;
    names.reserve(found.size());
    for (const auto& f : found) names.push_back(prefix + f);
    return names;
}

}  // namespace platform
