#pragma once
// Screen shots asked for by a key script, taken by whichever display shows the screen (the
// window or the headless display) at the moment it presents it: pictures, or the text cells.
// The files themselves are written by functions handed in, so that this piece needs no file
// access of its own.
#include <functional>
#include <string>
#include <vector>

#include "platform/ega/ega_screen.h"
#include "platform/fake/scripted_keyboard.h"

namespace platform {

// Writes the screen's shown page to a host file; false when it could not.
using ShotWriter = std::function<bool(const ega::EgaScreen&, const std::string&)>;

// The text cells of the shown page: one line per text row (ended by a line feed), the PC
// characters as UTF-8, trailing blanks removed.
std::string ScreenText(const ega::EgaScreen& screen);

class ScreenShots {
public:
    ScreenShots(ScriptPlayer& player, ShotWriter writer, ShotWriter textWriter = {})
        : player_(player), writer_(std::move(writer)), textWriter_(std::move(textWriter)) {}

    // Takes every shot that is due, in script order.
    void AtPresent(const ega::EgaScreen& screen);

    int Taken() const { return taken_; }
    // Files that could not be written.
    const std::vector<std::string>& Failed() const { return failed_; }

private:
    ScriptPlayer& player_;
    ShotWriter writer_;
    ShotWriter textWriter_;
    int taken_ = 0;
    std::vector<std::string> failed_;
};

}  // namespace platform
