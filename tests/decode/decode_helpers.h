#pragma once
// Small readers of the station table for the decoder tests: where a call is, and what its
// records hold, without trailing blanks.
#include <ostream>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/program.h"

namespace decode {
// Tags print as their text in test failures.
inline void PrintTo(const TagText& tag, std::ostream* os) {
    *os << '"' << tag.View() << '"';
}
}  // namespace decode

namespace decode_test {

// Index of the entry whose call field is call (padded to 9), -1 when absent.
inline int IndexOf(const Program& p, std::string_view call) {
    std::string call9 = core::PadRight(call, 9);
    for (int i = 0; i <= p.stations.StationCount; ++i) {
        if (p.stations.lines[static_cast<std::size_t>(i)].GetView(core::CallField) == call9) {
            return i;
        }
    }
    return -1;
}

inline std::string LineOf(const Program& p, std::string_view call) {
    int i = IndexOf(p, call);
    if (i < 0) return "(absent)";
    return std::string(p.stations.lines[static_cast<std::size_t>(i)].Trimmed());
}

inline std::string PathOf(const Program& p, std::string_view call) {
    int i = IndexOf(p, call);
    if (i < 0) return "(absent)";
    return std::string(p.stations.paths[static_cast<std::size_t>(i)].Trimmed());
}

// The station line a received position report makes, built column by column.
inline std::string ExpectedLine(std::string_view call, char type, std::string_view stamp,
                                std::string_view position, char symbol, std::string_view comment) {
    std::string line = core::PadRight(call, 9) + " " + std::string(1, type) + std::string(stamp) +
                       std::string(position) + std::string(1, symbol) + std::string(comment);
    return std::string(core::TrimRight(line));
}

}  // namespace decode_test
