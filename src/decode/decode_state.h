#pragma once
// State of the monitor-line reader and the decoders: the VIEW ring of raw lines, the
// disposition tag of the last line, duplicate memory, and the reception filters the operator
// sets.
#include <array>
#include <string>

namespace decode {

struct DecodeState {
    std::array<std::string, 15> ViewRing;  // slots 0..12 used
    int ViewRingNext = 0;
    bool ViewShowsData = false;
    std::string StatusPrefix = "Hrd:";
    std::string LastSender;
    std::string LastTypeChar;
    float LastSenderTime = 0;
    long PacketTotal = 0;
    float LastLineTime = 0;  // time the last monitor line was taken
    float OwnEchoTime = 0;
    float LastCqCueTime = -100;
    std::string MonitorLine;  // the line being decoded, for error reports
    bool TextListFlag = false;
    int MyMove = 0;
    int HisMove = 0;
    int TncIdCount = 0;  // TNC identification packets this hour
    std::string KwxStatusText;  // a status text a destination-encoded report carried

    // Settings.
    float PathLimit = 39;
    bool ZoltOnly = true;
    bool JunkFilter = false;
    bool HfGateFilter = false;
    std::string RelayAlias;
    bool SpecialMode = false;
    std::string AltNetAddress;
    bool GameActive = false;
    std::string WatchList;
    bool VicinityOff = false;
    bool PosFilter = false;
};

}  // namespace decode
