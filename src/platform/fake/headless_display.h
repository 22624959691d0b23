#pragma once
// The display of a run without a window: nothing is shown, but the last presented screen is
// kept for tests to read, presents are counted, key-script screen shots are taken when due,
// and the "adapter" can be told to refuse screen modes, row counts or the second page so that
// the start-up fall-backs can be driven.
#include <array>
#include <cstdint>

#include "platform/display.h"

namespace platform {

class ScreenShots;

class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(ScreenShots* shots = nullptr) : shots_(shots) {}

    void RefuseMode(ega::VideoMode mode);
    void RefuseRows(int rows);
    void RefuseTwoPages() { twoPagesRefused_ = true; }
    // As if the operator closed the window.
    void RequestClose() { closeRequested_ = true; }

    bool AcceptsMode(ega::VideoMode mode) override;
    bool AcceptsRows(int rows) override;
    bool AcceptsTwoPages() override { return !twoPagesRefused_; }
    void Present(const ega::EgaScreen& screen) override;
    void PumpEvents() override {}
    bool CloseRequested() override { return closeRequested_; }
    void ForgetCloseRequest() override { closeRequested_ = false; }

    int Presents() const { return presents_; }
    // Presents that found the screen changed since the one before.
    int ChangedPresents() const { return changedPresents_; }
    const ega::EgaScreen* LastScreen() const { return lastScreen_; }

private:
    static constexpr int kModeSlots = 16;
    static constexpr int kRowSlots = 64;
    std::array<bool, kModeSlots> modeRefused_{};
    std::array<bool, kRowSlots> rowsRefused_{};
    bool twoPagesRefused_ = false;
    bool closeRequested_ = false;

    ScreenShots* shots_;
    const ega::EgaScreen* lastScreen_ = nullptr;
    std::uint64_t lastGeneration_ = 0;
    int presents_ = 0;
    int changedPresents_ = 0;
};

}  // namespace platform
