#pragma once
// State of the operator's side: the key queued for the next pass, the last command key, and the
// screen settings kept with the configuration.
#include <string>

#include "platform/ega/colour.h"
#include "ui/list_state.h"

namespace ui {

struct UiState {
    std::string PendingKey;
    std::string CommandKey;
    bool ScreenLock = false;
    int ForegroundColour = Colour::White;
    int BackgroundColour = Colour::Black;
    bool ScreenSaverSetting = false;
    int PrintMode = 0;
    std::string OwnerInfo;
    float LastReminderTime = 0;
    // Radar alarm (INPUT MY Radar): range in degrees (miles / 70) and its two choices.
    float RadarRange = 0;
    bool RadarStationsOnly = false;
    bool RadarAll = false;
    // The first row of the shown list page's bottom area.
    int ListBottomRow = 99;
    ListState lists;
    bool QuitRequested = false;
    // A notice shown on the prompt row by a command and shown there again once the command's own
    // redraws are done (empty: none).
    std::string AfterCommandNotice;
    int AfterCommandColour = Colour::Yellow;
    // HELP Files proposes the name typed last.
    std::string LastHelpFile;
    // The row count the graphics screen had when the text-only screen replaced it.
    int RowsBeforeTextScreen = 43;
};

}  // namespace ui
