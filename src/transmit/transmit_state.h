#pragma once
// State of the transmit scheduler: the decaying schedules of the own status, position and
// objects, the operator's transmit settings, and the run-time bookkeeping of what was sent.
#include <string>

namespace transmit {

struct TransmitState {
    float StatusInterval = 300;
    float NextStatusTime = 0;
    float PositionInterval = 30;
    float NextPositionTime = 0;
    float NextObjectTime = 0;
    bool ObjectsScheduled = false;
    float NextMessageTime = 0;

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
    float LoadWindowStart = 0;
    int ObjectCycleIndex = 0;
    float ObjectCycleTime = 0;
    float BeamHeadingTime = 0;
    int BandFactor = 1;
    bool NetconActive = false;
    float NetconPeriod = 0;
};

}  // namespace transmit
