#pragma once
// Incoming messages and acknowledgements: deciding whom a message packet is for, storing new
// messages and recognising repeats, acknowledging or rejecting them, marking the operator's own
// lines acknowledged, the ring of traffic between other stations, and the message area and page
// that show the incoming and outgoing lines together.
#include <string>
#include <string_view>

struct Program;

namespace messaging {

// A message, acknowledgement, query or bulletin packet. dataPos is the position (1-based) of
// the ":" in front of the addressee field; the sender is the packet's source call.
void HandleMessage(Program& p, std::string& line, int dataPos);
// Stores text as a new incoming line, or counts a repeat of one already stored; returns
// ":ack" + the message number, or ":rej" + number when the lists are full.
std::string StoreIncoming(Program& p, std::string_view line, std::string_view text,
                          std::string_view sender);
// The traffic-ring entry of a message between other stations (dataPos as for HandleMessage).
void RecordTraffic(Program& p, std::string_view line, int dataPos, std::string_view sender,
                   std::string_view addressee);
// The same for the packet being decoded, whose source is the sender.
void RecordTraffic(Program& p, std::string_view line, std::string_view addressee, int dataPos);
// The operator's message groups (comma-separated): messages to them are taken as the operator's.
void UseMessageGroups(Program& p, std::string_view groups);
// Redraws the message area just above the prompt row.
void ShowMessages(Program& p);
// The message page: its frame and help text (the caller draws the message area after it).
void ShowMessagePage(Program& p);
// Removes incoming line 1 and redraws the message area.
void DropOldestIncoming(Program& p);
// Whether the message area is on the screen (over the map or a page).
bool MessageAreaShown(const Program& p);
// Whether the message page itself is on the screen: its title row and its message area.
bool MessagePageShown(const Program& p);
// The hourly time mark in the traffic ring.
void TimeTick(Program& p);

}  // namespace messaging
