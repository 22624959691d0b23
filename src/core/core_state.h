#pragma once
// State of the station's spine: the screen geometry chosen at start-up, the duty-cycle and error
// bookkeeping, the clock texts, and the shared per-line working fields every decoder reports
// through (the candidate station line and its flag, the current station).
#include <string>

#include "core/fixed_text.h"

namespace core {

using StationLine = FixedText<80>;

struct CoreState {
    // Screen geometry (fixed at start-up; F7 switches the row count).
    int TextRows = 43;
    int ConfiguredTextRows = 43;  // the row count F7 returns to
    int ScreenMode = 9;
    float screenCentreY = 175;
    float vertFactor = 1;
    int cellHeight = 8;
    bool TwoPages = true;
    bool MousePresent = false;

    // Time bookkeeping.
    float NextDutyTime = 0;
    float KeyIdleTime = 0;
    bool TextScreenOn = false;
    std::string DisplayMode = "OTHR";

    // Error handling.
    ShortText<64> ProcessingStep;
    int ErrorCount = 0;
    int LastError = 0;
    std::string CurrentFileName = "COMM";  // named in file error reports
    std::string CurrentCommandText;        // the operator's last typed text, for error reports

    // Clock texts.
    std::string ZuluStamp = "000000z";
    std::string LocalStamp = "000000 ";
    std::string LocalDayHourMinute = "000000";
    float TimeZone = 0;       // hours: UTC = local - TimeZone - TimeZoneExtra
    float TimeZoneExtra = 0;  // the second offset term (daylight saving's hour, when used)
    bool DaylightSaving = false;
    bool PcClockZulu = false;

    float NetMinimizedTime = 0;
    bool OwnDigipeated = false;
    float OwnDigipeatedTime = 0;
    float WatchHeardTime = 0;
    float LastLoadCheckTime = 0;
    // The alarm station the duty cycle hooked last: a station raising the alarm is hooked once.
    int LastAlarmShown = -1;

    // The one way a decoder changes a station: build the candidate line for CurrentStation, set
    // PositionChanged, let CommitStation store it.
    StationLine CandidateLine;
    bool PositionChanged = false;
    int CurrentStation = -1;

    // Own position as the radar test knows it (degrees, west positive).
    float ownLat = 0;
    float ownLon = 0;

    bool FirstRun = false;      // no configuration was found at start-up
    bool EndRequested = false;  // the program is to end after this pass
    int EndCode = 0;
    // The saved state has been loaded (or there was none to load): from here on an exit that
    // saves the state keeps what the station holds instead of overwriting the saved one.
    bool StateInPlace = false;
    // The program is ending on a signal: the waits of the exit itself run to their end.
    bool EndingOnSignal = false;
};

}  // namespace core
