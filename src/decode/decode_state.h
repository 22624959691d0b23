#pragma once
// State of the monitor-line reader and the decoders: the VIEW ring of raw lines, the
// disposition tag of the last line, duplicate memory, the reception filters the operator
// sets, and the facts of the packet being decoded that the decoders share.
#include <array>
#include <string>

#include "core/fixed_text.h"
#include "core/station_table.h"

namespace decode {

// A disposition tag such as "Pos:" or "Kwx-E"; a repeated message's tag carries the line too.
using TagText = core::ShortText<80>;
// A source call as a header carries it: at most ten characters.
using SourceText = core::ShortText<10>;

// The LOG's last line: a new line beyond it drops the oldest.
constexpr int kLogListLast = 78;

struct DecodeState {
    std::array<std::string, 15> ViewRing;  // slots 0..12 used
    int ViewRingNext = 0;
    bool ViewShowsData = false;
    TagText StatusPrefix{"Hrd:"};
    SourceText LastSender;
    char LastTypeChar = 0;  // 0: none within the last 8 s
    float LastSenderTime = 0;
    long PacketTotal = 0;
    float LastLineTime = 0;  // time the last monitor line was taken
    float OwnEchoTime = 0;
    float LastCqCueTime = -100;
    // The line being decoded; decoders rewrite it in place, and error reports show it.
    std::string MonitorLine;
    // Room for a decoder's rewrite of the line (objects, items, compressed positions), kept from
    // one line to the next; the rewrite is swapped with the line when done.
    std::string RewriteBuffer;
    // Room for the weather decoder's copy of a report, kept from one line to the next.
    std::string WeatherBuffer;
    // A decoder has taken the packet (an object) so that no text-list entry follows.
    bool TextListFlag = false;
    int MyMove = 0;
    int HisMove = 0;
    int TncIdCount = 0;         // TNC identification packets this hour
    std::string KwxStatusText;  // a status text a destination-encoded report carried
    // A destination-encoded report sent the emergency message: the sender's entry raises the
    // alarm once the position decoder has found it.
    bool KwxEmergency = false;

    // The LOG: the newest new texts, messages and telemetry lines (1..LogCount, at most 78 after
    // the first overflow), and the line the last LOG file save ended with (blank while nothing
    // has been saved).
    core::ListLines LogList;
    int LogCount = 0;
    core::FixedText<80> LogSavedMarker;

    // DX-cluster spots: lines 1..9 in turn (line 0 is the resources line of the list page).
    std::array<core::FixedText<70>, 10> DxList;
    int DxCursor = 0;

    // The packet being decoded. Positions are 1-based positions in the (possibly rewritten)
    // monitor line; they are valid from the header split on.
    int SourceEnd = 0;          // s: the character before the first ">"
    int DataColon = 0;          // c: the ":" before the data
    SourceText Source;          // the source call as received, without a trailing "*"
    core::CallText SourceCall;  // the same, padded or cut to the call field
    core::CallText Destination;
    core::CallText ReportName;  // the name a position report is stored under: source or object
    int SenderIndex = -1;       // the sender's entry once found or added, else -1
    bool SenderAdded = false;   // the sender's entry was created by this packet
    // A vicinity placement found the digipeater of this packet: the station keeps the placed
    // position and the report's own (missing) position is not stored.
    bool VicinityFound = false;
    // The station entry the last monitor line changed (created, its station line or its path
    // record), -1 when it changed none.
    int ChangedStation = -1;
    core::FixedText<80> SenderLineBefore;
    core::FixedText<50> SenderPathBefore;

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
    // The product a net-minimize command must carry; every station of a network uses the same.
    long NetCheckConstant = 62211;
};

}  // namespace decode
