#pragma once
// What a GPS device behind gpsd passes on of gpsd's stream: its lines split at line feeds, of
// which only the NMEA sentences ("$..." and "!...") are kept, each ended by a line feed; gpsd's
// own JSON reports and anything else are left out, and a line longer than kLongestLine is
// dropped whole, up to its end. Pure code, so that the stream's malformations are tested and
// fuzzed without a daemon.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class GpsdSentences {
public:
    // The longest sentence passed on.
    static constexpr std::size_t kLongestLine = 160;

    GpsdSentences();
    // Takes bytes in any pieces; the sentences they complete are added to the ready text.
    void Take(std::string_view bytes);
    // Sentences waiting for the station, each ended by a line feed.
    std::string& Ready() { return ready_; }
    // Forgets a line begun and what was ready (the link went down or was closed).
    void Reset();
    // Forgets only the line begun.
    void ResetLine();

private:
    std::string line_;
    bool dropping_ = false;  // the line is too long and is being skipped to its end
    std::string ready_;
};

}  // namespace platform
