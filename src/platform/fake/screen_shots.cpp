// Taking the due screen shots of a key script when the screen is presented.
#include "platform/fake/screen_shots.h"

namespace platform {

void ScreenShots::AtPresent(const ega::EgaScreen& screen) {
    while (std::optional<std::string> file = player_.TakeShot()) {
        ++taken_;
        if (!writer_ || !writer_(screen, *file)) failed_.push_back(*file);
    }
}

}  // namespace platform
