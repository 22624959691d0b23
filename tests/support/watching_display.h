#pragma once
// A headless display that remembers every text screen it was given to show, so that a test can
// tell what the operator saw while the program was busy (a question that was answered, a page
// that was replaced). Only screens that changed since the one before are kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/headless_display.h"

namespace testing_support {

class WatchingDisplay : public platform::HeadlessDisplay {
public:
    void Present(const platform::ega::EgaScreen& screen) override {
        platform::HeadlessDisplay::Present(screen);
        if (screen.Generation() == generation_) return;
        generation_ = screen.Generation();
        std::string text;
        for (int row = 1; row <= screen.TextRows(); ++row) text += screen.TextRow(row) + "\n";
        if (shown_.empty() || shown_.back() != text) shown_.push_back(text);
    }
    // Whether any screen shown held the text.
    bool Showed(std::string_view text) const {
        for (const std::string& screen : shown_) {
            if (screen.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void Forget() { shown_.clear(); }
    // The screens shown, oldest first: the text rows of each, one line a row.
    const std::vector<std::string>& Shown() const { return shown_; }

private:
    std::uint64_t generation_ = 0;
    std::vector<std::string> shown_;
};

}  // namespace testing_support
