#pragma once
// Offline decoding: monitor lines from a file run through exactly the path a line from the TNC
// takes, each reported as its disposition tag, the station entry it changed and that entry's
// station line; and a fixed table counting the tags of a run.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct Program;

namespace decode {

struct DecodeOutcome {
    std::string tag;          // StatusPrefix after the line
    int index = -1;           // the station entry the line changed, -1 when none
    std::string stationLine;  // that entry's station line without trailing blanks
};

// Program time one offline line takes.
constexpr double kOfflineLineSeconds = 1e-9;

// Sets a program up for decoding lines from a file: nothing is drawn or announced (the text-only
// screen's rule, which also keeps connect notices from opening the terminal) and no TNC is
// attached, so relayed frames go nowhere.
void PrepareOfflineDecoding(Program& p);

// Runs one monitor line through ProcessMonitorLine. The index is the entry whose stored line a
// commit changed; otherwise the sender's entry when the line created it or changed its station
// line or path record; otherwise the entry a GPS fix commit changed; otherwise -1.
DecodeOutcome OfflineDecode(Program& p, std::string_view line);

// "tag<TAB>index<TAB>station line", the index as "-" when the line changed no entry.
std::string FormatOutcome(const DecodeOutcome& outcome);

// Counts of the tags seen in a run: one slot per tag the decoders give, and one for any other
// text, so the table never grows.
class TagCounter {
public:
    static constexpr std::size_t kTagCount = 33;

    void Count(std::string_view tag);
    // The count of a tag; any tag not in the table counts as "other".
    long CountOf(std::string_view tag) const;
    long Total() const { return total_; }
    // One "tag<TAB>count" line per tag seen, in the table's order, "other" last.
    std::string Report() const;

private:
    std::array<long, kTagCount + 1> counts_{};
    long total_ = 0;
};

// Decodes every line next gives (false at the end; a carriage return before the line end is
// dropped), handing each outcome's printed form and a line feed to write, and returns the tag
// counts. One line at a time: memory stays the same however long the input is.
TagCounter DecodeLines(Program& p, const std::function<bool(std::string& line)>& next,
                       const std::function<void(std::string_view text)>& write);

}  // namespace decode
