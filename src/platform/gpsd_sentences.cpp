// gpsd's stream cut into the sentences a serial GPS would have sent: see gpsd_sentences.h.
#include "platform/gpsd_sentences.h"

namespace platform {

// Bytes gather in line_ until a line feed moves a line starting with "$" or "!" to ready_; both
// outlive a call, so a sentence may arrive in several pieces.
GpsdSentences::GpsdSentences() {
    line_.reserve(kLongestLine);
}

void GpsdSentences::Take(std::string_view bytes) {
    for (char ch : bytes) {
        if (ch == '\n') {
            if (!dropping_ && !line_.empty() && (line_[0] == '$' || line_[0] == '!')) {
                ready_.append(line_);
                ready_.push_back('\n');
            }
            line_.clear();
            dropping_ = false;
        } else if (dropping_) {
            continue;
        } else if (line_.size() >= kLongestLine) {
            // A line of 160 bytes still passes; one more byte, a carriage return included, drops
            // it.
            line_.clear();
            dropping_ = true;
        } else {
            line_.push_back(ch);
        }
    }
}

void GpsdSentences::Reset() {
    ResetLine();
    ready_.clear();
}

void GpsdSentences::ResetLine() {
    line_.clear();
    dropping_ = false;
}

}  // namespace platform
