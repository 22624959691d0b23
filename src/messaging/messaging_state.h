#pragma once
// The message tables: the incoming lines with their repeat counts, the operator's outgoing lines
// with their retry schedules, the ring of traffic between other stations, the message number, the
// sorted bulletin list, the radiogram counter and the message settings kept with the
// configuration. Incoming and outgoing lines share one budget of ListCapacity lines; index 0 of
// every table is unused.
#include <array>
#include <string>

#include "core/fixed_text.h"

namespace messaging {

// Size of the message, traffic and bulletin lists.
constexpr int ListCapacity = 40;

using TrafficLine = core::FixedText<80>;
// A bulletin: a 12-character header (sender, ">" and the address) and ":" + the text.
using BulletinLine = core::FixedText<86>;
constexpr core::Columns BulletinHeaderField{1, 12};

// Columns of an outgoing line.
// clang-format off
constexpr core::Columns PathSelector{1, 3};    // "To " or a saved path name and a blank
constexpr core::Columns Addressee{4, 12};
constexpr core::Columns AckMark{13, 18};       // ":" and text, or "*ACK* " once acknowledged
constexpr int           OutgoingTextColumn = 14;
// clang-format on

struct MessagingState {
    // Incoming lines 1..IncomingCount: the sender (9) followed by ":" + text + "{" + number; a
    // group message is the group name + ":" + sender (9) + ":" + text.
    std::array<std::string, ListCapacity + 1> IncomingLines;
    std::array<int, ListCapacity + 1> DupCount{};
    int IncomingCount = 0;

    // Outgoing lines 1..OutgoingCount (columns above), each with its retry schedule.
    std::array<std::string, ListCapacity + 1> OutgoingLines;
    std::array<float, ListCapacity + 1> MsgNextTime{};
    std::array<float, ListCapacity + 1> MsgInterval{};
    int OutgoingCount = 0;
    int MsgNumber = 10;

    // Messages between other stations, lines 1..ListCapacity; TrafficNext is the newest.
    std::array<TrafficLine, ListCapacity + 1> TrafficRing;
    int TrafficNext = 0;

    // Bulletins 1..BulletinCount in ascending text order; ListCapacity + 1 is the scratch line
    // that takes a new bulletin sorting after a full list. The list is kept in memory only.
    std::array<BulletinLine, ListCapacity + 2> BulletinList;
    int BulletinCount = 0;
    // A new or changed bulletin arrived since the bulletin page was last shown.
    bool NewBulletinFlag = false;
    // Whether and when (seconds of day) "QST" was last sounded for a new bulletin.
    bool QstSounded = false;
    float LastQstTime = 0;
    // The blank lines the last bulletin page with separators printed between senders.
    int BulletinSeparators = 0;

    // Radiograms sent in this run; its two-digit form leads the records' message numbers.
    int RadiogramCount = 0;

    // The station the hooked-station Send command chose as the next message's addressee, -1 for
    // none.
    int SendToStation = -1;

    // Settings.
    std::string MessageGroups = "ALL, CQ, QST, DOS";
    std::string BulletinGroups;
};

}  // namespace messaging
