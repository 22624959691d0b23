#pragma once
// State of the transmit scheduler: the decaying schedules of the own status, position and
// objects, the operator's transmit settings and formats, and the run-time bookkeeping of what
// was sent and when.
#include <string>

namespace transmit {

struct TransmitState {
    float StatusInterval = 300;
    float NextStatusTime = 0;
    float PositionInterval = 30;
    float NextPositionTime = 0;
    float NextObjectTime = 0;
    bool ObjectsScheduled = false;
    // The soonest retry of an outgoing message line, and whether one is waiting (written by the
    // sender of outgoing messages).
    float NextMessageTime = 0;
    bool MessagesPending = false;

    // Settings.
    bool XmtEnabled = true;
    bool UplinkEnabled = true;
    float MaxPeriod = 1800;
    float DeviceXmtPeriod = 540;
    bool DoubleSend = false;
    int MscatSector = 1;
    float MscatDutyCycle = 0;
    float ObjectCyclePeriod = 0;
    bool SpaceMode = false;
    bool AutoSpace = false;
    bool FreqMode = false;
    // 0 off; -1 compresses the own position only; 999 also compresses the own objects.
    float CompressedFormat = 0;
    bool VedEviMode = false;
    bool QrtMode = false;
    bool GridSquareFormat = false;

    // Run-time state.
    float XmtCommandTime = -100;
    std::string DelayedFrame;
    int DelayedFrameCounter = 0;
    std::string PendingQuery = "?ZOLT?";
    bool PendingQueryFlag = false;
    std::string LastQueriedStation;
    float LoadWindowStart = 0;
    int ObjectCycleIndex = 0;  // 0: the object cycle is off
    float ObjectCycleTime = 0;
    float BeamHeadingTime = 0;
    int BandFactor = 1;
    // When a temporary own symbol was set by an alarm (0 none); it reverts after 1800 s.
    float TemporarySymbolTime = 0;

    // The own grid square, recomputed from the own position before each report.
    std::string OwnGridSquare = "AA00aa";
    // The mode note shown last at row 2 (empty: none), so that it goes when its mode does.
    std::string ModeLineShown;
    // The position report sent last, for the change test.
    std::string LastPositionReport;
    // The time of day of the last transmit pass, to notice midnight (-1 before the first).
    float LastPassTime = -1;
};

}  // namespace transmit
