#pragma once
// Settings and state of drawing stations on the map.

namespace display {

struct DisplayState {
    int LabelFormat = 9;
    bool LabelsOn = true;
    bool DeadReckoning = true;
    float FadeTime = 120;  // minutes; 0 while a reloaded file's age would fade everything
    float FadeZeroTime = 0;
    bool ShowAllStations = true;
    bool FadeGray = false;
};

}  // namespace display
