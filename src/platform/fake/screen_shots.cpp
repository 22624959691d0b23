// Taking the due screen shots of a key script when the screen is presented, and the screen's
// text cells as text.
#include "platform/fake/screen_shots.h"

#include "platform/pc_charset.h"

namespace platform {

std::string ScreenText(const ega::EgaScreen& screen) {
    std::string out;
    for (int row = 1; row <= screen.TextRows(); ++row) {
        std::string cells = screen.TextRowOfPage(screen.ShownPage(), row);
        std::size_t end = cells.find_last_not_of(' ');
        cells.resize(end == std::string::npos ? 0 : end + 1);
        AppendPcAsUtf8(cells, out);
        out += '\n';
    }
    return out;
}

void ScreenShots::AtPresent(const ega::EgaScreen& screen) {
    while (std::optional<ScriptPlayer::ShotRequest> shot = player_.TakeShotRequest()) {
        ++taken_;
        const ShotWriter& writer = shot->kind == ShotKind::Text ? textWriter_ : writer_;
        if (!writer || !writer(screen, shot->file)) failed_.push_back(shot->file);
    }
}

}  // namespace platform
