#pragma once
// The operator's outgoing messages, bulletins and announcements: entering a line, sending the
// due lines on their decaying retry schedules (one line per addressee at a time), erasing and
// deleting lines, and the schedule changes other parts of the station make.
#include <string>
#include <string_view>

struct Program;

namespace messaging {

// What a sending pass leaves out.
enum class SkipKind {
    None,       // every due line
    Messages,   // bulletins only ("B")
    Bulletins,  // messages only ("M")
};

// Sends every due outgoing line (all of them while an XMT command runs).
void SendDueMessages(Program& p, SkipKind skip = SkipKind::None);
// The message entry of the Send key, the reply key and the hooked station's Send command.
void EnterMessage(Program& p);
// The hooked station's Send command: a message to station index.
void StartMessageTo(Program& p, int index);
// Stations a and b of the table changed places: a message being entered to one of them goes to
// the same station.
void FollowSwappedStations(Program& p, int a, int b);
// The erase dialog; result becomes 99 when an acknowledged (or LOG) line was removed without
// asking.
void EraseOutgoing(Program& p, int& result);
// Removes outgoing line index (0 does nothing) with its schedule.
void DeleteOutgoing(Program& p, int index);
// An outgoing line as it is stored: head (path selector, addressee and ":") + the first 67
// characters of text, padded to 20 characters when shorter, then "{" + number.
std::string FinishedLine(std::string_view head, std::string_view text, std::string_view number);
// Stores a finished line as a new outgoing line, due at once, numbered with numberPrefix + the
// message number (which moves on). Returns its index, 0 when the shared budget is used up.
int AddOutgoingLine(Program& p, std::string_view head, std::string_view text,
                    std::string_view numberPrefix);
// The addressee proposed after a bulletin: the identifier after "BLN" moves on by one.
std::string NextBulletinId(std::string_view addressee);
// XMT Msgs: the line the operator named is due now (the menu then sends the lines).
void MakeLineDue(Program& p, int index);
// At midnight every line's next time restarts from its interval.
void RebaseMessageTimes(Program& p);
// A query for messages: every line due later than dueFrom comes forward to its index + dueFrom.
void BringMessagesForward(Program& p, float dueFrom);

// The message tables as a saved state gives them back. A line read back joins the end of its
// list (the last line is overwritten when the shared budget is used up; false when the other list
// holds it all); an outgoing line resumes within a minute at a two-minute interval. Traffic lines
// come oldest first.
bool RestoreOutgoing(Program& p, std::string_view line);
bool RestoreIncoming(Program& p, std::string_view line);
void RestoreTraffic(Program& p, std::string_view line);
// Empties both message lists and the traffic ring.
void ClearMessages(Program& p);

}  // namespace messaging
