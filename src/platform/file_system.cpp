// Line splitting and joining for the station's text files. Files may come from DOS editors
// (CR LF, often a Ctrl-Z at the very end), from Unix tools (LF) or from old Macintosh ones (CR);
// all read the same. Lines are always written back with CR LF.
#include "platform/file_system.h"

namespace platform {

std::vector<std::string> SplitLines(std::string_view bytes) {
    // A DOS end-of-file mark after the last line is not text.
    if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace platform
