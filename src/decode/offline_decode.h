#pragma once
// Offline decoding: monitor lines from a file run through exactly the path a line from the TNC
// takes, each reported as its disposition tag, the station entry it changed and that entry's
// station line; and a fixed table counting the tags of a run.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct Program;

namespace decode {

struct DecodeOutcome {
    std::string tag;          // StatusPrefix after the line
    int index = -1;           // the station entry the line changed, -1 when none
    std::string stationLine;  // that entry's station line without trailing blanks
};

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

}  // namespace decode
