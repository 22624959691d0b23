// The headless display's refusal lists, present counting and shot taking.
#include "platform/fake/headless_display.h"

#include "platform/fake/screen_shots.h"

namespace platform {
namespace {

bool InSlots(int value, int slots) {
    return value >= 0 && value < slots;
}

}  // namespace

void HeadlessDisplay::RefuseMode(ega::VideoMode mode) {
    const int number = static_cast<int>(mode);
    // A number outside the table is dropped, so such a mode stays accepted.
    if (InSlots(number, kModeSlots)) modeRefused_[static_cast<std::size_t>(number)] = true;
}

void HeadlessDisplay::RefuseRows(int rows) {
    if (InSlots(rows, kRowSlots)) rowsRefused_[static_cast<std::size_t>(rows)] = true;
}

bool HeadlessDisplay::AcceptsMode(ega::VideoMode mode) {
    const int number = static_cast<int>(mode);
    // The range test comes first and short-circuits, which keeps the index inside the array.
    return !InSlots(number, kModeSlots) || !modeRefused_[static_cast<std::size_t>(number)];
}

bool HeadlessDisplay::AcceptsRows(int rows) {
    return !InSlots(rows, kRowSlots) || !rowsRefused_[static_cast<std::size_t>(rows)];
}

void HeadlessDisplay::Present(const ega::EgaScreen& screen) {
    ++presents_;
    // Must run before the two assignments below overwrite what it compares with. The first present
    // counts as changed, because lastScreen_ is still null.
    if (&screen != lastScreen_ || screen.Generation() != lastGeneration_) ++changedPresents_;
    // Only the address is kept, so the screen must outlive any reading through LastScreen.
    lastScreen_ = &screen;
    lastGeneration_ = screen.Generation();
    if (shots_) shots_->AtPresent(screen);
}

}  // namespace platform
